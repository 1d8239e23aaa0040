// Analytics: the closed gate keeps every call home; with it open, the observer names screens and tabs.
#include "support/test_main.h"
#include "core/analytics.h"
#include "core/debug_logger.h"
#include "core/holder_harness.h"
#include "core/screen_observer.h"
#include "engine/method_channel.h"
#include "plugins/native/analytics_native.h"
#include "plugins/plugin_channels.h"
#include "toolkit/navigator.h"

#include <QVBoxLayout>
#include <QtTest>

namespace {

// View types the observer should find or skip by their names.
struct SettingsScreen : QWidget {
    using QWidget::QWidget;
};
// Its name ends in Screen as well, but the leading underscore makes the observer pass over it and
// look further down.
struct _hiddenScreen : QWidget {
    using QWidget::QWidget;
};
struct DetailPage : QWidget {
    using QWidget::QWidget;
};
// These views have no Q_OBJECT, so their meta-object would only say QWidget; the names have to
// come from the C++ type, which here includes the type argument.
template <typename T>
struct ListPage : QWidget {
    using QWidget::QWidget;
};
// Filler whose name does not count as a screen.
struct Panel : QWidget {
    using QWidget::QWidget;
};

// A plain chain of depth views with a SettingsScreen at the bottom.
QWidget *chainTo(int depth)
{
    // The caller owns only the top; the rest of the chain hangs below it as children.
    auto *top = new Panel;
    QWidget *at = top;
    // Starts at 1 because the top already counts: chainTo(3) gives three Panels, one inside the
    // other, and the SettingsScreen in the innermost.
    for (int i = 1; i < depth; ++i)
        at = new Panel(at);
    new SettingsScreen(at);
    return top;
}

// The service's end: keeps the screen views and events that reach it.
struct FakeAnalytics {
    explicit FakeAnalytics(engine::BinaryMessenger *messenger) : channel(messenger, plugins::channels::analytics)
    {
        // Sorts calls into two lists, so tests can check screen views apart from the rest. While
        // fail is set the call is answered with an error and kept in neither list.
        channel.setSyncMethodCallHandler([this](const engine::MethodCall &call) {
            const QVariantMap args = call.arguments.toMap();
            if (fail)
                return engine::MethodResult::error("unavailable", "analytics is down");
            if (call.method == "logEvent" && args.value("name") == "screen_view") {
                const QVariantMap p = args.value("parameters").toMap();
                screens << (p.contains("screen_name") ? p.value("screen_name").toString() : QString("<none>"));
            } else {
                events << call.method + ":" + args.value("name").toString();
            }
            return engine::MethodResult::success();
        });
    }
    engine::MethodChannel channel;
    QStringList screens;
    QStringList events;
    bool fail = false;
};

// A shown window with a Navigator that reports to the shared Analytics observer. The observer is
// attached before any push, so the first page is seen too.
struct RootWindow {
    QWidget top;
    Navigator *nav;
    RootWindow()
    {
        top.resize(500, 400);
        auto *layout = new QVBoxLayout(&top);
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&top);
        layout->addWidget(nav);
        nav->addObserver(&Analytics::observer());
        top.show();
    }
    // The observer is shared and outlives this window, so it is detached here. The body runs
    // before top is destroyed, and top deletes nav as its child.
    ~RootWindow() { nav->removeObserver(&Analytics::observer()); }
};

}  // namespace

// Analytics keeps its gate, tab and messenger in static state shared by the tests. A test that
// needs the gate open makes a messenger and a FakeAnalytics first, then calls openGate.
class TestAnalytics : public QObject {
    Q_OBJECT
private slots:
    void closedGateKeepsEveryCallHome();
    void openGateReachesTheService();
    void failedCallIsLoggedAndSwallowed();
    void firstPageIsLoggedUnderTheCurrentTab();
    void routeNameOrScreenTypeNamesThePage_data();
    void routeNameOrScreenTypeNamesThePage();
    void popsLogTheUncoveredPageButDialogsNothing();
    void typeNameDropsTypeArgumentsAndQualifiers();
    void cleanup();

private:
    void openGate(engine::BinaryMessenger *messenger)
    {
        // The messenger is set before the gate opens, so that no call goes out over the one set
        // earlier.
        Analytics::useMessenger(messenger);
        Analytics::enabled = true;
    }
};

