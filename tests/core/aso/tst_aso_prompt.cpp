// The review prompt and command: allowed tools per mode, sections per store choice, reply language.
#include "support/test_main.h"
#include "core/aso/aso_prompt.h"
#include "l10n/locale.h"
#include "l10n/lookup_app_localizations.h"

#include <QtTest>

using AsoStores = QSet<AsoStore>;
Q_DECLARE_METATYPE(AsoStores)

namespace {

const AsoStores both{AsoStore::appStore, AsoStore::googlePlay};

QStringList linesOf(const QString &text)
{
    return text.split(u'\n');
}

// The lines between a heading and the next empty line.
QStringList section(const QString &prompt, const QString &heading)
{
    const QStringList lines = linesOf(prompt);
    const qsizetype start = lines.indexOf(heading);
    if (start < 0)
        return {};
    QStringList body;
    for (qsizetype i = start + 1; i < lines.size() && !lines.at(i).isEmpty(); ++i)
        body << lines.at(i);
    return body;
}

} // namespace

class TestAsoPrompt : public QObject {
    Q_OBJECT

private slots:
    void command_data()
    {
        QTest::addColumn<bool>("fix");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("modeLine");

        QTest::newRow("report") << false
                                << "cat <<'ASO_PROMPT' | claude -p --allowedTools \"Read Glob Grep Bash(python3 *) "
                                   "Bash(ls *)\""
                                << "Do not edit any file; only report.";
        QTest::newRow("fix") << true
                             << "cat <<'ASO_PROMPT' | claude -p --allowedTools \"Read Glob Grep Bash(python3 *) "
                                "Bash(ls *) Edit\""
                             << "Rewrite the files that fail, keeping the meaning and the language of each locale, "
                                "then count again and show the final table.";
    }

    void command()
    {
        QFETCH(bool, fix);
        QFETCH(QString, opening);
        QFETCH(QString, modeLine);

        const QString command = AsoPrompt::command(fix, both, "French");
        const QString prompt = AsoPrompt::prompt(fix, both, "French");
        QCOMPARE(command, opening + u'\n' + prompt + QStringLiteral("\nASO_PROMPT"));

        const QStringList lines = linesOf(prompt);
        QCOMPARE(lines.first(), "You are an App Store Optimization reviewer. Verify the store listing text in this repo.");
        QCOMPARE(lines.last(), "Write the report in French.");
        QCOMPARE(lines.at(lines.size() - 2), "Never upload anything to App Store Connect or Google Play.");
        QCOMPARE(lines.at(lines.size() - 3), modeLine);
        QCOMPARE(lines.contains("## Fix"), fix);
        QCOMPARE(lines.contains("Do not edit any file; only report."), !fix);
    }

    void stores_data()
    {
        QTest::addColumn<AsoStores>("stores");
        QTest::addColumn<QStringList>("scopeStores");
        QTest::addColumn<int>("tableRows");
        QTest::addColumn<int>("checklistItems");

        QTest::newRow("both") << both << QStringList{"App Store", "Google Play"} << 10 << 10;
        QTest::newRow("App Store") << AsoStores{AsoStore::appStore} << QStringList{"App Store"} << 6 << 9;
        QTest::newRow("Google Play") << AsoStores{AsoStore::googlePlay} << QStringList{"Google Play"} << 4 << 8;
    }

    void stores()
    {
        QFETCH(AsoStores, stores);
        QFETCH(QStringList, scopeStores);
        QFETCH(int, tableRows);
        QFETCH(int, checklistItems);

        const QString prompt = AsoPrompt::prompt(false, stores);
        const QStringList scope = section(prompt, "## Scope");
        QCOMPARE(scope.size(), scopeStores.size() + 1);
        for (qsizetype i = 0; i < scopeStores.size(); ++i)
            QVERIFY2(scope.at(i).startsWith("- " + scopeStores.at(i) + ": "), qPrintable(scope.at(i)));

        const QStringList table = section(prompt, "| Store | File | Limit | Required |");
        QCOMPARE(table.size(), tableRows + 1);
        QCOMPARE(table.first(), "|---|---|---|---|");
        QVERIFY(table.at(1).startsWith("| " + scopeStores.first() + " | "));

        const QStringList items = section(prompt, "## Checklist, per locale");
        QCOMPARE(items.size(), checklistItems);
        for (qsizetype i = 0; i < items.size(); ++i)
            QVERIFY(items.at(i).startsWith(QString::number(i + 1) + ". "));
        QCOMPARE(prompt.contains("App Store keywords: "), stores.contains(AsoStore::appStore));
        QCOMPARE(prompt.contains("Google Play full description: "), stores.contains(AsoStore::googlePlay));
    }

