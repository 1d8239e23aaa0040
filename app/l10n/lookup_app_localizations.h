// Finds the AppLocalizations of a locale's language.
#pragma once

#include "l10n/app_localizations.h"
#include "l10n/locale.h"

// The shared instance for the language (and, for Chinese, the script) of locale; the region
// never matters. Throws LocalizationError for an unsupported language.
const AppLocalizations &lookupAppLocalizations(const Locale &locale);
