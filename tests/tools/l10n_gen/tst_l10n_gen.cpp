// The text-table generator refuses faulty tables with the file, line and key, and keeps parameter order.
#include "support/test_main.h"
#include <QtTest>
#include "test_paths.h"

namespace {

// Each group needs a file for each of these 13 codes; the "language file missing" case expects
// that number in the error text.
const QStringList kLanguages = {"ar", "en", "es", "fr", "hi", "id", "ja", "ko", "th", "tr", "vi", "zh", "zh_Hant"};

// A valid group: every language but zh_Hant holds both keys; zh_Hant differs in none.
QHash<QString, QString> validGroup()
{
    QHash<QString, QString> files;
    for (const QString &lang : kLanguages)
        files.insert(lang, QStringLiteral("{\n  \"a\": \"A\",\n  \"b\": \"B {n}\"\n}\n"));
    files.insert(QStringLiteral("en"),
                 QStringLiteral("{\n  \"a\": \"A\",\n  \"b\": \"B {n}\",\n"
                                "  \"@b\": {\"placeholders\": {\"n\": {\"type\": \"int\"}}}\n}\n"));
    // An empty table is valid here, because zh_Hant holds only the texts that differ from zh.
    files.insert(QStringLiteral("zh_Hant"), QStringLiteral("{}\n"));
    return files;
}

// What one generator run left behind: its exit code, its error output and the folder it was told
// to write to.
struct Run
{
    int exitCode = -1;
    QString errors;
    QString outDir;
};

// Writes the tables into texts/general under dir, one <language>.json each, and runs the generator
// on that folder. A language left out of files gets no file, which is how a missing one is
// simulated. The caller owns dir and has to keep it alive while it reads the output.
Run generate(const QTemporaryDir &dir, const QHash<QString, QString> &files)
{
    const QString group = dir.filePath(QStringLiteral("texts/general"));
    QDir().mkpath(group);
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile f(group + u'/' + it.key() + QStringLiteral(".json"));
        if (f.open(QIODevice::WriteOnly))
            f.write(it.value().toUtf8());
    }
    Run run;
    run.outDir = dir.filePath(QStringLiteral("out"));
    QProcess p;
    p.start(QStringLiteral(LARKSPAN_BIN_DIR "/l10n_gen"), {QStringLiteral("--out"), run.outDir, group});
    p.waitForFinished(30000);
    // A crash leaves no meaningful exit code, so it becomes -1, which neither the success checks
    // (0) nor the failure checks (1) accept.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.errors = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// An unreadable file gives an empty string, so a contains() check on it fails, while a check that
// something is absent would pass.
QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestL10nGen : public QObject
{
    Q_OBJECT

private slots:
    void validTablesGenerate()
    {
        QTemporaryDir dir;
        QHash<QString, QString> files = validGroup();
        // Parameters follow the metadata's order, not the names' sort order.
        for (const QString &lang : kLanguages) {
            // Adds key "c" after "b" in each language but zh_Hant, which stays empty and takes the
            // text from zh.
            if (lang != QLatin1String("zh_Hant"))
                files[lang].replace(QStringLiteral("\"b\": \"B {n}\""),
                                    QStringLiteral("\"b\": \"B {n}\",\n  \"c\": \"{amount} for {tier}\""));
        }
        // French names the parameters in the other order, which must not change the signature.
        files[QStringLiteral("fr")].replace(QStringLiteral("{amount} for {tier}"), QStringLiteral("{tier} : {amount}"));
        // The closing brace on its own line occurs once in the English table, so the metadata goes
        // in just before it. It lists tier before amount, while both the alphabet and the English
        // text put amount first; only a generator that follows the metadata gets the expected
        // signature.
        files[QStringLiteral("en")].replace(
            QStringLiteral("\n}\n"),
            QStringLiteral(",\n  \"@c\": {\"placeholders\": {\"tier\": {\"type\": \"String\"}, \"amount\": {}}}\n}\n"));
        const Run run = generate(dir, files);
        // Compared before the exit code, so that a failing run shows the generator's own message
        // in the test log.
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        const QString header = readFile(run.outDir + QStringLiteral("/l10n/app_localizations.h"));
        QVERIFY(header.contains(QStringLiteral("virtual QString a() const = 0;")));
        QVERIFY(header.contains(QStringLiteral("virtual QString b(int n) const = 0;")));
        // The declared type sets the parameter type: String becomes const QString &, and amount,
        // declared without a type, becomes const QVariant &.
        QVERIFY2(header.contains(QStringLiteral("virtual QString c(const QString &tier, const QVariant &amount) const = 0;")),
                 qPrintable(header));
        const QString hant = readFile(run.outDir + QStringLiteral("/l10n/app_localizations_zh_hant.h"));
        // With an empty table the class has nothing of its own to override and inherits each text
        // from the zh class. The positive check comes first, since an unreadable header would also
        // contain no "override".
        QVERIFY(hant.contains(QStringLiteral("class AppLocalizationsZhHant : public AppLocalizationsZh")));
        QVERIFY(!hant.contains(QStringLiteral("override")));
    }

    void faultyTablesFail_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("content");   // empty: the file is removed
        QTest::addColumn<QString>("error");     // expected line after the group folder's path

        // A key that is absent has no line in fr.json, so the message points to its line in
        // en.json instead.
        QTest::newRow("missing key") << "fr" << "{\n  \"a\": \"A\"\n}\n"
                                     << "fr.json: error: lacks key \"b\" (en.json line 3)";
        QTest::newRow("extra key") << "ko" << "{\n  \"a\": \"A\",\n  \"b\": \"B {n}\",\n  \"c\": \"C\"\n}\n"
                                   << "ko.json:4: error: key \"c\" is not in this group's en.json";
        QTest::newRow("undeclared placeholder") << "ja" << "{\n  \"a\": \"A\",\n  \"b\": \"B {count}\"\n}\n"
                                                << "ja.json:3: error: key \"b\" uses undeclared placeholder {count}";
        // Key "a" has no "@a" entry at all, which counts the same as metadata that leaves the
        // placeholder out.
        QTest::newRow("placeholder without metadata")
            << "en" << "{\n  \"a\": \"A {x}\",\n  \"b\": \"B {n}\",\n  \"@b\": {\"placeholders\": {\"n\": {\"type\": \"int\"}}}\n}\n"
            << "en.json:2: error: key \"a\" uses undeclared placeholder {x}";
        QTest::newRow("duplicate key") << "es" << "{\n  \"a\": \"A\",\n  \"b\": \"B {n}\",\n  \"a\": \"A2\"\n}\n"
                                       << "es.json:4: error: duplicate key \"a\"";
        QTest::newRow("duplicate placeholder")
            << "en" << "{\n  \"a\": \"A\",\n  \"b\": \"B {n}\",\n  \"@b\": {\"placeholders\": {\n    \"n\": {},\n    \"n\": {}}}\n}\n"
            << "en.json:6: error: duplicate key \"n\"";
        QTest::newRow("malformed JSON") << "tr" << "{\n  \"a\": \"A\",\n  \"b\": \"B {n}\",\n}\n"
                                        << "tr.json:4: error: malformed JSON: ";
        QTest::newRow("not a text") << "vi" << "{\n  \"a\": 1,\n  \"b\": \"B {n}\"\n}\n"
                                    << "vi.json:2: error: key \"a\" must have a text";
        // "A" is also the zh text, so the entry would repeat what zh_Hant inherits anyway.
        QTest::newRow("override equal to Simplified") << "zh_Hant" << "{\n  \"a\": \"A\"\n}\n"
                                                      << "zh_Hant.json:2: error: key \"a\" reads as in zh.json: leave it out";
        QTest::newRow("metadata outside en") << "id" << "{\n  \"a\": \"A\",\n  \"b\": \"B {n}\",\n  \"@b\": {}\n}\n"
                                             << "id.json:4: error: metadata \"@b\" belongs in en.json only";
        // A branch for =0 alone leaves the other numbers without a text.
        QTest::newRow("plural without other") << "th" << "{\n  \"a\": \"A\",\n  \"b\": \"{n, plural, =0{none}}\"\n}\n"
                                              << "th.json:3: error: key \"b\": plural {n, plural, ...} lacks its \"other\" branch";
        QTest::newRow("plural on a text")
            << "en" << "{\n  \"a\": \"A\",\n  \"b\": \"{n, plural, other{B}}\",\n  \"@b\": {\"placeholders\": {\"n\": {\"type\": \"String\"}}}\n}\n"
            << "en.json:3: error: key \"b\": plural on {n}, which is not an int";
        // The error names the line of the "@b" entry that declares the type, not the line of the
        // text using it.
        QTest::newRow("unknown type")
            << "en" << "{\n  \"a\": \"A\",\n  \"b\": \"B {n}\",\n  \"@b\": {\"placeholders\": {\"n\": {\"type\": \"double\"}}}\n}\n"
            << "en.json:4: error: placeholder \"n\" has type \"double\"; use int, String or Object";
        QTest::newRow("language file missing") << "hi" << ""
                                               << "hi.json: error: file missing: every group holds all 13 languages";
    }

