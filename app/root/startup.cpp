/*
 * Runs the start-up as one coroutine: it loads what the first frame depends on, restores the
 * stored settings, shows the root view and leaves the rest to a timer. The environment's callbacks
 * do the outside work, with defaults filled in for empty ones. A failure before the root view ends
 * start-up, while one in the deferred part is only logged.
 */
#include "root/startup.h"

#include "core/accent_controller.h"
#include "core/analytics.h"
#include "core/crash_reporting.h"
#include "core/data_mode_controller.h"
#include "core/debug_logger.h"
#include "core/error_hooks.h"
#include "root/larkspan_app.h"
#include "core/locale_controller.h"
#include "core/shell_tabs_controller.h"
#include "core/theme_controller.h"
#include "core/ui_style_cubit.h"
#include "data/services/push_notification_service.h"
#include "engine/engine.h"
#include "engine/view_controller.h"
#include "plugins/client/preference_store.h"
#include "toolkit/all_of.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Being a coroutine, it stores an exception from the load in its task, to be rethrown when
// awaited, and can be joined with the other two.
QCoro::Task<DotEnv> loadDotEnv(QString path)
{
    co_return DotEnv::load(path);
}

// Fills only empty members, so the second call from startDeferred() changes nothing that main()
// has set.
void fillDefaults(StartupEnvironment &env)
{
    if (!env.initCrashReporting)
        env.initCrashReporting = [] { return CrashReporting::init(); };
    if (!env.obtainPreferences)
        env.obtainPreferences = [] { return plugins::PreferenceStore::getInstance(); };
    if (!env.initAnalytics)
        env.initAnalytics = [] { return Analytics::init(); };
    if (!env.initPush)
        env.initPush = [] { return PushNotificationService::instance().init(); };
    if (!env.showRoot)
        env.showRoot = [](QWidget *root) {
            // The root arrives without a parent, so it is deleted when no view controller can take
            // it.
            engine::ViewController *vc = engine::Engine::instance()->viewController();
            if (vc)
                vc->setRootWidget(root);
            else
                delete root;
        };
}

// Takes the environment by value because the timer's lambda may be gone while this is suspended.
// The steps share one try block: if analytics throws, push is not started.
QCoro::Task<void> runDeferred(StartupEnvironment env)
{
    try {
        QCoro::Task<void> analytics = env.initAnalytics();
        co_await std::move(analytics);
        QCoro::Task<void> push = env.initPush();
        co_await std::move(push);
    } catch (...) {
        DebugLogger::appError(QStringLiteral("Deferred startup failed"), ErrorHooks::describe(std::current_exception()),
                              ErrorHooks::currentStackTrace());
    }
}

}  // namespace

QCoro::Task<void> Startup::main(StartupEnvironment env)
{
    fillDefaults(env);
    DebugLogger::app(QStringLiteral("🚀 App bootstrap started"));
    // The toolkit's binding is the application object the runner created before calling the entry.
    DebugLogger::app(QStringLiteral("📄 Loading .env + prefs..."));

    plugins::PreferenceStore *store = nullptr;
    try {
        // All three tasks are started before the first wait, so their waiting times overlap.
        QCoro::Task<void> crash = env.initCrashReporting();
        QCoro::Task<DotEnv> config = loadDotEnv(env.envPath);
        QCoro::Task<plugins::PreferenceStore *> prefs = env.obtainPreferences();
        auto waiting = allOf(std::move(crash), std::move(config), std::move(prefs));
        auto [crashDone, loaded, obtained] = co_await std::move(waiting);
        Q_UNUSED(crashDone);
        // Thrown inside the try so that a null store ends in the same StartupStateError as a
        // failed load.
        if (!obtained)
            throw std::runtime_error("no preference store");
        DotEnv::setCurrent(std::move(loaded));
        store = obtained;
        DebugLogger::app(QStringLiteral("✅ .env loaded"));
    } catch (...) {
        DebugLogger::appError(QStringLiteral("Failed to load .env"), ErrorHooks::describe(std::current_exception()),
                              ErrorHooks::currentStackTrace());
        throw StartupStateError(kEnvFailure);
    }

    // Synchronous, in this order, so the first frame already shows every stored setting.
    ThemeController::load(store);
    AccentController::load(store);
    LocaleController::load(store);
    DataModeController::load(store);
    ShellTabsController::load(store);
    // Owned by start-up for the life of the process; the root view only hands it down.
    auto *uiStyle = new UiStyleCubit(store, QCoreApplication::instance());

    DebugLogger::app(QStringLiteral("✅ Bootstrap complete — launching app"));
    // Must precede the next call, which moves the environment and its callbacks away.
    env.showRoot(new LarkspanApp(uiStyle));
    startDeferred(std::move(env));
}

void Startup::startDeferred(StartupEnvironment env)
{
    fillDefaults(env);
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [env = std::move(env)] { ErrorHooks::runUnawaited(runDeferred(env)); });
}
