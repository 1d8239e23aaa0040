#pragma once
// Raised when a child process cannot be started; the message is the platform's reason.

#include <QString>
#include <stdexcept>

class HostStartError : public std::runtime_error {
public:
    explicit HostStartError(const QString &reason) : std::runtime_error(reason.toStdString()) {}
    QString reason() const { return QString::fromStdString(what()); }
};
