#pragma once
// Splits a typed command line into words the way a POSIX shell would, without running anything.

#include <QString>
#include <QStringList>
#include <stdexcept>

class CommandLineFormatError : public std::runtime_error {
public:
    explicit CommandLineFormatError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Single and double quotes and backslashes as in a shell; throws CommandLineFormatError
// ("Missing closing quote") when a quote stays open.
QStringList splitCommandLine(const QString &line);
