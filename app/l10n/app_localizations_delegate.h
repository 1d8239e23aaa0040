// Tells the localization scope which locales have texts and hands out their AppLocalizations.
#pragma once

#include "l10n/app_localizations.h"
#include "l10n/locale.h"

#include <QList>

class AppLocalizationsDelegate
{
public:
    // The languages served, in the app frame's order; zh with script Hant last.
    static const QList<Locale> &supportedLocales();

    // True for the 12 served language codes (deprecated codes mapped first); script and region ignored.
    bool isSupported(const Locale &locale) const;
    // Never waits: the texts are built in. Throws LocalizationError for an unsupported language.
    const AppLocalizations &load(const Locale &locale) const;
    // The texts never change while the app runs.
    bool shouldReload(const AppLocalizationsDelegate &old) const;
};
