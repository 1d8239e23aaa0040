#pragma once
// The app's modal dialog box: a title, a content view and a row of text buttons at the end. Shown as a
// dialog route; a button closes it with its result, Esc or the barrier with none.

#include "core/design/lark_colors.h"
#include "core/design/tappable.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <QVariant>
#include <functional>

class LarkText;

// A flat text button of a dialog's action row.
class LarkDialogButton : public Tappable {
    Q_OBJECT
public:
    LarkDialogButton(QString label, QColor LarkColors::*token, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QColor LarkColors::*token() const { return m_token; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    QString m_label;
    QColor LarkColors::*m_token;
    std::function<void()> m_onTap;
};

struct LarkDialogAction {
    QString label{};
    // What the dialog closes with when pressed.
    std::function<QVariant()> result{};
    QColor LarkColors::*token = &LarkColors::accent;
    QString objectName{};
};

struct LarkDialogConfig {
    QString title{};
    QWidget *content = nullptr;  // owned
    QList<LarkDialogAction> actions{};
};

class LarkDialog : public View, public Configurable<LarkDialogConfig> {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 360;
    static constexpr qreal kRadius = 24;

    explicit LarkDialog(LarkDialogConfig config = {}, QWidget *parent = nullptr);

    LarkText *titleView() const { return m_title; }
    QList<LarkDialogButton *> buttons() const { return m_buttons; }
    // Closes the dialog's route with the result.
    void close(QVariant result = {});
    // The widget that takes focus when the dialog opens; default: the first button.
    void setInitialFocus(QWidget *widget) { m_initialFocus = widget; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void configUpdated(const LarkDialogConfig &previous) override;
    void firstShown() override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild(QWidget *previousContent);

    LarkText *m_title;
    QWidget *m_actionRow;
    QList<LarkDialogButton *> m_buttons;
    QWidget *m_initialFocus = nullptr;
    bool m_closing = false;
};
