// The backend's records read tolerantly from fixtures, and the one stored form of an alert event.
#include "support/test_main.h"
#include "data/models/alert_event.h"
#include "data/models/alert_event_list_reader.h"
#include "data/models/format_exception.h"
#include "data/models/json_fields.h"
#include "data/models/owner_device.h"
#include "data/models/workspace.h"
#include "data/models/workspace_detail.h"
#include "data/models/workspace_webhook.h"

#include <QtTest>
#include <QScopeGuard>
#include <QTimeZone>
#include <ctime>
#include "test_paths.h"

namespace {

// When the file can't be opened this gives empty bytes, not a failure. Those parse to an empty
// object, so the first fixture() call then ends the run, naming the fixture it looked for and not
// the path.
QByteArray fixtureText()
{
    QFile f(QStringLiteral(LARKSPAN_TEST_FIXTURES "/workspace/models.json"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject fixture(const char *name)
{
    // Read and parsed on the first call only, then shared by all later ones. The object is const,
    // so no test can change what another one sees.
    static const QJsonObject all = QJsonDocument::fromJson(fixtureText()).object();
    const QJsonValue v = all.value(QLatin1String(name));
    // Without this stop an absent name would turn into an empty object. A misspelt row in the
    // failure table could then pass because the id is missing, not because of the fault its
    // fixture was made for.
    if (!v.isObject())
        qFatal("missing fixture %s", name);
    return v.toObject();
}

// The result is UTC only when the text ends in Z or carries an offset; without either Qt reads it
// as local time. Comparing two QDateTime values compares instants, so a UTC value made here equals
// a local one for the same moment.
QDateTime utc(const char *iso) { return QDateTime::fromString(QLatin1String(iso), Qt::ISODateWithMs); }

}  // namespace

// Qt Test runs the private slots in declared order, and a slot ending in _data fills the table for
// the slot of the same name without that ending. The class has no members, so the tests share
// nothing but the parsed fixtures.
class TestWorkspaceModels : public QObject {
    Q_OBJECT
private slots:
    void wrongTypesAndMissingIdsFail_data();
    void wrongTypesAndMissingIdsFail();
    void workspaceDefaultsAndDates();
    void webhookDefaultsAndCounts();
    void ownerDevice();
    void detailListsAndLabels();
    void labelsKeepEveryTextWhenTheScanDisagrees_data();
    void labelsKeepEveryTextWhenTheScanDisagrees();
    void eventFields();
    void eventDerivedFlags_data();
    void eventDerivedFlags();
    void eventJsonRoundTrip();
    void eventTimesKeepTheirMicroseconds_data();
    void eventTimesKeepTheirMicroseconds();
    void textFormWritesDatesAsTheDocumentForm_data();
    void textFormWritesDatesAsTheDocumentForm();
    void loneSurrogatesReadBackAsThemselves();
    void byteOrderMarksReadBackAsThemselves();
    void eventStoredFormOmitsEmptyOptionalKeys();
    void dateReadingForms_data();
    void dateReadingForms();
    void storedTimesReadAsTheGeneralReaderReadsThem_data();
    void storedTimesReadAsTheGeneralReaderReadsThem();
};

// Each row is named after its fixture, so a failing row points straight at the JSON behind it. The
// first column picks the model whose reader has to refuse it.
void TestWorkspaceModels::wrongTypesAndMissingIdsFail_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("fixtureName");
    for (const char *name : {"workspace_no_id", "workspace_numeric_id", "workspace_count_as_text", "workspace_name_as_number"})
        QTest::newRow(name) << "workspace" << name;
    for (const char *name : {"webhook_events_not_list", "webhook_enabled_as_text", "webhook_app_name_number"})
        QTest::newRow(name) << "webhook" << name;
    QTest::newRow("device_no_id") << "device" << "device_no_id";
    for (const char *name : {"detail_no_workspace", "detail_webhook_not_object", "detail_bad_device", "detail_devices_not_list"})
        QTest::newRow(name) << "detail" << name;
    for (const char *name : {"event_amount_as_text", "event_no_id", "event_title_as_object"})
        QTest::newRow(name) << "event" << name;
}

// Reading has to throw for these records, in contrast to unreadable dates, which are dropped
// quietly. The last branch takes every model name not listed above it, so a new model needs its
// own branch before it gets rows.
void TestWorkspaceModels::wrongTypesAndMissingIdsFail()
{
    QFETCH(QString, model);
    QFETCH(QString, fixtureName);
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid while fixture() runs. Storing the pointer in a variable first would leave it dangling.
    const QJsonObject json = fixture(fixtureName.toLatin1().constData());
    if (model == "workspace")
        QVERIFY_THROWS_EXCEPTION(FormatException, Workspace::fromJson(json));
    else if (model == "webhook")
        QVERIFY_THROWS_EXCEPTION(FormatException, WorkspaceWebhook::fromJson(json));
    else if (model == "device")
        QVERIFY_THROWS_EXCEPTION(FormatException, OwnerDevice::fromJson(json));
    else if (model == "detail")
        QVERIFY_THROWS_EXCEPTION(FormatException, WorkspaceDetail::fromJson(json));
    else
        QVERIFY_THROWS_EXCEPTION(FormatException, AlertEvent::fromJson(json));
}

// A missing key and a null one must give the same record, which is why both are compared whole
// with the same default values and differ only in id.
void TestWorkspaceModels::workspaceDefaultsAndDates()
{
    const Workspace minimal = Workspace::fromJson(fixture("workspace_only_id"));
    // The extra parentheses are needed: the preprocessor doesn't treat braces as grouping, so the
    // commas inside would split the macro's arguments.
    QCOMPARE(minimal, (Workspace{"w1", "", 0, std::nullopt, std::nullopt}));
    QCOMPARE(Workspace::fromJson(fixture("workspace_nulls")), (Workspace{"w3", "", 0, std::nullopt, std::nullopt}));

    const Workspace full = Workspace::fromJson(fixture("workspace_full"));
    QCOMPARE(full.webhookCount, 2);  // 2.9 truncated
    QCOMPARE(*full.lastEventAt, utc("2025-12-14T10:00:00Z"));
    // Equality looks at the instant alone and would accept a UTC value, so the conversion to local
    // time needs its own check.
    QCOMPARE(full.lastEventAt->timeSpec(), Qt::LocalTime);
    QCOMPARE(*full.liveLastEventAt, utc("2025-12-13T08:00:00Z"));

    // The key "liveEventCount" decides where the live date comes from, even with a null value.
    const Workspace liveNull = Workspace::fromJson(fixture("workspace_live_count_null"));
    QVERIFY(liveNull.lastEventAt);
    QVERIFY(!liveNull.liveLastEventAt);
    // With that key absent, the live date is a copy of the general one. Compare the record above,
    // where the key is present and the live date stays empty although lastEventAt is set.
    const Workspace older = Workspace::fromJson(fixture("workspace_no_live_count"));
    QCOMPARE(older.liveLastEventAt, older.lastEventAt);

    // A date that can't be read becomes no date and the rest of the record is kept; only a wrong
    // type or a missing id refuses the whole record.
    const Workspace badDates = Workspace::fromJson(fixture("workspace_bad_date"));
    QVERIFY(!badDates.lastEventAt);
    QVERIFY(!badDates.liveLastEventAt);
}

// An absent "enabled" must read as on and an absent sandbox switch as off, so the two flags have
// opposite defaults.
void TestWorkspaceModels::webhookDefaultsAndCounts()
{
    const WorkspaceWebhook minimal = WorkspaceWebhook::fromJson(fixture("webhook_minimal"));
    QCOMPARE(minimal.kind, QString("custom"));
    QCOMPARE(kindLabel(minimal.kind), QString("Custom JSON"));
    QVERIFY(minimal.enabled);
    QVERIFY(!minimal.includeSandbox);
    QVERIFY(minimal.events.isEmpty());
    QVERIFY(!minimal.playServiceAccountEmail);
    // The expected value is a default-constructed webhook with just its id set. Null keys must
    // therefore land on the type's own member defaults, and a changed default is followed here
    // without an edit.
    QCOMPARE(WorkspaceWebhook::fromJson(fixture("webhook_nulls")), ([] {
                 WorkspaceWebhook w;
                 w.id = "h3";
                 return w;
             }()));

    const WorkspaceWebhook full = WorkspaceWebhook::fromJson(fixture("webhook_full"));
    QVERIFY(full.isGooglePlay());
    QCOMPARE(kindLabel(full.kind), QString("Google Play"));
    QVERIFY(!full.enabled);
    QCOMPARE(full.events, (QStringList{"SUBSCRIPTION_PURCHASED", "SUBSCRIPTION_RENEWED"}));
    QCOMPARE(full.playServiceAccountEmail, std::optional<QString>("bot@project.iam.example"));
    QCOMPARE(full.liveEventCount, 7);  // no live count: every event counts
    QCOMPARE(full.liveLastEventAt, full.lastEventAt);

    // An unknown kind is accepted and shown under the custom label. This record also carries a
    // live count of its own, so 2 and 9 must stay apart, where the full webhook above falls back
    // to one number for both.
    const WorkspaceWebhook other = WorkspaceWebhook::fromJson(fixture("webhook_unknown_kind"));
    QVERIFY(!other.isGooglePlay());
    QCOMPARE(kindLabel(other.kind), QString("Custom JSON"));
    QCOMPARE(kindLabel("revenuecat"), QString("RevenueCat"));
    QCOMPARE(other.liveEventCount, 2);
    QCOMPARE(other.eventCount, 9);
}

// userAlerts starts as true and invalid as false, so a sparse record describes a working device
// that takes alerts. The full record turns both round, which shows that the values are read and
// not just defaulted.
void TestWorkspaceModels::ownerDevice()
{
    const OwnerDevice minimal = OwnerDevice::fromJson(fixture("device_minimal"));
    QCOMPARE(minimal.id, QString("d1"));
    QVERIFY(minimal.userAlerts);
    QVERIFY(!minimal.invalid);
    QVERIFY(!minimal.lastError && !minimal.lastSeenAt);
    const OwnerDevice full = OwnerDevice::fromJson(fixture("device_full"));
    QCOMPARE(full.code, QString("K7Q2"));
    QVERIFY(!full.userAlerts);
    QVERIFY(full.invalid);
    QCOMPARE(full.lastError, std::optional<QString>("Unregistered"));
    QCOMPARE(*full.lastSeenAt, utc("2025-12-01T08:30:00Z"));
}

void TestWorkspaceModels::detailListsAndLabels()
{
    // A detail that says nothing about rights reads as an owner who can manage, with a limit of
    // 10. The full fixture below has other values for all three.
    const WorkspaceDetail minimal = WorkspaceDetail::fromJson(fixture("detail_minimal"));
    QCOMPARE(minimal.role, QString("owner"));
    QVERIFY(minimal.canManage);
    QCOMPARE(minimal.webhookLimit, 10);
    QVERIFY(!minimal.fcmConfigured);
    QVERIFY(minimal.webhooks.isEmpty() && minimal.devices.isEmpty());

    // Label maps keep the server's order when the raw text is at hand.
    const QByteArray raw = QJsonDocument(fixture("detail_full")).toJson();
    const QByteArray ordered = R"({"workspace":{"id":"w1"},"googlePlayEvents":{"SUBSCRIPTION_RENEWED":"Renewal",)"
                               R"("SUBSCRIPTION_PURCHASED":"New sub","ZERO":0,"FLAG":true,"b\u00e9":"x"}})";
    const WorkspaceDetail labels = WorkspaceDetail::fromJson(QJsonDocument::fromJson(ordered).object(), ordered);
    QCOMPARE(labels.googlePlayEvents,
             (WorkspaceDetail::Labels{{"SUBSCRIPTION_RENEWED", "Renewal"}, {"SUBSCRIPTION_PURCHASED", "New sub"},
                                      {"ZERO", "0"}, {"FLAG", "true"}, {QStringLiteral("bé"), "x"}}));
    Q_UNUSED(raw);

    // No raw text is passed here, so the server's key order is unknown and only the number of
    // labels is checked.
    const WorkspaceDetail full = WorkspaceDetail::fromJson(fixture("detail_full"));
    QCOMPARE(full.role, QString("member"));
    QVERIFY(!full.canManage);
    QCOMPARE(full.webhooks.size(), 1);
    QCOMPARE(full.devices.size(), 2);
    QCOMPARE(full.webhookLimit, 3);
    QCOMPARE(full.googlePlayEvents.size(), 4);
    QVERIFY(full.revenueCatEvents.isEmpty());  // a list is no map

    // Labels of the wrong type are treated as no labels, in both maps. That is milder than for the
    // device list, where a value that is not a list makes the whole detail throw.
    const WorkspaceDetail stringLabels = WorkspaceDetail::fromJson(fixture("detail_labels_string"));
    QVERIFY(stringLabels.googlePlayEvents.isEmpty());
    QVERIFY(stringLabels.revenueCatEvents.isEmpty());
}

// What must survive here is each label's text; the order may be lost. In the first row A comes
// first in the raw bytes but last in the result. Its literal is split before the A because A is a
// hex digit and would otherwise be taken into the \xBF escape.
void TestWorkspaceModels::labelsKeepEveryTextWhenTheScanDisagrees_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<WorkspaceDetail::Labels>("labels");
    // The key-order scanner drops a key's leading byte-order mark, and so does QJsonObject when it
    // hands its keys back: the text must still be found.
    QTest::newRow("key with a byte-order mark")
        << QByteArray("{\"workspace\":{\"id\":\"w1\"},\"googlePlayEvents\":{\"\xEF\xBB\xBF" "A\":\"x\",\"B\":\"y\"}}")
        << WorkspaceDetail::Labels{{"B", "y"}, {"A", "x"}};
    // The raw text has B before A, yet A is expected first: with a mark in front of the document
    // the labels come in the object's sorted order. QJsonDocument itself skips the mark, so the
    // values are still there.
    QTest::newRow("document with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF{\"workspace\":{\"id\":\"w1\"},\"googlePlayEvents\":{\"B\":\"y\",\"A\":\"x\"}}")
        << WorkspaceDetail::Labels{{"A", "x"}, {"B", "y"}};
    // 1e19 is above the largest signed 64-bit value, about 9.22e18, and -9.3e18 is below the
    // smallest, so both are written as doubles with an exponent. The third is 2^53 + 1, which a
    // double can't hold, so its label ends in 2 instead of 3.
    QTest::newRow("numbers beyond 64 bits")
        << QByteArray(R"({"workspace":{"id":"w1"},"googlePlayEvents":{"A":1e19,"B":-9.3e18,"C":9007199254740993}})")
        << WorkspaceDetail::Labels{{"A", "1e+19"}, {"B", "-9.3e+18"}, {"C", "9007199254740992"}};
}

void TestWorkspaceModels::labelsKeepEveryTextWhenTheScanDisagrees()
{
    QFETCH(QByteArray, raw);
    QFETCH(WorkspaceDetail::Labels, labels);
    const QJsonDocument doc = QJsonDocument::fromJson(raw);
    QVERIFY(doc.isObject());
    QCOMPARE(WorkspaceDetail::fromJson(doc.object(), raw).googlePlayEvents, labels);
}

void TestWorkspaceModels::eventFields()
{
    // An event without a time takes the clock's at the moment of reading. The test brackets it
    // between this value, less a second of slack, and a second look at the clock after the read.
    const QDateTime before = QDateTime::currentDateTime();
    const AlertEvent minimal = AlertEvent::fromJson(fixture("event_minimal"));
    QVERIFY(minimal.at >= before.addSecs(-1) && minimal.at <= QDateTime::currentDateTime());
    QVERIFY(!minimal.amount);
    QVERIFY(!minimal.test);
    QCOMPARE(minimal.sent, 0);

    const AlertEvent full = AlertEvent::fromJson(fixture("event_full"));
    QCOMPARE(full.at, utc("2025-12-14T16:05:30.250Z"));
    QCOMPARE(full.at.timeSpec(), Qt::LocalTime);
    QCOMPARE(full.amount, std::optional<double>(12.0));
    QCOMPARE(full.currency, QString("usd"));
    QVERIFY(full.test);
    QCOMPARE(full.sent, 2);
    QVERIFY(!full.skipped);
    QCOMPARE(full.error, std::optional<QString>("one token invalid"));
    QCOMPARE(*full.expiresAt, utc("2026-12-14T16:05:30Z"));

    const AlertEvent nulls = AlertEvent::fromJson(fixture("event_nulls"));
    QVERIFY(!nulls.amount && !nulls.externalId && !nulls.test);
    QVERIFY(nulls.at.isValid());
    // The two dates fail differently. An event needs a time, so an unreadable "at" falls back to a
    // valid one, while an unreadable "expiresAt" just becomes none.
    const AlertEvent badAt = AlertEvent::fromJson(fixture("event_bad_at"));
    QVERIFY(badAt.at.isValid());
    QVERIFY(!badAt.expiresAt);
    // Only a real JSON true sets the flag. Text or a number in its place reads as false and does
    // not throw, unlike an amount given as text.
    QVERIFY(!AlertEvent::fromJson(fixture("event_test_as_text")).test);
    QVERIFY(!AlertEvent::fromJson(fixture("event_test_as_number")).test);
}

// Each row sets a single field besides the id, so each rule is proved alone. The near misses fix
// its limits: the type is matched with its case, and the label mark counts at the end but not at
// the start.
void TestWorkspaceModels::eventDerivedFlags_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<bool>("isTest");
    QTest::addColumn<bool>("isSandbox");

