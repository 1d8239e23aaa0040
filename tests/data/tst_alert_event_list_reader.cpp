// The quick reader of stored histories gives what a JSON document read element by element gives,
// or leaves the text to that path; and it does take the form the app writes.
#include "support/test_main.h"
#include "data/models/alert_event_list_reader.h"
#include "data/services/stored_json_list.h"

#include <QTimeZone>
#include <QtTest>

namespace {

// Receives what StoredJsonList::decode produces: the list goes in through the member pointer given
// to it, and readable starts true so that a test can see whether decode cleared it.
struct General {
    QList<AlertEvent> events;
    bool readable = true;
};

// The reference side of the comparisons: the elements go through AlertEvent::fromJson, with no use
// of the quick reader, so a mistake there cannot hide in both results.
General general(const QString &text) { return StoredJsonList::decode(text, &General::events, &AlertEvent::fromJson); }

// Has 250 milliseconds, so a lost fraction shows up in comparisons, and is turned into local time
// because the tests ask for Qt::LocalTime on what is read back.
const QDateTime kAt = QDateTime(QDate(2025, 6, 1), QTime(9, 30, 15, 250), QTimeZone::utc()).toLocalTime();

// Fills the event with values that are awkward to store: texts needing escapes, accented letters,
// a flag that is set and three differing counts, so that two swapped fields cannot compare equal
// by chance.
AlertEvent full(const QString &id)
{
    AlertEvent e;
    e.id = id;
    e.at = kAt;
    e.sourceId = QStringLiteral("wh_play");
    e.sourceName = QStringLiteral("Google Play");
    e.type = QStringLiteral("SUBSCRIPTION_RENEWED");
    e.label = QStringLiteral("Gia hạn (thử)");
    // Quotes, a newline and a tab need escaping in JSON, and the last character lies outside the
    // basic plane: two UTF-16 units in the QString, four bytes in UTF-8.
    e.title = QStringLiteral("Renewal · Pro \"yearly\"\n\t😀");
    // The space after \x01 matters: the c of "control" is a hex digit, and without the space the
    // compiler would read \x01c as one character.
    e.body = QStringLiteral("back\\slash / \x01 control");
    e.amount = 29.99;
    e.currency = QStringLiteral("USD");
    e.store = QStringLiteral("Google Play");
    e.country = QStringLiteral("VN");
    e.countryName = QStringLiteral("Việt Nam");
    e.product = QStringLiteral("pro_yearly");
    e.app = QStringLiteral("Example");
    e.appId = QStringLiteral("com.example.app");
    e.appIcon = QStringLiteral("https://example.com/icon.png");
    e.environment = QStringLiteral("SANDBOX");
    e.test = true;
    e.externalId = QStringLiteral("GPA.3300-1");
    e.customer = QStringLiteral("cust_1");
    e.expiresAt = kAt.addDays(365);
    e.sent = 2;
    e.failed = 1;
    e.skipped = QStringLiteral("muted");
    e.error = QStringLiteral("timeout");
    return e;
}

// Builds the array from the app's own writer, AlertEvent::toJsonText, joined by bare commas; an
// empty list gives "[]". It also serves to compare two lists by their text where comparing values
// is too lenient.
QString stored(const QList<AlertEvent> &events)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < events.size(); ++i)
        out += (i ? "," : "") + events[i].toJsonText();
    return QString::fromUtf8(out + "]");
}

// An element with a valid id and time, and the given members after them.
QString element(const QString &members)
{
    // The members go in as raw text, unchecked, so a row can pass malformed JSON on purpose. The
    // comma is added just when there are members, which makes element("") a complete object.
    return QStringLiteral(R"({"id":"x","at":"2025-06-01T09:30:15.250Z")") + (members.isEmpty() ? "" : ",")
        + members + "}";
}

