#pragma once
// The app's modal dialog: an optional icon, the title, content that scrolls when the window is too
// short for it, and the actions. Shown as a dialog route; an action closes it with its result, Esc or
// the barrier with none. Three looks: the app's own (text and filled buttons at the end), the same
// with a tighter action row (the sales screens' questions), and the platform's, a narrow box with a
// row of equal actions under a divider, the destructive one in danger (what an adaptive dialog shows
// on this build's platform).

#include "core/design/lark_colors.h"
#include "core/design/tappable.h"
#include "toolkit/view.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class LarkText;
class QScrollArea;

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

enum class LarkAlertStyle { material, compact, platform };
enum class LarkAlertActionKind { text, filled };

struct LarkAlertAction {
    QString label{};
    QVariant result{};  // what the dialog closes with
    LarkAlertActionKind kind = LarkAlertActionKind::text;
    bool destructive = false;  // danger colour, weight 600
    QString objectName{};
    // When set, read at the press in place of `result` (a field's text).
    std::function<QVariant()> read{};
    // A text button's ink in the app's looks; none: accent, or danger when destructive.
    QColor LarkColors::*ink = nullptr;
};

struct LarkAlertDialogConfig {
    QString icon{};  // icon name; empty for none
    qreal iconSize = 24;
    std::optional<QColor> iconColor{};  // none: the colour scheme's secondary colour
    QString title{};
    QWidget *content = nullptr;  // owned; laid out at the dialog's inner width
    QList<LarkAlertAction> actions{};
    LarkAlertStyle style = LarkAlertStyle::material;
    QString objectName{};  // the dialog's; "alertDialog" when empty
};

class LarkAlertDialog : public View {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 360;
    static constexpr int kPlatformWidth = 270;

    explicit LarkAlertDialog(LarkAlertDialogConfig config, QWidget *parent = nullptr);

    // Opens the dialog on the root navigator above the context. Completes with the pressed action's
    // result; empty when dismissed (the barrier, Esc), when the navigator goes, or without one.
    static QCoro::Task<QVariant> show(const QWidget *context, LarkAlertDialogConfig config,
                                      bool barrierDismissible = true);

    const LarkAlertDialogConfig &config() const { return m_config; }
    LarkText *titleView() const { return m_title; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *content() const { return m_config.content; }
    QList<QWidget *> actionButtons() const { return m_buttons; }
    // Closes the dialog's route with the result, once.
    void close(QVariant result = {});
    // The widget that takes focus when the dialog opens; default: the first action.
    void setInitialFocus(QWidget *widget) { m_initialFocus = widget; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void firstShown() override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void scopeChanged(std::type_index scope) override;

private:
    struct Parts;
    Parts parts(int width) const;
    bool platform() const { return m_config.style == LarkAlertStyle::platform; }
    int actionsHeight(int width) const;
    bool stackedActions(int width) const;
    void relayout();

    LarkAlertDialogConfig m_config;
    QWidget *m_icon = nullptr;
    LarkText *m_title = nullptr;
    QScrollArea *m_scroll = nullptr;
    QList<QWidget *> m_buttons;
    QPointer<QWidget> m_initialFocus;
    bool m_closing = false;
};
