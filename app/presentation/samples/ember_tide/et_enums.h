#pragma once
// The tracker's enumerations, each value with the label the screens show.

#include <QString>
#include <array>

enum class EtLevel { beginner, intermediate, advanced };
enum class EtMealType { breakfast, lunch, dinner, snack, drink };
enum class EtRange { sixMonths, year };

inline constexpr std::array<EtLevel, 3> etLevelValues{EtLevel::beginner, EtLevel::intermediate, EtLevel::advanced};
inline constexpr std::array<EtMealType, 5> etMealTypeValues{EtMealType::breakfast, EtMealType::lunch,
                                                            EtMealType::dinner, EtMealType::snack, EtMealType::drink};
inline constexpr std::array<EtRange, 2> etRangeValues{EtRange::sixMonths, EtRange::year};

// "Beginner", "Breakfast", "Last 6 Months", ...
QString label(EtLevel level);
QString label(EtMealType type);
QString label(EtRange range);

// The enumeration's name, a point and the value's name: "EtLevel.beginner".
QString toString(EtLevel level);
QString toString(EtMealType type);
QString toString(EtRange range);