// The process's local zone for a scope; the one before comes back after it.
class ReaderZoneScope {
public:
    // The initialisers read the old value before the body overwrites it. qgetenv gives an empty
    // array both for an unset and for an empty variable, hence the separate flag.
    explicit ReaderZoneScope(const QByteArray &zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // Changing the variable alone does not make the C library take up the new zone; tzset
        // makes it read TZ again.
        tzset();
    }
    // Runs on early exits too: a failing QVERIFY or a QSKIP returns from the test function, and
    // the next test must not inherit the zone.
    ~ReaderZoneScope()
    {
        // A variable that was not there is removed, not set to empty: an empty TZ means UTC to the
        // C library, while an unset one means the system's zone.
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    // A copy would put the old zone back a second time, at the end of its own life.
    ReaderZoneScope(const ReaderZoneScope &) = delete;
    ReaderZoneScope &operator=(const ReaderZoneScope &) = delete;

private:
    bool m_had;
    QByteArray m_before;
};

}  // namespace

// Qt Test runs the private slots in order, and calls a slot's _data partner first to fill the
// table of rows. The first pair demands that the written form is taken, the second compares with
// the general reader, the third checks zone conversion against Qt, and the last checks reuse of an
// earlier read.
class TestAlertEventListReader : public QObject {
    Q_OBJECT
private slots:
    void storedFormIsReadQuickly_data();
    void storedFormIsReadQuickly();
    void agreesWithTheGeneralReader_data();
    void agreesWithTheGeneralReader();
    void localTimesAroundZoneChanges_data();
    void localTimesAroundZoneChanges();
    void changedTextTakesUnchangedEvents();
};

// The rows range from an empty list to filled events, with sparse ones between, so that absent
// members and a field following another than usual are met as well.
void TestAlertEventListReader::storedFormIsReadQuickly_data()
{
    QTest::addColumn<QList<AlertEvent>>("events");
    AlertEvent bare;
    bare.id = QStringLiteral("bare");
    bare.at = kAt;
    // Sets an amount of 0.0 where bare sets none; the comparison needs zero to come back as a
    // value and not as a missing amount.
    AlertEvent free;
    free.id = QStringLiteral("free");
    free.at = kAt.addSecs(-60);
    free.amount = 0.0;
    free.externalId = QStringLiteral("sample-1");
    QTest::newRow("empty") << QList<AlertEvent>{};
    QTest::newRow("every field") << QList<AlertEvent>{full("a"), full("b")};
    QTest::newRow("few fields") << QList<AlertEvent>{bare, free, full("c")};
    AlertEvent micro = full("micro");
    // Adds 456 microseconds to a time ending in 250 milliseconds, a fraction of .250456. The
    // expiry gets 1, a fraction of .250001, where dropping the inner zeros would give another
    // time.
    micro.at = PreciseDateTime(kAt, 456);
    micro.expiresAt = PreciseDateTime(kAt.addDays(30), 1);
    QTest::newRow("microseconds") << QList<AlertEvent>{micro, bare};
}

void TestAlertEventListReader::storedFormIsReadQuickly()
{
    QFETCH(QList<AlertEvent>, events);
    const std::optional<QList<AlertEvent>> read = AlertEventListReader::read(stored(events));
    // An empty optional means that the quick reader declined the text. A list without events is
    // still a result, so the row "empty" has to pass here too.
    QVERIFY(read);
    QCOMPARE(*read, events);
    // QDateTime treats equal instants as equal whatever their time spec, so the comparison above
    // would accept UTC times; the spec needs a check of its own.
    for (const AlertEvent &e : *read)
        QCOMPARE(e.at.timeSpec(), Qt::LocalTime);
}

