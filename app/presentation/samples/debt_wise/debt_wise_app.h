#pragma once
// The loan sample as one embeddable view: its own controller, navigator, theme and snack-bar host, and
// the home frame with its four tabs. Works in any parent (a device frame, a full-screen page, a test
// window); it stores nothing, so closing it discards its state.

#include "presentation/samples/debt_wise/loan_controller.h"
#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/navigator.h"
#include "toolkit/view.h"

#include <QPointer>
#include <QVariant>
#include <functional>
#include <qcoro/qcorotask.h>


// Back (Escape, the mouse's back button, a host's maybePop of the sample's route) pops the sample's own
// routes first and reaches the host only on the home frame. The theme follows the controller's mode;
// "system" follows the brightness of the theme around the sample and its changes. Always left to right:
// the sample speaks only Vietnamese.
class DebtWiseApp : public View {
    Q_OBJECT
public:
    // onExit: the close action of a full-screen run ("Thoát" in the tab screens); none in the preview.
    explicit DebtWiseApp(std::function<void()> onExit = {}, QWidget *parent = nullptr, LoanController::Clock clock = {});
    ~DebtWiseApp() override;

    LoanController *controller() const { return m_controller; }
    Navigator *navigator() const { return m_navigator; }
    // The brightness the sample shows now.
    Brightness brightness() const { return m_brightness; }

    // Pushes a page route showing the screen on the nearest navigator (inside the sample, its own).
    static QCoro::Task<QVariant> push(QWidget *context, Route::Builder screen);
    // The top-bar actions of a tab screen: a "Thoát" button when the sample has an exit action, else none.
    static QList<QWidget *> exitActions(QWidget *context);
    // A bottom sheet in the sample's look (surface, scrim, 32 top corners, drag handle).
    static SheetOptions sheetOptions(const QWidget *context);

protected:
    bool event(QEvent *event) override;
    void scopeChanged(std::type_index scope) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Pops the sample's top route; false on the home frame.
    bool popOwn();
    bool contains(const QObject *object) const;
    void applyTheme();
    void hookHostRoute();

    LoanController *m_controller;
    std::function<void()> m_onExit;
    Navigator *m_navigator;
    LoanTheme m_light;
    LoanTheme m_dark;
    Brightness m_brightness = Brightness::light;
    QPointer<Route> m_hostRoute;
    bool m_hookPending = false;
};
