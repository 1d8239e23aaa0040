// The loan sample's frame: the rail from 840 wide, the bottom bar below; "Thoát" only with an exit action;
// Escape, the mouse's back button and a host's maybePop going to the sample's routes first; "system"
// following the theme around it; its own snack-bar host, sheet look and left-to-right layout.
#include "dw_harness.h"
#include "support/test_main.h"

#include "core/design/theme_data.h"
#include "presentation/samples/debt_wise/calc_screen.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_result_screen.h"
#include "presentation/samples/debt_wise/loan_scope.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QtTest>

namespace {

// A host window around the sample that records what reaches it.
class Host : public QWidget {
public:
    // Attaches a light theme as the one surrounding the sample, which its system mode follows.
    // Attaching again later replaces it, as systemFollowsTheThemeAround() does.
    explicit Host(QSize size = QSize(393, 852))
    {
        resize(size);
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        Scope<ThemeData>::attach(this, ThemeData::fallback(Brightness::light));
    }

    // Puts the sample in the window and shows it. The host owns the app as its parent. Metrics or
    // a layout direction that must hold from the start have to be set before this call. Without an
    // argument the sample gets no exit action.
    DebtWiseApp *open(std::function<void()> onExit = {})
    {
        auto *app = new DebtWiseApp(std::move(onExit), this);
        layout()->addWidget(app);
        show();
        if (!QTest::qWaitForWindowExposed(this))
            qWarning("host window not exposed");
        QApplication::setActiveWindow(this);
        QCoreApplication::processEvents();
        return app;
    }

    // Counts the Escape presses that the sample let through. Qt hands a key event to the parent
    // only if the child ignored it, so a press that popped a route does not show up here.
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            ++escapes;
        QWidget::keyPressEvent(event);
    }
};

// Finds the buttons by their tooltip anywhere below root, hidden ones included, so screens of tabs
// not on show count too.
QList<DwIconButton *> exitButtons(QWidget *root)
{
    QList<DwIconButton *> out;
    for (DwIconButton *b : root->findChildren<DwIconButton *>())
        if (b->config().tooltip == QStringLiteral("Thoát"))
            out << b;
    return out;
}

void pushResult(DebtWiseApp *app)
{
    // Pushes from the calculator's place in the widget tree, as a screen would, and not through
    // the navigator directly. The calculator must therefore already exist.
    DebtWiseApp::push(app->findChild<CalcScreen *>(), [] { return new LoanResultScreen(LoanInput()); });
    QCoreApplication::processEvents();
}

// Escape pressed where the focus is, as the user would.
void escape()
{
    QWidget *focus = QApplication::focusWidget();
    // Without a focus widget this returns from the helper only; the calling test is marked as
    // failed but goes on.
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_Escape);
    QCoreApplication::processEvents();
}

}  // namespace

