// The tracker's app frame: breakpoints, insets, snack bars, theme following, back requests.
#include "support/test_main.h"

#include "tracker_stage.h"

#include "presentation/samples/ember_tide/ember_tide_scope.h"
#include "presentation/samples/ember_tide/ember_tide_theme.h"
#include "presentation/samples/ember_tide/et_frame.h"
#include "presentation/samples/ember_tide/et_header.h"
#include "presentation/samples/ember_tide/et_profile.h"
#include "presentation/samples/ember_tide/et_home.h"
#include "presentation/samples/ember_tide/et_icon_button.h"
#include "presentation/samples/ember_tide/et_labels.h"
#include "presentation/samples/ember_tide/et_tab_bar.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_type.h"
#include "presentation/samples/ember_tide/et_workouts.h"

#include "toolkit/overlay_host.h"
#include "toolkit/route.h"

#include <QApplication>
#include <QtTest>

namespace {

// Reads the bar that the overlay host counts as current, so a bar that has been replaced and is
// still fading out is not returned. The result is null when the root has no host, when no snack is
// current, or when the current one is of another class, since qobject_cast passes null through.
EmberTide::SnackBar *shownSnack(EmberTideApp *app)
{
    OverlayHost *host = OverlayHost::of(app->root());
    return host ? qobject_cast<EmberTide::SnackBar *>(host->currentSnack()) : nullptr;
}

// The texts of the tracker's snack bars on the screen, a fading one included.
QStringList shownSnackTexts(EmberTideApp *app)
{
    // The search covers the whole tree below the root, so it also finds bars the host no longer
    // holds as current. Comparing this list with a single text therefore proves that the replaced
    // bar has left the screen, which shownSnack alone cannot tell.
    QStringList out;
    for (EmberTide::SnackBar *bar : app->root()->findChildren<EmberTide::SnackBar *>())
        if (bar->isVisible())
            out << bar->text();
    return out;
}

QWidget *lastCardOf(EmberTide::HomeScreen *home)
{
    // Takes the third item, so the week stats must already hold at least three and this one must
    // wrap a widget. barOrRail measures the page's bottom padding from this card's lower edge.
    return home->weekStats()->itemAt(2)->widget();
}

}  // namespace

// Qt Test runs the private slots in the order declared here and feeds a slot from the one of the
// same name ending in _data, once per row. Every test builds its own stage or host window, so
// nothing carries over from one test or row to the next. Values read straight after a call must
// change synchronously; those read through QTRY macros may need the event loop to turn first.
class TestEmberTideFrame : public QObject {
    Q_OBJECT
private slots:
    void barOrRail_data();
    void barOrRail();
    void side_data();
    void side();
    void greeting_data();
    void greeting();
    void themeFollowsHost_data();
    void themeFollowsHost();
    void pushedScreensSurviveChanges();
    void newSnackReplacesOld();
    void backPopsThenPassesOn();
    void hostRouteAsksTheTrackerFirst();
    void closeButtonOnlyWithExit();
    void tabsFadeAndRebuild();
    void leftToRightInARightToLeftHost();
    void tabStopsStayInSight();
};

