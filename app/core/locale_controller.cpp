/*
 * Keeps the language choice in one shared notifier and mirrors it to a preference store. Loading
 * remembers the store and publishes the parsed tag; setting publishes first, then writes through
 * HolderStore to that remembered store, so loading comes first if the write is to reach it.
 * Separately, system language tags are turned into locales, and a preference list is matched
 * against the supported ones.
 */
#include "core/locale_controller.h"

#include "core/holder_store.h"
#include "l10n/app_localizations_delegate.h"

#include <QLocale>
#include <algorithm>

namespace {
// Becomes null when the store is destroyed, so a later write goes to the app-wide store instead of
// a dangling pointer.
QPointer<plugins::PreferenceStore> g_localeStore;

bool isScript(const QString &part)
{
    return part.size() == 4 && std::all_of(part.begin(), part.end(), [](QChar c) { return c.isLetter(); });
}

bool isRegion(const QString &part)
{
    if (part.size() == 2)
        return part.at(0).isLetter() && part.at(1).isLetter();
    // Three digits are a numeric region, as in "es-419".
    return part.size() == 3 && std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
}

Locale chineseRule(const Locale &preferred)
{
    const Locale hant(QStringLiteral("zh"), QStringLiteral("Hant"));
    const Locale zh(QStringLiteral("zh"));
    if (preferred.scriptCode() == QLatin1String("Hant"))
        return hant;
    // An explicit script outranks the region: zh-Hans-TW gives zh, while zh-TW without a script
    // goes on to the region test and gives zh-Hant.
    if (!preferred.scriptCode().isEmpty())
        return zh;
    const QString region = preferred.countryCode();
    if (region == QLatin1String("TW") || region == QLatin1String("HK") || region == QLatin1String("MO"))
        return hant;
    return zh;
}
// A tag's subtags, split at '-' or '_', empty ones kept (plain splitting: a regular expression would
// load its engine at every start for this alone).
QStringList tagParts(QString tag)
{
    return tag.replace(QLatin1Char('_'), QLatin1Char('-')).split(QLatin1Char('-'));
}

}  // namespace

ValueNotifier<std::optional<Locale>> &LocaleController::locale()
{
    static ValueNotifier<std::optional<Locale>> value(std::nullopt);
    return value;
}

const QList<Locale> &LocaleController::supportedLocales() { return AppLocalizationsDelegate::supportedLocales(); }

const QList<LanguageOption> &LocaleController::options()
{
    static const QList<LanguageOption> list{
        {Locale(QStringLiteral("en")), QStringLiteral("English")},
        {Locale(QStringLiteral("vi")), QStringLiteral("Tiếng Việt")},
        {Locale(QStringLiteral("ja")), QStringLiteral("日本語")},
        {Locale(QStringLiteral("ko")), QStringLiteral("한국어")},
        {Locale(QStringLiteral("zh")), QStringLiteral("简体中文")},
        {Locale(QStringLiteral("zh"), QStringLiteral("Hant")), QStringLiteral("繁體中文")},
        {Locale(QStringLiteral("th")), QStringLiteral("ไทย")},
        {Locale(QStringLiteral("id")), QStringLiteral("Bahasa Indonesia")},
        {Locale(QStringLiteral("hi")), QStringLiteral("हिन्दी")},
        {Locale(QStringLiteral("ar")), QStringLiteral("العربية")},
        {Locale(QStringLiteral("tr")), QStringLiteral("Türkçe")},
        {Locale(QStringLiteral("fr")), QStringLiteral("Français")},
        {Locale(QStringLiteral("es")), QStringLiteral("Español")},
    };
    return list;
}

// The order of preference wins over the order of the supported list, and the region is ignored:
// for de, fr-CA, en with no de supported, the result is fr.
Locale LocaleController::resolve(const std::optional<QList<Locale>> &preferred, const QList<Locale> &supported)
{
    for (const Locale &wanted : preferred.value_or(QList<Locale>{})) {
        const QString language = wanted.languageCode();
        // Chinese is decided by script, then region, and ends the search either way.
        if (language == QLatin1String("zh"))
            return chineseRule(wanted);
        for (const Locale &candidate : supported) {
            if (candidate.languageCode() == language && candidate.scriptCode().isEmpty())
                return candidate;
        }
    }
    return Locale(QStringLiteral("en"));
}

std::optional<Locale> LocaleController::parse(const QString &stored)
{
    // Empty parts are kept, so even an empty stored tag yields one part and at(0) is valid.
    const QStringList parts = tagParts(stored);
    // A second part of four characters is taken as the script, so "zh-Hant-HK" becomes zh with
    // Hant; the two of "en-US" are dropped, leaving en.
    const Locale candidate = parts.size() >= 2 && parts.at(1).size() == 4 ? Locale(parts.at(0), parts.at(1))
                                                                          : Locale(parts.at(0));
    for (const Locale &supported : supportedLocales()) {
        if (supported == candidate)
            return supported;
    }
    return std::nullopt;
}

std::optional<QString> LocaleController::nativeName(const Locale &locale)
{
    for (const LanguageOption &option : options()) {
        if (option.locale == locale)
            return option.nativeName;
    }
    return std::nullopt;
}

Locale LocaleController::fromLanguageTag(const QString &tag)
{
    const QStringList parts = tagParts(tag.trimmed());
    if (parts.isEmpty() || parts.at(0).isEmpty())
        return Locale();
    const QString language = parts.at(0).toLower();
    QString script;
    QString region;
    // The index moves on only past a script, so the region is found second in "en_US" and third in
    // "zh-Hant-HK".
    int i = 1;
    if (i < parts.size() && isScript(parts.at(i))) {
        // Title case makes "HANT" equal to the "Hant" that chineseRule compares with.
        script = parts.at(i).at(0).toUpper() + parts.at(i).mid(1).toLower();
        ++i;
    }
    if (i < parts.size() && isRegion(parts.at(i)))
        region = parts.at(i).toUpper();
    return Locale(language, script, region);
}

QList<Locale> LocaleController::systemPreferredLocales()
{
    QList<Locale> out;
    for (const QString &tag : QLocale::system().uiLanguages()) {
        const Locale locale = fromLanguageTag(tag);
        // Different spellings such as "en-US" and "en_US" give one locale; the first keeps its
        // place.
        if (!out.contains(locale))
            out.append(locale);
    }
    return out;
}

void LocaleController::load(plugins::PreferenceStore *store)
{
    // Remembered before the read, so a store whose read throws is still tried first by set while
    // it is open.
    g_localeStore = store;
    try {
        const std::optional<QString> stored = store ? store->getString(kKey) : std::nullopt;
        locale().setValue(stored ? parse(*stored) : std::nullopt);
    } catch (...) {
        locale().setValue(std::nullopt);
    }
}

QCoro::Task<void> LocaleController::set(std::optional<Locale> value)
{
    // Published before the write, so listeners need not wait for the store.
    locale().setValue(value);
    const std::optional<QString> tag = value ? std::optional<QString>(value->toLanguageTag()) : std::nullopt;
    // The tag is captured by value because the write may run after this function has returned.
    return HolderStore::writeQuietly(g_localeStore, [tag](plugins::PreferenceStore *store) {
        return tag ? store->setString(kKey, *tag) : store->remove(kKey);
    });
}
