/*
 * Supplies two fixed values: a completely filled profile, built field by field on top of a default
 * one, and a literal block of design text. Neither function reads or changes shared state, so
 * every call gives an equal value that the caller may modify freely.
 */
#include "presentation/samples/fitness/fitness_sample_content.h"

FitnessProfile sampleProfile()
{
    FitnessProfile p;
    p.goal = TrainingGoal::strength;
    p.gender = Gender::male;
    p.age = 27;
    // Body weight is held in kilograms whatever unit is displayed, so the metric flag below does
    // not change how this number is read.
    p.weightKg = 75;
    p.metric = true;
    p.days = 4;
    p.sessionMinutes = 60;
    p.split = TrainingSplit::upperLower;
    p.equipment = {Equipment::fullGym};
    p.liftsKg = {{Lift::squat, 100}, {Lift::bench, 80}, {Lift::deadlift, 130}, {Lift::overhead, 50}};
    p.name = QStringLiteral("Tavo");
    return p;
}

QString designParagraph()
{
    // The adjacent literals join into one string with nothing between them, so each piece carries
    // its own trailing space; without it the words at the seam would run together.
    return QStringLiteral(
        "Design system (monochrome): white background (#FFFFFF), ink #0D0D0D, muted #6E6E6E, faint #B3B3B3, "
        "surface #F2F2F2, line #E8E8E8, accent orange #E8541E for \"● Recommended\", green #1FA34A for positive "
        "deltas. Headings are two-tone: first line faint grey, second line ink, 34px, weight 800, letter-spacing "
        "-1.2, line-height 1.08. Subtitle 16px muted, line-height 1.5. 24px gutters. Top bar: 56px circular "
        "#F2F2F2 back button with chevron + 6px rounded progress bar (ink on #EFEFEF). Option cards: radius 24, "
        "1px line border, bold 18px title, grey subtitle, outlined radio on the right; selected = 2px ink border + "
        "filled ink check circle; disabled = 40% opacity. Primary CTA: full-width black pill 60px, white 17px bold "
        "label; secondary = grey text button. "
        "Put the tokens in a theme extension with a light and an inverted dark palette, and build the reusable "
        "controls TwoToneHeading, StepHeader, OptionCard and PrimaryPillButton. "
        "Use C++20 and Qt 6 Widgets, the flow state in one QObject state holder, no other UI libraries, QPainter "
        "for the charts. "
        "Cover every screen with Qt Test widget tests.");
}