    QTest::newRow("live sale") << QJsonObject{{"id", "1"}, {"type", "Purchase"}} << false << false;
    QTest::newRow("test flag") << QJsonObject{{"id", "1"}, {"test", true}} << true << false;
    QTest::newRow("type TEST") << QJsonObject{{"id", "1"}, {"type", "TEST"}} << true << false;
    QTest::newRow("type test lower") << QJsonObject{{"id", "1"}, {"type", "test"}} << false << false;
    QTest::newRow("source test") << QJsonObject{{"id", "1"}, {"sourceId", "test"}} << true << false;
    QTest::newRow("sample external id") << QJsonObject{{"id", "1"}, {"externalId", "sample-42"}} << true << false;
    QTest::newRow("label ends (thử)") << QJsonObject{{"id", "1"}, {"label", QStringLiteral("Renewal (thử)")}} << true << false;
    QTest::newRow("label begins (thử)") << QJsonObject{{"id", "1"}, {"label", QStringLiteral("(thử) Renewal")}} << false << false;
    QTest::newRow("Sandbox") << QJsonObject{{"id", "1"}, {"environment", "Sandbox"}} << false << true;
}

void TestWorkspaceModels::eventDerivedFlags()
{
    QFETCH(QJsonObject, json);
    QFETCH(bool, isTest);
    QFETCH(bool, isSandbox);
    const AlertEvent e = AlertEvent::fromJson(json);
    QCOMPARE(e.isTest(), isTest);
    QCOMPARE(e.isSandbox(), isSandbox);
    // Either flag is enough for test data, so the expected value is worked out from the two
    // columns and needs none of its own.
    QCOMPARE(e.isTestData(), isTest || isSandbox);
}