    // The exact lines for Google Play alone, where limits, folders and wording must match the in-app checks.
    void googlePlayLines()
    {
        const QString prompt = AsoPrompt::prompt(false, {AsoStore::googlePlay});
        QCOMPARE(section(prompt, "## Scope").first(),
                 "- Google Play: every locale folder under `fastlane/metadata/android/` (expected: en-US, vi, ja-JP, "
                 "ko-KR, zh-CN, zh-TW, th, id, hi-IN, ar, tr-TR, fr-FR, es-ES, es-419).");
        QCOMPARE(section(prompt, "| Store | File | Limit | Required |"),
                 (QStringList{"|---|---|---|---|", "| Google Play | `title.txt` | 30 | yes |",
                              "| Google Play | `short_description.txt` | 80 | yes |",
                              "| Google Play | `full_description.txt` | 4000 | yes |",
                              "| Google Play | `changelogs/<versionCode>.txt` | 500 | optional |"}));
        const QStringList items = section(prompt, "## Checklist, per locale");
        QCOMPARE(items.at(2), "3. No price, ranking or call-to-action claims in titles, subtitles, keywords or the "
                              "short description (\"free\", \"best\", \"#1\", \"top\", \"sale\", \"download now\", and "
                              "their translations).");
        QCOMPARE(items.last(), "8. Screenshots exist for every locale under `fastlane/screenshots/` (iPhone 6.9\" and "
                               "iPad 13\" for the App Store; at least 2 phone screenshots for Google Play), if that "
                               "folder is used.");
        QCOMPARE(section(prompt, "## Output").first(),
                 QStringLiteral("1. A table with one row per locale and one column per file: `count/limit` plus ✅, "
                                "\u26A0\uFE0F or ❌."));
        QCOMPARE(linesOf(prompt).last(), "Write the report in English.");
        QVERIFY(!prompt.contains("ios"));
    }

    void replyLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("reply");

        QTest::newRow("Vietnamese") << "vi" << "" << "" << "Vietnamese";
        QTest::newRow("Japanese") << "ja" << "" << "" << "Japanese";
        QTest::newRow("Traditional Chinese") << "zh" << "Hant" << "TW" << "Traditional Chinese";
        QTest::newRow("Simplified Chinese") << "zh" << "Hans" << "" << "Simplified Chinese";
        QTest::newRow("Chinese region without script") << "zh" << "" << "TW" << "Simplified Chinese";
        QTest::newRow("deprecated Indonesian code") << "in" << "" << "" << "Indonesian";
        QTest::newRow("Arabic") << "ar" << "" << "SA" << "Arabic";
        QTest::newRow("Spanish with region") << "es" << "" << "MX" << "Spanish";
        QTest::newRow("English") << "en" << "" << "US" << "English";
        QTest::newRow("unlisted language") << "de" << "" << "" << "English";
    }

    void replyLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, script);
        QFETCH(QString, country);
        QFETCH(QString, reply);

        QCOMPARE(AsoPrompt::replyLanguage(Locale(language, script, country)), reply);
    }

    // The panel passes the texts in scope; their language decides.
    void replyLanguageOfTexts()
    {
        QCOMPARE(AsoPrompt::replyLanguage(lookupAppLocalizations(Locale("zh", "Hant"))), "Traditional Chinese");
        QCOMPARE(AsoPrompt::replyLanguage(lookupAppLocalizations(Locale("zh"))), "Simplified Chinese");
        QCOMPARE(AsoPrompt::replyLanguage(lookupAppLocalizations(Locale("tr"))), "Turkish");
        QCOMPARE(AsoPrompt::replyLanguage(lookupAppLocalizations(Locale("en"))), "English");
    }
};

LARK_TEST_GUILESS_MAIN(TestAsoPrompt)
#include "tst_aso_prompt.moc"