// A row with quick false still demands agreement if the quick reader takes the text; it merely
// permits declining. Among the calendar edges, 29 February exists in 2024 and 2000 but not in 2023
// or 1900, and the last millisecond of 1969 lies at -1 from the epoch, where rounding towards zero
// would go wrong.
void TestAlertEventListReader::agreesWithTheGeneralReader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("quick");  // whether the quick reader must take it
    // Puts the four kinds of JSON whitespace, which are space, newline, tab and carriage return,
    // before the bracket, around commas and colons, and after the end.
    QTest::newRow("spaced") << " \n[ " + element("") + " ,\t" + element(R"("title" : "t")") + " ]\r\n" << true;
    QTest::newRow("not objects") << "[1,\"x\",null,true,false,[],[{}]," + element("") + "]" << true;
    QTest::newRow("no id") << R"([{"title":"no id"}, {}])" << true;
    QTest::newRow("id not a string") << R"([{"id":1},{"id":null}])" << true;
    QTest::newRow("text of another type") << "[" + element(R"("title":1)") + "," + element(R"("body":{})") + "]"
                                          << true;
    QTest::newRow("nulls") << "[" + element(R"("title":null,"amount":null,"sent":null,"externalId":null)") + "]"
                           << true;
    QTest::newRow("amount as text") << "[" + element(R"("amount":"1.00")") + "]" << true;
    // Fractions on both sides of zero, a value far beyond any integer type and a number in quotes:
    // the conversion to a count must come out as in the general reader.
    QTest::newRow("counts") << "[" + element(R"("sent":1.9,"failed":-1.9)") + "," + element(R"("sent":1e30)")
            + "," + element(R"("sent":"3")") + "]"
                            << true;
    // 12345678901234567890 is above the signed 64-bit maximum of 9223372036854775807.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so both readers must round it to
    // the same neighbour.
    QTest::newRow("numbers") << "[" + element(R"("amount":-0)") + "," + element(R"("amount":-0.0)") + ","
            + element(R"("amount":1.5E+2)") + "," + element(R"("amount":0.1)") + ","
            + element(R"("amount":12345678901234567890)") + "," + element(R"("amount":9007199254740993)") + "]"
                             << true;
    // Digit counts of 15 and 16, a value of 1e-15 and decimals such as 9.995 that have no exact
    // double: a shortcut for short decimals must give the same double as a full conversion.
    QTest::newRow("decimals") << "[" + element(R"("amount":123456789012345)") + ","
            + element(R"("amount":1234567890123456)") + "," + element(R"("amount":-12.345678901234)") + ","
            + element(R"("amount":0.000000000000001)") + "," + element(R"("amount":9.995)") + ","
            + element(R"("amount":-0.000)") + "," + element(R"("amount":1.10)") + "]"
                              << true;
    // Unreadable times of the event itself read as the moment of reading, so the edges are expiry times.
    QTest::newRow("calendar edges")
        << "["
           R"({"id":"a","at":"2025-06-01T09:30:15.250Z","expiresAt":"2024-02-29T23:59:59.999Z"},)"
           R"({"id":"b","at":"2025-06-01T09:30:15.250Z","expiresAt":"2023-02-29T00:00:00.000Z"},)"
           R"({"id":"c","at":"2025-06-01T09:30:15.250Z","expiresAt":"1900-02-29T00:00:00.000Z"},)"
           R"({"id":"d","at":"2025-06-01T09:30:15.250Z","expiresAt":"2000-02-29T12:00:00.000Z"},)"
           R"({"id":"e","at":"2025-06-01T09:30:15.250Z","expiresAt":"0001-01-01T00:00:00.000Z"},)"
           R"({"id":"f","at":"2025-06-01T09:30:15.250Z","expiresAt":"9999-12-31T23:59:59.999Z"},)"
           R"({"id":"g","at":"2025-06-01T09:30:15.250Z","expiresAt":"2025-13-01T00:00:00.000Z"},)"
           R"({"id":"h","at":"2025-06-01T09:30:15.250Z","expiresAt":"2025-06-01T24:00:00.000Z"},)"
           R"({"id":"i","at":"2025-06-01T09:30:15.250Z","expiresAt":"2025-06-01T10:60:00.000Z"},)"
           R"({"id":"j","at":"2025-06-01T09:30:15.250Z","expiresAt":"0000-06-01T10:00:00.000Z"},)"
           R"({"id":"k","at":"2025-06-01T09:30:15.250Z","expiresAt":"2025-04-31T10:00:00.000Z"},)"
           R"({"id":"l","at":"2025-06-01T09:30:15.250Z","expiresAt":"1969-12-31T23:59:59.999Z"},)"
           R"({"id":"m","at":"2025-06-01T09:30:15.250Z","expiresAt":"2025-0a-01T10:00:00.000Z"},)"
           R"({"id":"n","at":"2025-06-01T09:30:15.250Z","expiresAt":"2025-06-01T10:00:60.000Z"})"
           "]"
        << true;
    QTest::newRow("keys out of order or spelt otherwise")
        << R"([{"at":"2025-06-01T09:30:15.250Z","id":"a","title":"t"},{"\u0069d":"b","titl":"x","title":"y"},)"
           R"({"id":"c","ti\u0074le":"z"}])"
        << true;
    QTest::newRow("test flag") << "[" + element(R"("test":"true")") + "," + element(R"("test":1)") + ","
            + element(R"("test":true)") + "]"
                               << true;
    // 10:00 at +02:00 is 08:00 UTC. The expiry times add a form with a space and no seconds, a 30
    // February and a plain number.
    QTest::newRow("other time forms") << R"([{"id":"a","at":"2025-06-01T10:00:00+02:00"},)"
                                         R"({"id":"b","at":"2025-06-01","expiresAt":"2025-06-01 10:00Z"},)"
                                         R"({"id":"c","at":"2025-06-01T09:30:15.250Z","expiresAt":"2025-02-30T00:00:00.000Z"},)"
                                         R"({"id":"d","at":"2025-06-01T09:30:15.250Z","expiresAt":7}])"
                                      << true;
    // A fraction of .25 means 250 milliseconds, not 25. The nine digits of .123456789 go beyond
    // microseconds, so both readers must shorten them alike, and 11:30:15 at +02:00 is 09:30:15
    // UTC.
    QTest::newRow("fractions to the microsecond")
        << R"([{"id":"a","at":"2025-06-01T09:30:15.250001Z","expiresAt":"2025-06-01T11:30:15.123456789+02:00"},)"
           R"({"id":"b","at":"2025-06-01T09:30:15.25Z"},{"id":"c","at":"2025-06-01T09:30:15.000000Z"}])"
        << true;
    // The escaped keys decode to idx and title2, which begin like id and title; a match on the
    // beginning would overwrite the real field.
    QTest::newRow("escapes") << R"([{"id":"\u0061\/\"","i\u0064x":1,"at":"2025-06-01T09:30:15.250Z",)"
                                R"("title":"\u00e9\n\b\f\r\t\\","t\u0069tle2":"x"}])"
                             << true;
    QTest::newRow("texts again, written otherwise")
        << "[" + element(R"("title":"ab","body":"")") + "," + element(R"("title":"ab","body":"")") + ","
               + element(R"("title":"ab\"","body":"\"")") + "," + element(R"("title":"ab","body":"")") + ","
               + element(R"("title":"a\u0062","body":"")") + "," + element(R"("title":"ab","body":"x")") + ","
               + element(R"("title":"ab\uE000","body":"x")") + ","
               + element(R"("title":"ab)" + QString(QChar(0xE000)) + R"(","body":"x")") + ","
               + element(R"("title":"ab)" + QString(QChar(0xE000)) + R"(","body":"x")") + ","
               + element(R"("title":"a\\")") + "," + element(R"("title":"a\"")") + "]"
        << true;
    // Unknown values have to be passed over as a whole, with brackets of both kinds nested in
    // them, or the reader would lose its place before the next key.
    QTest::newRow("unknown nested") << "[" + element(R"("x":{"y":[1,2,{"z":null}],"w":""},"v":[])") + "]" << true;
    QTest::newRow("non-characters") << "[" + element(QStringLiteral("\"title\":\"\uFFFF\uFDD0\U0001FFFF\"")) + "]"
                                    << false;

    // Left to the general reader, which settles them.
    QTest::newRow("field twice") << R"([{"id":"a","id":"b","at":"2025-06-01T09:30:15.250Z"}])" << false;
    QTest::newRow("escaped half") << "[" + element(R"("title":"\ud83d")") + "]" << false;
    // JSON wants control characters below U+0020 escaped inside strings, so this tab makes the
    // text invalid.
    QTest::newRow("raw tab") << "[" + element("\"title\":\"a\tb\"") + "]" << false;
    QTest::newRow("number with dot only") << "[" + element(R"("amount":1.)") + "]" << false;
    // The largest double is about 1.8e308, so 1e400 has no finite value.
    QTest::newRow("huge number") << "[" + element(R"("amount":1e400)") + "]" << false;
    QTest::newRow("byte order mark") << QStringLiteral("\uFEFF[]") << false;
    QTest::newRow("raw byte order marks in strings")
        << "[" + element(QStringLiteral("\"title\":\"\uFEFFx\",\"body\":\"a\uFEFF\",\"label\":\"\uFEFF\\n\"")) + ","
               + QStringLiteral("{\"\uFEFFid\":\"k\",\"id\":\"\uFEFFe1\"}]")
        << false;
    // Here the text holds just the six ASCII characters of the escape, and the mark appears on
    // decoding, so unlike the raw one it must be taken.
    QTest::newRow("escaped byte order mark") << "[" + element(R"("title":"\ufeffx")") + "]" << true;
    // With the outer array and the object, the hundred brackets make a nesting of 102 levels.
    QTest::newRow("deep") << "[" + element("\"x\":" + QString(100, u'[') + QString(100, u']')) + "]" << false;
    QTest::newRow("empty text") << "" << false;
    QTest::newRow("cut") << "[" + element("") << false;
    QTest::newRow("trailing comma") << "[1,]" << false;
    QTest::newRow("leading zero") << "[01]" << false;
    QTest::newRow("garbage after") << "[] x" << false;
    QTest::newRow("object") << element("") << false;
    QTest::newRow("bad literal") << "[" + element(R"("test":tru)") + "]" << false;
    QTest::newRow("missing colon") << R"([{"id" "a"}])" << false;
}