// Every Tab stop of a tab page is a named control that comes into sight clear of the status bar and the
// floating tab bar, also when the focus wraps from the bar back to the page's first control.
void TestEmberTideFrame::tabStopsStayInSight()
{
    TrackerStage stage;
    QVERIFY(stage.exposed);
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // window has to be active before the first Tab is sent.
    QApplication::setActiveWindow(&stage.window);
    QVERIFY(QTest::qWaitForWindowActive(&stage.window));
    for (int tab : {1, 2, 4}) {
        stage.controller()->setTab(tab);
        // A tab change builds a new page, so the wait lets it settle before the page and the bar
        // are looked up and measured.
        QTest::qWait(400);
        QWidget *page = stage.shell()->tabView();
        QWidget *bar = stage.window.findChild<QWidget *>(QStringLiteral("et-tab-0"));
        QVERIFY(page && bar);
        // Both the bar and the controls are mapped to the window, because they have different
        // parents and their own coordinates could not be compared.
        const int barTop = bar->mapTo(&stage.window, QPoint(0, 0)).y();
        // Focus starts on the page itself, so the walk begins at the same place for each tab.
        page->setFocus();
        int onPage = 0;
        // The walk has a fixed length and does not stop when focus leaves the page, so the wrap
        // back from the bar is walked too. Stops outside the page need only be visible and named;
        // the position check below applies to the page's own controls.
        for (int i = 0; i < 24; ++i) {
            QTRY_VERIFY(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Gives the page time to scroll the newly focused control into view before its
            // rectangle is read.
            QTest::qWait(300);
            QWidget *f = QApplication::focusWidget();
            QVERIFY(f && f->isVisible());
            QVERIFY2(!f->accessibleName().isEmpty(), f->metaObject()->className());
            if (!page->isAncestorOf(f))
                continue;
            ++onPage;
            const QRect r(f->mapTo(&stage.window, QPoint(0, 0)), f->size());
            // QRect's bottom() and right() name the last pixel inside, hence the strict
            // comparisons. A control 40 high at y 59 has bottom() 98, which passes with the bar at
            // 99 and fails with the bar at 98. The 59 is the top inset these tests use.
            QVERIFY2(r.top() >= 59 && r.bottom() < barTop && r.left() >= 0 && r.right() < stage.window.width(),
                     qPrintable(QStringLiteral("tab %1: %2 at %3,%4 %5x%6").arg(tab).arg(f->accessibleName())
                                    .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        }
        // Guards against an empty pass: if focus never entered the page, the loop above would
        // check no position at all. At least six of the 24 presses must land on the page.
        QVERIFY(onPage > 5);
    }
}

// The sample keeps its own language's direction in an Arabic host, as the loan sample does.
void TestEmberTideFrame::leftToRightInARightToLeftHost()
{
    QWidget host;
    // A child widget inherits its parent's direction unless it sets its own, so right-to-left is
    // what the tracker would show if it did nothing.
    host.setLayoutDirection(Qt::RightToLeft);
    auto *app = new EmberTideApp({}, kNow, &host);
    QCOMPARE(app->layoutDirection(), Qt::LeftToRight);
    QVERIFY(app->findChild<EmberTide::Shell *>());
    // The shell is checked as well as the app, since the direction has to hold further down the
    // tree where the content is laid out.
    QCOMPARE(app->findChild<EmberTide::Shell *>()->layoutDirection(), Qt::LeftToRight);
}

// The rows at 839 and 840 pin the switch from bar to rail to a single pixel. The snack sides are
// 16 until the bar would grow past 420, and from there half of what is left: 840 gives (840 - 420)
// / 2 = 210 and 900 gives 240. At 839 the half is 209.5, rounded up to 210, which leaves a bar 419
// wide.
void TestEmberTideFrame::barOrRail_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("rail");
    QTest::addColumn<int>("pageBottom");
    QTest::addColumn<int>("snackSides");
    QTest::addColumn<int>("snackBottom");
    QTest::newRow("400") << 400 << false << 100 << 16 << 100;
    QTest::newRow("839") << 839 << false << 100 << 210 << 100;
    QTest::newRow("840") << 840 << true << 32 << 210 << 16;
    QTest::newRow("900") << 900 << true << 32 << 240 << 16;
}

void TestEmberTideFrame::barOrRail()
{
    QFETCH(int, width);
    QFETCH(bool, rail);
    QFETCH(int, pageBottom);
    QFETCH(int, snackSides);
    QFETCH(int, snackBottom);
    // A low window makes it likelier that Home is taller than its viewport, which the check of the
    // gap below the last card depends on.
    const int height = 560;
    const int safeBottom = 34;
    TrackerStage stage(QSize(width, height), QMarginsF(0, 59, 0, safeBottom));
    EmberTide::Shell *shell = stage.shell();
    QVERIFY(shell);
    EtTabBar *bar = shell->tabBar();
    QCOMPARE(bar->config().rail, rail);
    // The shell's own answer and the bar's configuration must agree, or the page would leave room
    // for one layout while the other is shown.
    QCOMPARE(EmberTide::useRail(shell), rail);
    if (rail) {
        QCOMPARE(bar->x(), 16);
        QCOMPARE(bar->width(), EtTabBar::kThickness);
        // The rail is centred on the full window height, insets included. Integer halving can lose
        // a pixel, so one pixel of difference is allowed here and for the bar below.
        QVERIFY(std::abs((bar->y() + bar->height() / 2) - height / 2) <= 1);
    } else {
        // The bar keeps 16 on either side until it reaches its greatest width: 400 gives min(420,
        // 368) = 368, and 839 gives 420.
        QCOMPARE(bar->width(), std::min(420, width - 32));
        QVERIFY(std::abs((bar->x() + bar->width() / 2) - width / 2) <= 1);
        // geometry().bottom() is the last row inside the bar, so one is added to get its lower
        // edge: 560 - 34 - 12 = 514.
        QCOMPARE(bar->geometry().bottom() + 1, height - safeBottom - 12);
    }

    // The tab page ends that far above the bottom safe-area inset.
    auto *home = stage.tab<EmberTide::HomeScreen>();
    QVERIFY(home);
    // The flag asks for the insets of a tab page, which has to clear the floating bar. With the
    // bar that is 34 + 100 = 134. With the rail it is 34 + 32 = 66, the same as the result for
    // false, so the flag makes a difference only in the narrow layout.
    QCOMPARE(EmberTide::pageInsets(home, true).bottom(), safeBottom + pageBottom);
    QCOMPARE(EmberTide::pageInsets(home, true).top(), 59 + 16);
    QCOMPARE(EmberTide::pageInsets(home, false).bottom(), safeBottom + 32);
    QWidget *last = lastCardOf(home);
    QTRY_VERIFY(home->column()->height() >= home->viewport()->height());
    // The gap is measured only when the column is taller than the viewport. A column of just the
    // viewport's height may hold spare space below the last card, and the distance would then not
    // be the inset alone.
    if (home->column()->height() > home->viewport()->height())
        QCOMPARE(home->column()->height() - (last->geometry().bottom() + 1), safeBottom + pageBottom);

    // Snack bars: at most 420 wide and centred, that far above the bottom.
    EmberTide::snack(shell, QStringLiteral("Saved"));
    EmberTide::SnackBar *snack = shownSnack(stage.app);
    QVERIFY(snack);
    // The bar sits in a frame that is a direct child of the app's root. The frame's geometry is
    // therefore in the root's coordinates and can be compared with the window's size.
    QWidget *frame = snack->parentWidget();
    QCOMPARE(frame->parentWidget(), stage.app->root());
    const QRect r = frame->geometry();
    QCOMPARE(r.left(), snackSides);
    QCOMPARE(r.width(), width - 2 * snackSides);
    QVERIFY(r.width() <= 420);
    // With the floating bar the lower edge is 560 - 34 - 100 = 426, and with the rail 560 - 34 -
    // 16 = 510.
    QCOMPARE(r.bottom() + 1, height - safeBottom - snackBottom);
    // The margins that snackMargins computes must match the place the bar really took, so code
    // that relies on either gets the same numbers.
    QCOMPARE(EmberTide::snackMargins(shell), QMargins(snackSides, 0, snackSides, safeBottom + snackBottom));
    // Over the floating bar, never under it.
    if (!rail)
        QVERIFY(r.bottom() < bar->geometry().top());
}

// The gutter is 20 until the content would be wider than 560. At 600 it is exactly 600 - 40 = 560,
// still with a gutter of 20, while at 1000 the rest is split as (1000 - 560) / 2 = 220.
void TestEmberTideFrame::side_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("side");
    QTest::newRow("393") << 393 << 20;
    QTest::newRow("600") << 600 << 20;
    QTest::newRow("1000") << 1000 << 220;
}

void TestEmberTideFrame::side()
{
    QFETCH(int, width);
    QFETCH(int, side);
    TrackerStage stage(QSize(width, 800));
    auto *home = stage.tab<EmberTide::HomeScreen>();
    QVERIFY(home);
    // side() returns a qreal and QCOMPARE needs both arguments of one type, hence the conversion
    // of the row's int.
    QCOMPARE(EmberTide::side(home), qreal(side));
    // The header and the cards keep the gutter; the content is at most 560 wide.
    auto *header = home->column()->findChild<EmberTide::Header *>();
    // The layout may need a turn of the event loop, so only this first position is retried; the
    // later ones read the same settled layout.
    QTRY_COMPARE(header->x(), side);
    QCOMPARE(header->width(), width - 2 * side);
    QVERIFY(header->width() <= 560);
    QCOMPARE(home->planCard()->x(), side);
    QCOMPARE(home->planCard()->width(), width - 2 * side);
}

// The rows pair the last minute of one greeting with the first of the next, 11:59 with 12:00 and
// 17:59 with 18:00, and add both ends of the day. A comparison that is off by one minute fails in
// exactly one row.
void TestEmberTideFrame::greeting_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("00:00") << QTime(0, 0) << QStringLiteral("Good morning");
    QTest::newRow("11:59") << QTime(11, 59) << QStringLiteral("Good morning");
    QTest::newRow("12:00") << QTime(12, 0) << QStringLiteral("Good afternoon");
    QTest::newRow("17:59") << QTime(17, 59) << QStringLiteral("Good afternoon");
    QTest::newRow("18:00") << QTime(18, 0) << QStringLiteral("Good evening");
    QTest::newRow("23:59") << QTime(23, 59) << QStringLiteral("Good evening");
}

