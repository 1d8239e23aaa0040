#pragma once
// The outcome of one listing check; the order is the ranking used for marks and colours.

#include <array>

enum class AsoSeverity {
    pass,
    warning,
    error,
};

inline constexpr std::array<AsoSeverity, 3> asoSeverityValues{AsoSeverity::pass, AsoSeverity::warning,
                                                              AsoSeverity::error};
