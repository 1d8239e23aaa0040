/*
 * Maps the tracker's enumerators to two sets of strings: label() gives the wording for the
 * screens, toString() the qualified name of the value. Both are overloaded by enumeration, so the
 * argument's type picks the text.
 */
#include "et_enums.h"

QString label(EtLevel level)
{
    // There is no default, so compilers that check enum switches can warn when an enumerator is
    // added. The last one breaks to the final return, which also catches a value outside the
    // enumeration.
    switch (level) {
    case EtLevel::beginner:
        return QStringLiteral("Beginner");
    case EtLevel::intermediate:
        return QStringLiteral("Intermediate");
    case EtLevel::advanced:
        break;
    }
    return QStringLiteral("Advanced");
}

QString label(EtMealType type)
{
    switch (type) {
    case EtMealType::breakfast:
        return QStringLiteral("Breakfast");
    case EtMealType::lunch:
        return QStringLiteral("Lunch");
    case EtMealType::dinner:
        return QStringLiteral("Dinner");
    case EtMealType::snack:
        return QStringLiteral("Snack");
    case EtMealType::drink:
        break;
    }
    return QStringLiteral("Drink");
}

QString label(EtRange range)
{
    // Anything other than year reads as six months, so a third range would need its own branch
    // here and in toString().
    return range == EtRange::year ? QStringLiteral("Last Year") : QStringLiteral("Last 6 Months");
}

QString toString(EtLevel level)
{
    switch (level) {
    case EtLevel::beginner:
        return QStringLiteral("EtLevel.beginner");
    case EtLevel::intermediate:
        return QStringLiteral("EtLevel.intermediate");
    case EtLevel::advanced:
        break;
    }
    return QStringLiteral("EtLevel.advanced");
}

QString toString(EtMealType type)
{
    switch (type) {
    case EtMealType::breakfast:
        return QStringLiteral("EtMealType.breakfast");
    case EtMealType::lunch:
        return QStringLiteral("EtMealType.lunch");
    case EtMealType::dinner:
        return QStringLiteral("EtMealType.dinner");
    case EtMealType::snack:
        return QStringLiteral("EtMealType.snack");
    case EtMealType::drink:
        break;
    }
    return QStringLiteral("EtMealType.drink");
}

QString toString(EtRange range)
{
    return range == EtRange::year ? QStringLiteral("EtRange.year") : QStringLiteral("EtRange.sixMonths");
}
