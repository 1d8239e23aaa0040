// The sales-alert, wizard, notification and transaction texts as the generated language classes give them:
// the plural forms per language and placeholders that move between languages.
#include "support/test_main.h"
#include "l10n/lookup_app_localizations.h"

#include <QtTest>

#include <functional>

namespace {

// Maps the names in the language column to a Locale. zh_Hant needs its own branch, as Locale takes
// language and script as separate arguments; the other names are passed on as a bare language.
const AppLocalizations &alertTexts(const QString &language)
{
    if (language == QLatin1String("zh_Hant"))
        return lookupAppLocalizations(Locale(QStringLiteral("zh"), QStringLiteral("Hant")));
    return lookupAppLocalizations(Locale(language));
}

using TextCall = std::function<QString(const AppLocalizations &)>;

// The calls whose placeholders sit in different places (or orders) in different languages.
const QHash<QString, TextCall> &calls()
{
    // Built once, on the first call, and shared by the rows. The keys are the values of the call
    // column, and the arguments are fixed here, so changing one means changing the expected
    // strings of its rows as well. Each entry takes the texts as a parameter, so it works for any
    // language. "wsSentTo1200" calls the same text as "wsSentTo", with a number that would show
    // grouping.
    static const QHash<QString, TextCall> table = {
        {"setupStepOf", [](const AppLocalizations &l) { return l.setupStepOf(2, 5, QStringLiteral("App & webhook")); }},
        {"setupCommandsPassed", [](const AppLocalizations &l) { return l.setupCommandsPassed(3, 7); }},
        {"wsSentTo", [](const AppLocalizations &l) { return l.wsSentTo(4); }},
        {"wsSentTo1200", [](const AppLocalizations &l) { return l.wsSentTo(1200); }},
        {"notifSentTo", [](const AppLocalizations &l) { return l.notifSentTo(-3); }},
        {"notifFailedCount", [](const AppLocalizations &l) { return l.notifFailedCount(2); }},
        {"notifUnread", [](const AppLocalizations &l) { return l.notifUnread(9); }},
        {"whConnected", [](const AppLocalizations &l) { return l.whConnected(QStringLiteral("RevenueCat")); }},
        {"setupKindWebhookCreated", [](const AppLocalizations &l) { return l.setupKindWebhookCreated(QStringLiteral("Custom JSON")); }},
        {"whUsing", [](const AppLocalizations &l) { return l.whUsing(QStringLiteral("ops@example.com")); }},
        {"workspacesWebhookCount", [](const AppLocalizations &l) { return l.workspacesWebhookCount(3); }},
        {"wsDeleteConfirmTitle", [](const AppLocalizations &l) { return l.wsDeleteConfirmTitle(QStringLiteral("Acme")); }},
        {"setupCheckWorkspace", [](const AppLocalizations &l) { return l.setupCheckWorkspace(QStringLiteral("Acme")); }},
        {"tlRefund", [](const AppLocalizations &l) { return l.tlRefund(QStringLiteral("Pro")); }},
        {"tlPurchase", [](const AppLocalizations &l) { return l.tlPurchase(QStringLiteral("Pro")); }},
        {"custRenewsOn", [](const AppLocalizations &l) { return l.custRenewsOn(QStringLiteral("12/3")); }},
        {"custEndedOn", [](const AppLocalizations &l) { return l.custEndedOn(QStringLiteral("12/3")); }},
        {"txSaleCount", [](const AppLocalizations &l) { return l.txSaleCount(12); }},
    };
    return table;
}

} // namespace

// QtTest pairs a slot with the one of the same name ending in _data and runs it once per row.
// twoPlaceholdersNeverSwap has no such table and loops over the languages itself.
class TestTextsAlerts : public QObject
{
    Q_OBJECT

private slots:
    void convertedAfter_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("expected");

