#pragma once
// A multi-line text field on the theme's input look: it grows with its text from one line to at most
// maxLines, then scrolls; an optional label sits above the text and the hint shows while it is empty.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>

class QPlainTextEdit;

struct LarkTextAreaConfig {
    QString label{};  // empty for none
    QString hint{};
    int maxLines = 4;
    int minLines = 1;
    // Keys, tokens and other code: a fixed-width font of this size; 0 keeps the text font.
    qreal monospaceSize = 0;
    std::function<void(const QString &)> onChanged{};
};

// Re-styled when the theme above it changes.
class LarkTextArea : public View, public Configurable<LarkTextAreaConfig> {
    Q_OBJECT
public:
    explicit LarkTextArea(LarkTextAreaConfig config = {}, QWidget *parent = nullptr);

    QPlainTextEdit *edit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);
    // Lines the box shows now: the text's wrapped lines, from 1 up to maxLines.
    int shownLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const LarkTextAreaConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyStyle();
    void relayout();
    int labelHeight() const;
    int lineHeight() const;
    int heightFor(int lines) const;

    QPlainTextEdit *m_edit;
};
