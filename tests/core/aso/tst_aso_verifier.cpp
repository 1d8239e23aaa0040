// The listing rules as data: each row is a listing and the checks it must produce.
#include "support/test_main.h"
#include "aso_sample.h"
#include "aso_test_names.h"
#include "core/aso/aso_verifier.h"

#include <QtTest>

namespace {

// One line per check: rule, severity, then the field file and count, or the found items.
QStringList describe(const QList<AsoCheck> &checks)
{
    QStringList lines;
    for (const AsoCheck &check : checks) {
        // Indexed by the numeric value of the severity, so the order must follow the enum, as in
        // toString(AsoSeverity).
        static constexpr std::array severities{"pass", "warning", "error"};
        QString line = QString::fromLatin1(ruleName(check.rule)) + u' '
            + QString::fromLatin1(severities.at(static_cast<size_t>(check.severity)));
        // Length checks carry a field and print its file and count, as in "length error name.txt
        // 39"; checks without a field go straight to the found items.
        if (check.field)
            line += u' ' + check.field->file + u' ' + QString::number(check.count);
        // Items are joined with a bar because one of them can itself contain a comma: the keyword
        // spacing marker prints as "[, ]".
        if (!check.found.isEmpty())
            line += QStringLiteral(" [") + check.found.join(u'|') + u']';
        lines << line;
    }
    return lines;
}

// Returns the first check of the given rule, which suits rules reported once per listing. Length
// has one check per field, so the length test searches by field instead.
AsoCheck ruleCheck(const QList<AsoCheck> &checks, AsoRule rule)
{
    for (const AsoCheck &check : checks) {
        if (check.rule == rule)
            return check;
    }
    return {};
}

int countOf(const QList<AsoCheck> &checks, AsoSeverity severity)
{
    // The cast matters to the caller: QCOMPARE wants both sides of one type, and the expected
    // column is an int.
    return int(std::count_if(checks.cbegin(), checks.cend(), [&](const AsoCheck &c) { return c.severity == severity; }));
}

// Makes n different words, so words(3) is "word0 word1 word2". The stuffing rows use them to reach
// an exact word total without adding a repeat of their own.
QString words(int n, const QString &prefix = QStringLiteral("word"))
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << prefix + QString::number(i);
    return list.join(u' ');
}

} // namespace

// Feeds listings to AsoVerifier::verify and checks the returned list. The whole-listing rows pin
// the order and text of all checks through describe(), while the later tests pick out one rule
// with ruleCheck() and vary only the fields it reads. Two tests compute their expectation
// separately, with regular expressions or plain searches, and require the verifier to give the
// same answer.
class TestAsoVerifier : public QObject {
    Q_OBJECT

private slots:
    void wholeListing_data()
    {
        QTest::addColumn<AsoStore>("store");
        QTest::addColumn<AsoTexts>("texts");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("passed");

        // An empty required field is an error, an empty optional one (promotional text, release
        // notes) only a warning. The other six rules have no text to complain about, hence 6
        // passes.
        QTest::newRow("App Store, empty") << AsoStore::appStore << AsoTexts{}
                                          << QStringList{
                                                 "length error name.txt 0",
                                                 "length error subtitle.txt 0",
                                                 "length error keywords.txt 0",
                                                 "length warning promotional_text.txt 0",
                                                 "length error description.txt 0",
                                                 "length warning release_notes.txt 0",
                                                 "keywordSpaces pass",
                                                 "keywordDuplicates pass",
                                                 "keywordInTitle pass",
                                                 "subtitleRepeatsName pass",
                                                 "claims pass",
                                                 "emoji pass",
                                             }
                                          << 6;
        // Four length checks and five rule checks: the changelog is the one optional field here,
        // and the five rules pass on empty text.
        QTest::newRow("Google Play, empty") << AsoStore::googlePlay << AsoTexts{}
                                            << QStringList{
                                                   "length error title.txt 0",
                                                   "length error short_description.txt 0",
                                                   "length error full_description.txt 0",
                                                   "length warning changelogs/<versionCode>.txt 0",
                                                   "claims pass",
                                                   "emoji pass",
                                                   "allCaps pass",
                                                   "stuffing pass",
                                                   "titleInDescription pass",
                                               }
                                            << 5;
        // "goals" stands only in the subtitle, so the keywordInTitle finding shows that name and
        // subtitle both count as title words. Claims come out as free, best although "Best" is
        // first in the name, since they follow the term list. The 5 passes are four lengths and
        // emoji.
        QTest::newRow("App Store, sample") << AsoStore::appStore << asoSampleTexts()
                                           << QStringList{
                                                  "length error name.txt 39",
                                                  "length pass subtitle.txt 26",
                                                  "length pass keywords.txt 50",
                                                  "length pass promotional_text.txt 44",
                                                  "length pass description.txt 121",
                                                  "length warning release_notes.txt 0",
                                                  "keywordSpaces warning [, ]",
                                                  "keywordDuplicates warning [goals]",
                                                  "keywordInTitle warning [habit|tracker|goals]",
                                                  "subtitleRepeatsName warning [habit|tracker|daily]",
                                                  "claims warning [free|best]",
                                                  "emoji pass",
                                              }
                                           << 5;
        // "habit" and "tracker" do occur in the short description, yet they are reported as
        // missing: titleInDescription searches the full description only. The passes are the four
        // lengths and stuffing.
        QTest::newRow("Google Play, sample") << AsoStore::googlePlay << asoSampleTexts()
                                             << QStringList{
                                                    "length pass title.txt 20",
                                                    "length pass short_description.txt 53",
                                                    "length pass full_description.txt 88",
                                                    "length pass changelogs/<versionCode>.txt 27",
                                                    "claims error [free|#1]",
                                                    "emoji error [🔥]",
                                                    "allCaps warning [FREE]",
                                                    "stuffing pass",
                                                    "titleInDescription warning [habit|tracker|free]",
                                                }
                                             << 5;
    }

