// A push as the device keeps it: read from the messaging layer and from its stored form, its test
// flag, and the sale it describes.
#include "support/test_main.h"
#include "data/models/push_message.h"
#include "plugins/client/remote_message.h"

#include <QJsonDocument>
#include <QtTest>
#include <limits>

namespace {

// The 123 milliseconds are there so that a step which cuts the time to whole seconds fails. The
// same moment in UTC is 2025-12-06T05:46:40.123Z, the text storedFormRoundTrips expects.
const QDateTime kSent = QDateTime::fromMSecsSinceEpoch(1765000000123LL);

// An empty optional stands for a part the message came without, which PushMessage has to treat
// differently from a part that is present but empty.
plugins::RemoteMessage remote(std::optional<QString> id, std::optional<QDateTime> sent,
                              std::optional<plugins::RemoteNotification> notification, QVariantMap data)
{
    plugins::RemoteMessage m;
    m.messageId = std::move(id);
    m.sentTime = std::move(sent);
    m.notification = std::move(notification);
    m.data = std::move(data);
    return m;
}

}  // namespace

// Qt Test needs these types registered to carry them in a table column and fetch them again. The
// macro has to stand at global scope, before the first use.
Q_DECLARE_METATYPE(plugins::RemoteNotification)
Q_DECLARE_METATYPE(std::optional<plugins::RemoteNotification>)

class TestPushMessage : public QObject {
    Q_OBJECT
private slots:
    void titleAndBodyFallBack_data();
    void titleAndBodyFallBack();
    void idAndTimeFromTheMessage();
    void sendTimesTheStoredFormCannotHoldCountAsNone_data();
    void sendTimesTheStoredFormCannotHoldCountAsNone();
    void dataValuesBecomeText();
    void storedFormRoundTrips();
    void storedFormReadsTolerantly();
    void isTestData_data();
    void isTestData();
    void saleOfAnOwnerAlert();
};

void TestPushMessage::titleAndBodyFallBack_data()
{
    QTest::addColumn<std::optional<plugins::RemoteNotification>>("notification");
    QTest::addColumn<QVariantMap>("data");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");

    using N = plugins::RemoteNotification;
    // The data always differs from the notification's texts, so each row shows which of the two
    // sources was taken.
    const QVariantMap texts{{"title", "Data title"}, {"body", "Data body"}};
    QTest::newRow("the notification's") << std::optional<N>(N{"New sale", "$9.99"}) << texts << "New sale" << "$9.99";
    QTest::newRow("no notification: the data's") << std::optional<N>() << texts << "Data title" << "Data body";
    // Having a notification is not enough: each of its texts that is missing falls back to the
    // data by itself.
    QTest::newRow("a notification without texts: the data's")
        << std::optional<N>(N{std::nullopt, std::nullopt}) << texts << "Data title" << "Data body";
    // Only the title has a last resort; a body found nowhere stays empty.
    QTest::newRow("neither: the app's name") << std::optional<N>() << QVariantMap{} << "Larkspan" << "";
    // An empty string counts as given and blocks the fallback, while the missing body beside it
    // still comes from the data.
    QTest::newRow("an empty notification title stays") << std::optional<N>(N{QString(""), std::nullopt}) << texts
                                                        << "" << "Data body";
}

void TestPushMessage::titleAndBodyFallBack()
{
    QFETCH(std::optional<plugins::RemoteNotification>, notification);
    QFETCH(QVariantMap, data);
    QFETCH(QString, title);
    QFETCH(QString, body);
    const PushMessage m = PushMessage::fromRemote(remote("m1", kSent, notification, data));
    QCOMPARE(m.title, title);
    QCOMPARE(m.body, body);
}

void TestPushMessage::idAndTimeFromTheMessage()
{
    const PushMessage sent = PushMessage::fromRemote(remote("m1", kSent, std::nullopt, {}));
    QCOMPARE(sent.id, QStringLiteral("m1"));
    QCOMPARE(sent.at, kSent);
    // Comparing two QDateTime values compares moments, so a time in UTC would pass the line above.
    // The local form needs its own check.
    QCOMPARE(sent.at.timeSpec(), Qt::LocalTime);

    // No id: "local_" and the time in microseconds, from a time kept to the millisecond.
    const PushMessage local = PushMessage::fromRemote(remote(std::nullopt, kSent, std::nullopt, {}));
    QCOMPARE(local.id, QStringLiteral("local_1765000000123000"));

    // The clock is read before and after, as the exact moment that replaces a missing send time
    // can't be known.
    const QDateTime before = QDateTime::currentDateTime();
    const PushMessage unsent = PushMessage::fromRemote(remote(std::nullopt, std::nullopt, std::nullopt, {}));
    QVERIFY(unsent.at >= before && unsent.at <= QDateTime::currentDateTime());
    // The id must be made from the same moment that is kept in the message. Reading the clock a
    // second time for it could give another millisecond and a different id.
    QCOMPARE(unsent.id, "local_" + QString::number(unsent.at.toMSecsSinceEpoch() * 1000));
}