void TestAlertEventListReader::agreesWithTheGeneralReader()
{
    QFETCH(QString, text);
    QFETCH(bool, quick);
    const General expected = general(text);
    const std::optional<QList<AlertEvent>> read = AlertEventListReader::read(text);
    if (quick)
        QVERIFY(read);
    if (read) {
        // A list from the quick reader for text that the general reader calls unreadable would be
        // a disagreement too, whatever the events are.
        QVERIFY(expected.readable);
        QCOMPARE(*read, expected.events);
        QCOMPARE(stored(*read), stored(expected.events));  // also tells -0 from 0
    }
}

// In Berlin 00:59:59.999Z on 30 March is 01:59:59.999 at +01:00, and one millisecond later it is
// 03:00 at +02:00. On 26 October both 00:30Z and 01:30Z read 02:30, first at +02:00 and then at
// +01:00, so just the offset tells them apart.
void TestAlertEventListReader::localTimesAroundZoneChanges_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QStringList>("stamps");  // UTC, as the app writes them
    // Either side of each switch, the last millisecond before it and the first at it; the doubled
    // hour of autumn in both its passes; and times outside what 32-bit clocks hold.
    QTest::newRow("Berlin") << QByteArray("Europe/Berlin")
                            << QStringList{"2025-03-30T00:30:00.000Z", "2025-03-30T00:59:59.999Z",
                                           "2025-03-30T01:00:00.000Z", "2025-03-30T01:30:00.000Z",
                                           "2025-10-26T00:30:00.000Z", "2025-10-26T00:59:59.999Z",
                                           "2025-10-26T01:00:00.000Z", "2025-10-26T01:30:00.000Z",
                                           "2025-10-26T02:00:00.000Z", "1980-04-06T00:59:59.999Z",
                                           "1980-04-06T01:00:00.000Z", "1969-07-01T12:00:00.000Z",
                                           "2038-07-01T12:00:00.000Z", "2025-03-30T01:00:00.000001Z"};
    // 06:59:59.999Z on 9 March is 01:59:59.999 at -05:00, and 07:00Z is 03:00 at -04:00.
    // 04:59:59.999Z on 1 January still belongs to 31 December there, so the local year differs
    // from the UTC one.
    QTest::newRow("New York") << QByteArray("America/New_York")
                              << QStringList{"2025-03-09T06:30:00.000Z", "2025-03-09T06:59:59.999Z",
                                             "2025-03-09T07:00:00.000Z", "2025-03-09T07:30:00.000Z",
                                             "2025-11-02T05:30:00.000Z", "2025-11-02T05:59:59.999Z",
                                             "2025-11-02T06:00:00.000Z", "2025-11-02T06:30:00.000Z",
                                             "2025-11-02T07:00:00.000Z", "2025-01-01T04:59:59.999Z",
                                             "2024-12-31T23:59:59.999Z", "2025-11-02T05:59:59.999999Z"};
}