    void faultyTablesFail()
    {
        QFETCH(QString, language);
        QFETCH(QString, content);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QHash<QString, QString> files = validGroup();
        // Empty content stands for a missing file, so a row cannot use it to test a file that
        // exists but is empty.
        if (content.isEmpty())
            files.remove(language);
        else
            files.insert(language, content);
        const Run run = generate(dir, files);
        // Exactly 1, so that a crash, reported as -1, does not pass for a refused table.
        QCOMPARE(run.exitCode, 1);
        // The message has to carry the full path of the file. Only containment is checked, so
        // further output around it is allowed.
        const QString expected = dir.filePath(QStringLiteral("texts/general/")) + error;
        QVERIFY2(run.errors.contains(expected), qPrintable(run.errors));
        // A refused group must not leave a header behind that a build could pick up.
        QVERIFY(!QFile::exists(run.outDir + QStringLiteral("/l10n/app_localizations.h")));
    }

    void literalBracesStayText()
    {
        QTemporaryDir dir;
        QHash<QString, QString> files = validGroup();
        // After JSON unescaping the text is {"type": 1} { }. Neither pair of braces holds a plain
        // name, so neither may be taken for a placeholder and reported as undeclared.
        files[QStringLiteral("fr")] = QStringLiteral("{\n  \"a\": \"{\\\"type\\\": 1} { }\",\n  \"b\": \"B {n}\"\n}\n");
        const Run run = generate(dir, files);
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        const QString fr = readFile(run.outDir + QStringLiteral("/l10n/app_localizations_fr.cpp"));
        // The generated source has to escape the quotes again for C++, while the braces pass
        // through unchanged.
        QVERIFY2(fr.contains(QStringLiteral("QStringLiteral(\"{\\\"type\\\": 1} { }\")")), qPrintable(fr));
    }
};

LARK_TEST_GUILESS_MAIN(TestL10nGen)
#include "tst_l10n_gen.moc"
