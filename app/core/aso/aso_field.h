#pragma once
// One listing field of one store: its metadata file, character limit and whether it must be filled.

#include "aso_field_kind.h"

#include <QString>

struct AsoField {
    AsoFieldKind kind = AsoFieldKind::name;
    // File name inside a locale folder of the store's metadata; also the panel input's hint.
    QString file;
    // The store's limit in Unicode code points.
    int limit = 0;
    // Empty required fields are errors, empty optional ones warnings.
    bool required = false;
    // Multi-line field; the compact panel leaves long fields and their length checks out.
    bool isLong = false;

    bool operator==(const AsoField &other) const = default;
};
