#pragma once
// A failure of the account client, carrying the text the screens show unchanged.

#include <QString>
#include <optional>
#include <stdexcept>

class AuthException : public std::runtime_error {
public:
    explicit AuthException(QString message, std::optional<QString> code = std::nullopt)
        : std::runtime_error(message.toStdString()), m_message(std::move(message)), m_code(std::move(code))
    {
    }

    const QString &message() const { return m_message; }
    // "unauthorized" when no token is stored, else the server's "code" of a failed deletion.
    const std::optional<QString> &code() const { return m_code; }

private:
    QString m_message;
    std::optional<QString> m_code;
};
