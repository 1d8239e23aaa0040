// The error that loading texts for a locale throws when no language serves it.
#pragma once

#include <QString>

#include <stdexcept>

class LocalizationError : public std::runtime_error
{
public:
    explicit LocalizationError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString &message() const { return m_message; }

private:
    QString m_message;
};
