/*
 * Checks how link texts turn into a tab, an item or a pairing token, and which links are refused.
 * Each data row goes through DeepLink::parse and is flattened to one "kind:value" text, so a
 * single comparison covers both the kind and its value. Pairing tokens are also tested through
 * PushNotificationService, which accepts a bare token as well as a link. The web domain is static
 * state shared by all the tests, so the one that changes it sets it back at its end.
 */
#include "support/test_main.h"
#include "core/deep_link.h"
#include "data/services/push_notification_service.h"

#include <QtTest>

class TestDeepLink : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void pairToken_data();
    void pairToken();
    void tapMaps();
};

void TestDeepLink::parse_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("expected");  // "tab:x", "item:x", "pair:x" or "none"
    QTest::newRow("scheme, any host, /pair/ with token") << "larkspan://anything/pair/?t=pair_abc" << "pair:pair_abc";
    QTest::newRow("/pair without t") << "larkspan://x/pair" << "none";
    QTest::newRow("/pair with bad t") << "larkspan://x/pair?t=abc" << "none";
    // The percent-encoded t decodes to a complete pairing link, whose own t, pair_zz, is the
    // token. A scanned or pasted link nested this way therefore still pairs.
    QTest::newRow("/pair with whole link as t") << "https://larkspan.app/pair?t=larkspan%3A%2F%2Fp%2Fpair%3Ft%3Dpair_zz" << "pair:pair_zz";
    QTest::newRow("/pair with padded token") << "larkspan://x/pair?t=%20pair_q%20" << "pair:pair_q";
    // Only the /pair path reads t; elsewhere the link falls through to the tab rule.
    QTest::newRow("t ignored off /pair") << "larkspan://x/other?t=pair_abc" << "tab:home";
    QTest::newRow("foreign https host") << "https://example.com/pair?t=pair_abc" << "none";
    // The host merely begins with the web domain and ends in another one, so matching by prefix
    // would wrongly accept it.
    QTest::newRow("look-alike host") << "https://larkspan.app.evil.com/?item=x" << "none";
    QTest::newRow("other scheme") << "file:///pair?t=pair_abc" << "none";
    QTest::newRow("javascript") << "javascript:alert(1)" << "none";
    QTest::newRow("empty") << "" << "none";
    QTest::newRow("garbage") << "::::" << "none";
    QTest::newRow("item") << "https://www.larkspan.app/recipes?item=paywall" << "item:paywall";
    // An empty item counts as no item, and the host then chooses the tab.
    QTest::newRow("empty item falls to tab") << "https://store.larkspan.app/?item=" << "tab:store";
    QTest::newRow("store sub-domain") << "https://store.larkspan.app/" << "tab:store";
    QTest::newRow("assetstore sub-domain, http, upper case") << "HTTP://AssetStore.Larkspan.App" << "tab:store";
    QTest::newRow("main domain") << "https://larkspan.app/anything/" << "tab:home";
    // With the app's scheme the host needs the dot: "store" alone gives home, while "store.x" in
    // the next row gives store.
    QTest::newRow("scheme host store without dot") << "larkspan://store" << "tab:home";
    QTest::newRow("scheme host store.") << "larkspan://store.x/" << "tab:store";
    QTest::newRow("root slash stays") << "larkspan://h/?item=a%20b" << "item:a b";
}

void TestDeepLink::parse()
{
    QFETCH(QString, link);
    QFETCH(QString, expected);
    const auto parsed = DeepLink::parse(link);
    QString got = QStringLiteral("none");
    if (parsed) {
        // Takes the first part that is set. A link with none of the three would stay "none", the
        // same as a link that did not parse.
        if (auto t = parsed->tab())
            got = "tab:" + *t;
        else if (auto i = parsed->item())
            got = "item:" + *i;
        else if (auto p = parsed->pairToken())
            got = "pair:" + *p;
    }
    QCOMPARE(got, expected);
}

void TestDeepLink::pairToken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("token");  // empty = none
    QTest::newRow("token") << "pair_123" << "pair_123";
    QTest::newRow("padded") << "  pair_123\n" << "pair_123";
    QTest::newRow("link") << "https://larkspan.app/pair?t=pair_9" << "pair_9";
    QTest::newRow("link without t") << "https://larkspan.app/pair" << "";
    // The token must start with pair_ inside a link too, so "nope" gives none.
    QTest::newRow("link with other t") << "larkspan://x/pair?t=nope" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("prefix only inside") << "xpair_1" << "";
}

void TestDeepLink::pairToken()
{
    QFETCH(QString, text);
    QFETCH(QString, token);
    // An absent token becomes a null QString, which equals the empty text used in the rows.
    QCOMPARE(PushNotificationService::pairTokenFrom(text).value_or(QString()), token);
}

void TestDeepLink::tapMaps()
{
    QCOMPARE(DeepLink::parse(QString("larkspan://x/?item=a"))->asTap(), QVariantMap({{"item", "a"}}));
    QCOMPARE(DeepLink::parse(QString("larkspan://x/"))->asTap(), QVariantMap({{"tab", "home"}}));
    // A pairing link has no tap map, unlike the item and tab links above.
    QCOMPARE(DeepLink::parse(QString("larkspan://x/pair?t=pair_1"))->asTap(), std::nullopt);

    // Replaces the accepted domain and does not add to it: the store sub-domain follows the new
    // name, and the former domain no longer parses.
    DeepLink::setWebDomain("example.org");
    QCOMPARE(DeepLink::parse(QString("https://store.example.org/"))->tab(), QString("store"));
    QCOMPARE(DeepLink::parse(QString("https://larkspan.app/")), std::nullopt);
    DeepLink::setWebDomain("larkspan.app");
}

LARK_TEST_GUILESS_MAIN(TestDeepLink)
#include "tst_deep_link.moc"