void TestAlertEventListReader::localTimesAroundZoneChanges()
{
    QFETCH(QByteArray, zone);
    QFETCH(QStringList, stamps);
    // Must come before the first conversion to local time and last until the final comparison,
    // since the readers and the expected values have to use the same zone.
    const ReaderZoneScope scope(zone);
    auto local = [](const QDateTime &utc) { return utc.toLocalTime(); };
    const QDate winter(2025, 1, 15), summer(2025, 7, 15);
    // Without zone data local time falls back to one offset for the whole year. With it the two
    // dates differ, in Berlin by 3600 against 7200 seconds, and the rows mean something.
    if (local(QDateTime(winter, QTime(12, 0), QTimeZone::utc())).offsetFromUtc()
        == local(QDateTime(summer, QTime(12, 0), QTimeZone::utc())).offsetFromUtc())
        QSKIP("this system has no data for the zone");

    QStringList elements;
    // The expiry is the next stamp, and the last element takes the first one. Times read one after
    // another thus cross a switch, which would expose an offset carried over from the time before.
    for (qsizetype i = 0; i < stamps.size(); ++i)
        elements << QStringLiteral(R"({"id":"e%1","at":"%2","expiresAt":"%3"})")
                        .arg(i)
                        .arg(stamps[i], stamps[(i + 1) % stamps.size()]);
    const QString text = "[" + elements.join(u',') + "]";
    const std::optional<QList<AlertEvent>> read = AlertEventListReader::read(text);
    QVERIFY(read);
    QCOMPARE(read->size(), stamps.size());
    // Qt's own conversion of the same UTC fields, millisecond and microsecond apart.
    auto exact = [&](const QString &stamp) {
        const QDateTime utc(QDate::fromString(stamp.left(10), Qt::ISODate),
                            QTime::fromString(stamp.mid(11, 12), Qt::ISODateWithMs), QTimeZone::utc());
        // A stamp with microseconds has 27 characters, one without has 24. Positions 20 to 22 hold
        // the milliseconds and 23 to 25 the microseconds, so .000001 gives 0 and 1.
        return PreciseDateTime(local(utc), stamp.size() == 27 ? stamp.mid(23, 3).toInt() : 0);
    };
    for (qsizetype i = 0; i < stamps.size(); ++i) {
        const PreciseDateTime at = read->at(i).at, expected = exact(stamps[i]);
        QVERIFY(read->at(i).expiresAt);
        const PreciseDateTime expires = *read->at(i).expiresAt, expectedExpiry = exact(stamps[(i + 1) % stamps.size()]);
        for (const auto &[got, want] : {std::pair(at, expected), std::pair(expires, expectedExpiry)}) {
            const QString what = stamps[i] + QStringLiteral(" as ") + got.toString(Qt::ISODateWithMs);
            QVERIFY2(got.timeSpec() == Qt::LocalTime, qPrintable(what));
            QVERIFY2(got.date() == want.date() && got.time() == want.time(), qPrintable(what));
            // In the doubled hour date and time are equal in both passes, so the wall clock alone
            // would let the wrong one through.
            QVERIFY2(got.offsetFromUtc() == want.offsetFromUtc(), qPrintable(what));
            QVERIFY2(got.toMicrosecondsSinceEpoch() == want.toMicrosecondsSinceEpoch(), qPrintable(what));
        }
    }
    // The general reader, given each time with a written-out zero offset, lands on the same times.
    QString offsets = text;
    // The closing quote in the pattern ties it to the end of a stamp; the ids, such as e0, contain
    // no capital Z.
    offsets.replace(QStringLiteral("Z\""), QStringLiteral("+00:00\""));
    const General general = StoredJsonList::decode(offsets, &General::events, &AlertEvent::fromJson);
    QCOMPARE(general.events, *read);
}

