// Lookup, delegate, plural selection and placeholder formatting of AppLocalizations.
#include "support/test_main.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/app_localizations_zh.h"
#include "l10n/localization_error.h"
#include "l10n/lookup_app_localizations.h"
#include "l10n/plural_form.h"

#include <QtTest>

// Lets QtTest store the enum in a data column and fetch it back.
Q_DECLARE_METATYPE(PluralCategory)

namespace {

// Starts with the quote that closes the locale name; the prefix in lookup_data ends with the one
// that opens it. The full message is prefix, locale, tail.
const QString kUnsupportedTail = QStringLiteral(
    "\". This is likely an issue with the localizations generation tool. Please file an issue with a "
    "reproducible sample app and the localizations generator configuration that was used.");

// Returns the message of the failed lookup, or an empty string when the lookup succeeds, so that
// one comparison with the error column serves supported and unsupported locales alike.
QString lookupError(const Locale &locale)
{
    try {
        lookupAppLocalizations(locale);
    } catch (const LocalizationError &e) {
        return e.message();
    }
    return QString();
}

// The result refers to a shared instance that the lookup owns. An unsupported language throws out
// of this helper, so it is meant for languages known to exist.
const AppLocalizations &texts(const char *language, const char *script = "")
{
    return lookupAppLocalizations(Locale(QString::fromLatin1(language), QString::fromLatin1(script)));
}

} // namespace

