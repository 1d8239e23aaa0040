// Start-up: the `.env` gate, the order of the steps, holders restored before the first frame, and the
// deferred start in a later turn.
#include "support/test_main.h"
#include "core/accent_controller.h"
#include "core/debug_logger.h"
#include "core/design/animated_theme.h"
#include "core/design/theme_data.h"
#include "core/dot_env.h"
#include "core/holder_harness.h"
#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "root/larkspan_app.h"
#include "root/startup.h"
#include "core/theme_controller.h"
#include "core/ui_style_cubit.h"
#include "presentation/shell/app_shell.h"
#include "engine/view_controller.h"
#include "plugins/client/plugin_exception.h"
#include "toolkit/navigator.h"

#include <QtTest>
#include <memory>

namespace {

QCoro::Task<plugins::PreferenceStore *> give(plugins::PreferenceStore *store)
{
    co_return store;
}

// The unreachable co_return makes this a coroutine. The exception then travels in the task and
// surfaces when it is awaited; a plain function would throw at the call itself.
QCoro::Task<plugins::PreferenceStore *> failToOpen()
{
    throw plugins::PluginException(QStringLiteral("channel-error"), QStringLiteral("no store"));
    co_return nullptr;
}

// Both parameters are taken by value, so the coroutine frame holds its own copies and the list
// stays alive however late the task finishes.
QCoro::Task<void> note(std::shared_ptr<QStringList> events, QString what)
{
    events->append(what);
    co_return;
}

// Records the step before throwing, so a test can tell a step that ran and failed from one that
// was never reached.
QCoro::Task<void> fail(std::shared_ptr<QStringList> events, QString what)
{
    events->append(what);
    throw std::runtime_error("analytics broke");
    co_return;
}

// Gives the path of the written file, or an empty string when it cannot be opened. The bytes are
// flushed when the QFile closes at the end of the function.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return file.fileName();
}

}  // namespace

// Runs Startup::main with recording fakes and checks two traces: m_log for what was logged and
// m_events for the order of steps. Both are renewed before each test function and data row, while
// the view controller stays for the whole run.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void badConfigurationEndsStartup_data();
    void badConfigurationEndsStartup();
    void onlyCommentsStartsWithNoKeys();
    void stepsInOrderAndStoredSettingsOnFirstFrame();
    void deferredFailureIsLoggedOnly();

private:
    // Start-up with fakes around the real `.env` loading and holder restores.
    StartupEnvironment environment(plugins::PreferenceStore *store, const QString &envPath);
    // Runs main to its end; the error text when it failed.
    std::optional<QString> runMain(StartupEnvironment env);

    // Lines in the form "tag: message", or "tag error: message" for errors.
    QStringList m_log;
    // Shared with the closures and tasks of the fakes. Each init makes a new list, so a late step
    // from an earlier test would append to the old one.
    std::shared_ptr<QStringList> m_events;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<engine::ViewController> m_view;
    int m_rootsShown = 0;
};

void TestStartup::initTestCase()
{
    // One view controller for the run: singletons of the app bind to the engine's messenger once.
    m_view = std::make_unique<engine::ViewController>();
    m_view->resize(1280, 820);
}

void TestStartup::cleanupTestCase()
{
    m_view.reset();
}

// The logger hooks are static and capture this, so they are set again for each test and cleared in
// cleanup.
void TestStartup::init()
{
    m_log.clear();
    m_events = std::make_shared<QStringList>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_rootsShown = 0;
    DebugLogger::onLog = [this](const QString &tag, const QString &message) { m_log << tag + ": " + message; };
    DebugLogger::onError = [this](const QString &tag, const QString &message, const std::optional<QString> &error,
                                  const std::optional<QString> &stack) {
        // Logged ahead of the checks, because a failing QVERIFY leaves the lambda at once and the
        // line would be lost.
        m_log << tag + " error: " + message;
        QVERIFY(error && !error->isEmpty());
        QVERIFY(stack.has_value());
    };
}

