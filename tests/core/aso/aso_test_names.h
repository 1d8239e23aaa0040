/*
 * Turns the listing-check enums into text, mostly by using the numeric value as an index into a
 * name table, so each table must keep the order of its enum. The toString overloads return qstrdup
 * copies, which QTest frees after use; ruleName returns the literal itself, for callers that build
 * their own text.
 */
#pragma once
// Readable values in failed comparisons of the listing-check enums (found by QTest through ADL).

#include "core/aso/aso_field_kind.h"
#include "core/aso/aso_rule.h"
#include "core/aso/aso_severity.h"
#include "core/aso/aso_store.h"

#include <QtGlobal>
#include <array>

inline char *toString(AsoStore store)
{
    return qstrdup(store == AsoStore::appStore ? "appStore" : "googlePlay");
}

inline char *toString(AsoSeverity severity)
{
    // A value outside the table makes at() throw instead of reading past the end.
    static constexpr std::array names{"pass", "warning", "error"};
    return qstrdup(names.at(static_cast<size_t>(severity)));
}

inline const char *ruleName(AsoRule rule)
{
    static constexpr std::array names{"length", "keywordSpaces", "keywordDuplicates", "keywordInTitle",
                                      "subtitleRepeatsName", "claims", "emoji", "allCaps", "stuffing",
                                      "titleInDescription"};
    return names.at(static_cast<size_t>(rule));
}

inline char *toString(AsoRule rule)
{
    return qstrdup(ruleName(rule));
}

inline char *toString(AsoFieldKind kind)
{
    static constexpr std::array names{"name", "subtitle", "keywords", "promo", "description", "whatsNew",
                                      "title", "shortDescription", "fullDescription", "changelog"};
    return qstrdup(names.at(static_cast<size_t>(kind)));
}
