#pragma once
// A decoded answer or stored record that does not have the shape its reader needs.

#include <QString>
#include <stdexcept>

class FormatException : public std::runtime_error {
public:
    explicit FormatException(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};
