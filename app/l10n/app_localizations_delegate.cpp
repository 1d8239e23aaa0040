/*
 * Answers which locales have texts and passes loading on to lookupAppLocalizations(). The object
 * holds no state, so one shared instance serves everyone.
 */
#include "l10n/app_localizations_delegate.h"

#include "l10n/lookup_app_localizations.h"

#include <QStringList>

// With no data members, this global depends on no other static's initialization order.
const AppLocalizationsDelegate AppLocalizations::delegate;

const QList<Locale> &AppLocalizationsDelegate::supportedLocales()
{
    // Built on the first call and then shared by reference: 12 languages plus a second Chinese
    // entry for Hant.
    static const QList<Locale> locales = {
        Locale(QStringLiteral("ar")), Locale(QStringLiteral("en")), Locale(QStringLiteral("es")),
        Locale(QStringLiteral("fr")), Locale(QStringLiteral("hi")), Locale(QStringLiteral("id")),
        Locale(QStringLiteral("ja")), Locale(QStringLiteral("ko")), Locale(QStringLiteral("th")),
        Locale(QStringLiteral("tr")), Locale(QStringLiteral("vi")), Locale(QStringLiteral("zh")),
        Locale(QStringLiteral("zh"), QStringLiteral("Hant")),
    };
    return locales;
}

bool AppLocalizationsDelegate::isSupported(const Locale &locale) const
{
    // Must match the branches of lookupAppLocalizations(): a code listed only here would pass this
    // test and then make load() throw. languageCode() is already canonical, so "in" is found as
    // "id", but "EN" is not, as case counts.
    static const QStringList languages = {
        QStringLiteral("ar"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr"),
        QStringLiteral("hi"), QStringLiteral("id"), QStringLiteral("ja"), QStringLiteral("ko"),
        QStringLiteral("th"), QStringLiteral("tr"), QStringLiteral("vi"), QStringLiteral("zh")};
    return languages.contains(locale.languageCode());
}

const AppLocalizations &AppLocalizationsDelegate::load(const Locale &locale) const
{
    return lookupAppLocalizations(locale);
}

bool AppLocalizationsDelegate::shouldReload(const AppLocalizationsDelegate &) const
{
    return false;
}
