#pragma once
// A decorated QLineEdit: filled, rounded box, floating label, error line below, character filter.

#include "toolkit/animated_value.h"
#include "toolkit/char_filter.h"
#include "toolkit/view.h"

#include <QColor>
#include <QLineEdit>
#include <QMargins>
#include <QPointer>

class QStyle;

struct TextFieldStyle {
    QColor fill = QColor(0xF2, 0xF2, 0xF2);
    QColor border = Qt::transparent;
    QColor focusBorder = QColor(0x11, 0x11, 0x11);
    qreal borderWidth = 1;
    qreal focusBorderWidth = 1.5;
    qreal radius = 12;
    QColor text = QColor(0x11, 0x11, 0x11);
    QColor label = QColor(0x80, 0x80, 0x80);
    QColor focusLabel = QColor(0x11, 0x11, 0x11);
    QColor error = QColor(0xD9, 0x30, 0x25);
    QMargins padding{14, 0, 14, 0};
    int height = 52;
    int fontPixelSize = 16;
    int labelPixelSize = 12;  // when floated
    int gap = 8;              // between leading/trailing views and the text
};

class TextField : public View {
    Q_OBJECT
public:
    explicit TextField(QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const { return m_edit->text(); }
    void setText(const QString &text) { m_edit->setText(text); }

    // Shown inside the box; floats to the top while focused or filled. Empty: no label.
    void setLabel(const QString &label);
    void setPlaceholder(const QString &placeholder);
    // Plain text under the box in the error colour; empty hides it. The border turns the error colour.
    void setErrorText(const QString &error);
    QString errorText() const { return m_error; }
    // Drops every refused character from typing and pasting; null removes the filter.
    void setInputFilter(CharFilter::Accept accept);
    // Hidden text as bullets, whatever the platform style's own character, and kept out of
    // prediction and auto-correction. Through the widget style, not a style sheet: a sheet on the
    // line edit would paint its unstyled base over the box and the resting label.
    void setObscured(bool obscured);
    bool isObscured() const { return m_edit->echoMode() == QLineEdit::Password; }
    void setStyle(const TextFieldStyle &style);
    const TextFieldStyle &style() const { return m_style; }
    // Not owned before; reparented into the box, at the leading and trailing ends of the text
    // (mirrored in right-to-left text). A view that fixes its size gets that size, else its hint.
    void setLeading(QWidget *view);
    void setTrailing(QWidget *view);

    bool isLabelFloating() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void relayout();
    // The style's font and colours on the line edit.
    void applyStyle();
    void updateFloat();
    QRectF boxRect() const;
    int errorHeight() const;

    QLineEdit *m_edit;
    QString m_label;
    QString m_placeholder;
    QString m_error;
    bool m_parked = false;  // the cursor was moved to the start by a value set from outside
    bool m_stylePending = false;  // the default style is not on the line edit yet
    TextFieldStyle m_style;
    QPointer<QWidget> m_leading;
    QPointer<QWidget> m_trailing;
    AnimatedValue<double> m_float;
    QStyle *m_bullets = nullptr;  // owned by the line edit
};