void TestEmberTideFrame::greeting()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QCOMPARE(EmberTide::greeting(time), text);
    // Only the time of the fixed clock is replaced. The date stays that of kNow, which is why the
    // date texts below hold in every row.
    TrackerStage stage(QSize(393, 852), QMarginsF(0, 59, 0, 34), Brightness::light, {}, QDateTime(kNow.date(), time));
    auto *home = stage.tab<EmberTide::HomeScreen>();
    QVERIFY(home);
    auto *header = home->column()->findChild<EmberTide::Header *>();
    auto *title = header->findChild<EtText *>(QStringLiteral("etHeaderTitle"));
    QCOMPARE(title->text(), text + QStringLiteral(", Duzi."));
    QCOMPARE(title->config().spans.first().style, EtType::title());
    auto *overline = header->findChild<EtOverline *>();
    // The header shows the words of dateLine in capitals, while dateLine itself keeps mixed case.
    QCOMPARE(overline->text(), QStringLiteral("MONDAY, SEP 28"));
    QCOMPARE(EmberTide::dateLine(kNow.date()), QStringLiteral("Monday, Sep 28"));
    // A day below ten is written without a leading zero.
    QCOMPARE(EmberTide::monthDay(QDate(2026, 3, 7)), QStringLiteral("Mar 7"));
}

