/*
 * Maps a tone to its palette colour and to a printable name; both switches name every tone and
 * have no default, so a compiler that checks enum switches can point out a tone added later.
 */
#include "et_tone.h"

QColor color(EtTone tone, const EmberTideColors &c)
{
    switch (tone) {
    case EtTone::primary:
        return c.primary;
    case EtTone::protein:
        return c.protein;
    case EtTone::carbs:
        return c.carbs;
    case EtTone::fat:
        return c.fat;
    case EtTone::positive:
        return c.positive;
    case EtTone::neutral:
        // Leaves the switch, so neutral shares the final return with a value outside the
        // enumeration.
        break;
    }
    return c.inkMuted;
}

QString toString(EtTone tone)
{
    switch (tone) {
    case EtTone::primary:
        return QStringLiteral("EtTone.primary");
    case EtTone::protein:
        return QStringLiteral("EtTone.protein");
    case EtTone::carbs:
        return QStringLiteral("EtTone.carbs");
    case EtTone::fat:
        return QStringLiteral("EtTone.fat");
    case EtTone::positive:
        return QStringLiteral("EtTone.positive");
    case EtTone::neutral:
        break;
    }
    return QStringLiteral("EtTone.neutral");
}