// An event has two writers, toJson() and toJsonText(), and both must read back to an equal event.
// The minimal one took its time from the clock, so the stored form must hold that time exactly
// too.
void TestWorkspaceModels::eventJsonRoundTrip()
{
    for (const char *name : {"event_full", "event_minimal", "event_nulls"}) {
        const AlertEvent original = AlertEvent::fromJson(fixture(name));
        QCOMPARE(AlertEvent::fromJson(original.toJson()), original);
        QCOMPARE(AlertEvent::fromJson(QJsonDocument::fromJson(original.toJsonText()).object()), original);
    }
    // Texts from outside survive the hand-written stored form whatever they hold.
    AlertEvent odd = AlertEvent::fromJson(fixture("event_full"));
    // Covers the characters JSON must escape, a control character without a short escape, and
    // letters and a flag outside ASCII. The space after \x07 also ends the hex escape.
    odd.title = QStringLiteral("quote \" backslash \\ line\nbreak tab\t bell\x07 é 🇻🇳");
    odd.amount = -1234.5678;
    QCOMPARE(AlertEvent::fromJson(QJsonDocument::fromJson(odd.toJsonText()).object()), odd);

    const AlertEvent full = AlertEvent::fromJson(fixture("event_full"));
    const QJsonObject json = full.toJson();
    // Times are written in UTC with a Z whatever spec the event holds, and with three decimals
    // even when they are zero, as the next line shows.
    QCOMPARE(json.value("at").toString(), QString("2025-12-14T16:05:30.250Z"));
    QCOMPARE(json.value("expiresAt").toString(), QString("2026-12-14T16:05:30.000Z"));
    QCOMPARE(json.value("test"), QJsonValue(true));
    // The text form lists the keys in declared order.
    const QByteArray text = full.toJsonText();
    // A QJsonObject would sort the keys, so order can be checked only on the bytes. The ending
    // also shows that an unset "skipped" is written as null.
    QVERIFY(text.startsWith(R"({"id":"e2","at":"2025-12-14T16:05:30.250Z","sourceId":"h1")"));
    QVERIFY(text.endsWith(R"("sent":2,"failed":1,"skipped":null,"error":"one token invalid"})"));
    // The closing quote belongs to the search: without it "country would also match the start of
    // "countryName".
    QVERIFY(text.indexOf("\"countryName\"") > text.indexOf("\"country\""));
}

