#pragma once
// What one listing-check panel shows: store, locale, fix flag and the ten pasted texts; checks derive from it.

#include "aso_check.h"
#include "aso_field.h"
#include "aso_field_kind.h"
#include "aso_store.h"

#include <QList>
#include <QString>
#include <optional>

struct AsoVerifyState {
    // The properties copyWith can replace; compact is always carried over.
    struct Changes {
        std::optional<AsoStore> store = std::nullopt;
        std::optional<QString> locale = std::nullopt;
        std::optional<bool> fix = std::nullopt;
        std::optional<AsoTexts> texts = std::nullopt;
    };

    AsoStore store = AsoStore::appStore;
    QString locale = QStringLiteral("en-US");
    // Whether the review command may let the assistant rewrite failing files.
    bool fix = false;
    // All ten kinds, whichever store is shown; never changed in place.
    AsoTexts texts;
    bool compact = false;

    // App Store, "en-US", fix off, no texts.
    static AsoVerifyState initial(bool compact);

    AsoVerifyState copyWith(const Changes &changes) const;

    // The store's field table; without the long fields when compact.
    QList<AsoField> fields() const;
    // The verifier's checks over the state's texts, recomputed on every read; when compact, without the
    // length checks of the long fields (the rules still read every text).
    QList<AsoCheck> checks() const;
    int errors() const;
    int warnings() const;
    int passed() const;

    bool operator==(const AsoVerifyState &other) const = default;
};