    void wholeListing()
    {
        QFETCH(AsoStore, store);
        QFETCH(AsoTexts, texts);
        QFETCH(QStringList, expected);
        QFETCH(int, passed);

        const QList<AsoCheck> checks = AsoVerifier::verify(store, texts);
        // Comparing the described lines pins the order of the checks as well as their content.
        QCOMPARE(describe(checks), expected);
        // Counted from the checks themselves, so the total is tested separately from the printed
        // lines.
        QCOMPARE(countOf(checks, AsoSeverity::pass), passed);
    }

    // Texts of the other store never change this store's checks.
    void otherStoreIgnored()
    {
        AsoTexts onlyGooglePlay = asoSampleTexts();
        // Removes all six App Store fields, which leaves just the Google Play half of the sample.
        for (AsoFieldKind kind : {AsoFieldKind::name, AsoFieldKind::subtitle, AsoFieldKind::keywords,
                                  AsoFieldKind::promo, AsoFieldKind::description, AsoFieldKind::whatsNew})
            onlyGooglePlay.remove(kind);
        QCOMPARE(AsoVerifier::verify(AsoStore::googlePlay, onlyGooglePlay),
                 AsoVerifier::verify(AsoStore::googlePlay, asoSampleTexts()));
        // With only Google Play texts left, the App Store result must equal that of an empty
        // listing, down to the zero counts.
        QCOMPARE(AsoVerifier::verify(AsoStore::appStore, onlyGooglePlay),
                 AsoVerifier::verify(AsoStore::appStore, {}));
    }

