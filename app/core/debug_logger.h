#pragma once
// The app's one logging path: tagged lines and error records handed to hooks that crash reporting installs.

#include <QString>
#include <functional>
#include <optional>

class DebugLogger {
public:
    using LogHook = std::function<void(const QString &tag, const QString &message)>;
    using ErrorHook = std::function<void(const QString &tag, const QString &message,
                                         const std::optional<QString> &error,
                                         const std::optional<QString> &stackTrace)>;

    // Empty until crash reporting installs them; then never cleared.
    static LogHook onLog;
    static ErrorHook onError;

    static void log(const QString &tag, const QString &message);
    static void error(const QString &tag, const QString &message, const std::optional<QString> &error,
                      const std::optional<QString> &stackTrace);
    static void app(const QString &message);
    static void appError(const QString &message, const std::optional<QString> &error,
                         const std::optional<QString> &stackTrace = std::nullopt);
    static void cubitError(const QString &message);
};