// In the system rows the shown brightness equals the host's new one. In the fixed rows the host
// moves away from the chosen mode, so a tracker that went on following the host would fail them.
void TestEmberTideFrame::themeFollowsHost_data()
{
    QTest::addColumn<ThemeMode>("mode");
    QTest::addColumn<Brightness>("hostBefore");
    QTest::addColumn<Brightness>("hostAfter");
    QTest::addColumn<Brightness>("shown");
    QTest::newRow("system follows light to dark") << ThemeMode::system << Brightness::light << Brightness::dark << Brightness::dark;
    QTest::newRow("system follows dark to light") << ThemeMode::system << Brightness::dark << Brightness::light << Brightness::light;
    QTest::newRow("dark stays dark") << ThemeMode::dark << Brightness::dark << Brightness::light << Brightness::dark;
    QTest::newRow("light stays light") << ThemeMode::light << Brightness::light << Brightness::dark << Brightness::light;
}

void TestEmberTideFrame::themeFollowsHost()
{
    QFETCH(ThemeMode, mode);
    QFETCH(Brightness, hostBefore);
    QFETCH(Brightness, hostAfter);
    QFETCH(Brightness, shown);
    TrackerStage stage(QSize(393, 852), QMarginsF(0, 59, 0, 34), hostBefore);
    // Until a mode is set the tracker takes the host's brightness, in the dark row as well as the
    // light ones.
    QCOMPARE(stage.app->brightness(), hostBefore);
    stage.controller()->setThemeMode(mode);
    // Attaching again replaces the theme on the host window. The brightness is read right after it
    // without waiting, so the change must reach the tracker synchronously.
    Scope<ThemeData>::attach(&stage.window, ThemeData::fallback(hostAfter));
    QCOMPARE(stage.app->brightness(), shown);
    const EmberTideColors &palette = shown == Brightness::dark ? EmberTideColors::dark() : EmberTideColors::light();
    QCOMPARE(et(stage.shell()).canvas, palette.canvas);
    // The palette is read at the shell and again at a card deep in the page, to show that the new
    // theme reaches nested widgets.
    QCOMPARE(et(stage.tab<EmberTide::HomeScreen>()->planCard()).surface, palette.surface);
    QCOMPARE(themeOf(stage.shell()).brightness, shown);
    // The host's own theme is untouched.
    QCOMPARE(themeOf(&stage.window).brightness, hostAfter);
    // The point lies inside the left gutter, which is 20 wide at this width, so the grabbed pixel
    // is bare canvas and not part of a card.
    QCOMPARE(stage.shell()->grab().toImage().pixelColor(2, 300), palette.canvas);
}

