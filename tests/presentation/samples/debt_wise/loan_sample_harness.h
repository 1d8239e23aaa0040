#pragma once
// The whole loan sample in a phone-sized window on a pinned date, with helpers to reach its routes, sheets
// and snack bars.

#include "dw_harness.h"

#include "support/animation_clock.h"

#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_snack_bar.h"
#include "presentation/samples/debt_wise/loan_controller.h"
#include "toolkit/navigator.h"

#include <QApplication>
#include <QDateTime>
#include <QtTest>

namespace {

// 10 March 2026, 10:00 local time.
inline QDateTime pinnedNow()
{
    return QDateTime(QDate(2026, 3, 10), QTime(10, 0));
}

inline LoanController::Clock pinnedClock(QDateTime at = pinnedNow())
{
    return [at] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(at.toMSecsSinceEpoch())); };
}

struct PinnedSample {
    QWidget window;
    DebtWiseApp *app;

    explicit PinnedSample(QDateTime now = pinnedNow())
    {
        window.resize(393, 852);
        auto *l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        app = new DebtWiseApp({}, nullptr, pinnedClock(now));
        l->addWidget(app);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("window not exposed");
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }

    LoanController *controller() const { return app->controller(); }
    Navigator *nav() const { return app->navigator(); }

    QWidget *top() const { return nav()->currentRoute() ? nav()->currentRoute()->content() : nullptr; }

    template <typename S>
    S *topAs() const
    {
        return qobject_cast<S *>(top());
    }

    // Pushes a screen and lets its route settle.
    template <typename S>
    S *open(std::function<S *()> make)
    {
        nav()->push(Route::page([make] { return make(); }));
        settle();
        return topAs<S>();
    }

    DwSnackBar *snack() const { return dwCurrentSnack(app->navigator()); }

    // Lets transitions finish: routes, sheets and fades are all under half a second of animation time.
    static void settle(int ms = 450)
    {
        larktest::AnimationClock::instance()->settle(ms);
    }
};

}  // namespace
