#pragma once
// The Debt Wise snack bar: floating, on ink, corner radius md, with an optional text action; shown on the
// nearest snack-bar host (the sample's own, or the design-system page's).

#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/view.h"

#include <QPointer>
#include <chrono>
#include <functional>
#include <optional>

class DwText;

struct DwSnackAction {
    QString labelText;
    std::function<void()> onPressed;
};

class DwSnackBar : public View {
    Q_OBJECT
public:
    DwSnackBar(const QString &text, std::optional<DwSnackAction> action, QWidget *parent = nullptr);

    QString text() const;
    // The action's button; null without an action.
    QWidget *actionButton() const { return m_action; }
    // Runs the action and hides the snack bar, as pressing the button does.
    void trigger();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DwText *m_text;
    QWidget *m_action = nullptr;
};

// Hides the snack bar showing and shows this one: for the duration, or with a duration of zero until its
// action is used, Escape dismisses it or another replaces it. It floats above the bottom bar or the action
// bar on screen. Null when the context has no snack-bar host.
DwSnackBar *dwShowSnack(const QWidget *context, const QString &text, std::chrono::milliseconds duration,
                        std::optional<DwSnackAction> action = std::nullopt);
// The Debt Wise snack bar showing on the context's host now, or null.
DwSnackBar *dwCurrentSnack(const QWidget *context);