void TestPushMessage::sendTimesTheStoredFormCannotHoldCountAsNone_data()
{
    QTest::addColumn<qlonglong>("sentMs");
    // This is some 56 million years ahead. Qt writes no ISO text for years above 9999, so such a
    // time would be stored as an empty string.
    QTest::newRow("far beyond year 9999") << qlonglong(1765000000000000000LL);
    QTest::newRow("the largest") << qlonglong(std::numeric_limits<qint64>::max());
    // Year 1 starts at -62135596800000 ms, so this value lies about two years before it.
    QTest::newRow("before year 1") << qlonglong(-62200000000000LL);
}

void TestPushMessage::sendTimesTheStoredFormCannotHoldCountAsNone()
{
    QFETCH(qlonglong, sentMs);
    // As the messaging layer hands it in: the send time in milliseconds.
    const plugins::RemoteMessage message = plugins::RemoteMessage::fromMap({{"sentTime", sentMs}});
    const QDateTime before = QDateTime::currentDateTime();
    const PushMessage m = PushMessage::fromRemote(message);
    // The unusable time is dropped on arrival and replaced by the current moment, just as if none
    // had been sent, and the id below is made from that moment too.
    QVERIFY(m.at >= before && m.at <= QDateTime::currentDateTime());
    QCOMPARE(m.id, "local_" + QString::number(m.at.toMSecsSinceEpoch() * 1000));

    // Stored once with the moment it came, it keeps that moment at every later read.
    const QJsonObject stored = m.toJson();
    QVERIFY(!stored.value("at").toString().isEmpty());
    // Lets the clock move on, so that a read which falls back to the current time gives a
    // different value and fails the next check.
    QTest::qWait(5);
    QCOMPARE(PushMessage::fromJson(stored).at, m.at);
    // A second trip through the stored form must change nothing, in the time or in the other
    // fields.
    QCOMPARE(PushMessage::fromJson(PushMessage::fromJson(stored).toJson()), m);
}

void TestPushMessage::dataValuesBecomeText()
{
    // The messaging layer can deliver numbers, flags and lists, but a PushMessage keeps its data
    // as text, so each kind of value needs a fixed spelling.
    const PushMessage m = PushMessage::fromRemote(
        remote("m1", kSent, std::nullopt,
               {{"amount", 9.99}, {"count", 3}, {"test", true}, {"app", "Fit"}, {"list", QVariantList{1, "a"}}}));
    // The short form is expected, not the full binary expansion of the double with its long tail
    // of digits.
    QCOMPARE(m.data.value("amount"), QStringLiteral("9.99"));
    QCOMPARE(m.data.value("count"), QStringLiteral("3"));
    QCOMPARE(m.data.value("test"), QStringLiteral("true"));
    QCOMPARE(m.data.value("app"), QStringLiteral("Fit"));
    // A list becomes compact JSON, which keeps both its structure and the difference between the
    // number 1 and the text "a".
    QCOMPARE(m.data.value("list"), QStringLiteral("[1,\"a\"]"));
}

void TestPushMessage::storedFormRoundTrips()
{
    PushMessage m;
    m.id = "m1";
    m.title = "New sale";
    m.body = "$9.99";
    m.at = kSent;
    m.data = {{"eventId", "ev_1"}, {"kind", "owner_alert"}};
    const QJsonObject json = m.toJson();
    // Stored in UTC with its milliseconds, so the moment stays the same if the device later reads
    // it in another zone.
    QCOMPARE(json.value("at").toString(), QStringLiteral("2025-12-06T05:46:40.123Z"));
    QCOMPARE(json.value("data").toObject().value("eventId").toString(), QStringLiteral("ev_1"));
    const PushMessage back = PushMessage::fromJson(json);
    QCOMPARE(back, m);
    // The stored text ends in Z, so reading has to convert back to local time explicitly.
    QCOMPARE(back.at.timeSpec(), Qt::LocalTime);

    // Empty data is left out of the stored object, and a missing key must read back as empty data
    // for the two messages to be equal.
    m.data.clear();
    QVERIFY(!m.toJson().contains("data"));
    QCOMPARE(PushMessage::fromJson(m.toJson()), m);
}

void TestPushMessage::storedFormReadsTolerantly()
{
    const QDateTime before = QDateTime::currentDateTime();
    // Text that is no date gives the moment of reading. Missing fields stay empty here: unlike
    // fromRemote, reading the stored form makes up no "local_" id and no title.
    const PushMessage empty = PushMessage::fromJson(QJsonObject{{"at", "yesterday"}});
    QCOMPARE(empty.id, QString());
    QCOMPARE(empty.title, QString());
    QCOMPARE(empty.body, QString());
    QVERIFY(empty.data.isEmpty());
    QVERIFY(empty.at >= before);

    const PushMessage odd = PushMessage::fromJson(
        QJsonDocument::fromJson(R"({"id":7,"title":"T","at":"2025-12-06T06:46:40+01:00",
                                    "data":{"amount":4.5,"test":1,"flag":false,"app":"Fit"}})")
            .object());
    QCOMPARE(odd.id, QStringLiteral("7"));
    // The offset counts: 06:46:40 at +01:00 is 05:46:40 UTC, or 1765000000000 ms.
    QCOMPARE(odd.at, QDateTime::fromMSecsSinceEpoch(1765000000000LL));
    // Numbers and flags in stored data turn into text as they do for a message that has just come
    // in.
    QCOMPARE(odd.data, (PushMessage::Data{{"amount", "4.5"}, {"test", "1"}, {"flag", "false"}, {"app", "Fit"}}));
}