void TestEmberTideFrame::pushedScreensSurviveChanges()
{
    TrackerStage stage;
    EmberTide::push(stage.shell(), [](QWidget *p) { return new EmberTide::ProgramsScreen(p); });
    QTRY_VERIFY(stage.top<EmberTide::ProgramsScreen>());
    // The pointer is kept to compare identity later: the route must still hold this very widget
    // after the changes, not one built anew from the same function.
    QWidget *programs = stage.top<EmberTide::ProgramsScreen>();
    EmberTide::sortSheet(stage.shell());
    // The three routes are the first screen at index 0, the programs at 1 and the sheet at 2.
    // Changing theme, tab and query below must leave all of them in place.
    QCOMPARE(stage.navigator()->depth(), 3);
    stage.controller()->setThemeMode(ThemeMode::dark);
    stage.controller()->setTab(1);
    stage.controller()->setQuery(QStringLiteral("push"));
    QCOMPARE(stage.navigator()->depth(), 3);
    QCOMPARE(stage.navigator()->routes()[1]->content(), programs);
    // The kept widget must also take the new palette, so surviving does not mean staying in the
    // old theme.
    QCOMPARE(et(programs).canvas, EmberTideColors::dark().canvas);
    // The sheet is on the tracker's navigator, at most 80 % of the tracker's height.
    QWidget *sheet = stage.navigator()->currentRoute()->content();
    QVERIFY(stage.navigator()->isAncestorOf(sheet));
    QTRY_VERIFY(sheet->isVisible());
    // 852 * 0.8 is 681.6, cut to 681 by the conversion to int.
    QVERIFY(sheet->parentWidget()->height() <= int(852 * 0.8));
}

