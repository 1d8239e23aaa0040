#pragma once
// The app's three uncaught-error paths: view errors, escaped asynchronous errors, and the main context's.

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

struct UiErrorDetails {
    QString error;
    std::optional<QString> stackTrace;
    QString context;  // what the view was doing: building, layout, painting
};

class ErrorHooks {
public:
    // Hears errors that views catch while building, laying out or painting. Empty: they are printed.
    using UiErrorHandler = std::function<void(const UiErrorDetails &)>;
    static UiErrorHandler onUiError;
    static void reportUiError(const UiErrorDetails &details);

    // Hears errors that escaped an asynchronous task; true means handled.
    using AsyncErrorHandler = std::function<bool(const QString &error, const std::optional<QString> &stackTrace)>;
    static AsyncErrorHandler onAsyncError;
    static bool reportAsyncError(std::exception_ptr error);
    // Runs a task nobody awaits; what escapes it goes to onAsyncError (printed when that is empty).
    static void runUnawaited(QCoro::Task<> task);

    // Hears an uncaught error of the main context just before the process ends: a two-item list of
    // the error and its stack trace as text. The first listener takes over std::terminate.
    using MainErrorListener = std::function<void(const QStringList &message)>;
    static void addMainErrorListener(MainErrorListener listener);

    // The text of a caught error, for records and logs.
    static QString describe(std::exception_ptr error);
    // The current call stack as text.
    static QString currentStackTrace();
};