// Qt's date-time counts in milliseconds, so the last three digits of a microsecond time need
// separate care on reading, comparing and writing. The rows pair each text with its exact instant
// to catch a loss in any of them.
void TestWorkspaceModels::eventTimesKeepTheirMicroseconds_data()
{
    QTest::addColumn<QString>("sent");     // as the backend sends it
    QTest::addColumn<QString>("written");  // as the event writes it back
    QTest::addColumn<qlonglong>("micros");  // the instant, in microseconds since the epoch
    QTest::newRow("microseconds") << "2026-03-07T10:00:00.123456Z" << "2026-03-07T10:00:00.123456Z"
                                  << qlonglong(1772877600123456LL);
    QTest::newRow("one microsecond") << "2026-03-07T10:00:00.000001Z" << "2026-03-07T10:00:00.000001Z"
                                     << qlonglong(1772877600000001LL);
    QTest::newRow("milliseconds") << "2026-03-07T10:00:00.123Z" << "2026-03-07T10:00:00.123Z"
                                  << qlonglong(1772877600123000LL);
    // When the digits past the milliseconds are zero, the shorter form is written. The text
    // changes but the instant doesn't.
    QTest::newRow("zero microseconds") << "2026-03-07T10:00:00.123000Z" << "2026-03-07T10:00:00.123Z"
                                       << qlonglong(1772877600123000LL);
    // 11:00 at +01:00 is 10:00 UTC. The nanoseconds are cut, not rounded: 123456.789 microseconds
    // gives 123456, where rounding would give 123457.
    QTest::newRow("nanoseconds, zoned") << "2026-03-07T11:00:00.123456789+01:00" << "2026-03-07T10:00:00.123456Z"
                                        << qlonglong(1772877600123456LL);
    // One microsecond before the epoch is millisecond -1 plus 999 microseconds. Dividing towards
    // zero would give millisecond 0 and a negative rest, so the split has to round down.
    QTest::newRow("before the epoch") << "1969-12-31T23:59:59.999999Z" << "1969-12-31T23:59:59.999999Z"
                                      << qlonglong(-1);
    // The year must keep its leading zero to fill four digits, and the 250 microseconds are added
    // to a negative count of whole seconds.
    QTest::newRow("year 999") << "0999-01-01T00:00:00.000250Z" << "0999-01-01T00:00:00.000250Z"
                              << qlonglong(-30641760000000000LL + 250);
}