void TestEmberTideFrame::newSnackReplacesOld()
{
    TrackerStage stage;
    int undone = 0;
    EmberTide::snack(stage.shell(), QStringLiteral("First"));
    // The replaced bar may be deleted once it has faded, and a QPointer then turns null where a
    // plain pointer would dangle.
    QPointer<EmberTide::SnackBar> first = shownSnack(stage.app);
    QVERIFY(first);
    EmberTide::snack(stage.shell(), QStringLiteral("Second"), EmberTide::SnackAction{QStringLiteral("Undo"), [&] { ++undone; }});
    EmberTide::SnackBar *second = shownSnack(stage.app);
    // The new bar is current at once and is a different object, although the first may still be on
    // the screen.
    QVERIFY(second && second != first);
    QCOMPARE(second->text(), QStringLiteral("Second"));
    // The old one goes away, not queued: once it has faded out only the new one shows.
    QTRY_COMPARE(shownSnackTexts(stage.app), QStringList{QStringLiteral("Second")});
    QVERIFY(!first || !first->isVisible());
    // Dismissed after 3 seconds, the action included.
    OverlayHost *host = OverlayHost::of(stage.app->root());
    QTimer *timer = nullptr;
    // The last active timer found is the one kept, so the interval check means something only
    // while the dismissal timer is the one running below the host.
    for (QTimer *t : host->findChildren<QTimer *>())
        if (t->isActive())
            timer = t;
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 3000);
    QVERIFY(second->actionButton());
    tap(second->actionButton());
    QCOMPARE(undone, 1);
    // Running the action also dismisses the bar straight away, without waiting for the timer.
    QVERIFY(!host->currentSnack());

    // Later messages show as fresh bars would: their own text and action or none, at the bottom.
    EmberTide::snack(stage.shell(), QStringLiteral("Third"), EmberTide::SnackAction{QStringLiteral("Redo"), [&] { undone += 10; }});
    EmberTide::SnackBar *third = shownSnack(stage.app);
    QVERIFY(third);
    QCOMPARE(third->text(), QStringLiteral("Third"));
    QCOMPARE(third->accessibleName(), QStringLiteral("Third"));
    QVERIFY(third->actionButton());
    QCOMPARE(third->actionButton()->accessibleName(), QStringLiteral("Redo"));
    QTRY_COMPARE(shownSnackTexts(stage.app), QStringList{QStringLiteral("Third")});
    QVERIFY(third->actionButton()->isVisible());
    const QRect r = third->parentWidget()->geometry();
    QCOMPARE(r.bottom() + 1, stage.app->root()->height() - EmberTide::snackMargins(stage.shell()).bottom());
    // The height must fit this bar's own text at this width, not one taken over from an earlier
    // message.
    QCOMPARE(r.height(), third->heightForWidth(r.width()));
    // Only its own action runs.
    tap(third->actionButton());
    QCOMPARE(undone, 11);
    QVERIFY(!host->currentSnack());

    EmberTide::snack(stage.shell(), QStringLiteral("Fourth"));
    EmberTide::SnackBar *fourth = shownSnack(stage.app);
    QVERIFY(fourth);
    QCOMPARE(fourth->text(), QStringLiteral("Fourth"));
    QCOMPARE(fourth->accessibleName(), QStringLiteral("Fourth"));
    QVERIFY(!fourth->actionButton());
    QTRY_COMPARE(shownSnackTexts(stage.app), QStringList{QStringLiteral("Fourth")});
    // The null accessor alone does not prove that the screen is free of an action, so the widgets
    // are also looked up by object name. A hidden one is allowed, a visible one is not.
    for (QWidget *action : fourth->findChildren<QWidget *>(QStringLiteral("etSnackAction")))
        QVERIFY(!action->isVisible());
    QCOMPARE(host->snackDuration(), std::chrono::milliseconds(3000));
}