void TestPushMessage::isTestData_data()
{
    QTest::addColumn<QVariantMap>("data");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("expected");

    // The value "0" means no test; the mere presence of the key must not count.
    QTest::newRow("a live sale") << QVariantMap{{"env", "PRODUCTION"}, {"test", "0"}} << "New sale" << false;
    QTest::newRow("test 1") << QVariantMap{{"test", "1"}} << "New sale" << true;
    QTest::newRow("type TEST") << QVariantMap{{"type", "TEST"}} << "New sale" << true;
    // The type is compared by exact case, whereas the env row below accepts any.
    QTest::newRow("type test in lower case is a live type") << QVariantMap{{"type", "test"}} << "New sale" << false;
    QTest::newRow("source test") << QVariantMap{{"source", "test"}} << "New sale" << true;
    QTest::newRow("env sandbox, any case") << QVariantMap{{"env", "Sandbox"}} << "New sale" << true;
    // The mark counts at the start of the title only, as the next row shows.
    QTest::newRow("a sandbox title") << QVariantMap{} << "[Sandbox] New sale" << true;
    QTest::newRow("sandbox later in the title") << QVariantMap{} << "New sale [Sandbox]" << false;
}

void TestPushMessage::isTestData()
{
    QFETCH(QVariantMap, data);
    QFETCH(QString, title);
    QFETCH(bool, expected);
    const PushMessage m =
        PushMessage::fromRemote(remote("m1", kSent, plugins::RemoteNotification{title, std::nullopt}, data));
    QCOMPARE(m.isTestData(), expected);
}

void TestPushMessage::saleOfAnOwnerAlert()
{
    // Every value is text, the amount and the test flag included, so sale() has to convert them.
    const QVariantMap data{{"kind", "owner_alert"}, {"eventId", "ev_1"}, {"source", "rc"}, {"type", "INITIAL_PURCHASE"},
                           {"label", "New purchase"}, {"amount", "12.50"}, {"currency", "EUR"}, {"store", "APP_STORE"},
                           {"country", "DE"}, {"countryName", "Germany"}, {"product", "pro_yearly"}, {"app", "Fit"},
                           {"appIcon", "https://x.test/i.png"}, {"env", "SANDBOX"}, {"test", "1"}};
    const PushMessage m = PushMessage::fromRemote(remote("m1", kSent, plugins::RemoteNotification{"T", "B"}, data));
    QVERIFY(m.isOwnerAlert());
    QCOMPARE(m.eventId(), std::optional<QString>("ev_1"));
    const std::optional<AlertEvent> sale = m.sale();
    // Stops the test here if there is no sale, as the optional is dereferenced further down.
    QVERIFY(sale);
    AlertEvent expected;
    expected.id = "ev_1";
    // Time, title and body come from the message itself; the other fields set here are taken from
    // its data.
    expected.at = kSent;
    expected.sourceId = "rc";
    expected.type = "INITIAL_PURCHASE";
    expected.label = "New purchase";
    expected.title = "T";
    expected.body = "B";
    expected.amount = 12.5;
    expected.currency = "EUR";
    expected.store = "APP_STORE";
    expected.country = "DE";
    expected.countryName = "Germany";
    expected.product = "pro_yearly";
    expected.app = "Fit";
    expected.appIcon = "https://x.test/i.png";
    expected.environment = "SANDBOX";
    expected.test = true;
    // Whole events are compared, so two fields swapped in the mapping are caught, such as country
    // and countryName.
    QCOMPARE(*sale, expected);

    // Without an event id the message's own id stands in; an amount that is no number is none.
    const PushMessage bare = PushMessage::fromRemote(
        remote("m2", kSent, std::nullopt, {{"kind", "owner_alert"}, {"amount", "twelve"}}));
    QCOMPARE(bare.sale()->id, QStringLiteral("m2"));
    QCOMPARE(bare.sale()->amount, std::nullopt);
    QCOMPARE(bare.sale()->test, false);
    const PushMessage nan = PushMessage::fromRemote(remote("m3", kSent, std::nullopt, {{"kind", "owner_alert"}, {"amount", "nan"}}));
    QCOMPARE(nan.sale()->amount, std::nullopt);

    // For another kind of message sale() gives nothing at all, not an event with empty fields, so
    // callers must check the result before using it.
    const PushMessage update = PushMessage::fromRemote(remote("m4", kSent, std::nullopt, {{"kind", "update"}}));
    QVERIFY(!update.isOwnerAlert());
    QVERIFY(!update.sale());
    QVERIFY(!update.eventId());
}

LARK_TEST_GUILESS_MAIN(TestPushMessage)
#include "tst_push_message.moc"
