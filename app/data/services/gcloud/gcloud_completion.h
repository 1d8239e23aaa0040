#pragma once
// One completion offer for a partly typed cloud CLI command.

#include <QString>

// In this order; the terminal picks each offer's icon by it.
enum class GcloudCompletionKind { group, command, flag, value, project, history };

struct GcloudCompletion {
    QString label;  // what the offer list shows
    QString insert; // the whole input line after accepting the offer
    GcloudCompletionKind kind = GcloudCompletionKind::command;
    QString detail; // the grey hint beside the offer

    bool operator==(const GcloudCompletion &) const = default;
};
