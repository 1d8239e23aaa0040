// The deep-link service over the real deep-links plugin: the launch link once, later links as they come.
#include "support/test_main.h"
#include "core/deep_link_service.h"
#include "core/holder_harness.h"
#include "plugins/client/deep_links_client.h"
#include "plugins/native/deep_links_native.h"

#include <QSignalSpy>
#include <QtTest>

using plugins::DeepLinksClient;
using plugins::DeepLinksNative;


class TestDeepLinkService : public QObject {
    Q_OBJECT
private slots:
    void init();
    void takeInitial_data();
    void takeInitial();
    void noNativeSideGivesNone();
    void laterLinksThatParse();

private:
    // Holds the folder in which the native side is given its "links" path; it is replaced before
    // every row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls init before each test function and each data row. Assigning the new folder deletes
// the old one, so nothing stored under "links" carries over between rows.
void TestDeepLinkService::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestDeepLinkService::takeInitial_data()
{
    // Laid out like argv: the program name comes first and the launch link, if there is one,
    // second.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::optional<DeepLink>>("expected");
    QTest::newRow("pairing") << QStringList{"Larkspan", "larkspan://any/pair/?t=pair_abc"}
                             << std::optional(DeepLink::pairLink("pair_abc"));
    // The host alone would choose the store tab, but a non-empty item takes precedence.
    QTest::newRow("store item") << QStringList{"Larkspan", "larkspan://store.x/p?item=i7"}
                                << std::optional(DeepLink::itemLink("i7"));
    QTest::newRow("web store tab") << QStringList{"Larkspan", "https://store." + DeepLink::webDomain() + "/"}
                                   << std::optional(DeepLink::tabLink("store"));
    // A well-formed link to a foreign host still yields nothing, the same answer as no link at
    // all.
    QTest::newRow("not for the app") << QStringList{"Larkspan", "https://elsewhere.invalid/?item=1"}
                                     << std::optional<DeepLink>();
    QTest::newRow("pair without token") << QStringList{"Larkspan", "larkspan://x/pair"} << std::optional<DeepLink>();
    QTest::newRow("no launch link") << QStringList{"Larkspan"} << std::optional<DeepLink>();
}

void TestDeepLinkService::takeInitial()
{
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<DeepLink>, expected);
    // Built in order of dependence, so that destruction runs backwards: the service goes before
    // its client, and both before the messenger they use.
    engine::BinaryMessenger messenger;
    DeepLinksNative native(&messenger, arguments, m_dir->filePath("links"));
    DeepLinksClient client(&messenger);
    DeepLinkService service(&client);
    QCOMPARE(awaitTask(service.takeInitial()), expected);
}

void TestDeepLinkService::noNativeSideGivesNone()
{
    engine::BinaryMessenger messenger;
    DeepLinksClient client(&messenger);
    DeepLinkService service(&client);
    // Starts with a value, so the nullopt checked below can only have come from takeInitial.
    std::optional<DeepLink> link = DeepLink::tabLink("home");
    // Nothing answers on this messenger; the service must turn that into "no link" and not let an
    // error through.
    QVERIFY_THROWS_NO_EXCEPTION(link = awaitTask(service.takeInitial()));
    QCOMPARE(link, std::nullopt);
}

void TestDeepLinkService::laterLinksThatParse()
{
    engine::BinaryMessenger messenger;
    // Started without a launch link, so whatever arrives in seen comes from deliver.
    DeepLinksNative native(&messenger, {"Larkspan"}, m_dir->filePath("links"));
    DeepLinksClient client(&messenger);
    DeepLinkService service(&client);
    QList<DeepLink> seen;
    connect(&service, &DeepLinkService::links, this, [&seen](const DeepLink &link) { seen << link; });

    // Of the four links two must vanish: the foreign host, and the pairing link whose token lacks
    // the pair_ prefix.
    native.deliver("larkspan://home/?item=a1");
    native.deliver("https://elsewhere.invalid/");
    native.deliver("larkspan://x/pair?t=nope");
    native.deliver("larkspan://store.y/");
    QTRY_COMPARE(seen.size(), 2);
    // The retry above stops as soon as two links are in; this extra wait would let a wrongly
    // passed third one show up.
    QTest::qWait(20);
    QCOMPARE(seen, QList<DeepLink>({DeepLink::itemLink("a1"), DeepLink::tabLink("store")}));
}

LARK_TEST_MAIN(TestDeepLinkService)
#include "tst_deep_link_service.moc"
