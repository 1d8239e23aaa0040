/*
 * Derives what the panel shows from the held texts and choices. checks() runs the verifier anew
 * and the three counters each call it, so they follow the texts with no cached result to refresh.
 * The compact flag trims the outcome only after the rules have run.
 */
#include "aso_verify_state.h"

#include "aso_verifier.h"

#include <algorithm>

namespace {

int countOf(const QList<AsoCheck> &checks, AsoSeverity severity)
{
    return int(std::count_if(checks.cbegin(), checks.cend(),
                             [severity](const AsoCheck &check) { return check.severity == severity; }));
}

} // namespace

AsoVerifyState AsoVerifyState::initial(bool compact)
{
    AsoVerifyState state;
    state.compact = compact;
    return state;
}

AsoVerifyState AsoVerifyState::copyWith(const Changes &changes) const
{
    // An unset optional keeps the old value, while false or an empty map still counts as a change.
    AsoVerifyState next = *this;
    if (changes.store)
        next.store = *changes.store;
    if (changes.locale)
        next.locale = *changes.locale;
    if (changes.fix)
        next.fix = *changes.fix;
    if (changes.texts)
        next.texts = *changes.texts;
    return next;
}

QList<AsoField> AsoVerifyState::fields() const
{
    // The :: is needed: plain fields would find this member, not the free function.
    const QList<AsoField> &table = ::fields(store);
    if (!compact)
        return table;
    QList<AsoField> shortFields;
    std::copy_if(table.cbegin(), table.cend(), std::back_inserter(shortFields),
                 [](const AsoField &field) { return !field.isLong; });
    return shortFields;
}

QList<AsoCheck> AsoVerifyState::checks() const
{
    AsoTexts all;
    for (AsoFieldKind kind : asoFieldKindValues)
        all.insert(kind, texts.value(kind));
    QList<AsoCheck> result = AsoVerifier::verify(store, all);
    if (compact)
        result.removeIf([](const AsoCheck &check) { return check.field && check.field->isLong; });
    return result;
}

int AsoVerifyState::errors() const
{
    return countOf(checks(), AsoSeverity::error);
}

int AsoVerifyState::warnings() const
{
    return countOf(checks(), AsoSeverity::warning);
}

int AsoVerifyState::passed() const
{
    const QList<AsoCheck> all = checks();
    // Takes one list for all three numbers: 12 checks with 2 errors and 3 warnings give 7.
    return int(all.size()) - countOf(all, AsoSeverity::error) - countOf(all, AsoSeverity::warning);
}
