#pragma once
// The failure of a pairing call; its message is a user-facing text shown unchanged.

#include <QString>
#include <exception>

class PairingException : public std::exception {
public:
    explicit PairingException(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