void TestWorkspaceModels::eventTimesKeepTheirMicroseconds()
{
    QFETCH(QString, sent);
    QFETCH(QString, written);
    QFETCH(qlonglong, micros);
    // The same text goes into both dates, so the required and the optional one are held to the
    // same precision.
    const AlertEvent e = AlertEvent::fromJson(QJsonObject{{"id", "e1"}, {"at", sent}, {"expiresAt", sent}});
    QCOMPARE(e.at.toMicrosecondsSinceEpoch(), micros);
    QCOMPARE(e.at.timeSpec(), Qt::LocalTime);
    QCOMPARE(e.expiresAt->toMicrosecondsSinceEpoch(), micros);

    // Both written forms, and reading either back gives the same event.
    const QJsonObject json = e.toJson();
    QCOMPARE(json.value("at").toString(), written);
    QCOMPARE(json.value("expiresAt").toString(), written);
    const QJsonObject text = QJsonDocument::fromJson(e.toJsonText()).object();
    QCOMPARE(text.value("at").toString(), written);
    QCOMPARE(text.value("expiresAt").toString(), written);
    QCOMPARE(AlertEvent::fromJson(json), e);
    QCOMPARE(AlertEvent::fromJson(text), e);
}

// Most rows are turned to local time, and the last few keep local, offset or UTC times as built,
// because a caller may set any of these on an event. The rows look for edges in calendar
// arithmetic: the epoch, a leap day, a year's end and years at both ends of four digits.
void TestWorkspaceModels::textFormWritesDatesAsTheDocumentForm_data()
{
    QTest::addColumn<QDateTime>("at");
    // This local name hides the helper function utc() for the rest of the method.
    const QTimeZone utc = QTimeZone::utc();
    QTest::newRow("epoch") << QDateTime::fromMSecsSinceEpoch(0, utc).toLocalTime();
    QTest::newRow("before the epoch") << QDateTime::fromMSecsSinceEpoch(-1, utc).toLocalTime();
    QTest::newRow("long before") << QDateTime(QDate(1901, 3, 1), QTime(23, 59, 59, 999), utc).toLocalTime();
    QTest::newRow("leap day") << QDateTime(QDate(2024, 2, 29), QTime(12, 0, 0, 7), utc).toLocalTime();
    QTest::newRow("year end") << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999), utc).toLocalTime();
    QTest::newRow("local") << QDateTime(QDate(2025, 6, 1), QTime(8, 30), Qt::LocalTime);
    // The offset is -34200 seconds, or -09:30, so 02:30 here is 12:00 UTC. It shows a writer that
    // forgets the half hour.
    QTest::newRow("offset") << QDateTime(QDate(2025, 3, 30), QTime(2, 30), QTimeZone(-9 * 3600 - 1800));
    QTest::newRow("year 9999") << QDateTime(QDate(9999, 12, 31), QTime(23, 0), utc);
    QTest::newRow("year 999") << QDateTime(QDate(999, 1, 1), QTime(0, 0), utc);
    QTest::newRow("invalid") << QDateTime();
}

