#pragma once
// The outcome of one cloud CLI command: its exit code and every output line in arrival order.

#include <QString>

struct GcloudResult {
    // 127 when the CLI is not found, -1 when it could not be started or another command is running.
    int exitCode = 0;
    QString output; // each line followed by "\n"

    // The line worth showing for a failure: the last one starting with "ERROR", else the last line.
    QString errorLine() const;

    bool operator==(const GcloudResult &) const = default;
};
