/*
 * Forwards log lines and error records to two static hooks and drops them while the matching hook
 * is empty. The app and cubit shortcuts only fix the tag, so their calls still pass through log or
 * error, where the hooks are tested.
 */
#include "core/debug_logger.h"

DebugLogger::LogHook DebugLogger::onLog;
DebugLogger::ErrorHook DebugLogger::onError;

void DebugLogger::log(const QString &tag, const QString &message)
{
    if (onLog)
        onLog(tag, message);
}

void DebugLogger::error(const QString &tag, const QString &message, const std::optional<QString> &error,
                        const std::optional<QString> &stackTrace)
{
    if (onError)
        onError(tag, message, error, stackTrace);
}

void DebugLogger::app(const QString &message) { log(QStringLiteral("App"), message); }

void DebugLogger::appError(const QString &message, const std::optional<QString> &error,
                           const std::optional<QString> &stackTrace)
{
    DebugLogger::error(QStringLiteral("App"), message, error, stackTrace);
}

void DebugLogger::cubitError(const QString &message)
{
    error(QStringLiteral("Cubit"), message, std::nullopt, std::nullopt);
}