void TestWorkspaceModels::textFormWritesDatesAsTheDocumentForm()
{
    QFETCH(QDateTime, at);
    AlertEvent event = AlertEvent::fromJson(fixture("event_full"));
    event.at = at;
    // The extra millisecond makes the two dates differ, so swapping them would show. It also
    // carries over: at the year's end 23:59:59.999 becomes midnight of 1 January 2026, and -1
    // becomes the epoch itself. An invalid time is passed on unchanged.
    event.expiresAt = at.isValid() ? at.addMSecs(1) : at;
    const QJsonObject written = QJsonDocument::fromJson(event.toJsonText()).object();
    const QJsonObject expected = event.toJson();
    // toJson() serves as the yardstick, so this test proves agreement between the two writers, not
    // that a given text is right; the round-trip tests fix the texts.
    QCOMPARE(written.value("at"), expected.value("at"));
    QCOMPARE(written.value("expiresAt"), expected.value("expiresAt"));
}

void TestWorkspaceModels::loneSurrogatesReadBackAsThemselves()
{
    // A backend that cuts an emoji in half sends a lone surrogate, in an id as anywhere else.
    AlertEvent event = AlertEvent::fromJson(QJsonDocument::fromJson(R"({"id":"\udc00","title":"cut \ud83d"})").object());
    QCOMPARE(event.id, QString(QChar(0xDC00)));
    // The reversed pair puts the low half before the high one, so neither joins the other and both
    // count as lone. The whole emoji beside them must not be broken up by the same handling.
    event.body = QStringLiteral("whole 😀 and reversed ") + QChar(0xDE00) + QChar(0xD83D);
    const QByteArray text = event.toJsonText();
    // UTF-8 has no form for a lone surrogate, and Qt's encoder would put a replacement character
    // there. The id would then change on the way to storage, so it has to be written as an escape.
    QVERIFY(text.contains(R"("id":"\udc00")"));
    const AlertEvent back = AlertEvent::fromJson(QJsonDocument::fromJson(text).object());
    QCOMPARE(back.id, event.id);
    QCOMPARE(back.title, event.title);
    QCOMPARE(back.body, event.body);
    QCOMPARE(back, event);
}