class TestLocalizations : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("localeName");   // empty: unsupported
        QTest::addColumn<QString>("error");

        const QString prefix = QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"");
        // The old codes are mapped before the lookup: "in" finds the "id" texts, and "iw" becomes
        // "he", which is the name the error message then carries.
        QTest::newRow("in") << "in" << "" << "" << "id" << "";
        QTest::newRow("in-ID") << "in" << "" << "ID" << "id" << "";
        QTest::newRow("iw maps to he, unsupported") << "iw" << "" << "" << "" << prefix + "he" + kUnsupportedTail;
        QTest::newRow("he") << "he" << "" << "" << "" << prefix + "he" + kUnsupportedTail;
        QTest::newRow("zh-Hant") << "zh" << "Hant" << "" << "zh_Hant" << "";
        QTest::newRow("zh-Hant-HK") << "zh" << "Hant" << "HK" << "zh_Hant" << "";
        QTest::newRow("zh-Hans") << "zh" << "Hans" << "" << "zh" << "";
        QTest::newRow("zh") << "zh" << "" << "" << "zh" << "";
        // Only the script selects the Traditional texts. A country that suggests them does not, so
        // zh with TW stays "zh", while zh-Hant gives "zh_Hant" with or without a country.
        QTest::newRow("zh-TW without script") << "zh" << "" << "TW" << "zh" << "";
        QTest::newRow("en-US") << "en" << "" << "US" << "en" << "";
        QTest::newRow("de-DE") << "de" << "" << "DE" << "" << prefix + "de_DE" + kUnsupportedTail;
        // The message joins the parts that are present with underscores: language, script and
        // country here, and just "de_DE" for the row above.
        QTest::newRow("sr-Latn-RS") << "sr" << "Latn" << "RS" << "" << prefix + "sr_Latn_RS" + kUnsupportedTail;
        for (const char *code : {"ar", "en", "es", "fr", "hi", "id", "ja", "ko", "th", "tr", "vi", "zh"})
            QTest::newRow(code) << code << "" << "" << code << "";
    }

    void lookup()
    {
        QFETCH(QString, language);
        QFETCH(QString, script);
        QFETCH(QString, country);
        QFETCH(QString, localeName);
        QFETCH(QString, error);
        const Locale locale(language, script, country);

        // isSupported, the lookup and the delegate's load have to agree on each locale; a caller
        // that asks isSupported first would otherwise still meet an exception.
        QCOMPARE(AppLocalizations::delegate.isSupported(locale), !localeName.isEmpty());
        QCOMPARE(lookupError(locale), error);
        if (localeName.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(LocalizationError, AppLocalizations::delegate.load(locale));
            return;
        }
        const AppLocalizations &found = lookupAppLocalizations(locale);
        // Compares the name the texts give themselves, which shows that the right language was
        // chosen and not merely that some language was found.
        QCOMPARE(found.localeName(), localeName);
        // One shared instance per language, and the delegate hands out the same one.
        QCOMPARE(&lookupAppLocalizations(locale), &found);
        QCOMPARE(&AppLocalizations::delegate.load(locale), &found);
        // Handing over the same delegate as the old one must not ask for a reload.
        QVERIFY(!AppLocalizations::delegate.shouldReload(AppLocalizations::delegate));
    }

    void supportedLocalesAllLoad()
    {
        // A set, so that two supported locales ending up at the same texts would lower the count.
        // The 13 names are the twelve plain codes of lookup_data and zh_Hant.
        QSet<QString> names;
        for (const Locale &locale : AppLocalizationsDelegate::supportedLocales()) {
            QVERIFY2(AppLocalizations::delegate.isSupported(locale), qPrintable(locale.toString()));
            names.insert(lookupAppLocalizations(locale).localeName());
        }
        QCOMPARE(names.size(), 13);
    }

    void traditionalChineseFallsBackToSimplified()
    {
        const AppLocalizations &hant = texts("zh", "Hant");
        const AppLocalizations &hans = texts("zh");
        // The Traditional class derives from the Simplified one, so a text it does not override is
        // inherited, and no lookup at run time is needed for the fallback.
        QVERIFY(dynamic_cast<const AppLocalizationsZh *>(&hant));
        // tabStore has no Traditional text of its own; tabHome has.
        QCOMPARE(hant.tabStore(), hans.tabStore());
        // Without this, a lookup that ignored the script and returned the plain zh texts would
        // pass the comparison above.
        QVERIFY(hant.tabHome() != hans.tabHome());
        QCOMPARE(hant.localeName(), QStringLiteral("zh_Hant"));
    }

    void intPlaceholdersArePlainDigits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("script");
        // The rows come from the supported list itself, so a newly added language is tested
        // without a change here.
        for (const Locale &locale : AppLocalizationsDelegate::supportedLocales())
            QTest::newRow(qPrintable(locale.toString())) << locale.languageCode() << locale.scriptCode();
    }

    void intPlaceholdersArePlainDigits()
    {
        QFETCH(QString, language);
        QFETCH(QString, script);
        const AppLocalizations &l = lookupAppLocalizations(Locale(language, script));
        // No grouping, no locale digits, an ASCII minus.
        QVERIFY2(l.alertSent(1200).contains(QStringLiteral("1200")), qPrintable(l.alertSent(1200)));
        QVERIFY2(l.timeMinutesAgo(-3).contains(QStringLiteral("-3")), qPrintable(l.timeMinutesAgo(-3)));
        // Two numbers in one text. 1200 is large enough for a grouping mark to show, as in
        // "1,200", and -3 shows which minus sign is used.
        const QString both = l.shellSubtitleHome(1200, -3);
        QVERIFY(both.contains(QStringLiteral("1200")) && both.contains(QStringLiteral("-3")));
        // The first argument has to come before the second in every supported language here, so
        // this text's placeholders may not be reordered in a translation.
        QVERIFY(both.indexOf(QStringLiteral("1200")) < both.indexOf(QStringLiteral("-3")));
    }

    void englishIntPlaceholders()
    {
        const AppLocalizations &en = texts("en");
        // Negative counts are passed through as they are; the text neither clamps them to 0 nor
        // drops the sign.
        QCOMPARE(en.timeMinutesAgo(-3), QStringLiteral("-3m ago"));
        QCOMPARE(en.shellSubtitleComponents(1200), QStringLiteral("1200 open-source widgets"));
        QCOMPARE(en.shellSubtitleHome(1200, -3), QStringLiteral("1200 features · -3 AI skills"));
    }

    void placeholderPlaceDiffersByLanguage()
    {
        const QString label = QStringLiteral("Secret");
        // The placeholder is a ready string, inserted unchanged, so its place can be found by
        // looking at the ends of the text.
        QVERIFY(texts("en").copiedLabel(label).startsWith(label));
        QVERIFY(texts("es").copiedLabel(label).endsWith(label));
        QVERIFY(texts("en").timeHoursAgo(5).startsWith(u'5'));
        QVERIFY(!texts("fr").timeHoursAgo(5).startsWith(u'5'));
        QVERIFY(texts("en").syncedAgo(label).endsWith(label));
        QVERIFY(texts("ja").syncedAgo(label).startsWith(label));
    }

    // These rows give the bare CLDR category, before it is known which forms a text has. French
    // counts 0 as "one", and Japanese has "other" even for 1.
    void cldrCategoriesAsIcuGivesThem_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("count");
        QTest::addColumn<PluralCategory>("category");
        QTest::newRow("ar 0") << "ar" << 0 << PluralCategory::Zero;
        QTest::newRow("ar 2") << "ar" << 2 << PluralCategory::Two;
        QTest::newRow("ar 3") << "ar" << 3 << PluralCategory::Few;
        QTest::newRow("ar 11") << "ar" << 11 << PluralCategory::Many;
        QTest::newRow("ar 100") << "ar" << 100 << PluralCategory::Other;
        QTest::newRow("en 1") << "en" << 1 << PluralCategory::One;
        QTest::newRow("ja 1") << "ja" << 1 << PluralCategory::Other;
        QTest::newRow("fr 0") << "fr" << 0 << PluralCategory::One;
        // The locale name with its script part is accepted and follows the rule for Chinese.
        QTest::newRow("zh_Hant 1") << "zh_Hant" << 1 << PluralCategory::Other;
    }

    void cldrCategoriesAsIcuGivesThem()
    {
        QFETCH(QString, locale);
        QFETCH(int, count);
        QFETCH(PluralCategory, category);
        QCOMPARE(cldrPluralCategory(locale, count), category);
    }

    void pluralSelection_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("count");
        // There is no bit for "other", since it is the form left when no better one exists.
        QTest::addColumn<int>("forms");   // bits: zero 1, one 2, two 4, few 8, many 16
        QTest::addColumn<PluralCategory>("form");
        // The value 3: a text with a "zero" and a "one" form besides "other".
        const int zeroOne = 1 | 2;
        // CLDR puts 0 under "other" in English, but a text with a "zero" form uses it for a count
        // of 0, whatever the category.
        QTest::newRow("en 0") << "en" << 0 << zeroOne << PluralCategory::Zero;
        QTest::newRow("en 1") << "en" << 1 << zeroOne << PluralCategory::One;
        QTest::newRow("en 2") << "en" << 2 << zeroOne << PluralCategory::Other;
        QTest::newRow("ja 1 without one") << "ja" << 1 << 1 << PluralCategory::Other;
        QTest::newRow("ja 0") << "ja" << 0 << 1 << PluralCategory::Zero;
        // The category is "two", but neither "two" nor "few" is available, so the choice falls
        // through to "other".
        QTest::newRow("ar two, no two or few") << "ar" << 2 << zeroOne << PluralCategory::Other;
        QTest::newRow("ar few, no few") << "ar" << 3 << zeroOne << PluralCategory::Other;
        QTest::newRow("ar many, no many") << "ar" << 11 << zeroOne << PluralCategory::Other;
        // With just the "few" bit (8) set, a count of 2 takes "few" before "other" is considered.
        QTest::newRow("ar two falls back to few") << "ar" << 2 << 8 << PluralCategory::Few;
        QTest::newRow("ar two") << "ar" << 2 << 4 << PluralCategory::Two;
        QTest::newRow("ar few") << "ar" << 3 << 8 << PluralCategory::Few;
        QTest::newRow("ar many") << "ar" << 11 << 16 << PluralCategory::Many;
        // Only the "one" bit is set, so 0 finds no "zero" form and goes by its CLDR category,
        // which is "one" in French.
        QTest::newRow("fr 0 without zero takes one") << "fr" << 0 << 2 << PluralCategory::One;
        // All five bits are set (31), so it is the lack of a rule for the locale that leads to
        // "other", not a missing form.
        QTest::newRow("unknown locale") << "xx" << 5 << 31 << PluralCategory::Other;
    }

    void pluralSelection()
    {
        QFETCH(QString, locale);
        QFETCH(int, count);
        QFETCH(int, forms);
        QFETCH(PluralCategory, form);
        // The fields are filled by position, in the order zero, one, two, few, many. A value of 8,
        // for example, makes "few" the only one available.
        const PluralForms available{bool(forms & 1), bool(forms & 2), bool(forms & 4), bool(forms & 8),
                                    bool(forms & 16)};
        QCOMPARE(selectPluralForm(locale, count, available), form);
    }

    // Called on the text tables themselves: a renamed or missing text fails to build, never skips.
    void convertedAfter()
    {
        const AppLocalizations &en = texts("en");
        QCOMPARE(en.custConvertedAfter(0), QStringLiteral("Paid the same day"));
        QCOMPARE(en.custConvertedAfter(1), QStringLiteral("Paid after 1 day"));
        QCOMPARE(en.custConvertedAfter(2), QStringLiteral("Paid after 2 days"));
        QCOMPARE(en.custConvertedAfter(1200), QStringLiteral("Paid after 1200 days"));

        // Japanese has no "one" form: 1 takes the "other" text with the number in it.
        const AppLocalizations &ja = texts("ja");
        // The expected text is built from the one for 7, with the digit exchanged. It is done on a
        // copy, as replace changes the string it is called on.
        QCOMPARE(ja.custConvertedAfter(1), QString(ja.custConvertedAfter(7)).replace(u'7', u'1'));
        QVERIFY(ja.custConvertedAfter(1) != ja.custConvertedAfter(0));

        // Arabic counts in "two" (2), "few" (3) and "many" (11) all take the "other" text.
        const AppLocalizations &ar = texts("ar");
        // 100 has the category "other" in Arabic, so its text serves as the pattern; for 11, "100"
        // in it is replaced by "11".
        const QString other = ar.custConvertedAfter(100);
        for (int n : {2, 3, 11}) {
            QString expected = other;
            expected.replace(QStringLiteral("100"), QString::number(n));
            QCOMPARE(ar.custConvertedAfter(n), expected);
        }
        // 0 and 1 do have texts of their own in Arabic.
        QVERIFY(ar.custConvertedAfter(0) != ar.custConvertedAfter(1));
    }
};

LARK_TEST_GUILESS_MAIN(TestLocalizations)
#include "tst_localizations.moc"