class TstDebtWiseApp : public QObject {
    Q_OBJECT
private slots:
    // The rows 840 and 839 stand on either side of the limit, so a comparison off by one fails.
    void railFromAWidthOf840_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rail");
        QTest::newRow("840: rail") << 840 << true;
        QTest::newRow("839: bottom bar") << 839 << false;
        QTest::newRow("phone") << 393 << false;
    }
    void railFromAWidthOf840()
    {
        QFETCH(int, width);
        QFETCH(bool, rail);
        // The available width is the metrics in scope (a device frame's), not the widget's own size.
        Host host(QSize(1000, 760));
        // Attached before open() so that the sample's first layout already uses this width. The
        // window stays 1000 wide in all rows; only the metrics differ.
        ScreenMetrics::attach(&host, ScreenMetrics{QSizeF(width, 760), QMarginsF(0, 24, 0, 20), QMarginsF(0, 24, 0, 20), {}});
        DebtWiseApp *app = host.open();
        auto *railView = app->findChild<DwNavRail *>();
        auto *bar = app->findChild<DwBottomNav *>();
        QVERIFY(railView && bar);
        QCOMPARE(railView->isVisible(), rail);
        QCOMPARE(bar->isVisible(), !rail);
        // The page under a bottom bar leaves the safe bottom to the bar; beside a rail it keeps it.
        auto *calc = app->findChild<CalcScreen *>();
        QCOMPARE(ScreenMetrics::of(calc).padding.bottom(), rail ? 20.0 : 0.0);
        QCOMPARE(ScreenMetrics::of(calc).padding.top(), 24.0);
        // Metrics that change later move the navigation along.
        ScreenMetrics::attach(&host, ScreenMetrics{QSizeF(rail ? 700 : 900, 760), {}, {}, {}});
        QCoreApplication::processEvents();
        QCOMPARE(railView->isVisible(), !rail);
        QCOMPARE(bar->isVisible(), rail);
    }

    // Follows the tab in both directions: a click on the bar changes the controller, and a change
    // on the controller moves the view back. The hidden screen has to be kept, not built again.
    void tabsStayAliveAndFollowTheController()
    {
        Host host;
        DebtWiseApp *app = host.open();
        auto *bar = app->findChild<DwBottomNav *>();
        auto *calc = app->findChild<CalcScreen *>();
        QVERIFY(calc->isVisible());
        click(bar->buttons()[2]);
        QCOMPARE(app->controller()->tab(), 2);
        QVERIFY(!calc->isVisible());
        QCOMPARE(bar->config().selectedIndex, 2);
        app->controller()->setTab(0);
        QCoreApplication::processEvents();
        QVERIFY(calc->isVisible());
        QCOMPARE(app->findChild<CalcScreen *>(), calc);  // the same screen, its state kept
    }

    void exitActionOnlyWithOnExit()
    {
        {
            // The inner block destroys this host before the next one is built, so only one sample
            // is alive at a time.
            Host host;
            DebtWiseApp *app = host.open();
            QVERIFY(exitButtons(app).isEmpty());
            // The list of actions is empty as well, so a screen asking for them has nothing to put
            // in its bar.
            QVERIFY(DebtWiseApp::exitActions(app->findChild<CalcScreen *>()).isEmpty());
        }
        Host host;
        int exits = 0;
        DebtWiseApp *app = host.open([&exits] { ++exits; });
        // Only one tab is on show, but hidden screens are still children and are found too.
        QCOMPARE(exitButtons(app).size(), 4);  // one per tab screen
        click(exitButtons(app).first());
        QCOMPARE(exits, 1);
        // Pushed screens show a back button instead.
        pushResult(app);
        auto *result = app->findChild<LoanResultScreen *>();
        QVERIFY(result);
        QVERIFY(exitButtons(result).isEmpty());
        // Asks whether the button would show if the result did, so the answer does not depend on
        // how far the route's transition has come.
        QVERIFY(result->findChild<DwTopBar *>()->backButton()->isVisibleTo(result));
    }

    // The first press pops the result and is used up, so the host counts none. At depth 1 there is
    // nothing left to pop: the sample keeps its first route and the press goes on to the host.
    void escapePopsTheSampleFirstThenReachesTheHost()
    {
        Host host;
        DebtWiseApp *app = host.open();
        pushResult(app);
        QCOMPARE(app->navigator()->depth(), 2);
        escape();
        QCOMPARE(app->navigator()->depth(), 1);
        QCOMPARE(host.escapes, 0);
        escape();
        QCOMPARE(app->navigator()->depth(), 1);
        QCOMPARE(host.escapes, 1);
    }

    void escapeFromAFocusedFieldPopsToo()
    {
        Host host;
        DebtWiseApp *app = host.open();
        pushResult(app);
        // Back to one route, so that the next Escape starts in a field with nothing to pop and
        // must reach the host.
        app->navigator()->pop();
        QCoreApplication::processEvents();
        auto *calc = app->findChild<CalcScreen *>();
        calc->rateField()->lineEdit()->setFocus(Qt::MouseFocusReason);
        escape();
        QCOMPARE(host.escapes, 1);
        // Pushed while the field holds the focus. The host's count has to stay at 1, since this
        // Escape belongs to the new route.
        pushResult(app);
        escape();
        QCOMPARE(app->navigator()->depth(), 1);
        QCOMPARE(host.escapes, 1);
    }

    void mouseBackButtonPopsTheSample()
    {
        Host host;
        DebtWiseApp *app = host.open();
        pushResult(app);
        auto *result = app->findChild<LoanResultScreen *>();
        // Sends the press without a release, so the pop must happen on the press. It lands on the
        // top bar, not on the navigator itself.
        QTest::mousePress(result->findChild<DwTopBar *>(), Qt::BackButton);
        QCoreApplication::processEvents();
        QCOMPARE(app->navigator()->depth(), 1);
    }

    void hostMaybePopGoesToTheSampleFirst()
    {
        QWidget window;
        window.resize(393, 852);
        auto *l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        auto *hostNav = new Navigator;
        l->addWidget(hostNav);
        // A plain route below the sample, so that the host has something to return to and the last
        // maybePop() can take it from depth 2 to 1.
        hostNav->push(Route::page([] { return new QWidget; }));
        // Filled in by the route's builder when the route is made. The weak pointer turns null if
        // the route's content is deleted, where a plain one would dangle.
        QPointer<DebtWiseApp> app;
        hostNav->push(Route::page([&app] { return app = new DebtWiseApp([] {}); }));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QVERIFY(app);
        pushResult(app);
        QCOMPARE(app->navigator()->depth(), 2);
        // Both calls return true, but the first is answered inside the sample and the second takes
        // the sample's own route off the host.
        QVERIFY(hostNav->maybePop());
        QCOMPARE(app->navigator()->depth(), 1);
        QCOMPARE(hostNav->depth(), 2);  // the sample's route stays
        QVERIFY(hostNav->maybePop());
        QCOMPARE(hostNav->depth(), 1);
    }

    void systemFollowsTheThemeAround()
    {
        Host host;
        DebtWiseApp *app = host.open();
        auto *calc = app->findChild<CalcScreen *>();
        QCOMPARE(app->brightness(), Brightness::light);
        QVERIFY(!dw(calc).isDark);
        Scope<ThemeData>::attach(&host, ThemeData::fallback(Brightness::dark));
        QCoreApplication::processEvents();
        QCOMPARE(app->brightness(), Brightness::dark);
        QVERIFY(dw(calc).isDark);
        // Reads a painted pixel as well, since the theme values could be right while the screen
        // was still drawn in the old colours.
        const QImage shot = host.grab().toImage();
        QVERIFY(near(shot.pixelColor(calc->mapTo(&host, QPoint(4, 100)) * host.devicePixelRatioF()), LoanColors::dark().canvas));
        // A mode of its own wins over the host's.
        app->controller()->setThemeMode(ThemeMode::light);
        QCOMPARE(app->brightness(), Brightness::light);
        QVERIFY(!dw(calc).isDark);
        // Turns the host light again before the sample goes dark, so the two differ once more.
        // Back on system, the sample must then take the host's light theme and not its own last
        // mode.
        Scope<ThemeData>::attach(&host, ThemeData::fallback(Brightness::light));
        app->controller()->setThemeMode(ThemeMode::dark);
        QVERIFY(dw(calc).isDark);
        app->controller()->setThemeMode(ThemeMode::system);
        QVERIFY(!dw(calc).isDark);
    }

    void ownSnackBarHostSheetLookAndDirection()
    {
        Host host;
        // Set before the sample is built. Qt passes a layout direction down to children that have
        // none of their own, so the sample must set its own to stay left to right.
        host.setLayoutDirection(Qt::RightToLeft);
        DebtWiseApp *app = host.open();
        auto *calc = app->findChild<CalcScreen *>();
        QCOMPARE(calc->layoutDirection(), Qt::LeftToRight);
        OverlayHost *overlay = OverlayHost::of(calc);
        QVERIFY(overlay);
        // The nearest overlay host is the one over the sample's navigator, so snack bars shown
        // from its screens stay inside its frame.
        QCOMPARE(overlay->root(), app->navigator());
        QCOMPARE(LoanScope::read(calc), app->controller());

        const SheetOptions sheet = DebtWiseApp::sheetOptions(calc);
        QCOMPARE(sheet.background, LoanColors::light().surface);
        QCOMPARE(sheet.barrierColor, LoanColors::light().scrim);
        QCOMPARE(sheet.topRadius, 32.0);
        QVERIFY(sheet.dragHandle);
        QCOMPARE(sheet.handleColor, LoanColors::light().lineStrong);

        // A persistent snack bar (no time-out) stays, and goes before the routes on Escape.
        overlay->showSnack(new QLabel(QStringLiteral("Đã lưu")), std::chrono::milliseconds(0));
        QTest::qWait(50);
        QVERIFY(overlay->currentSnack());
        // The route is pushed after the snack bar appeared, yet the first Escape still closes the
        // snack bar and leaves the depth at 2. Only the second one pops.
        pushResult(app);
        escape();
        QVERIFY(!overlay->currentSnack());
        QCOMPARE(app->navigator()->depth(), 2);
        escape();
        QCOMPARE(app->navigator()->depth(), 1);
    }
};

LARK_TEST_MAIN(TstDebtWiseApp)
#include "tst_debt_wise_app.moc"