void TestWorkspaceModels::byteOrderMarksReadBackAsThemselves()
{
    // Escaped in the answer, U+FEFF is part of the text; raw at the start of a string, Qt's reader
    // would drop it, and the id would change between two reads of one stored event.
    const AlertEvent event = AlertEvent::fromJson(fixture("event_byte_order_marks"));
    const QChar mark(0xFEFF);
    // The mark is tested both in front of other text and, in the body, as the whole value, where
    // losing it would leave an empty string.
    QCOMPARE(event.id, mark + QStringLiteral("e1"));
    QCOMPARE(event.body, QString(mark));
    const QByteArray text = event.toJsonText();
    QVERIFY(text.contains(R"("id":"\ufeffe1")"));
    // Checks the entire text, so no field may hold the mark as raw UTF-8 bytes.
    QVERIFY(!text.contains("\xef\xbb\xbf"));
    QCOMPARE(AlertEvent::fromJson(QJsonDocument::fromJson(text).object()), event);
    // The list reader is given the same stored text as a one-element array. It must return a list
    // here, and that list must keep the marks just as the general route through QJsonDocument
    // does.
    const std::optional<QList<AlertEvent>> quick = AlertEventListReader::read(QString::fromUtf8("[" + text + "]"));
    QVERIFY(quick);
    QCOMPARE(*quick, QList<AlertEvent>{event});
}

void TestWorkspaceModels::eventStoredFormOmitsEmptyOptionalKeys()
{
    const QJsonObject json = AlertEvent::fromJson(fixture("event_minimal")).toJson();
    // Some empty fields are left out of the stored form and others are written as null. A missing
    // key gives an undefined value, for which isNull() is false, so the second loop also proves
    // that those keys are present.
    for (const char *absent : {"countryName", "customer", "expiresAt", "test"})
        QVERIFY2(!json.contains(QLatin1String(absent)), absent);
    for (const char *nullKey : {"amount", "externalId", "skipped", "error"})
        QVERIFY2(json.value(QLatin1String(nullKey)).isNull(), nullKey);
    QCOMPARE(json.value("sent"), QJsonValue(0));
    QCOMPARE(json.value("title"), QJsonValue(""));
    // The total catches a key added or dropped without being named above.
    QCOMPARE(json.size(), 22);
}

void TestWorkspaceModels::dateReadingForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");  // invalid: none

    QTest::newRow("utc") << "2025-03-30T01:30:00Z" << utc("2025-03-30T01:30:00Z");
    // 03:30 at +02:00 is 01:30 UTC, so this row, the compact one below and the plain UTC one above
    // all expect one instant.
    QTest::newRow("offset") << "2025-03-30T03:30:00+02:00" << utc("2025-03-30T01:30:00Z");
    QTest::newRow("compact offset") << "2025-03-30T03:30:00+0200" << utc("2025-03-30T01:30:00Z");
    // The expected value stops at milliseconds because it is compared as a plain QDateTime; the
    // digits beyond are covered by the tests for microseconds.
    QTest::newRow("micros") << "2025-03-30T01:30:00.123456Z" << utc("2025-03-30T01:30:00.123Z");
    QTest::newRow("space") << "2025-03-30 01:30:00Z" << utc("2025-03-30T01:30:00Z");
    QTest::newRow("no zone is local") << "2025-03-30T01:30:00" << QDateTime(QDate(2025, 3, 30), QTime(1, 30));
    QTest::newRow("date only") << "2025-03-30" << QDateTime(QDate(2025, 3, 30), QTime(0, 0));
    QTest::newRow("month 13") << "2025-13-01T00:00:00Z" << QDateTime();
    QTest::newRow("first instant") << "0001-01-01T00:00:00Z" << utc("0001-01-01T00:00:00Z");
    // Before year 1 or after 9999 in UTC: the stored form could not hold it.
    QTest::newRow("before year 1 in utc") << "0001-01-01T00:30:00+01:00" << QDateTime();
    // 23:30 at -01:00 is 00:30 UTC on the first day of year 10000. The row before it falls the
    // other way, to 23:30 UTC on the day before year 1. The limit is thus applied after the
    // offset, not to the year as written.
    QTest::newRow("after 9999 in utc") << "9999-12-31T23:30:00-01:00" << QDateTime();
    QTest::newRow("year 0") << "0000-06-01T00:00:00.000Z" << QDateTime();
    QTest::newRow("words") << "yesterday" << QDateTime();
}

void TestWorkspaceModels::dateReadingForms()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> read = JsonFields::parseDate(text);
    // Presence is compared first, so a row that expects no date fails here if one is read, and the
    // value is looked at only when there is one.
    QCOMPARE(read.has_value(), expected.isValid());
    if (read)
        QCOMPARE(*read, expected);
}