        // Languages with a "one" form: 1 takes it, 0 takes "zero" even where CLDR calls 0 "one" (fr, hi).
        QTest::newRow("en 0") << "en" << 0 << "Paid the same day";
        QTest::newRow("en 1") << "en" << 1 << "Paid after 1 day";
        // 21 ends in 1, yet English uses "one" for exactly 1, so the plural is right here.
        QTest::newRow("en 21") << "en" << 21 << "Paid after 21 days";
        // By its CLDR category 0 would read the "one" text in French, which names one day. The
        // "zero" text must win.
        QTest::newRow("fr 0") << "fr" << 0 << "Payé le jour même";
        QTest::newRow("fr 1") << "fr" << 1 << "Payé après 1 jour";
        // CLDR has a "many" category for a million in French. The text has no such form and takes
        // "other", with the digits ungrouped.
        QTest::newRow("fr 1000000 (CLDR many)") << "fr" << 1000000 << "Payé après 1000000 jours";
        QTest::newRow("es 1") << "es" << 1 << "Pagó después de 1 día";
        QTest::newRow("es 2") << "es" << 2 << "Pagó después de 2 días";
        QTest::newRow("hi 1") << "hi" << 1 << "1 दिन बाद भुगतान किया";
        QTest::newRow("hi 5") << "hi" << 5 << "5 दिन बाद भुगतान किया";
        // Arabic has no "two", "few" or "many" text: those CLDR categories read the "other" one.
        QTest::newRow("ar 0") << "ar" << 0 << "دفع في اليوم نفسه";
        QTest::newRow("ar 1") << "ar" << 1 << "دفع بعد يوم واحد";
        // The count goes into the "other" text as digits, where a "two" form could have named it
        // in a word.
        QTest::newRow("ar 2 (CLDR two)") << "ar" << 2 << "دفع بعد 2 يوم";
        QTest::newRow("ar 3 (CLDR few)") << "ar" << 3 << "دفع بعد 3 يوم";
        QTest::newRow("ar 11 (CLDR many)") << "ar" << 11 << "دفع بعد 11 يوم";
        // Languages without a "one" text: 1 takes "other" with the number, Turkish although CLDR has "one".
        QTest::newRow("ja 0") << "ja" << 0 << "同じ日に支払い";
        QTest::newRow("ja 1") << "ja" << 1 << "1 日後に支払い";
        // The choice depends on the forms the text has as well as on the category: Turkish puts 1
        // under "one", but without such a text it reads "other", number included.
        QTest::newRow("tr 1") << "tr" << 1 << "1 gün sonra ödendi";
        QTest::newRow("id 1") << "id" << 1 << "Dibayar setelah 1 hari";
        QTest::newRow("ko 1") << "ko" << 1 << "1일 후 결제";
        QTest::newRow("th 1") << "th" << 1 << "ชำระเงินหลังจาก 1 วัน";
        QTest::newRow("vi 1") << "vi" << 1 << "Thanh toán sau 1 ngày";
        QTest::newRow("zh 1") << "zh" << 1 << "1 天后付款";
        // The zero form has a Traditional text of its own, with characters that differ from the
        // Simplified one, so this row would notice a fallback to zh.
        QTest::newRow("zh_Hant 0") << "zh_Hant" << 0 << "當天付款";
        QTest::newRow("zh_Hant 1") << "zh_Hant" << 1 << "1 天後付款";
        // A negative count matches neither "zero" nor "one" and takes the plural text, sign
        // included.
        QTest::newRow("en -3") << "en" << -3 << "Paid after -3 days";
    }

    void convertedAfter()
    {
        QFETCH(QString, language);
        QFETCH(int, days);
        QFETCH(QString, expected);
        QCOMPARE(alertTexts(language).custConvertedAfter(days), expected);
    }

    void placeholderPlaces_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("expected");

        // Two placeholders, passed in one order and read in another.
        QTest::newRow("setupStepOf en") << "en" << "setupStepOf" << "Step 2 of 5 · App & webhook";
        // The call passes step 2 and total 5 in that order, but Hindi reads the total first. The
        // text has to place its arguments by meaning, not by the order they arrive in.
        QTest::newRow("setupStepOf hi") << "hi" << "setupStepOf" << "5 में से चरण 2 · App & webhook";
        QTest::newRow("setupStepOf ko") << "ko" << "setupStepOf" << "5단계 중 2단계 · App & webhook";
        QTest::newRow("setupStepOf zh_Hant") << "zh_Hant" << "setupStepOf" << "第 2 步，共 5 步 · App & webhook";
        QTest::newRow("setupCommandsPassed en") << "en" << "setupCommandsPassed" << "3 of 7 commands passed";
        QTest::newRow("setupCommandsPassed ja") << "ja" << "setupCommandsPassed" << "7 件中 3 件のコマンドが成功";
        QTest::newRow("setupCommandsPassed ko") << "ko" << "setupCommandsPassed" << "명령 7개 중 3개 통과";
        QTest::newRow("setupCommandsPassed hi") << "hi" << "setupCommandsPassed" << "7 में से 3 कमांड सफल";
        QTest::newRow("setupCommandsPassed ar") << "ar" << "setupCommandsPassed" << "الأوامر الناجحة: 3 من 7";
        // Chinese writes passed before total with a slash, "3/7", where Japanese and Korean put
        // the 7 first for the same call.
        QTest::newRow("setupCommandsPassed zh_Hant") << "zh_Hant" << "setupCommandsPassed" << "已通過 3/7 個指令";

        // One placeholder at the start, the end or inside, by language; ints stay plain ASCII digits.
        QTest::newRow("wsSentTo en") << "en" << "wsSentTo" << "Sent to 4 devices";
        QTest::newRow("wsSentTo tr") << "tr" << "wsSentTo" << "4 cihaza gönderildi";
        // The digits must be ASCII here too, not the Arabic-Indic ones a locale-aware formatter
        // might choose.
        QTest::newRow("wsSentTo ar 1200") << "ar" << "wsSentTo1200" << "أُرسل إلى الأجهزة: 1200";
        QTest::newRow("wsSentTo hi 1200") << "hi" << "wsSentTo1200" << "1200 डिवाइस पर भेजा गया";
        // The minus must be the ASCII hyphen; a typographic minus sign would fail the exact
        // comparison.
        QTest::newRow("notifSentTo ja -3") << "ja" << "notifSentTo" << "-3 台のデバイスに送信";
        QTest::newRow("notifFailedCount es") << "es" << "notifFailedCount" << "2 fallidos";
        QTest::newRow("notifFailedCount zh") << "zh" << "notifFailedCount" << "失败 2";
        QTest::newRow("notifUnread ar") << "ar" << "notifUnread" << "جديدة: 9";
        QTest::newRow("notifUnread en") << "en" << "notifUnread" << "9 new";
        QTest::newRow("txSaleCount ar") << "ar" << "txSaleCount" << "المبيعات: 12";
        QTest::newRow("whConnected en") << "en" << "whConnected" << "RevenueCat is connected";
        QTest::newRow("whConnected vi") << "vi" << "whConnected" << "Đã kết nối RevenueCat";
        QTest::newRow("whConnected th") << "th" << "whConnected" << "เชื่อมต่อ RevenueCat แล้ว";
        QTest::newRow("setupKindWebhookCreated ar") << "ar" << "setupKindWebhookCreated" << "تم إنشاء webhook لـ Custom JSON";
        QTest::newRow("whUsing tr") << "tr" << "whUsing" << "ops@example.com kullanılıyor";
        // This text has no Traditional version of its own, so zh_Hant gives the one from zh.
        QTest::newRow("whUsing zh_Hant as zh") << "zh_Hant" << "whUsing" << "使用 ops@example.com";
        QTest::newRow("workspacesWebhookCount ja") << "ja" << "workspacesWebhookCount" << "Webhook 3 件";
        QTest::newRow("workspacesWebhookCount fr") << "fr" << "workspacesWebhookCount" << "3 webhooks";
        QTest::newRow("wsDeleteConfirmTitle en") << "en" << "wsDeleteConfirmTitle" << "Delete \"Acme\"?";
        QTest::newRow("wsDeleteConfirmTitle fr") << "fr" << "wsDeleteConfirmTitle" << "Supprimer «\u00a0Acme\u00a0»\u00a0?";
        QTest::newRow("wsDeleteConfirmTitle tr") << "tr" << "wsDeleteConfirmTitle" << "“Acme” silinsin mi?";
        QTest::newRow("wsDeleteConfirmTitle zh") << "zh" << "wsDeleteConfirmTitle" << "删除“Acme”？";
        // Quotation marks belong to the translation, not to the name passed in: corner brackets
        // here, curly quotes in the zh row above.
        QTest::newRow("wsDeleteConfirmTitle zh_Hant") << "zh_Hant" << "wsDeleteConfirmTitle" << "刪除「Acme」？";
        QTest::newRow("setupCheckWorkspace tr") << "tr" << "setupCheckWorkspace" << "“Acme” çalışma alanı";
        QTest::newRow("setupCheckWorkspace ja") << "ja" << "setupCheckWorkspace" << "ワークスペース「Acme」";
        QTest::newRow("tlRefund zh") << "zh" << "tlRefund" << "Pro 已退款";
        QTest::newRow("tlPurchase zh") << "zh" << "tlPurchase" << "购买了 Pro";
        QTest::newRow("tlPurchase ko") << "ko" << "tlPurchase" << "Pro 구매";
        // The date arrives as a finished string and is inserted unchanged, so its format is the
        // caller's concern and not the text's.
        QTest::newRow("custRenewsOn ja") << "ja" << "custRenewsOn" << "12/3 に更新";
        QTest::newRow("custRenewsOn es") << "es" << "custRenewsOn" << "Se renueva el 12/3";
        QTest::newRow("custEndedOn zh") << "zh" << "custEndedOn" << "已于 12/3 结束";
    }

    void placeholderPlaces()
    {
        QFETCH(QString, language);
        QFETCH(QString, call);
        QFETCH(QString, expected);
        // Checked before the call, because QHash::value gives an empty function for an unknown
        // key, and calling that throws std::bad_function_call instead of naming the key.
        QVERIFY2(calls().contains(call), qPrintable(call));
        QCOMPARE(calls().value(call)(alertTexts(language)), expected);
    }

    // The same key with two placeholders keeps its parameter order in every language: only the text moves them.
    void twoPlaceholdersNeverSwap()
    {
        const QStringList languages = {"ar", "en", "es", "fr", "hi", "id", "ja", "ko", "th", "tr", "vi", "zh", "zh_Hant"};
        for (const QString &language : languages) {
            // 4 and 9 are different single digits, so each can be found in the sentence on its
            // own; the title "T" has to stay at the end in every language.
            const QString stepOf = alertTexts(language).setupStepOf(4, 9, QStringLiteral("T"));
            QVERIFY2(stepOf.contains(u'4') && stepOf.contains(u'9') && stepOf.endsWith(u'T'), qPrintable(language));
            const QString passed = alertTexts(language).setupCommandsPassed(1, 6);
            // Both numbers must be present before their positions are compared, since indexOf
            // gives -1 for a missing one and would make it look like the first.
            QVERIFY2(passed.contains(u'1') && passed.contains(u'6'), qPrintable(language));
            // The total comes first exactly where the language reads it so.
            const bool totalFirst = passed.indexOf(u'6') < passed.indexOf(u'1');
            // Japanese gives "6 件中 1 件", total first, while zh_Hant gives "1/6". For Arabic the
            // positions are those in the stored string, where 1 precedes 6, whatever the direction
            // on screen. A new language that reads the total first has to be added here.
            const bool expectTotalFirst = language == "hi" || language == "ja" || language == "ko";
            QVERIFY2(totalFirst == expectTotalFirst, qPrintable(language + ": " + passed));
        }
    }
};

LARK_TEST_GUILESS_MAIN(TestTextsAlerts)
#include "tst_texts_alerts.moc"