// Detaches the root view, then forces pending deleteLater calls through. Without a running event
// loop they could otherwise linger into the next test.
void TestStartup::cleanup()
{
    DebugLogger::onLog = {};
    DebugLogger::onError = {};
    m_view->setRootWidget(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The store stays owned by the test's PrefsHarness, which must outlive the start-up that uses it.
// Tests replace single members of the result to bring in a failure or an extra check.
StartupEnvironment TestStartup::environment(plugins::PreferenceStore *store, const QString &envPath)
{
    StartupEnvironment env;
    env.envPath = envPath;
    // A member cannot be captured by value directly, so this local copy gives each closure its own
    // share of the list.
    auto events = m_events;
    env.initCrashReporting = [events] { return note(events, "crash reporting"); };
    env.obtainPreferences = [store] { return give(store); };
    env.initAnalytics = [events] { return note(events, "analytics"); };
    env.initPush = [events] { return note(events, "push"); };
    env.showRoot = [this](QWidget *root) {
        ++m_rootsShown;
        m_events->append("root shown");
        m_view->setRootWidget(root);
    };
    return env;
}

// Only StartupStateError becomes a text; any other exception passes through to the test. No value
// means that main finished normally.
std::optional<QString> TestStartup::runMain(StartupEnvironment env)
{
    try {
        awaitTask(Startup::main(std::move(env)));
    } catch (const StartupStateError &error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

void TestStartup::badConfigurationEndsStartup_data()
{
    QTest::addColumn<QByteArray>("envText");  // "<missing>" for no file
    QTest::addColumn<bool>("storeFails");
    QTest::newRow("missing") << QByteArray("<missing>") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // The file itself is valid here, so the failure can come only from the store.
    QTest::newRow("store cannot be obtained") << QByteArray("A=1\n") << true;
}

void TestStartup::badConfigurationEndsStartup()
{
    QFETCH(QByteArray, envText);
    QFETCH(bool, storeFails);
    PrefsHarness prefs;
    // "none.env" is never created in the temporary directory, whereas the empty row does write a
    // file, one of zero bytes.
    const QString path = envText == "<missing>" ? m_dir->filePath("none.env") : writeFile(*m_dir, "a.env", envText);
    StartupEnvironment env = environment(prefs.store.get(), path);
    if (storeFails)
        env.obtainPreferences = [] { return failToOpen(); };

    const std::optional<QString> failure = runMain(std::move(env));
    // The three causes share one error text, and the log stops at the same line for each.
    QCOMPARE(failure, std::optional<QString>(".env file missing or corrupt"));
    QCOMPARE(m_log, QStringList({"App: 🚀 App bootstrap started", "App: 📄 Loading .env + prefs...",
                                 "App error: Failed to load .env"}));
    // All three tasks ran to their end before the failure counted.
    QCOMPARE(m_events->value(0), QString("crash reporting"));
    // Gives a wrongly scheduled deferred start time to run; without the wait, the absence checks
    // below could pass too early.
    QTest::qWait(20);
    QCOMPARE(m_rootsShown, 0);
    QVERIFY(!m_view->rootWidget());
    QVERIFY(!m_events->contains("analytics"));
}

// The counterpart of the empty row above: a file with text but no entries passes the gate and
// leaves DotEnv with no keys.
void TestStartup::onlyCommentsStartsWithNoKeys()
{
    PrefsHarness prefs;
    const QString path = writeFile(*m_dir, "c.env", "# only a comment\n# and another\n");
    QCOMPARE(runMain(environment(prefs.store.get(), path)), std::nullopt);
    QCOMPARE(m_rootsShown, 1);
    QVERIFY(DotEnv::current().keys().isEmpty());
    QVERIFY(m_log.contains("App: ✅ .env loaded"));
}

// Seeds dark mode and a blue accent, so the first frame differs from what a later restore would
// show, then follows the running app through an accent change and two locale changes.
void TestStartup::stepsInOrderAndStoredSettingsOnFirstFrame()
{
    PrefsHarness prefs(R"({"theme_mode": "dark", "accent_color": "blue", "ui_style": "adaptive"})");
    const QString path = writeFile(*m_dir, "s.env", "ZAVUZ_API_BASE=http://127.0.0.1:9\n");
    StartupEnvironment env = environment(prefs.store.get(), path);
    // What the first frame shows, read the moment the root view is handed over.
    std::optional<ThemeData> firstTheme;
    // Starts as true, and firstTheme as empty, so the checks below fail if showRoot is never
    // called.
    bool animating = true;
    // Replaces the default fake to read the theme before the view takes the root. Capturing locals
    // by reference works because main shows the root before it returns, while they are still in
    // scope.
    env.showRoot = [this, &firstTheme, &animating](QWidget *root) {
        ++m_rootsShown;
        m_events->append("root shown");
        auto *app = qobject_cast<LarkspanApp *>(root);
        QVERIFY(app);
        firstTheme = themeOf(app->navigator());
        animating = app->animatedTheme()->isAnimating();
        m_view->setRootWidget(root);
    };

    QCOMPARE(runMain(std::move(env)), std::nullopt);
    // A marker added by the test itself. Deferred work that ran inside main would land ahead of it
    // in the list and break the order compared below.
    m_events->append("main returned");

    QCOMPARE(m_log, QStringList({"App: 🚀 App bootstrap started", "App: 📄 Loading .env + prefs...",
                                 "App: ✅ .env loaded", "App: ✅ Bootstrap complete — launching app"}));
    QCOMPARE(DotEnv::current().value("ZAVUZ_API_BASE"), QString("http://127.0.0.1:9"));
    QVERIFY(firstTheme);
    QCOMPARE(firstTheme->brightness, Brightness::dark);
    QVERIFY(firstTheme->larkColors);
    // The accent is compared with the dark variant of blue because the stored theme mode is dark,
    // which proves that both settings were applied together.
    QCOMPARE(firstTheme->larkColors->accent, AccentPreset::blue().darkColor());
    QVERIFY(!animating);

    // Analytics, then push messaging, only in a later turn than main's end.
    QTRY_COMPARE(m_events->size(), 5);
    // Two events come from main, one is the marker, and the last two arrive only once the wait
    // above lets the event loop turn.
    QCOMPARE(*m_events, QStringList({"crash reporting", "root shown", "main returned", "analytics", "push"}));

    // The frame's home is the shell, under a root navigator.
    auto *app = qobject_cast<LarkspanApp *>(m_view->rootWidget());
    QVERIFY(app);
    QCOMPARE(app->navigator()->depth(), 1);
    QVERIFY(app->findChild<AppShell *>());
    QCOMPARE(app->windowTitle(), QString("Larkspan"));

    // Another accent re-themes the frame: the dark theme takes the preset's dark colour.
    awaitTask(AccentController::set(AccentPreset::green()));
    // Colours are compared only after the theme animation ends, since a frame in mid-transition
    // may show a blend of the old and new accent.
    QTRY_VERIFY(!app->animatedTheme()->isAnimating());
    QCOMPARE(themeOf(app->navigator()).larkColors->accent, AccentPreset::green().darkColor());
    // Changing the accent must leave the brightness as it was.
    QCOMPARE(PlatformBrightness::of(app->navigator()), Brightness::dark);

    // A chosen app locale reaches the texts and the layout direction of the whole frame.
    awaitTask(LocaleController::set(Locale("ar")));
    QCOMPARE(L10nContext::localeOf(app->navigator()), Locale("ar"));
    QCOMPARE(app->navigator()->layoutDirection(), Qt::RightToLeft);
    awaitTask(LocaleController::set(Locale("fr")));
    QCOMPARE(L10nContext::localeOf(app->navigator()), Locale("fr"));
    // Going from Arabic to French shows that the direction also switches back, not just to
    // right-to-left.
    QCOMPARE(app->navigator()->layoutDirection(), Qt::LeftToRight);
}

// An error in the deferred part comes after main has succeeded, so it must neither reach the
// caller nor take down the root view.
void TestStartup::deferredFailureIsLoggedOnly()
{
    PrefsHarness prefs;
    const QString path = writeFile(*m_dir, "d.env", "A=1\n");
    StartupEnvironment env = environment(prefs.store.get(), path);
    auto events = m_events;
    env.initAnalytics = [events] { return fail(events, "analytics"); };
    QCOMPARE(runMain(std::move(env)), std::nullopt);
    QTRY_VERIFY(m_log.contains("App error: Deferred startup failed"));
    QVERIFY(m_events->contains("analytics"));
    // Push follows analytics in the same sequence, so the exception skips it. The check comes
    // after the failure is logged, when the sequence has already stopped.
    QVERIFY(!m_events->contains("push"));
    QVERIFY(m_view->rootWidget());
}

LARK_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