// Reads a list while recording where its events stand, then reads a changed text with that record
// at hand. The result must equal a plain read, and sharing of string data shows which events were
// taken over.
void TestAlertEventListReader::changedTextTakesUnchangedEvents()
{
    QList<AlertEvent> before;
    for (int i = 0; i < 5; ++i)
        before << full(QStringLiteral("evt_%1").arg(i));
    const QString beforeText = stored(before);
    // Holds a start and a length in the text for each event, by the same index as the list
    // returned.
    AlertEventListReader::Places places;
    const std::optional<QList<AlertEvent>> first = AlertEventListReader::read(beforeText, nullptr, nullptr, &places);
    QVERIFY(first);
    QCOMPARE(places.size(), first->size());

    // A newer event in front, one changed in place, the oldest gone, and an element of no event.
    QList<AlertEvent> after{full(QStringLiteral("evt_new")), before[0], before[1], before[2], before[3]};
    // This is evt_1, whose count goes from 2 to 7, so its text no longer matches the earlier one.
    after[2].sent = 7;
    QString afterText = stored(after);
    // Goes in right after the opening bracket and moves everything behind it by two characters.
    // The text now has six elements but five events, so the places must count events and not
    // elements.
    afterText.insert(1, QStringLiteral("7,"));
    // Text, events and places must come from one read, since place i says where event i stands in
    // that text.
    const AlertEventListReader::Earlier earlier{beforeText, *first, places};
    AlertEventListReader::Places next;
    const std::optional<QList<AlertEvent>> read = AlertEventListReader::read(afterText, nullptr, &earlier, &next);
    QVERIFY(read);
    QCOMPARE(*read, *AlertEventListReader::read(afterText));
    QCOMPARE(*read, after);
    // The unchanged ones are the earlier read's events; the places fit the new text.
    QVERIFY(read->at(1).id.isSharedWith(first->at(0).id));
    // Equal strings are not enough here: isSharedWith looks at whether two strings use the same
    // data, and the changed event must have been read anew.
    QVERIFY(!read->at(2).id.isSharedWith(first->at(1).id));
    QCOMPARE(next.size(), read->size());
    // Each place has to cut out exactly one object, which in brackets of its own reads as a list
    // of one event.
    for (qsizetype i = 0; i < next.size(); ++i)
        QCOMPARE(AlertEventListReader::read("[" + afterText.sliced(next[i].first, next[i].second) + "]"),
                 QList<AlertEvent>{read->at(i)});

    // Places that do not fit the earlier text take nothing.
    const AlertEventListReader::Places wrong{{beforeText.size() - 10, 500}, {-4, 100}, {3, 100}};
    // The first place runs past the end of the text, the second starts before it, and the third
    // starts at 3, inside the first object, which begins at 1. There are also three places for
    // five events.
    const AlertEventListReader::Earlier unfit{beforeText, *first, wrong};
    QCOMPARE(*AlertEventListReader::read(afterText, nullptr, &unfit, nullptr), after);
}

LARK_TEST_GUILESS_MAIN(TestAlertEventListReader)
#include "tst_alert_event_list_reader.moc"
