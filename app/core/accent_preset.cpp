/*
 * Holds the fixed table of accent presets; the named accessors return references into that one
 * static list, so they stay valid while the program runs.
 */
#include "core/accent_preset.h"

const QList<AccentPreset> &AccentPreset::all()
{
    // Each entry gives the identifier, then the light and the dark colour as 0xAARRGGBB.
    static const QList<AccentPreset> presets{
        {QStringLiteral("coral"), 0xFFE8623A, 0xFFFF7A4D},  {QStringLiteral("blue"), 0xFF2F6FED, 0xFF6B9BFF},
        {QStringLiteral("violet"), 0xFF7B5CE0, 0xFFA48BFF}, {QStringLiteral("pink"), 0xFFD9467E, 0xFFFF6FA3},
        {QStringLiteral("green"), 0xFF2E9A5F, 0xFF5CC68A},  {QStringLiteral("amber"), 0xFFBF7A0A, 0xFFFFB238},
    };
    return presets;
}

// These indices follow the table's order, so reordering it means changing them too.
const AccentPreset &AccentPreset::coral() { return all().at(0); }
const AccentPreset &AccentPreset::blue() { return all().at(1); }
const AccentPreset &AccentPreset::violet() { return all().at(2); }
const AccentPreset &AccentPreset::pink() { return all().at(3); }
const AccentPreset &AccentPreset::green() { return all().at(4); }
const AccentPreset &AccentPreset::amber() { return all().at(5); }
