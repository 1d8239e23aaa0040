// Texts of home, catalog, search, skills, listing checks, settings, pairing, store and app icon:
// placeholder order per language and the keys that must read as another key.
#include "support/test_main.h"
#include "l10n/lookup_app_localizations.h"

#include <QtTest>

#include <functional>

namespace {

// Checks localized texts per language, some against fixed strings and some against each other.
// Each test gets an AppLocalizations by language code from catalogTexts, then either renders a key
// by name through the call table in render or calls the getters directly. The rows of
// placeholderOrder pin whole sentences, because a translation may put its arguments in another
// order or use other punctuation. The other two tests compare getters, so a text meant to be
// shared cannot drift apart unnoticed. They hold two returned references at once, so a lookup must
// leave earlier results valid.
const AppLocalizations &catalogTexts(const QString &language)
{
    // The script is a separate argument of Locale, so this code is split into "zh" and "Hant".
    // Passed whole, as the codes below are, it would be taken for a language named "zh_Hant".
    if (language == QLatin1String("zh_Hant"))
        return lookupAppLocalizations(Locale(QStringLiteral("zh"), QStringLiteral("Hant")));
    return lookupAppLocalizations(Locale(language));
}

// Drives the per-language rows of keysThatReadAsOtherKeys, so a language left out here is not
// checked there. The rows of placeholderOrder_data are written out by hand and do not follow this
// list.
const QStringList kLanguages = {
    QStringLiteral("ar"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr"),
    QStringLiteral("hi"), QStringLiteral("id"), QStringLiteral("ja"), QStringLiteral("ko"),
    QStringLiteral("th"), QStringLiteral("tr"), QStringLiteral("vi"), QStringLiteral("zh"),
    QStringLiteral("zh_Hant")};

using Text = std::function<QString(const AppLocalizations &)>;

// The texts with placeholders, each called with fixed arguments so that a row names only the key.
QString render(const AppLocalizations &l, const QString &key)
{
    // Built once, on the first call. The lambdas capture nothing and get the localization as an
    // argument, so one table serves all languages. Where a call takes two numbers they differ, as
    // in asoScore(3, 7), so that swapped placeholders change the text.
    static const QHash<QString, Text> calls = {
        {QStringLiteral("asoScore"), [](const AppLocalizations &t) { return t.asoScore(3, 7); }},
        {QStringLiteral("asoSummary"), [](const AppLocalizations &t) { return t.asoSummary(2, 5); }},
        {QStringLiteral("asoCheckLength"),
         [](const AppLocalizations &t) { return t.asoCheckLength(QStringLiteral("F"), 31, 30); }},
        {QStringLiteral("asoOverBy"), [](const AppLocalizations &t) { return t.asoOverBy(1200); }},
        {QStringLiteral("appIconNext"),
         [](const AppLocalizations &t) { return t.appIconNext(QStringLiteral("Momentum"), QStringLiteral("$500")); }},
        {QStringLiteral("pairDeviceAddedBodyCode"),
         [](const AppLocalizations &t) { return t.pairDeviceAddedBodyCode(QStringLiteral("A1"), QStringLiteral("Acme")); }},
        {QStringLiteral("searchNoResults"),
         [](const AppLocalizations &t) { return t.searchNoResults(QStringLiteral("otp")); }},
        {QStringLiteral("skillsDetailOverline"),
         [](const AppLocalizations &t) { return t.skillsDetailOverline(QStringLiteral("C")); }},
        {QStringLiteral("storeDesignSystemTitle"),
         [](const AppLocalizations &t) { return t.storeDesignSystemTitle(QStringLiteral("Ember Tide")); }},
        {QStringLiteral("skillsIntro"), [](const AppLocalizations &t) { return t.skillsIntro(11); }},
    };
    // A key missing from the table yields a null string. That differs from the expected text of a
    // row, so a mistyped key fails its row instead of dereferencing the end iterator.
    const auto it = calls.find(key);
    return it == calls.end() ? QString() : (*it)(l);
}

} // namespace

class TestTextsCatalog : public QObject
{
    Q_OBJECT

private slots:
    // Each key has an English row as the reference for the order, apart from skillsIntro, which
    // has just an Arabic one. To cover another key, add its call to the table in render first,
    // then its rows here.
    void placeholderOrder_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        QTest::newRow("en asoScore") << "en" << "asoScore" << "3 of 7 checks passed";
        // The call is asoScore(3, 7) in all the asoScore rows, yet the 7 comes first here and in
        // Turkish. The placeholders must therefore be filled by number or name, not by their
        // position in the sentence.
        QTest::newRow("ja asoScore total first") << "ja" << "asoScore" << "7 件中 3 件のチェックに合格";
        QTest::newRow("tr asoScore total first") << "tr" << "asoScore" << "7 kontrolden 3 tanesi geçti";
        QTest::newRow("zh asoScore slash") << "zh" << "asoScore" << "已通过 3/7 项检查";
        QTest::newRow("zh_Hant asoScore slash") << "zh_Hant" << "asoScore" << "已通過 3/7 項檢查";
        QTest::newRow("en asoSummary") << "en" << "asoSummary" << "2 to fix · 5 to improve";
        QTest::newRow("ko asoSummary label first") << "ko" << "asoSummary" << "수정 필요 2 · 개선 필요 5";
        QTest::newRow("en asoCheckLength") << "en" << "asoCheckLength" << "F: 31/30 characters";
        QTest::newRow("ar asoCheckLength") << "ar" << "asoCheckLength" << "F · الأحرف: 31/30";
        QTest::newRow("ja asoCheckLength full-width colon") << "ja" << "asoCheckLength" << "F：31/30 文字";
        QTest::newRow("en asoOverBy") << "en" << "asoOverBy" << "1200 characters over the limit";
        // Pins that 1200 appears with Western digits and no grouping separator, even in Arabic. A
        // switch to locale-aware number formatting would show up here and in the English row
        // above.
        QTest::newRow("ar asoOverBy last, plain digits") << "ar" << "asoOverBy" << "عدد الأحرف الزائدة عن الحد: 1200";
        // The arguments arrive as title, then amount, while the sentence starts with the amount:
        // appIconNext("Momentum", "$500") gives "$500 to go until Momentum".
        QTest::newRow("en appIconNext amount first") << "en" << "appIconNext" << "$500 to go until Momentum";
        QTest::newRow("ja appIconNext as English") << "ja" << "appIconNext" << "$500 to go until Momentum";
        QTest::newRow("vi appIconNext amount first") << "vi" << "appIconNext" << "Còn $500 nữa để lên Momentum";
        QTest::newRow("en pairDeviceAddedBodyCode") << "en" << "pairDeviceAddedBodyCode"
                                                    << "This computer (A1) now gets every sales alert of \"Acme\" while Larkspan is open.";
        QTest::newRow("fr pairDeviceAddedBodyCode guillemets")
            << "fr" << "pairDeviceAddedBodyCode"
            << "Cet ordinateur (A1) reçoit désormais toutes les alertes de vente de « Acme » tant que Larkspan est ouvert.";
        QTest::newRow("ja pairDeviceAddedBodyCode corner quotes")
            << "ja" << "pairDeviceAddedBodyCode" << "Larkspan を開いている間、このコンピュータ（A1）で「Acme」のすべての売上アラートを受け取れるようになりました。";
        QTest::newRow("en searchNoResults") << "en" << "searchNoResults" << "No results for \"otp\"";
        QTest::newRow("hi searchNoResults query first") << "hi" << "searchNoResults" << "\"otp\" के लिए कोई नतीजा नहीं मिला";
        QTest::newRow("zh searchNoResults curly quotes") << "zh" << "searchNoResults" << "未找到与“otp”相关的结果";
        QTest::newRow("zh_Hant searchNoResults corner quotes") << "zh_Hant" << "searchNoResults" << "找不到與「otp」相關的結果";
        QTest::newRow("en skillsDetailOverline") << "en" << "skillsDetailOverline" << "C skill";
        QTest::newRow("es skillsDetailOverline category last") << "es" << "skillsDetailOverline" << "Habilidad de C";
        QTest::newRow("en storeDesignSystemTitle") << "en" << "storeDesignSystemTitle" << "Ember Tide design system";
        QTest::newRow("ar storeDesignSystemTitle title last") << "ar" << "storeDesignSystemTitle" << "نظام تصميم Ember Tide";
        QTest::newRow("ar skillsIntro count in parentheses")
            << "ar" << "skillsIntro"
            << "حزم SKILL.md مفتوحة المصدر (11) لـ Claude Code وCursor وCodex — الإطلاق والاختبار والتوثيق والنمو.";
    }

