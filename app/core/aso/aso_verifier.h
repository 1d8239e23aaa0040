#pragma once
// Checks the texts of one store listing against the store's limits and wording rules; pure computation.

#include "aso_check.h"
#include "aso_field_kind.h"
#include "aso_store.h"

#include <QList>
#include <QString>

class AsoVerifier {
public:
    AsoVerifier() = delete;

    // One length check per field of the store's table, then the store's rules: 12 checks for the App Store,
    // 9 for Google Play. Absent kinds count as empty; kinds of the other store are ignored.
    static QList<AsoCheck> verify(AsoStore store, const AsoTexts &texts);

    // Unicode code points of the trimmed text; a character beyond U+FFFF, such as an emoji, counts one.
    static int count(const QString &text);
};