// Qt Test runs this after each test and each data row. Without it an open gate or a tab would leak
// into the next one, and onLog would keep a reference to a local list that is gone.
void TestAnalytics::cleanup()
{
    Analytics::enabled = false;
    Analytics::currentTab.reset();
    DebugLogger::onLog = nullptr;
}

void TestAnalytics::closedGateKeepsEveryCallHome()
{
    engine::BinaryMessenger messenger;
    plugins::AnalyticsNative native(&messenger);
    Analytics::useMessenger(&messenger);
    QVERIFY(!Analytics::enabled);

    // Goes through the calls one by one with the gate closed; init() must not open it either, as
    // the last line of the test checks.
    awaitTask(Analytics::init());
    awaitTask(Analytics::setUser(QString("u1")));
    awaitTask(Analytics::screen(QString("Home")));
    awaitTask(Analytics::event("push_enabled"));
    awaitTask(Analytics::login("email"));
    awaitTask(Analytics::signUp());
    awaitTask(Analytics::tab("Store"));
    // The tab is remembered even with the gate closed; only the sending is held back.
    QCOMPARE(Analytics::currentTab, std::optional<QString>("Store"));

    RootWindow w;
    w.nav->push(Route::page([] { return new QWidget; }));
    w.nav->push(Route::page([] { return new SettingsScreen; }, "settings"));
    w.nav->push(Route::page([] { return new SettingsScreen; }));
    // Gives the observer time to act on the pushes, so that the zero below means something.
    QTest::qWait(50);
    QCOMPARE(native.callsReceived(), 0);
    QVERIFY(!Analytics::enabled);
}

void TestAnalytics::openGateReachesTheService()
{
    engine::BinaryMessenger messenger;
    FakeAnalytics service(&messenger);
    openGate(&messenger);
    // Changing the tab logs a screen view of its own, which is the first entry expected in
    // screens.
    awaitTask(Analytics::tab("Settings"));
    awaitTask(Analytics::screen(std::nullopt));
    awaitTask(Analytics::event("notification_open", {{"kind", "sale"}}));
    awaitTask(Analytics::login("email"));
    awaitTask(Analytics::signUp());
    QCOMPARE(service.screens, QStringList({"Settings", "<none>"}));
    QCOMPARE(service.events, QStringList({"logEvent:notification_open", "logEvent:login", "logEvent:sign_up"}));
}

void TestAnalytics::failedCallIsLoggedAndSwallowed()
{
    engine::BinaryMessenger messenger;
    FakeAnalytics service(&messenger);
    service.fail = true;
    openGate(&messenger);
    QStringList lines;
    DebugLogger::onLog = [&lines](const QString &tag, const QString &message) { lines << tag + " " + message; };
    // awaitTask rethrows what a task throws, so reaching the next line shows that the failure was
    // swallowed.
    awaitTask(Analytics::event("account_deleted"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).startsWith("App 📊 Analytics call failed: "), qPrintable(lines.at(0)));
    // The service's own message has to survive into the log line.
    QVERIFY(lines.at(0).contains("analytics is down"));
}

void TestAnalytics::firstPageIsLoggedUnderTheCurrentTab()
{
    engine::BinaryMessenger messenger;
    FakeAnalytics service(&messenger);
    openGate(&messenger);
    {
        RootWindow w;
        // Both the route name and the page's type could name this page, but the first page goes by
        // the current tab instead.
        w.nav->push(Route::page([] { return new SettingsScreen; }, "shell"));
        QTRY_COMPARE(service.screens, QStringList{"<none>"});  // no tab logged yet
    }
    awaitTask(Analytics::tab("Home"));
    // Drops the view logged by tab() itself; otherwise the check below would pass without the page
    // being logged.
    service.screens.clear();
    RootWindow w;
    w.nav->push(Route::page([] { return new QWidget; }));
    QTRY_COMPARE(service.screens, QStringList{"Home"});
}

