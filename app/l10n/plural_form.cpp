/*
 * Maps a count to a CLDR plural category with ICU, then to a form the text really has.
 * selectPluralForm tries the exact counts first and asks cldrPluralCategory only when none of them
 * applies. That function gets its rules from rulesFor, whose per-locale cache is the only shared
 * state and is guarded by a mutex.
 */
#include "l10n/plural_form.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

const icu::PluralRules *rulesFor(const QString &localeName)
{
    // Rules are built once per locale; a failed build is remembered as none.
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<icu::PluralRules>> cache;
    const std::lock_guard lock(mutex);
    auto it = cache.find(localeName);
    if (it == cache.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> rules(
            icu::PluralRules::forLocale(icu::Locale(localeName.toLatin1().constData()), status));
        if (U_FAILURE(status))
            rules.reset();
        it = cache.emplace(localeName, std::move(rules)).first;
    }
    // Entries are never erased, so the pointer stays valid after the lock is released.
    return it->second.get();
}

} // namespace

PluralCategory cldrPluralCategory(const QString &localeName, int count)
{
    const icu::PluralRules *rules = rulesFor(localeName);
    if (!rules)
        return PluralCategory::Other;
    const icu::UnicodeString keyword = rules->select(int32_t(count));
    if (keyword == UNICODE_STRING_SIMPLE("zero"))
        return PluralCategory::Zero;
    if (keyword == UNICODE_STRING_SIMPLE("one"))
        return PluralCategory::One;
    if (keyword == UNICODE_STRING_SIMPLE("two"))
        return PluralCategory::Two;
    if (keyword == UNICODE_STRING_SIMPLE("few"))
        return PluralCategory::Few;
    if (keyword == UNICODE_STRING_SIMPLE("many"))
        return PluralCategory::Many;
    return PluralCategory::Other;
}

PluralCategory selectPluralForm(const QString &localeName, int count, PluralForms forms)
{
    // The exact counts come before the rules because many languages have no category for them:
    // English puts 0 in Other, so a zero form would never show by category alone.
    if (count == 0 && forms.zero)
        return PluralCategory::Zero;
    if (count == 1 && forms.one)
        return PluralCategory::One;
    if (count == 2 && forms.two)
        return PluralCategory::Two;
    // A category is not a number: 21 in Russian is One and takes the one form.
    switch (cldrPluralCategory(localeName, count)) {
    case PluralCategory::Zero:
        return forms.zero ? PluralCategory::Zero : PluralCategory::Other;
    case PluralCategory::One:
        return forms.one ? PluralCategory::One : PluralCategory::Other;
    case PluralCategory::Two:
        if (forms.two)
            return PluralCategory::Two;
        // Without a two form, Arabic 2 shows few, or Other if that is missing too.
        return forms.few ? PluralCategory::Few : PluralCategory::Other;
    case PluralCategory::Few:
        return forms.few ? PluralCategory::Few : PluralCategory::Other;
    case PluralCategory::Many:
        return forms.many ? PluralCategory::Many : PluralCategory::Other;
    case PluralCategory::Other:
        break;
    }
    return PluralCategory::Other;
}
