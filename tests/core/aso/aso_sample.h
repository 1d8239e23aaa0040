/*
 * Builds one listing with an entry for each field of both stores. The verifier suite checks it
 * whole, with exact counts and findings, so any change of wording here needs the same change in
 * those rows.
 */
#pragma once
// The listing the panel's "Try a sample" pastes: it trips most rules of both stores.

#include "core/aso/aso_field_kind.h"

inline AsoTexts asoSampleTexts()
{
    // The name has 39 characters against a limit of 30, the keywords hold one repeat and one space
    // after a comma, and the empty whatsNew gives only a length warning.
    return {
        {AsoFieldKind::name, QStringLiteral("Best Habit Tracker - Free Daily Planner")},
        {AsoFieldKind::subtitle, QStringLiteral("Habit tracker, daily goals")},
        {AsoFieldKind::keywords, QStringLiteral("habit, tracker,routine,goals,goals,streak,reminder")},
        {AsoFieldKind::promo, QStringLiteral("New: home screen widgets and weekly reports.")},
        {AsoFieldKind::description,
         QStringLiteral("Build habits that stick. Track routines, set reminders and keep your streak alive with a "
                        "clean, distraction-free tracker.")},
        {AsoFieldKind::whatsNew, QString()},
        {AsoFieldKind::title, QStringLiteral("Habit Tracker 🔥 FREE")},
        {AsoFieldKind::shortDescription, QStringLiteral("The #1 habit tracker: routines, reminders and streaks")},
        {AsoFieldKind::fullDescription,
         QStringLiteral("Build routines that stick. Set reminders, keep your streak alive and see weekly reports.")},
        {AsoFieldKind::changelog, QStringLiteral("Widgets and weekly reports.")},
    };
}