void TestAnalytics::routeNameOrScreenTypeNamesThePage_data()
{
    QTest::addColumn<QString>("routeName");
    // An index into the builders array in the test, so the two must be kept in the same order.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("logged");  // "" for nothing
    // Builder 0 makes a SettingsScreen, so this row also shows that a route name wins over the
    // type.
    QTest::newRow("named route") << "webhook" << 0 << "webhook";
    QTest::newRow("slash is unnamed") << "/" << 0 << "SettingsScreen";
    QTest::newRow("unnamed, page type") << "" << 1 << "DetailPage";
    QTest::newRow("underscore type skipped, child found") << "" << 2 << "DetailPage";
    QTest::newRow("type arguments dropped") << "" << 3 << "ListPage";
    // With 60 Panels above it the screen is still found; the next row has 61 and finds nothing.
    // The two pin the limit from both sides.
    QTest::newRow("at depth 60") << "" << 4 << "SettingsScreen";
    QTest::newRow("below depth 60") << "" << 5 << "";
    QTest::newRow("no screen type") << "" << 6 << "";
}

void TestAnalytics::routeNameOrScreenTypeNamesThePage()
{
    QFETCH(QString, routeName);
    QFETCH(int, page);
    QFETCH(QString, logged);
    engine::BinaryMessenger messenger;
    FakeAnalytics service(&messenger);
    openGate(&messenger);
    RootWindow w;
    // The first page is named by the tab, so a blank one goes first and its entry is cleared; the
    // page under test is then the second.
    w.nav->push(Route::page([] { return new QWidget; }));
    QTRY_COMPARE(service.screens.size(), 1);
    service.screens.clear();

    const std::function<QWidget *()> builders[] = {
        [] { return new SettingsScreen; },
        [] { return new DetailPage; },
        [] {
            auto *hidden = new _hiddenScreen;
            // The DetailPage sits two levels below the skipped view, so the search has to go on
            // through the Panel.
            new DetailPage(new Panel(hidden));
            return hidden;
        },
        [] { return new ListPage<int>; },
        [] { return chainTo(60); },
        [] { return chainTo(61); },
        [] { return new Panel(new Panel); },
    };
    w.nav->push(Route::page(builders[page], routeName));
    if (logged.isEmpty()) {
        // There is no value to poll for when nothing is expected, so wait a fixed time and see
        // that the list is still empty.
        QTest::qWait(600);
        QCOMPARE(service.screens, QStringList());
    } else {
        QTRY_COMPARE(service.screens, QStringList{logged});
    }
}

void TestAnalytics::popsLogTheUncoveredPageButDialogsNothing()
{
    engine::BinaryMessenger messenger;
    FakeAnalytics service(&messenger);
    openGate(&messenger);
    RootWindow w;
    w.nav->push(Route::page([] { return new QWidget; }));
    w.nav->push(Route::page([] { return new SettingsScreen; }, "settings"));
    w.nav->push(Route::dialog([] { return new DetailPage; }));
    // Three pushes but two entries: the dialog is not logged, though its DetailPage would name an
    // ordinary page.
    QTRY_COMPARE(service.screens.size(), 2);
    QCOMPARE(service.screens.at(1), QString("settings"));
    service.screens.clear();

    w.nav->pop();  // the dialog
    QTest::qWait(100);
    // The page under a dialog does not count as uncovered, so "settings" is not logged a second
    // time.
    QCOMPARE(service.screens, QStringList());

    w.nav->push(Route::page([] { return new DetailPage; }, "detail"));
    QTRY_COMPARE(service.screens, QStringList{"detail"});
    w.nav->pop();
    // The list is not cleared from here on, so each pop shows as one more entry at the end.
    QTRY_COMPARE(service.screens, QStringList({"detail", "settings"}));
    w.nav->pop();  // back to the first page: the current tab, none yet
    QTRY_COMPARE(service.screens, QStringList({"detail", "settings", "<none>"}));
}

void TestAnalytics::typeNameDropsTypeArgumentsAndQualifiers()
{
    // Its full type name carries the unnamed namespace and <QString>; both have to go.
    ListPage<QString> list;
    QCOMPARE(ScreenObserver::typeName(&list), QString("ListPage"));
    QWidget plain;
    QCOMPARE(ScreenObserver::typeName(&plain), QString("QWidget"));
    // A null view is allowed and has no name.
    QCOMPARE(ScreenObserver::screenName(nullptr), std::nullopt);
    SettingsScreen screen;
    QCOMPARE(ScreenObserver::screenName(&screen), std::optional<QString>("SettingsScreen"));
}

LARK_TEST_MAIN(TestAnalytics)
#include "tst_analytics.moc"