void TestEmberTideFrame::backPopsThenPassesOn()
{
    BackRecorder recorder;
    TrackerStage stage;
    EmberTide::push(stage.shell(), [](QWidget *p) { return new EmberTide::ProgramsScreen(p); });
    QTRY_VERIFY(stage.top<EmberTide::ProgramsScreen>());
    // A key event needs a receiver, so the pushed screen stands in when nothing has the focus.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : stage.top<EmberTide::ProgramsScreen>();
    QTest::keyClick(focus, Qt::Key_Escape);
    // The depth drops within the key press itself. Only the uncovered screen's visibility, checked
    // below, may take longer.
    QCOMPARE(stage.navigator()->depth(), 1);
    QCOMPARE(stage.window.escapes, 0);
    QTRY_VERIFY(stage.navigator()->currentRoute()->content()->isVisible());
    // At the first screen the request goes on to the host.
    QTest::keyClick(stage.shell(), Qt::Key_Escape);
    // The first screen is never popped: the depth stays at 1 and the host window sees its first
    // Escape.
    QCOMPARE(stage.window.escapes, 1);
    QCOMPARE(stage.navigator()->depth(), 1);

    // The mouse's Back button does the same.
    EmberTide::push(stage.shell(), [](QWidget *p) { return new EmberTide::ProgramsScreen(p); });
    QTRY_VERIFY(stage.top<EmberTide::ProgramsScreen>());
    QTest::mousePress(stage.top<EmberTide::ProgramsScreen>(), Qt::BackButton);
    QCOMPARE(stage.navigator()->depth(), 1);
    // No press may reach the recorder while the tracker still has a screen to pop, or the host
    // would go back as well.
    QCOMPARE(recorder.presses, 0);
    QTRY_VERIFY(stage.shell()->isVisible());
    QTest::mousePress(stage.shell(), Qt::BackButton);
    // Only a count above zero is required, because a mouse press that no widget accepts travels on
    // to the parents and may be counted more than once.
    QVERIFY(recorder.presses > 0);
    QCOMPARE(stage.navigator()->depth(), 1);

    // The back header pops as well.
    EmberTide::push(stage.shell(), [](QWidget *p) { return new EmberTide::ProgramsScreen(p); });
    QTRY_VERIFY(stage.top<EmberTide::ProgramsScreen>());
    auto *header = stage.top<EmberTide::ProgramsScreen>()->findChild<EmberTide::BackHeader *>();
    tap(header->backButton());
    QCOMPARE(stage.navigator()->depth(), 1);
}

void TestEmberTideFrame::hostRouteAsksTheTrackerFirst()
{
    QWidget window;
    window.resize(393, 852);
    ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(393, 852), {}, {}, {}});
    auto *host = new Navigator(&window);
    host->setGeometry(window.rect());
    // A plain page lies below the tracker, so the host has something to return to when it finally
    // pops the tracker itself.
    host->push(Route::page([] { return new QWidget; }));
    // The route's function fills this pointer when it builds the page, so the test waits for it to
    // be set. It is a QPointer because the host may delete the app once its route is popped.
    QPointer<EmberTideApp> app;
    host->push(Route::page([&app] {
        app = new EmberTideApp({}, kNow);
        return app.data();
    }));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(app && app->isVisible());
    QTRY_VERIFY(app->findChild<EmberTide::Shell *>());
    EmberTide::push(app->findChild<EmberTide::Shell *>(), [](QWidget *p) { return new EmberTide::ProgramsScreen(p); });
    QCOMPARE(app->navigator()->depth(), 2);
    // maybePop returns true both times, so the depths tell who used the request. The first call
    // takes the tracker from 2 to 1 and leaves the host at 2; the second takes the host from 2 to
    // 1. After that only the host is read, as the tracker may be gone.
    QVERIFY(host->maybePop());
    QCOMPARE(app->navigator()->depth(), 1);
    QCOMPARE(host->depth(), 2);
    QVERIFY(host->maybePop());
    QCOMPARE(host->depth(), 1);
}