    void length_data()
    {
        QTest::addColumn<AsoStore>("store");
        QTest::addColumn<AsoFieldKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<AsoSeverity>("severity");

        // Exactly at the name limit of 30, so adding one character gives the first failing length.
        const QString a30 = QString(30, u'a');
        QTest::newRow("name at 30") << AsoStore::appStore << AsoFieldKind::name << a30 << 30 << AsoSeverity::pass;
        QTest::newRow("name at 31") << AsoStore::appStore << AsoFieldKind::name << a30 + u'a' << 31
                                    << AsoSeverity::error;
        // The flame takes two UTF-16 units, so the QString has size 31 while the expected count is
        // 30. Counting with size() would wrongly fail this row.
        QTest::newRow("emoji counts one, at 30")
            << AsoStore::appStore << AsoFieldKind::name << QString(29, u'a') + "🔥" << 30 << AsoSeverity::pass;
        QTest::newRow("emoji counts one, at 31")
            << AsoStore::appStore << AsoFieldKind::name << a30 + "🔥" << 31 << AsoSeverity::error;
        // Spaces, tabs and line breaks at both ends are trimmed before counting, which leaves the
        // 30 letters.
        QTest::newRow("edge spaces do not count")
            << AsoStore::appStore << AsoFieldKind::name << "  \t" + a30 + " \n" << 30 << AsoSeverity::pass;
        // Trimming leaves nothing, and the subtitle is required, so this is the same error as a
        // missing text.
        QTest::newRow("only spaces is empty")
            << AsoStore::appStore << AsoFieldKind::subtitle << QStringLiteral("   ") << 0 << AsoSeverity::error;
        QTest::newRow("optional empty")
            << AsoStore::appStore << AsoFieldKind::promo << QString() << 0 << AsoSeverity::warning;
        // Each of these characters takes three bytes in UTF-8, but the limit is on characters, so
        // 100 of them just fit.
        QTest::newRow("CJK keywords at 100")
            << AsoStore::appStore << AsoFieldKind::keywords << QString(100, QChar(0x7F8E)) << 100
            << AsoSeverity::pass;
        // 40 letters and 40 emoji are 80 code points, though 120 UTF-16 units; one more emoji in
        // the next row goes over.
        QTest::newRow("short description at 80 with emoji")
            << AsoStore::googlePlay << AsoFieldKind::shortDescription << QString(40, u'x') + QString("😀").repeated(40)
            << 80 << AsoSeverity::pass;
        QTest::newRow("short description at 81 with emoji")
            << AsoStore::googlePlay << AsoFieldKind::shortDescription << QString(40, u'x') + QString("😀").repeated(41)
            << 81 << AsoSeverity::error;
        // An optional field only warns when empty, but exceeding its limit of 500 is an error like
        // any other.
        QTest::newRow("changelog at 501")
            << AsoStore::googlePlay << AsoFieldKind::changelog << QString(501, u'z') << 501 << AsoSeverity::error;
        // Code points, as the review prompt's len() counts them: a skin-toned emoji is two.
        QTest::newRow("modifier sequence counts its code points")
            << AsoStore::googlePlay << AsoFieldKind::title << QStringLiteral("👍🏽") << 2 << AsoSeverity::pass;
    }

    void length()
    {
        QFETCH(AsoStore, store);
        QFETCH(AsoFieldKind, kind);
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(AsoSeverity, severity);

        // Checks the counting function on its own first, so a failure here points at counting and
        // not at the limits.
        QCOMPARE(AsoVerifier::count(text), count);
        // Only one field is given, so the remaining length checks in the list report empty fields
        // and must be skipped by the search below.
        const QList<AsoCheck> checks = AsoVerifier::verify(store, {{kind, text}});
        // The field is tested before it is read because rule checks such as claims have none.
        const auto check = std::find_if(checks.cbegin(), checks.cend(),
                                        [&](const AsoCheck &c) { return c.field && c.field->kind == kind; });
        QVERIFY(check != checks.cend());
        QCOMPARE(check->count, count);
        QCOMPARE(check->severity, severity);
        // A length check speaks through its count and leaves the found list empty.
        QVERIFY(check->found.isEmpty());
    }

    // Claims are checked on the Google Play title, where they are errors.
    void claims_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");