    // Qt Test runs this once per row of the function with the same name plus _data. The fetched
    // names and types must match the columns added there, or the run aborts.
    void placeholderOrder()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(render(catalogTexts(language), key), expected);
    }

    // One row per language, so a failure names the language and the remaining ones still run.
    void keysThatReadAsOtherKeys_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : kLanguages)
            QTest::newRow(qPrintable(language)) << language;
    }

    void keysThatReadAsOtherKeys()
    {
        QFETCH(QString, language);
        const AppLocalizations &l = catalogTexts(language);
        // In the "en" row both references give the English texts, so comparisons with en hold
        // trivially there. Only the checks against literals test something in that row.
        const AppLocalizations &en = catalogTexts(QStringLiteral("en"));

        // These two pairs must read alike in all thirteen languages, English included, so changing
        // one key of a pair means changing the other as well.
        QCOMPARE(l.statComponents(), l.sectionComponents());
        QCOMPARE(l.uiStyleClassic(), l.appIconClassic());

        // Three cases: English has a fixed short label, Arabic must word the label differently
        // from the screen title, and the other eleven languages use the screen title itself.
        if (language == QLatin1String("en"))
            QCOMPARE(l.statSkills(), QStringLiteral("AI skills"));
        else if (language == QLatin1String("ar"))
            QVERIFY(l.statSkills() != l.skillsScreenTitle());
        else
            QCOMPARE(l.statSkills(), l.skillsScreenTitle());

        // Vietnamese alone translates the texts listed below; the other languages keep the English
        // wording. A new translation of them for another language has to be admitted here, or its
        // row fails.
        const bool ownIconNames = language == QLatin1String("vi");
        // Both sides of the unlock text get the same amount, so only the wording can differ. The
        // last two entries compare with literals instead of en, which also pins the English text
        // itself.
        const QList<QPair<QString, QString>> appIconTexts = {
            {l.appIconClassic(), en.appIconClassic()},
            {l.appIconFirst(), en.appIconFirst()},
            {l.appIconLegend(), en.appIconLegend()},
            {l.appIconIntro(), en.appIconIntro()},
            {l.appIconUnlockAt(QStringLiteral("$10")), en.appIconUnlockAt(QStringLiteral("$10"))},
            {l.uiStyleAdaptive(), QStringLiteral("Adaptive")},
            {l.settingsAppIcon(), QStringLiteral("App icon")},
        };
        // For Vietnamese, each entry must differ from English, so a single untranslated text fails
        // the row, with that text as the message. The first failing check returns from the
        // function and leaves the later entries unchecked.
        for (const auto &[text, english] : appIconTexts) {
            if (ownIconNames)
                QVERIFY2(text != english, qPrintable(text));
            else
                QCOMPARE(text, english);
        }
    }

    void traditionalChineseReadsAsSimplifiedWhereShared()
    {
        const AppLocalizations &hant = catalogTexts(QStringLiteral("zh_Hant"));
        const AppLocalizations &hans = catalogTexts(QStringLiteral("zh"));
        // Shows that the lookup really found the Traditional catalog. Had it fallen back to
        // Simplified, all the equalities below would hold without proving anything.
        QCOMPARE(hant.localeName(), QStringLiteral("zh_Hant"));

        // Each entry calls the same getter on both catalogs, with equal arguments where it takes
        // some, so a difference can come only from the translated text.
        const QList<QPair<QString, QString>> shared = {
            {hant.statFeatures(), hans.statFeatures()},
            {hant.statSkills(), hans.statSkills()},
            {hant.sectionAi(), hans.sectionAi()},
            {hant.share(), hans.share()},
            {hant.searchBrowseSkills(), hans.searchBrowseSkills()},
            {hant.skillsScreenTitle(), hans.skillsScreenTitle()},
            {hant.skillsDetailOverline(QStringLiteral("X")), hans.skillsDetailOverline(QStringLiteral("X"))},
            {hant.skillsViewOnGitHub(), hans.skillsViewOnGitHub()},
            {hant.asoFieldDescription(), hans.asoFieldDescription()},
            {hant.asoFieldWhatsNew(), hans.asoFieldWhatsNew()},
            {hant.themeDark(), hans.themeDark()},
            {hant.settingsTools(), hans.settingsTools()},
            {hant.settingsNotifications(), hans.settingsNotifications()},
            {hant.dataModeLiveMode(), hans.dataModeLiveMode()},
            {hant.dataModeLive(), hans.dataModeLive()},
            {hant.storeFeatureDarkMode(), hans.storeFeatureDarkMode()},
            {hant.appIconNext(QStringLiteral("T"), QStringLiteral("$1")),
             hans.appIconNext(QStringLiteral("T"), QStringLiteral("$1"))},
        };
        for (const auto &[traditional, simplified] : shared)
            QCOMPARE(traditional, simplified);

        // Everything else has a Traditional text of its own.
        QVERIFY(hant.sectionComponents() != hans.sectionComponents());
        // This goes together with the check above: statComponents and sectionComponents must read
        // alike within each language, so a new Traditional wording has to be given to both.
        QVERIFY(hant.statComponents() != hans.statComponents());
        QVERIFY(hant.asoClear() != hans.asoClear());
        QVERIFY(hant.storeSampleApps() != hans.storeSampleApps());
    }
};

// The test class is declared in this source file, so the moc output included below has to follow
// it.
LARK_TEST_GUILESS_MAIN(TestTextsCatalog)
#include "tst_texts_catalog.moc"