void TestEmberTideFrame::closeButtonOnlyWithExit()
{
    for (bool withExit : {false, true}) {
        int exits = 0;
        TrackerStage stage(QSize(393, 852), QMarginsF(0, 59, 0, 34), Brightness::light,
                           withExit ? std::function<void()>([&] { ++exits; }) : std::function<void()>());
        for (int tab = 0; tab < 5; ++tab) {
            stage.controller()->setTab(tab);
            // The page is fetched again after each change because every tab switch builds a new
            // one.
            QWidget *page = stage.shell()->tabView();
            // The Profile has no title header: its close button stands alone above the profile.
            if (auto *profile = qobject_cast<EmberTide::ProfileScreen *>(page)) {
                QCOMPARE(bool(profile->closeButton()), withExit);
                QVERIFY(!profile->findChild<EmberTide::Header *>());
                continue;
            }
            auto *header = page->findChild<EmberTide::Header *>();
            QVERIFY(header);
            QTRY_COMPARE(bool(header->closeButton()), withExit);
        }
        if (withExit) {
            // The loop ended on tab 4, so the page on show is the Profile.
            auto *profile = qobject_cast<EmberTide::ProfileScreen *>(stage.shell()->tabView());
            QVERIFY(profile);
            tap(profile->closeButton());
            QCOMPARE(exits, 1);
        }
    }
}

void TestEmberTideFrame::tabsFadeAndRebuild()
{
    TrackerStage stage;
    EmberTide::Shell *shell = stage.shell();
    // Watches the old page without keeping it alive: the pointer becoming null below is the proof
    // that Home was deleted and not merely hidden.
    QPointer<QWidget> home = shell->tabView();
    QCOMPARE(shell->shownTab(), 0);
    tap(shell->tabBar()->slot(1));
    QCOMPARE(stage.controller()->tab(), 1);
    QCOMPARE(shell->shownTab(), 1);
    // Only the new page fades in. The old one is already out of sight or gone at this moment, so
    // the two are never visible together.
    QVERIFY(shell->isFading());
    QVERIFY(!home || !home->isVisible());
    QTRY_VERIFY(!home);
    QVERIFY(stage.tab<EmberTide::WorkoutsScreen>());
    QTRY_VERIFY(!shell->isFading());
    // The bar stays on top of the page.
    const QPoint barCentre = shell->tabBar()->geometry().center();
    // childAt returns the deepest visible child at the point. That may be a slot inside the bar,
    // hence the ancestor check; a page lying on top would be returned in its place.
    QWidget *under = shell->childAt(barCentre);
    QVERIFY(under == shell->tabBar() || shell->tabBar()->isAncestorOf(under));
    // Coming back builds Home afresh.
    tap(shell->tabBar()->slot(0));
    QVERIFY(stage.tab<EmberTide::HomeScreen>());
    for (int tab : {2, 3}) {
        stage.controller()->setTab(tab);
        auto *title = shell->tabView()->findChild<EtText *>(QStringLiteral("etHeaderTitle"));
        QVERIFY(title);
        // Tab 2 takes entry 0 of the list and tab 3 takes entry 1.
        QCOMPARE(title->text(), QStringList({QStringLiteral("Nutrition"), QStringLiteral("Progress")})[tab - 2]);
    }
    // The Profile opens with the profile itself, no title header.
    stage.controller()->setTab(4);
    QVERIFY(qobject_cast<EmberTide::ProfileScreen *>(shell->tabView()));
}

// The class has Q_OBJECT and is defined in this source file, so the moc code has to be included
// after it; without that its meta-object would be undefined at link time.
LARK_TEST_MAIN(TestEmberTideFrame)
#include "tst_ember_tide_frame.moc"
