#pragma once
// A plugin call that failed: the native side's error code and message, or "unavailable" when none answered.

#include <QString>
#include <stdexcept>

namespace plugins {

class PluginException : public std::runtime_error {
public:
    PluginException(QString code, QString message)
        : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()),
          m_code(std::move(code)), m_message(std::move(message))
    {
    }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }

private:
    QString m_code;
    QString m_message;
};

}  // namespace plugins