        // A claim must not touch a letter on either side. The "d" after "free" is a letter, so
        // there is no match.
        QTest::newRow("freedom is a word of its own") << "Freedom planner" << QStringList{};
        // Only letters extend a word for this rule. The 2 after "free" ends it, unlike in the
        // capitals rule, where a digit joins the word.
        QTest::newRow("digit is a boundary") << "free2play" << QStringList{"free"};
        // The 0 that follows "#1" is not a letter, so "#10" counts as holding the term.
        QTest::newRow("#10 holds #1") << "#10 in sports" << QStringList{"#1"};
        QTest::newRow("upper case") << "FREE" << QStringList{"free"};
        // The result follows the order of the term list and not of the text, and a repeated term
        // is listed once.
        QTest::newRow("list order, each once") << "best free free best" << QStringList{"free", "best"};
        // Holds "top" twice and "sale" once, each with a letter next to it, so none of them
        // counts.
        QTest::newRow("inside a word") << "stop topaz salesman" << QStringList{};
        QTest::newRow("punctuation is a boundary") << "(sale)" << QStringList{"sale"};
        QTest::newRow("emoji is a boundary") << "🔥free🔥" << QStringList{"free"};
        QTest::newRow("two-word term") << "Download now!" << QStringList{"download now"};
        QTest::newRow("Vietnamese") << "Miễn phí mãi mãi" << QStringList{"miễn phí"};
        // The final "e" is a letter, so the shorter "gratuit" cannot match inside this word.
        QTest::newRow("French feminine only") << "Appli gratuite" << QStringList{"gratuite"};
        QTest::newRow("Arabic") << "تطبيق مجاني" << QStringList{"مجاني"};
        // The character after the term is a letter too, yet the term is found: these scripts put
        // no spaces between words, so such terms match as plain substrings.
        QTest::newRow("Japanese needs no boundary") << "無料アプリ" << QStringList{"無料"};
        QTest::newRow("Chinese both scripts") << "免费免費" << QStringList{"免费", "免費"};
        QTest::newRow("Thai inside a word") << "แอปฟรี" << QStringList{"ฟรี"};
        // Terms that need word boundaries are reported before the substring ones, so "best" leads
        // although it comes last in the text.
        QTest::newRow("whole words before substrings") << "無料 best" << QStringList{"best", "無料"};
        QTest::newRow("clean") << "Habit tracker" << QStringList{};
    }

    void claims()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);

        // With a title as the only text, a finding can come from nowhere else.
        const AsoCheck check = ruleCheck(AsoVerifier::verify(AsoStore::googlePlay, {{AsoFieldKind::title, text}}),
                                         AsoRule::claims);
        QCOMPARE(check.found, found);
        QCOMPARE(check.severity, found.isEmpty() ? AsoSeverity::pass : AsoSeverity::error);
    }

    // The scanners must agree with the rules' own patterns (words, whole-word claims, capitals) on awkward text: marks, other scripts,
    // characters beyond U+FFFF, digits and punctuation next to a term, case mappings that change length.
    void agreesWithPatterns_data()
    {
        QTest::addColumn<QString>("text");

        // The combining accent U+0301 is a mark and not a letter, so "free" next to it is still a
        // claim. U+1D400 is a letter made of two UTF-16 units and blocks the match, while the
        // digit U+1D7D8 does not.
        const QList<const char16_t *> texts{
            u"Free\u0301 app", u"free\u0301", u"\u0301free", u"x\U0001D400free", u"free\U0001D7D8",
            u"\U0001F525FREE\U0001F525 #1!", u"#1st no.1 no.10", u"top-rated TOP_SALE", u"İndirim indirim",
            u"Ücretsiz ÜCRETSİZ", u"मुफ़्त ऐप", u"मुफ़्तऐप", u"सबसे अच्छा!", u"حمّل الآن", u"تطبيقمجاني",
            u"miễn phí", u"MIỄN PHÍ", u"mejor-oferta", u"GRATIS_GRATIS", u"DOWNLOAD NOW", u"download  now",
            u"BESTFREE", u"THE BEST APP EVER", u"ΑΒΓΔ FREE", u"ABCDé FREE", u"SALE\u00A0TOP", u"sale\u2019s",
            u"don\u2019t-stop 2x 3D x2 ½ Ⅻ",
        };
        for (const char16_t *text : texts) {
            const QString value = QString::fromUtf16(text);
            // The text doubles as the row name. newRow copies the tag, so the temporary byte array
            // may go away after the statement.
            QTest::newRow(value.toUtf8().constData()) << value;
        }
    }

    void agreesWithPatterns()
    {
        QFETCH(QString, text);

        QStringList claims;
        // Claims and words are matched on lower-cased text, but the capitals pattern below must
        // see the original.
        const QString lower = text.toLower();
        // A subset of the whole-word terms, in list order.
        const QStringList terms{"free", "best", "#1", "no.1", "top", "sale", "download now", "miễn phí", "gratis",
                                "mejor", "oferta", "ücretsiz", "indirim", "مجاني", "حمّل الآن", "मुफ़्त",
                                "सबसे अच्छा"};
        for (const QString &term : terms) {
            // A term counts when the text's start, its end or a non-letter stands on each side.
            // escape() keeps the dot of "no.1" literal, so it cannot match another character
            // there.
            const QRegularExpression pattern("(^|[^\\p{L}])" + QRegularExpression::escape(term)
                                                 + "($|[^\\p{L}])",
                                             QRegularExpression::UseUnicodePropertiesOption);
            // One match is enough, which gives each term at most once and in the order of the
            // list.
            if (pattern.match(lower).hasMatch())
                claims << term;
        }
        QStringList caps;
        // Without the Unicode option \b knows only ASCII letters, digits and the underscore. In
        // "ABCDé FREE" the é therefore ends a word, and both ABCD and FREE are expected.
        const QRegularExpression capsPattern("\\b[A-Z]{4,}\\b");
        for (auto it = capsPattern.globalMatch(text); it.hasNext();) {
            const QString run = it.next().captured();
            if (!caps.contains(run))
                caps << run;
        }

        QStringList words;
        // A word starts with a letter or number and may go on with apostrophes and hyphens, so
        // "don’t-stop" is a single word. A combining mark ends the word.
        const QRegularExpression wordPattern("[\\p{L}\\p{N}][\\p{L}\\p{N}'’-]*",
                                             QRegularExpression::UseUnicodePropertiesOption);
        // Must hold the stop words the verifier skips; a difference would show in rows such as
        // "THE BEST APP EVER".
        const QStringList stopWords{"the", "and", "for", "with", "your", "you", "of", "to",
                                    "in", "on", "an", "a", "or", "by", "at", "is"};
        for (auto it = wordPattern.globalMatch(lower); it.hasNext();) {
            const QString word = it.next().captured();
            // The length is taken in code points, so one character beyond U+FFFF does not pass as
            // two. "½" and "Ⅻ" match the pattern but are dropped here as single characters.
            if (word.toUcs4().size() >= 2 && !stopWords.contains(word) && !words.contains(word))
                words << word;
        }
        // With the same text as name and subtitle, the subtitle's repeated words are all its distinct words.
        const QList<AsoCheck> appStore = AsoVerifier::verify(
            AsoStore::appStore, {{AsoFieldKind::name, text}, {AsoFieldKind::subtitle, text}});
        QCOMPARE(ruleCheck(appStore, AsoRule::subtitleRepeatsName).found, words);

        const QList<AsoCheck> checks = AsoVerifier::verify(AsoStore::googlePlay, {{AsoFieldKind::title, text}});
        QStringList reported = ruleCheck(checks, AsoRule::claims).found;
        // The verifier knows terms outside this subset, such as "cheap". They are dropped before
        // comparing, and the remaining ones keep their order.
        reported.removeIf([&](const QString &term) { return !terms.contains(term); });
        QCOMPARE(reported, claims);
        QCOMPARE(ruleCheck(checks, AsoRule::allCaps).found, caps);
    }

    // Claims span the name, subtitle and keywords on the App Store, and only warn there.
    void claimsAcrossAppStoreFields()
    {
        // The description also holds a claim, "free", which must not appear in the result: it is
        // not among the fields this rule reads.
        const QList<AsoCheck> checks = AsoVerifier::verify(
            AsoStore::appStore,
            {{AsoFieldKind::name, "Planner"}, {AsoFieldKind::subtitle, "Top"}, {AsoFieldKind::keywords, "cheap"},
             {AsoFieldKind::description, "free"}});
        const AsoCheck check = ruleCheck(checks, AsoRule::claims);
        QCOMPARE(check.found, (QStringList{"top", "cheap"}));
        QCOMPARE(check.severity, AsoSeverity::warning);
    }

    void emoji_data()
    {
        QTest::addColumn<AsoStore>("store");
        QTest::addColumn<AsoTexts>("texts");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<AsoSeverity>("severity");

        // Title comes before short description, so the order is flame, star, sun, and the second
        // flame adds nothing.
        QTest::newRow("distinct, first appearance")
            << AsoStore::googlePlay
            << AsoTexts{{AsoFieldKind::title, "🔥 Fit ⭐"}, {AsoFieldKind::shortDescription, "🔥 ☀ go"}}
            << QStringList{"🔥", "⭐", "☀"} << AsoSeverity::error;
        // The promotional text is not one of the short fields, so only the runner from the
        // keywords is found. The App Store result is a warning where Google Play gives an error.
        QTest::newRow("App Store short fields only")
            << AsoStore::appStore
            << AsoTexts{{AsoFieldKind::keywords, "run,🏃"}, {AsoFieldKind::promo, "🎉"}}
            << QStringList{"🏃"} << AsoSeverity::warning;
        QTest::newRow("full description is not a short field")
            << AsoStore::googlePlay << AsoTexts{{AsoFieldKind::fullDescription, "🎉"}} << QStringList{}
            << AsoSeverity::pass;
    }

    void emoji()
    {
        QFETCH(AsoStore, store);
        QFETCH(AsoTexts, texts);
        QFETCH(QStringList, found);
        QFETCH(AsoSeverity, severity);

        // Takes whole listings instead of one text, because which fields are read depends on the
        // store.
        const AsoCheck check = ruleCheck(AsoVerifier::verify(store, texts), AsoRule::emoji);
        QCOMPARE(check.found, found);
        QCOMPARE(check.severity, severity);
    }

    void allCaps_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shortDescription");
        QTest::addColumn<QStringList>("found");

        // Runs of two or three capitals stay below the minimum of four.
        QTest::newRow("acronyms pass") << "AI UI GPS" << "Works with GPS and AI" << QStringList{};
        QTest::newRow("capitalised word passes") << "Free Planner" << "" << QStringList{};
        QTest::newRow("four capitals") << "FREE planner" << "" << QStringList{"FREE"};
        // The short description repeats BEST, which is already listed from the title, so it adds
        // no second entry.
        QTest::newRow("distinct across fields") << "BEST HABIT" << "BEST app" << QStringList{"BEST", "HABIT"};
        // Digits and underscores belong to the word here: FREE2 is no pure run of capitals, and
        // neither half of MEGA_SALE stands alone.
        QTest::newRow("digit or underscore joins the word") << "FREE2 MEGA_SALE" << "" << QStringList{};
        // Five capitals followed by a lower-case letter do not end at a word boundary, so the run
        // is not reported.
        QTest::newRow("mixed case run") << "HABITs" << "" << QStringList{};
        QTest::newRow("punctuation bounds") << "(SALE!)" << "" << QStringList{"SALE"};
    }

    void allCaps()
    {
        QFETCH(QString, title);
        QFETCH(QString, shortDescription);
        QFETCH(QStringList, found);

        const AsoCheck check = ruleCheck(
            AsoVerifier::verify(AsoStore::googlePlay,
                                {{AsoFieldKind::title, title}, {AsoFieldKind::shortDescription, shortDescription}}),
            AsoRule::allCaps);
        QCOMPARE(check.found, found);
        QCOMPARE(check.severity, found.isEmpty() ? AsoSeverity::pass : AsoSeverity::warning);
    }

    void keywords_data()
    {
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QStringList>("spaces");
        QTest::addColumn<QStringList>("duplicates");

        QTest::newRow("clean") << "habit,tracker,goals" << QStringList{} << QStringList{};
        // The repeat of b2 is met before the repeat of a1, so b2 comes first although a1 opens the
        // list.
        QTest::newRow("second-occurrence order") << "a1,b2,b2,a1" << QStringList{} << QStringList{"b2", "a1"};
        QTest::newRow("case ignored") << "Goals,goals" << QStringList{} << QStringList{"goals"};
        // The third x1 is another repeat of a keyword already reported and adds nothing.
        QTest::newRow("reported once") << "x1,x1,x1" << QStringList{} << QStringList{"x1"};
        QTest::newRow("space after comma") << "habit, tracker" << QStringList{", "} << QStringList{};
        // A space on either side of a comma gives the same marker, ", ", whatever the real order
        // in the text.
        QTest::newRow("space before comma") << "habit ,tracker" << QStringList{", "} << QStringList{};
        QTest::newRow("tab counts as space") << "habit\t,tracker" << QStringList{", "} << QStringList{};
        QTest::newRow("space inside a keyword is fine") << "habit tracker,goals" << QStringList{} << QStringList{};
        // A comma at the end has its own marker, ","; the next row shows both, with the spacing
        // marker first.
        QTest::newRow("trailing comma") << "habit,tracker," << QStringList{","} << QStringList{};
        QTest::newRow("both faults") << "habit , tracker," << QStringList{", ", ","} << QStringList{};
        // The empty piece between the two commas is neither a spacing fault nor a keyword.
        QTest::newRow("empty pieces dropped") << "habit,,tracker" << QStringList{} << QStringList{};
        // Pieces are trimmed before they are compared, so "goals " and "goals" are duplicates and
        // the space is reported as well.
        QTest::newRow("pieces trimmed") << "goals ,goals" << QStringList{", "} << QStringList{"goals"};
    }

    void keywords()
    {
        QFETCH(QString, keywords);
        QFETCH(QStringList, spaces);
        QFETCH(QStringList, duplicates);

        const QList<AsoCheck> checks = AsoVerifier::verify(AsoStore::appStore, {{AsoFieldKind::keywords, keywords}});
        QCOMPARE(ruleCheck(checks, AsoRule::keywordSpaces).found, spaces);
        QCOMPARE(ruleCheck(checks, AsoRule::keywordDuplicates).found, duplicates);
    }

    void nameAndSubtitleWords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QStringList>("inTitle");
        QTest::addColumn<QStringList>("repeated");

        // A keyword of several words is reported only if the title has all of them: "habit
        // planner" fails on "planner". "Goals" matches the subtitle and is reported in lower case.
        QTest::newRow("every word of a keyword must be present")
            << "Habit Tracker" << "Daily goals" << "habit tracker,habit planner,Goals"
            << QStringList{"habit tracker", "goals"} << QStringList{};
        // "the" and "a" leave no word to look for, and such a keyword must not count as present
        // just because nothing is missing.
        QTest::newRow("stop words and single letters yield no word")
            << "The Planner" << "A planner for you" << "the,a,planner"
            << QStringList{"planner"} << QStringList{"planner"};
        // "mom's" and "mom" are different words, and so are "check-in" and "check", so the
        // subtitle repeats nothing. The keyword "checkin" has no match either.
        QTest::newRow("apostrophes and hyphens stay in the word")
            << "Mom's Check-in" << "mom check in" << "mom's,check-in,checkin"
            << QStringList{"mom's", "check-in"} << QStringList{};
        QTest::newRow("keyword reported once") << "Run" << "" << "run,run" << QStringList{"run"} << QStringList{};
        // The order comes from the subtitle, where "tracker" is first, and its second "tracker" is
        // not listed again.
        QTest::newRow("distinct, first-occurrence order")
            << "Sleep Tracker" << "tracker sleep tracker" << "" << QStringList{}
            << QStringList{"tracker", "sleep"};
    }

    void nameAndSubtitleWords()
    {
        QFETCH(QString, name);
        QFETCH(QString, subtitle);
        QFETCH(QString, keywords);
        QFETCH(QStringList, inTitle);
        QFETCH(QStringList, repeated);

        const QList<AsoCheck> checks = AsoVerifier::verify(
            AsoStore::appStore,
            {{AsoFieldKind::name, name}, {AsoFieldKind::subtitle, subtitle}, {AsoFieldKind::keywords, keywords}});
        QCOMPARE(ruleCheck(checks, AsoRule::keywordInTitle).found, inTitle);
        QCOMPARE(ruleCheck(checks, AsoRule::subtitleRepeatsName).found, repeated);
    }

    void stuffing_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QStringList>("found");

        // Ends with a space so that it can be put directly before words().
        const QString repeated4 = QStringLiteral("habit habit habit habit ");
        // 4 + 95 = 99 words: the share is above 3%, but texts under 100 words are not judged.
        QTest::newRow("99 words never") << repeated4 + words(95) << QStringList{};
        // 4 + 96 = 100 words, and 4 of 100 is over 3%. The next row has 3 of 100, which is still
        // allowed.
        QTest::newRow("over 3% at 100 words") << repeated4 + words(96) << QStringList{"habit"};
        QTest::newRow("exactly 3% passes") << "habit habit habit " + words(97) << QStringList{};
        // Six of 100 words would be well over the share, but a word needs at least three letters
        // to be reported.
        QTest::newRow("two-letter word never") << "go go go go go go " + words(94) << QStringList{};
        QTest::newRow("three-letter word counts") << "run run run run " + words(96) << QStringList{"run"};
        // The 20 added stop words bring the raw total to 119, but only 99 count, so the text stays
        // under the minimum of 100.
        QTest::newRow("stop words do not make up the count")
            << repeated4 + words(95) + QStringLiteral(" the").repeated(20) << QStringList{};
        // Both words occur 4 times among 104, about 3.8%. "yoga" is repeated first, yet "zen"
        // leads because it appears first.
        QTest::newRow("first-occurrence order")
            << "zen yoga " + words(96) + " yoga zen yoga zen yoga zen" << QStringList{"zen", "yoga"};
    }

    void stuffing()
    {
        QFETCH(QString, full);
        QFETCH(QStringList, found);

        const AsoCheck check = ruleCheck(
            AsoVerifier::verify(AsoStore::googlePlay, {{AsoFieldKind::fullDescription, full}}), AsoRule::stuffing);
        QCOMPARE(check.found, found);
    }

    void titleInDescription_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QStringList>("found");

        // Without a description each title word would be missing, so the rule stays silent; the
        // length check already reports the empty field.
        QTest::newRow("empty description reports nothing") << "Habit Tracker" << "" << QStringList{};
        // Case is ignored and no word boundary is needed: "app" is found inside "happy".
        QTest::newRow("plain substring counts") << "Happy App" << "Be HAPPY every day" << QStringList{};
        QTest::newRow("missing words, distinct")
            << "Sleep Sound Sleep" << "Calm nights" << QStringList{"sleep", "sound"};
        QTest::newRow("stop words are not title words") << "The Planner" << "A planner" << QStringList{};
        // "ushers" contains "she", "hers" and "her" at overlapping places, and a search for many
        // words at once must find them all.
        QTest::newRow("words inside one another")
            << "She Hers Her Ushers Shy" << "ushers" << QStringList{"shy"};
        // "aaab" holds "aab", "aaab" and "ab" but no run of four a's. The lone "b" is too short to
        // be a title word.
        QTest::newRow("repeated prefixes")
            << "aab aaab ab b aaaa" << "xaaabx" << QStringList{"aaaa"};
        // The script A is a letter of two UTF-16 units and stays in its word. The emoji is not a
        // letter, and the "x" after it is a single character, so that piece yields no word.
        QTest::newRow("beyond the basic plane")
            << QStringLiteral("𝒜pp Notes 😀x") << QStringLiteral("my 𝒜pp") << QStringList{"notes"};
        QTest::newRow("apostrophe and hyphen")
            << QStringLiteral("Don’t Self-Care") << QStringLiteral("self-care, don’t stop") << QStringList{};
    }

    // Many title words against a long description: the same as searching for each word alone.
    void titleInDescriptionAgreesWithOneSearchPerWord()
    {
        // The fixed seed gives the same texts on each run, so a failure can be repeated.
        QRandomGenerator random(24);
        // So few letters make words occur inside one another often; é adds a letter outside ASCII.
        const QString alphabet = QStringLiteral("abcé");
        auto word = [&](int maxLength) {
            QString w;
            // bounded() excludes its upper end, so the length runs from 2 to maxLength. Single
            // letters would not count as title words, and none of the listed stop words can be
            // formed from this alphabet.
            const int length = 2 + int(random.bounded(maxLength - 1));
            for (int i = 0; i < length; ++i)
                w += alphabet.at(int(random.bounded(alphabet.size())));
            return w;
        };
        QStringList titleWords;
        for (int i = 0; i < 400; ++i)
            titleWords << word(7);
        QString full;
        // Every fifth word is followed by a line break and the others by a space, so a match can
        // never run across two words.
        for (int i = 0; i < 300; ++i)
            full += word(9) + (i % 5 ? u' ' : u'\n');
        const QString title = titleWords.join(u' ');

        QStringList expected;
        for (const QString &w : titleWords) {
            // One plain search per title word, keeping first-appearance order and dropping
            // repeats. The texts are already lower case, so no folding is needed.
            if (!full.contains(w) && !expected.contains(w))
                expected << w;
        }
        const AsoCheck check = ruleCheck(
            AsoVerifier::verify(AsoStore::googlePlay,
                                {{AsoFieldKind::title, title}, {AsoFieldKind::fullDescription, full}}),
            AsoRule::titleInDescription);
        QCOMPARE(check.found, expected);
        // Guards the comparison itself: some word must be missing, and some must have been found
        // or repeated, or the random texts would prove little.
        QVERIFY(!expected.isEmpty() && expected.size() < titleWords.size());
    }

    void titleInDescription()
    {
        QFETCH(QString, title);
        QFETCH(QString, full);
        QFETCH(QStringList, found);

        const AsoCheck check = ruleCheck(
            AsoVerifier::verify(AsoStore::googlePlay,
                                {{AsoFieldKind::title, title}, {AsoFieldKind::fullDescription, full}}),
            AsoRule::titleInDescription);
        QCOMPARE(check.found, found);
        // A missing title word only warns; this rule has no error level in the rows here.
        QCOMPARE(check.severity, found.isEmpty() ? AsoSeverity::pass : AsoSeverity::warning);
    }

    // The two locale lists hold the same market at the same index; the store switch relies on it.
    void localesAligned()
    {
        const QStringList &appStore = locales(AsoStore::appStore);
        const QStringList &googlePlay = locales(AsoStore::googlePlay);
        QCOMPARE(appStore.size(), 14);
        QCOMPARE(googlePlay.size(), 14);
        // Only the language code is compared, since the stores may write the region differently; a
        // swapped pair of languages would fail here.
        for (qsizetype i = 0; i < appStore.size(); ++i)
            QCOMPARE(appStore.at(i).left(2), googlePlay.at(i).left(2));
        QCOMPARE(googlePlay.last(), QStringLiteral("es-419"));
    }
};

// The verifier works on strings and needs no window, so the main without a GUI is enough.
LARK_TEST_GUILESS_MAIN(TestAsoVerifier)
#include "tst_aso_verifier.moc"
