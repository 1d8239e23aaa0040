/*
 * Routes errors that nobody caught to handlers the app installs. View and asynchronous errors go
 * to one replaceable handler each and are printed if it is not set. Uncaught errors of the process
 * arrive through a std::terminate handler, which tells its listeners and then lets the process
 * end.
 */
#include "core/error_hooks.h"

#include <QDebug>
#include <QList>
#include <cstdlib>
#include <execinfo.h>

ErrorHooks::UiErrorHandler ErrorHooks::onUiError;
ErrorHooks::AsyncErrorHandler ErrorHooks::onAsyncError;

namespace {
QList<ErrorHooks::MainErrorListener> &mainListeners()
{
    static QList<ErrorHooks::MainErrorListener> listeners;
    return listeners;
}

std::terminate_handler g_previousTerminate = nullptr;

[[noreturn]] void onTerminate()
{
    // A listener that throws again must not bring us back here.
    static bool running = false;
    if (!running) {
        running = true;
        const std::exception_ptr current = std::current_exception();
        // Terminate can also be called with no exception in flight, hence the fallback text.
        const QStringList message{current ? ErrorHooks::describe(current) : QStringLiteral("terminate called"),
                                  ErrorHooks::currentStackTrace()};
        // Iterates over a copy, so a listener that registers another does not disturb the loop.
        for (const auto &listener : QList<ErrorHooks::MainErrorListener>(mainListeners())) {
            // A listener that throws must not keep the remaining ones from being told.
            try {
                listener(message);
            } catch (...) {
            }
        }
    }
    // The earlier handler normally ends the process; abort() covers the case where there is none
    // or it returns.
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

// Takes the task by value so that it lives in the coroutine's own frame for as long as it is
// awaited.
QCoro::Task<> watchUnawaited(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        ErrorHooks::reportAsyncError(std::current_exception());
    }
}
}  // namespace

void ErrorHooks::reportUiError(const UiErrorDetails &details)
{
    if (onUiError) {
        onUiError(details);
        return;
    }
    qWarning().noquote() << "View error while" << details.context << ":" << details.error;
}

bool ErrorHooks::reportAsyncError(std::exception_ptr error)
{
    const QString text = describe(error);
    // A handler that returns false has declined the error, so it is printed as if none were set.
    if (onAsyncError && onAsyncError(text, currentStackTrace()))
        return true;
    qWarning().noquote() << "Uncaught asynchronous error:" << text;
    return false;
}

// The returned task can be dropped: QCoro coroutines start at once and run on without their Task
// object.
void ErrorHooks::runUnawaited(QCoro::Task<> task) { watchUnawaited(std::move(task)); }

void ErrorHooks::addMainErrorListener(MainErrorListener listener)
{
    // Installed once only. A second set_terminate() would return onTerminate itself as the
    // previous handler, which would then call itself.
    if (mainListeners().isEmpty())
        g_previousTerminate = std::set_terminate(onTerminate);
    mainListeners().append(std::move(listener));
}

QString ErrorHooks::describe(std::exception_ptr error)
{
    if (!error)
        return QStringLiteral("unknown error");
    try {
        // Rethrowing is how the type behind an exception_ptr can be told apart.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (const QString &s) {
        return s;
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QString ErrorHooks::currentStackTrace()
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return {};
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("#%1 %2").arg(i).arg(QString::fromLocal8Bit(symbols[i])));
    // backtrace_symbols() allocates one block for the array and its strings, so a single free()
    // releases all of it.
    std::free(symbols);
    return lines.join(QLatin1Char('\n'));
}
