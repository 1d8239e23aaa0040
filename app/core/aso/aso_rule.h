#pragma once
// The kinds of listing check: a field's length, then the stores' content rules.

#include <array>

enum class AsoRule {
    length,
    keywordSpaces,
    keywordDuplicates,
    keywordInTitle,
    subtitleRepeatsName,
    claims,
    emoji,
    allCaps,
    stuffing,
    titleInDescription,
};

inline constexpr std::array<AsoRule, 10> asoRuleValues{
    AsoRule::length,   AsoRule::keywordSpaces, AsoRule::keywordDuplicates,  AsoRule::keywordInTitle,
    AsoRule::subtitleRepeatsName, AsoRule::claims, AsoRule::emoji,          AsoRule::allCaps,
    AsoRule::stuffing, AsoRule::titleInDescription,
};
