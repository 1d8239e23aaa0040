#pragma once
// One result of the listing checks, as data: the rule, its outcome, and the field or the offending items.

#include "aso_field.h"
#include "aso_rule.h"
#include "aso_severity.h"

#include <QStringList>
#include <optional>

struct AsoCheck {
    AsoRule rule = AsoRule::length;
    AsoSeverity severity = AsoSeverity::pass;
    // Only on length checks.
    std::optional<AsoField> field;
    // Code points of the field's trimmed text on length checks; 0 on rule checks.
    int count = 0;
    // The offending items of a failing rule check, in the rule's order; empty otherwise.
    QStringList found;

    bool operator==(const AsoCheck &other) const = default;
};