void TestWorkspaceModels::storedTimesReadAsTheGeneralReaderReadsThem_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("text");
    // -1 can mark unreadable rows because no zone in the table lies one second west of UTC.
    QTest::addColumn<int>("offset");  // seconds east of UTC at that instant; -1: not a time

    QTest::newRow("utc") << QByteArray("UTC") << "2025-12-14T16:05:30.250Z" << 0;
    QTest::newRow("micros") << QByteArray("UTC") << "2025-12-14T16:05:30.250001Z" << 0;
    QTest::newRow("leap day") << QByteArray("Asia/Tokyo") << "2024-02-29T23:59:59.999Z" << 9 * 3600;
    // Berlin's clocks go forward at 01:00 UTC that day. This row is one microsecond earlier and
    // still has +1 hour; the next is the exact moment and has +2.
    QTest::newRow("before spring change") << QByteArray("Europe/Berlin") << "2025-03-30T00:59:59.999999Z" << 3600;
    QTest::newRow("at spring change") << QByteArray("Europe/Berlin") << "2025-03-30T01:00:00.000Z" << 7200;
    // 00:30 UTC at +2 hours and 01:30 UTC at +1 hour both show 02:30 on a Berlin clock. Date and
    // time are equal for the two rows, so only the offset tells them apart.
    QTest::newRow("first of repeated hour") << QByteArray("Europe/Berlin") << "2025-10-26T00:30:00.000Z" << 7200;
    QTest::newRow("second of repeated hour") << QByteArray("Europe/Berlin") << "2025-10-26T01:30:00.000Z" << 3600;
    QTest::newRow("after autumn change west") << QByteArray("America/New_York") << "2025-11-02T06:30:00.500Z" << -5 * 3600;
    QTest::newRow("half-hour zone") << QByteArray("Asia/Kolkata") << "1970-01-01T00:00:00.000Z" << 19800;
    QTest::newRow("before epoch") << QByteArray("Pacific/Chatham") << "1969-12-31T23:59:59.999999Z" << 45900;
    QTest::newRow("first instant") << QByteArray("UTC") << "0001-01-01T00:00:00.000Z" << 0;
    // In Tokyo this is already 08:59 on the first day of year 10000. It still has to be read,
    // since the year limit holds for UTC and not for local time.
    QTest::newRow("last instant, later local") << QByteArray("Asia/Tokyo") << "9999-12-31T23:59:59.999Z" << 9 * 3600;
    QTest::newRow("no such day") << QByteArray("UTC") << "2025-02-29T12:00:00.000Z" << -1;
    QTest::newRow("hour 24") << QByteArray("UTC") << "2025-12-14T24:00:00.000Z" << -1;
    // A leap second was really inserted at this moment, but QTime has no second 60, so both
    // readers must refuse it and not roll over to the next minute.
    QTest::newRow("second 60") << QByteArray("UTC") << "2016-12-31T23:59:60.000Z" << -1;
    QTest::newRow("year 0") << QByteArray("UTC") << "0000-06-01T00:00:00.000Z" << -1;
}

// The quick reader of the app's own stored form gives what the general reader gives for the same
// instant written with an offset, which only the general one takes: in zones with clock changes.
void TestWorkspaceModels::storedTimesReadAsTheGeneralReaderReadsThem()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, text);
    QFETCH(int, offset);
    const bool readable = offset != -1;
    const QByteArray before = qgetenv("TZ");
    // qgetenv() gives an empty array for an unset variable as well as for an empty one. This flag
    // keeps the two apart so that the old state can be put back exactly.
    const bool had = qEnvironmentVariableIsSet("TZ");
    // A failed QCOMPARE returns from the method at once, as does the early return for unreadable
    // rows. The guard puts the zone back on each of these ways out; otherwise later rows and tests
    // would run in this row's zone.
    const auto restore = qScopeGuard([&] {
        if (had)
            qputenv("TZ", before);
        else
            qunsetenv("TZ");
        tzset();
    });
    qputenv("TZ", zone);
    // The C library keeps the zone it last worked out, so it must be told to read TZ again before
    // any local time is computed. The guard does the same after restoring it.
    tzset();

    const std::optional<PreciseDateTime> quick = JsonFields::storedDate(text);
    // Swapping the final Z for +00:00 leaves the instant as it was but takes the text out of the
    // stored form.
    const std::optional<PreciseDateTime> general = JsonFields::parseDate(text.chopped(1) + QStringLiteral("+00:00"));
    QCOMPARE(general.has_value(), readable);
    QCOMPARE(quick.has_value(), readable);
    if (!readable)
        return;
    // Equal instants alone don't prove equal local times, so spec, date, time and offset are
    // compared one by one.
    QCOMPARE(*quick, *general);
    QCOMPARE(quick->microsecond(), general->microsecond());
    QCOMPARE(quick->timeSpec(), general->timeSpec());
    QCOMPARE(quick->date(), general->date());
    QCOMPARE(quick->time(), general->time());
    QCOMPARE(quick->offsetFromUtc(), general->offsetFromUtc());
    // The checks above only show that the readers agree. This one ties them to the table, in case
    // both chose the wrong side of a clock change.
    QCOMPARE(quick->offsetFromUtc(), offset);
    QCOMPARE(JsonFields::parseDate(text)->toMicrosecondsSinceEpoch(), general->toMicrosecondsSinceEpoch());
}

LARK_TEST_MAIN(TestWorkspaceModels)
#include "tst_workspace_models.moc"
