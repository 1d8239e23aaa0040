/*
 * Maps a locale to the one shared text object of its language, creating that object on first use
 * and throwing LocalizationError when no branch matches. Region plays no part in the choice, and
 * script matters only for Chinese.
 */
#include "l10n/lookup_app_localizations.h"

#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_es.h"
#include "l10n/app_localizations_fr.h"
#include "l10n/app_localizations_hi.h"
#include "l10n/app_localizations_id.h"
#include "l10n/app_localizations_ja.h"
#include "l10n/app_localizations_ko.h"
#include "l10n/app_localizations_th.h"
#include "l10n/app_localizations_tr.h"
#include "l10n/app_localizations_vi.h"
#include "l10n/app_localizations_zh.h"
#include "l10n/app_localizations_zh_hant.h"
#include "l10n/localization_error.h"

namespace {

// One instance per language: the texts never change, so every lookup can share it.
template<typename T>
const AppLocalizations &instance()
{
    // Each T has its own static, built once even if threads race for it, so the returned reference
    // stays valid until the program's statics are destroyed.
    static const T texts;
    return texts;
}

} // namespace

const AppLocalizations &lookupAppLocalizations(const Locale &locale)
{
    // Deprecated codes are already replaced here, so "in" reaches the "id" branch below.
    const QString language = locale.languageCode();
    // Must come before the plain zh branch, which would otherwise take Hant too. Only an explicit
    // script counts: zh with region TW and no script gets the plain zh texts.
    if (language == QLatin1String("zh") && locale.scriptCode() == QLatin1String("Hant"))
        return instance<AppLocalizationsZhHant>();
    if (language == QLatin1String("ar"))
        return instance<AppLocalizationsAr>();
    if (language == QLatin1String("en"))
        return instance<AppLocalizationsEn>();
    if (language == QLatin1String("es"))
        return instance<AppLocalizationsEs>();
    if (language == QLatin1String("fr"))
        return instance<AppLocalizationsFr>();
    if (language == QLatin1String("hi"))
        return instance<AppLocalizationsHi>();
    if (language == QLatin1String("id"))
        return instance<AppLocalizationsId>();
    if (language == QLatin1String("ja"))
        return instance<AppLocalizationsJa>();
    if (language == QLatin1String("ko"))
        return instance<AppLocalizationsKo>();
    if (language == QLatin1String("th"))
        return instance<AppLocalizationsTh>();
    if (language == QLatin1String("tr"))
        return instance<AppLocalizationsTr>();
    if (language == QLatin1String("vi"))
        return instance<AppLocalizationsVi>();
    // Catches every remaining Chinese locale, with no script or with one other than Hant.
    if (language == QLatin1String("zh"))
        return instance<AppLocalizationsZh>();
    // Reached by codes such as "de" or the default "und". The message shows the canonical form, so
    // a request for "iw" is reported as "he".
    throw LocalizationError(
        QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". This is likely an "
                       "issue with the localizations generation tool. Please file an issue with a reproducible "
                       "sample app and the localizations generator configuration that was used.")
            .arg(locale.toString()));
}
