/*
 * Attaches a locale and its texts to a widget tree as one scope value; both lookups need a found
 * value with texts, so a null or uncovered widget gets English for locale and texts alike.
 */
#include "core/l10n_context.h"

#include "l10n/lookup_app_localizations.h"
#include "toolkit/scope.h"

void L10nContext::attach(QWidget *root, const Locale &locale)
{
    Scope<L10nContext>::attach(root, L10nContext{locale, &lookupAppLocalizations(locale)});
}

Locale L10nContext::localeOf(const QWidget *widget)
{
    const L10nContext *found = widget ? Scope<L10nContext>::find(widget) : nullptr;
    return found && found->texts ? found->locale : Locale(QStringLiteral("en"));
}

const AppLocalizations &l10n(const QWidget *widget)
{
    const L10nContext *found = widget ? Scope<L10nContext>::find(widget) : nullptr;
    if (found && found->texts)
        return *found->texts;
    return lookupAppLocalizations(Locale(QStringLiteral("en")));
}
