// Picks which form of a plural text to show for a count, by the CLDR plural rules of the locale.
#pragma once

#include <QString>

enum class PluralCategory { Zero, One, Two, Few, Many, Other };

// The forms a text has besides "other", which every plural text has.
struct PluralForms
{
    bool zero = false;
    bool one = false;
    bool two = false;
    bool few = false;
    bool many = false;
};

// The CLDR category of count in the locale ("zh_Hant", "ar", ...); Other when ICU has no rules.
PluralCategory cldrPluralCategory(const QString &localeName, int count);

// The form to show: an exact 0, 1 or 2 takes its form when the text has it; otherwise the CLDR
// category's form, where "two" falls back to "few", and any missing form to "other".
PluralCategory selectPluralForm(const QString &localeName, int count, PluralForms forms);
