/*
 * Connects the app's error hooks and logger to the crash reporting client. setUp() talks to the
 * client first and installs the hooks only after those calls have succeeded, then publishes the
 * client and the enabled flag; a failure on the way is logged by init() and leaves reporting off.
 * From then on errors from views, async code and the logger are sent without waiting, while main
 * errors hold the caller in a local event loop for a short time.
 */
#include "core/crash_reporting.h"

#include "core/debug_logger.h"
#include "core/error_hooks.h"
#include "plugins/client/cloud_core_client.h"
#include "plugins/client/crash_reporting_client.h"

#include <QEventLoop>
#include <QSysInfo>
#include <QTimer>
#include <memory>

namespace {
using plugins::CrashReportingClient;

bool g_enabled = false;
std::shared_ptr<CrashReportingClient> g_service;

plugins::CloudOptions &options()
{
    // Read when setUp() starts the core, so setProjectOptions() has to run before init() to have
    // an effect there.
    static plugins::CloudOptions value{
        QStringLiteral("larkspan-desktop"), QStringLiteral("1:000000000000:linux:larkspan"),
        QStringLiteral("000000000000"),     QStringLiteral("larkspan-app"),
        QStringLiteral("larkspan-app.appspot.com"), QStringLiteral("app.larkspan.desktop"),
    };
    return value;
}

QString breadcrumb(const QString &tag, const QString &message)
{
    return QLatin1Char('[') + tag + QStringLiteral("] ") + message;
}

// A hook's service call runs on its own; its failure must never reach, or loop back into, the logger.
QCoro::Task<> quietly(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
    }
}

// Parameters are taken by value because the hooks drop the returned task and go on; the coroutine
// frame then keeps the strings and the client alive until the record is done.
QCoro::Task<> recordQuietly(std::shared_ptr<CrashReportingClient> service, QString exception, QString reason,
                            std::optional<QString> stackTrace, bool fatal)
{
    try {
        QCoro::Task<bool> recording = service->recordError(exception, reason, stackTrace, fatal);
        co_await std::move(recording);
    } catch (...) {
    }
}

// The process is about to end: give the record a moment to reach the service first.
void recordBeforeExit(const std::shared_ptr<CrashReportingClient> &service, const QString &exception,
                      const std::optional<QString> &stackTrace)
{
    QEventLoop loop;
    bool done = false;
    [](std::shared_ptr<CrashReportingClient> s, QString e, std::optional<QString> st, bool *flag,
       QEventLoop *l) -> QCoro::Task<> {
        try {
            QCoro::Task<bool> recording = s->recordError(e, QString(), st, true);
            co_await std::move(recording);
        } catch (...) {
        }
        *flag = true;
        l->quit();
    }(service, exception, stackTrace, &done, &loop);
    // If the call ended without suspending, quit() ran before exec() and had no effect; starting
    // the loop then would only wait for the timer.
    if (!done) {
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// The desktop the records come from: reports read from this one must not claim another.
QString desktopPlatform()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#else
    return QSysInfo::kernelType();
#endif
}

QCoro::Task<void> setUp(engine::BinaryMessenger *messenger)
{
    const plugins::CloudCoreClient core(messenger);
    // Every task is named first: GCC 12 mishandles temporaries inside a co_await expression.
    QCoro::Task<QStringList> listing = core.apps();
    const QStringList started = co_await std::move(listing);
    // With an app already started, that one is used as it is and options() is not read.
    if (started.isEmpty()) {
        QCoro::Task<void> starting = core.initializeApp(options());
        co_await std::move(starting);
    }

    auto service = std::make_shared<CrashReportingClient>(messenger);
    QCoro::Task<void> switching = service->setCollectionEnabled(true);
    co_await std::move(switching);
    QCoro::Task<void> keying = service->setCustomKey(QStringLiteral("platform"), desktopPlatform());
    co_await std::move(keying);

    // Views' errors: whoever listened before still hears them first.
    ErrorHooks::UiErrorHandler previous = ErrorHooks::onUiError;
    // The old handler is captured by value and called first. Set-up should therefore succeed only
    // once: a second run would chain to this hook and record each view error twice.
    ErrorHooks::onUiError = [previous, service](const UiErrorDetails &details) {
        if (previous)
            previous(details);
        recordQuietly(service, details.error, details.context, details.stackTrace, true);
    };

    ErrorHooks::onAsyncError = [service](const QString &error, const std::optional<QString> &stackTrace) {
        recordQuietly(service, error, QString(), stackTrace, true);
        return true;
    };

    ErrorHooks::addMainErrorListener([service](const QStringList &message) {
        // value() gives an empty string when the list is shorter, and an empty stack is passed on
        // as no stack at all.
        const QString stack = message.value(1);
        recordBeforeExit(service, message.value(0), stack.isEmpty() ? std::nullopt : std::optional<QString>(stack));
    });

    DebugLogger::onLog = [service](const QString &tag, const QString &message) {
        quietly(service->log(breadcrumb(tag, message)));
    };
    DebugLogger::onError = [service](const QString &tag, const QString &message,
                                     const std::optional<QString> &error, const std::optional<QString> &stackTrace) {
        // Without an error text the logged message becomes the exception; the breadcrumb goes
        // along as the reason either way. Logged errors are recorded as non-fatal, unlike those of
        // the other three error hooks.
        recordQuietly(service, error.value_or(message), breadcrumb(tag, message), stackTrace, false);
    };
    g_service = service;
    g_enabled = true;
    DebugLogger::app(QStringLiteral("💥 Crash reporting ready (collection on)"));
}
}  // namespace

bool CrashReporting::enabled() { return g_enabled; }

QCoro::Task<void> CrashReporting::init(engine::BinaryMessenger *messenger)
{
    try {
        QCoro::Task<void> settingUp = setUp(messenger);
        co_await std::move(settingUp);
    } catch (...) {
        // Nothing is rethrown, so a start without the service goes on with enabled() false.
        const std::exception_ptr failure = std::current_exception();
        DebugLogger::appError(QStringLiteral("Crash reporting set-up failed; crash reporting is disabled"),
                              ErrorHooks::describe(failure), ErrorHooks::currentStackTrace());
    }
}

QCoro::Task<void> CrashReporting::setUser(std::optional<QString> id)
{
    // An id given before set-up has finished is dropped, not kept for later, so the caller must
    // set it again after init().
    if (!g_enabled || !g_service)
        co_return;
    const std::shared_ptr<CrashReportingClient> service = g_service;
    try {
        // No id is sent as the empty string.
        QCoro::Task<void> sending = service->setUserIdentifier(id.value_or(QString()));
        co_await std::move(sending);
    } catch (...) {
        DebugLogger::appError(QStringLiteral("Crash reporting could not take the user id"),
                              ErrorHooks::describe(std::current_exception()));
    }
}

plugins::CloudOptions CrashReporting::projectOptions() { return options(); }

void CrashReporting::setProjectOptions(const plugins::CloudOptions &value) { options() = value; }
