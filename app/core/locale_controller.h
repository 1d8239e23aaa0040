#pragma once
// The app's language choice ("app_locale"), the rule that picks a locale, and the language options.

#include "core/value_notifier.h"
#include "l10n/locale.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace plugins {
class PreferenceStore;
}

struct LanguageOption {
    Locale locale;
    QString nativeName;
};

class LocaleController {
public:
    static inline const QString kKey = QStringLiteral("app_locale");

    // None follows the system's preferred locales.
    static ValueNotifier<std::optional<Locale>> &locale();

    // The 13 locales the app frame supports, in its order.
    static const QList<Locale> &supportedLocales();
    // The language menu, in menu order, each with its native name.
    static const QList<LanguageOption> &options();

    // The locale to show for the preferred list; never none (English when nothing matches).
    static Locale resolve(const std::optional<QList<Locale>> &preferred, const QList<Locale> &supported);
    static Locale resolve(const std::optional<QList<Locale>> &preferred) { return resolve(preferred, supportedLocales()); }

    // A stored tag back to a supported locale ("zh-Hant", "zh_Hant", "en-US" give a locale; region dropped).
    static std::optional<Locale> parse(const QString &stored);
    static std::optional<QString> nativeName(const Locale &locale);

    // A BCP 47 tag ("de-DE", "zh-Hant-HK", "en_US") as language, script and region.
    static Locale fromLanguageTag(const QString &tag);
    // The desktop's preferred UI languages, most preferred first.
    static QList<Locale> systemPreferredLocales();

    static void load(plugins::PreferenceStore *store);
    // None removes the entry; write errors are ignored.
    static QCoro::Task<void> set(std::optional<Locale> locale);
};
