#pragma once
// One line of a child process's output, with the stream it came from.

#include <QString>

struct HostLine {
    QString text;       // without its line terminator
    bool error = false; // true for standard error

    bool operator==(const HostLine &) const = default;
};
