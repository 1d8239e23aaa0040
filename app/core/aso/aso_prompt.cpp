#include "aso_prompt.h"

#include "l10n/app_localizations.h"
#include "l10n/locale.h"

#include <QHash>
#include <QStringList>

namespace {

QString backticked(const QString &text)
{
    return u'`' + text + u'`';
}

} // namespace

QString AsoPrompt::command(bool fix, const QSet<AsoStore> &stores, const QString &replyLanguage)
{
    QStringList tools{QStringLiteral("Read"), QStringLiteral("Glob"), QStringLiteral("Grep"),
                      QStringLiteral("Bash(python3 *)"), QStringLiteral("Bash(ls *)")};
    if (fix)
        tools.append(QStringLiteral("Edit"));
    // The marker is quoted, so the shell expands nothing inside the prompt.
    return QStringLiteral("cat <<'ASO_PROMPT' | claude -p --allowedTools \"") + tools.join(u' ')
        + QStringLiteral("\"\n") + prompt(fix, stores, replyLanguage) + QStringLiteral("\nASO_PROMPT");
}

QString AsoPrompt::prompt(bool fix, const QSet<AsoStore> &stores, const QString &replyLanguage)
{
    QList<AsoStore> present;
    for (AsoStore store : asoStoreValues) {
        if (stores.contains(store))
            present.append(store);
    }
    const bool appStore = stores.contains(AsoStore::appStore);
    const bool googlePlay = stores.contains(AsoStore::googlePlay);

    QStringList lines;
    lines << QStringLiteral("You are an App Store Optimization reviewer. Verify the store listing text in this repo.")
          << QString() << QStringLiteral("## Scope");
    for (AsoStore store : present) {
        lines << QStringLiteral("- ") + label(store) + QStringLiteral(": every locale folder under ")
                + backticked(folder(store) + u'/') + QStringLiteral(" (expected: ") + locales(store).join(u", ")
                + QStringLiteral(").");
    }
    lines << QStringLiteral("- Report expected locales whose folder is missing, and files missing inside a locale.")
          << QString() << QStringLiteral("## Hard limits")
          << QStringLiteral("Count characters with Python (`len(text.strip())`, Unicode code points); never estimate.")
          << QString() << QStringLiteral("| Store | File | Limit | Required |") << QStringLiteral("|---|---|---|---|");
    for (AsoStore store : present) {
        for (const AsoField &field : fields(store)) {
            lines << QStringLiteral("| ") + label(store) + QStringLiteral(" | ") + backticked(field.file)
                    + QStringLiteral(" | ") + QString::number(field.limit) + QStringLiteral(" | ")
                    + (field.required ? QStringLiteral("yes") : QStringLiteral("optional")) + QStringLiteral(" |");
        }
    }

    QStringList items;
    items << QStringLiteral("Every file is within its limit; required files are not empty.")
          << QStringLiteral("Aim for at least 90% of the name, subtitle, keywords and short description limits: "
                            "unused characters are lost ranking.");
    if (appStore) {
        items << QStringLiteral("App Store keywords: comma-separated, no spaces around commas, no duplicates, no words "
                                "already in the name or subtitle (Apple indexes those already), no plurals of words "
                                "already present, no competitor or trademark names.")
              << QStringLiteral("App Store subtitle adds new words instead of repeating the name.");
    }
    items << QStringLiteral("No price, ranking or call-to-action claims in titles, subtitles, keywords or the short "
                            "description (\"free\", \"best\", \"#1\", \"top\", \"sale\", \"download now\", and their "
                            "translations).")
          << QStringLiteral("No emoji and no ALL-CAPS words (acronyms like AI or UI are fine) in titles, subtitles or "
                            "the short description.");
    if (googlePlay) {
        items << QStringLiteral("Google Play full description: uses the main title keywords naturally in the first 3 "
                                "lines, no word above ~3% density (keyword stuffing), no fake testimonials or ranking "
                                "claims.");
    }
    items << QStringLiteral("Each locale reads like it was written for that market, not machine-translated: local "
                            "search terms in the keywords, correct script (zh-Hans vs zh-Hant), right-to-left text "
                            "for Arabic.")
          << QStringLiteral("Release notes (What's New / changelog) describe this version and match across locales.")
          << QStringLiteral("Screenshots exist for every locale under `fastlane/screenshots/` (iPhone 6.9\" and iPad "
                            "13\" for the App Store; at least 2 phone screenshots for Google Play), if that folder is "
                            "used.");

    lines << QString() << QStringLiteral("## Checklist, per locale");
    for (qsizetype i = 0; i < items.size(); ++i)
        lines << QString::number(i + 1) + QStringLiteral(". ") + items.at(i);

    lines << QString() << QStringLiteral("## Output")
          << QStringLiteral("1. A table with one row per locale and one column per file: `count/limit` plus ✅, "
                            "\u26A0\uFE0F or ❌.")
          << QStringLiteral("2. A list of every ❌ and \u26A0\uFE0F with the file path, the rule it breaks and a "
                            "concrete rewrite that fits the limit.")
          << QStringLiteral("3. A one-line score: checks passed out of total.");
    if (fix) {
        lines << QString() << QStringLiteral("## Fix")
              << QStringLiteral("Rewrite the files that fail, keeping the meaning and the language of each locale, "
                                "then count again and show the final table.");
    } else {
        lines << QString() << QStringLiteral("Do not edit any file; only report.");
    }
    lines << QStringLiteral("Never upload anything to App Store Connect or Google Play.")
          << QStringLiteral("Write the report in ") + replyLanguage + u'.';

    QString text;
    for (const QString &line : std::as_const(lines))
        text += line + u'\n';
    // Only trailing white space goes; the prompt ends with the reply-language line.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

QString AsoPrompt::replyLanguage(const Locale &interfaceLocale)
{
    const QString code = interfaceLocale.languageCode();
    if (code == u"zh") {
        return interfaceLocale.scriptCode() == u"Hant" ? QStringLiteral("Traditional Chinese")
                                                       : QStringLiteral("Simplified Chinese");
    }
    static const QHash<QString, QString> names{
        {QStringLiteral("vi"), QStringLiteral("Vietnamese")}, {QStringLiteral("ja"), QStringLiteral("Japanese")},
        {QStringLiteral("ko"), QStringLiteral("Korean")},     {QStringLiteral("th"), QStringLiteral("Thai")},
        {QStringLiteral("id"), QStringLiteral("Indonesian")}, {QStringLiteral("hi"), QStringLiteral("Hindi")},
        {QStringLiteral("ar"), QStringLiteral("Arabic")},     {QStringLiteral("tr"), QStringLiteral("Turkish")},
        {QStringLiteral("fr"), QStringLiteral("French")},     {QStringLiteral("es"), QStringLiteral("Spanish")},
    };
    return names.value(code, QStringLiteral("English"));
}

QString AsoPrompt::replyLanguage(const AppLocalizations &texts)
{
    // "zh_Hant" or a bare language code.
    const QStringList parts = texts.localeName().split(u'_');
    return replyLanguage(Locale(parts.value(0), parts.value(1)));
}
