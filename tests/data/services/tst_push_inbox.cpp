// The device inbox and its read state: what counts as unread, what is stored, and what survives a
// restart, with the real preference file underneath.
#include "support/test_main.h"

#include "data/services/auth_service.h"
#include "data/services/push_inbox_store.h"
#include "data/services/push_rig.h"
#include "data/services/transaction_history_store.h"
#include "plugins/native/preference_store_native.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

namespace {

// Times in the fixtures are millisecond offsets from this moment, so a larger offset means a newer
// push.
const QDateTime kBase = QDateTime::fromMSecsSinceEpoch(1765000000000LL);  // 2025-12-06T05:46:40Z

// Builds one inbox entry in its stored form, with the time as UTC text: an offset of 1000 gives
// "2025-12-06T05:46:41.000Z". An empty data object is left out entirely.
QJsonObject stored(const QString &id, qint64 offsetMs, QJsonObject data = {}, const QString &title = "Sale")
{
    QJsonObject o{{"id", id}, {"title", title}, {"body", ""},
                  {"at", kBase.addMSecs(offsetMs).toUTC().toString(Qt::ISODateWithMs)}};
    if (!data.isEmpty())
        o.insert("data", data);
    return o;
}

// The inbox is stored as one string that contains JSON, not as a nested array. The read and hidden
// keys are real arrays, so they do not pass through here.
QString inboxText(const QJsonArray &messages) { return QString::fromUtf8(QJsonDocument(messages).toJson(QJsonDocument::Compact)); }

QByteArray prefsWith(const QJsonObject &values) { return QJsonDocument(values).toJson(); }

// The same kind of push as an object in memory. Without an event id the data has no such entry at
// all, which is not the same as an empty id.
PushMessage pushAt(const QString &id, qint64 offsetMs, std::optional<QString> eventId = std::nullopt)
{
    PushMessage m;
    m.id = id;
    m.title = "Sale";
    m.at = kBase.addMSecs(offsetMs);
    if (eventId)
        m.data.insert("eventId", *eventId);
    return m;
}

}  // namespace

// Two things make a push read: a watermark time, and a set of keys of the form "push:" plus the
// push's id or "event:" plus its event id. Most of the tests write a preference file first, let
// the rig load it, act through the service and then compare memory with the file, because the two
// are updated separately.
class TestPushInbox : public QObject {
    Q_OBJECT
private slots:
    void isPushRead_data();
    void isPushRead();
    void unreadCount_data();
    void unreadCount();
    void markReadOfPresentKeysWritesNothing();
    void markAllReadMovesTheWatermark();
    void openingOneSaleReadsEveryPushOfIt();
    void clearInboxKeepsEventKeys();
    void removeAndHideAreStored();
    void readKeysBeyondTheCapKeepEveryExistingItem();
    void mergeKeepsTheNewest200Sorted();
    void unreadableElementIsSkipped();
    void storedValueThatIsNoListIsNeverWrittenOver_data();
    void storedValueThatIsNoListIsNeverWrittenOver();
    void overlappingWritesAllLand();
    void signingOutEmptiesTheInbox();
};

// A push counts as read if it is not newer than the watermark, or if its push key or its event key
// is in the set. The rows take these conditions one at a time, including the equal time, which
// counts as read.
void TestPushInbox::isPushRead_data()
{
    QTest::addColumn<qint64>("seenAt");       // offset from the base; -1: never set
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<qint64>("at");           // the push's offset
    QTest::addColumn<QString>("eventId");     // "" for none
    QTest::addColumn<bool>("expected");

    const QStringList none;
    QTest::newRow("never seen, no keys: unread") << qint64(-1) << none << qint64(0) << "" << false;
    QTest::newRow("at the watermark: read") << qint64(0) << none << qint64(0) << "" << true;
    QTest::newRow("before the watermark: read whatever the set holds") << qint64(0) << none << qint64(-1000) << ""
                                                                       << true;
    QTest::newRow("after the watermark, no key: unread") << qint64(0) << none << qint64(1) << "ev" << false;
    QTest::newRow("after the watermark, its push key: read") << qint64(0) << QStringList{"push:m"} << qint64(1) << ""
                                                             << true;
    // At 9000 the push is newer than the watermark at 5000, so only the event key can make it
    // read.
    QTest::newRow("its event key: read, the watermark plays no part")
        << qint64(5000) << QStringList{"event:ev"} << qint64(9000) << "ev" << true;
    QTest::newRow("another event's key: unread") << qint64(0) << QStringList{"event:other"} << qint64(1) << "ev"
                                                 << false;
    // The push's own id is "m". An event key with that same text must not match, as the two kinds
    // of key are separate.
    QTest::newRow("an event key without an event id: unread") << qint64(0) << QStringList{"event:m"} << qint64(1) << ""
                                                              << false;
}

void TestPushInbox::isPushRead()
{
    QFETCH(qint64, seenAt);
    QFETCH(QStringList, read);
    QFETCH(qint64, at);
    QFETCH(QString, eventId);
    QFETCH(bool, expected);

    PushReadState state;
    // For -1 the watermark stays unset, which differs from a watermark at the base time.
    if (seenAt >= 0)
        state.seenAt = kBase.addMSecs(seenAt);
    state.read = PushKeySet(read);
    // The empty text of a row becomes "no event id" here, so the push is built without that entry.
    QCOMPARE(state.isPushRead(pushAt("m", at, eventId.isEmpty() ? std::nullopt : std::optional<QString>(eventId))),
             expected);
}

void TestPushInbox::unreadCount_data()
{
    QTest::addColumn<QByteArray>("prefs");
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("test");

    // "new" lies one second after the watermark and "old" one second before it, so one push is
    // unread in either mode.
    QTest::newRow("watermark") << prefsWith({{"push_inbox", inboxText({stored("new", 1000), stored("old", -1000)})},
                                             {"push_inbox_seen_at", kBase.toMSecsSinceEpoch()}})
                               << 1 << 1;
    // "a" is read by its push key, and "b" and "c" by the event key they share. Only "d" is left,
    // which gives 1.
    QTest::newRow("push and event keys")
        << prefsWith({{"push_inbox", inboxText({stored("d", 4000), stored("c", 3000, {{"eventId", "ev1"}}),
                                                stored("b", 2000, {{"eventId", "ev1"}}), stored("a", 1000)})},
                      {"push_inbox_read", QJsonArray{"push:a", "event:ev1"}}})
        << 1 << 1;
    // Five of the six pushes are marked as tests, each in a different way: type, title prefix,
    // env, test and source. Live mode counts "d" alone, while test mode counts all six, "d"
    // included.
    QTest::newRow("live mode hides test pushes")
        << prefsWith({{"push_inbox", inboxText({stored("d", 4000), stored("c", 3000, {{"type", "TEST"}}),
                                                stored("b", 2000, {}, "[Sandbox] Sale"),
                                                stored("a", 1000, {{"env", "sandbox"}}),
                                                stored("e", 500, {{"test", "1"}}),
                                                stored("f", 400, {{"source", "test"}})})}})
        << 1 << 6;
}

void TestPushInbox::unreadCount()
{
    QFETCH(QByteArray, prefs);
    QFETCH(int, live);
    QFETCH(int, test);

    PushRig rig({prefs});
    rig.init();
    QCOMPARE(rig.push.unreadCount(), live);
    // The badge is set a little after the count, hence the retry. With no badge yet the index is
    // -1, and value() returns the fallback -1 instead of reading outside the list.
    QTRY_COMPARE(rig.badges.value(rig.badges.size() - 1, -1), qint64(live));
    // Switching the data mode recounts at once, without a reload.
    DataModeController::mode().setValue(DataMode::test);
    QCOMPARE(rig.push.unreadCount(), test);
    QTRY_COMPARE(rig.badges.value(rig.badges.size() - 1, -1), qint64(test));
}

void TestPushInbox::markReadOfPresentKeysWritesNothing()
{
    PushRig rig({prefsWith({{"push_inbox", inboxText({stored("b", 2000), stored("a", 1000)})},
                            {"push_inbox_read", QJsonArray{"push:a"}}})});
    rig.init();
    QCOMPARE(rig.push.unreadCount(), 1);
    // Lets the writes and badges of the start finish, so none of them is mistaken for an effect of
    // the calls below.
    rig.settle();
    QTest::qWait(20);
    const qsizetype badges = rig.badges.size();
    // Created only now, so that it counts no signal from the start.
    QSignalSpy counts(&rig.push, &PushNotificationService::unreadCountChanged);
    const QJsonObject before = rig.prefs.onDisk();

    awaitTask(rig.push.markRead({"push:a"}));
    // The inbox is sorted newest first, so last() is "a". It has no event id, so its push key,
    // already stored, is all there is to mark.
    awaitTask(rig.push.markOpened(std::nullopt, rig.push.inbox().last()));  // "a" again
    QTest::qWait(20);
    QCOMPARE(rig.prefs.onDisk(), before);
    QCOMPARE(rig.badges.size(), badges);
    QCOMPARE(counts.count(), 0);

    // One key is known and one is new: only the new one is added, at the end, and "push:a" is not
    // stored twice.
    awaitTask(rig.push.markRead({"push:a", "push:b"}));
    QCOMPARE(rig.push.unreadCount(), 0);
    QCOMPARE(rig.diskList(PushReadState::kReadKey), (QStringList{"push:a", "push:b"}));
}

void TestPushInbox::markAllReadMovesTheWatermark()
{
    PushRig rig;
    rig.init();
    // Taken before anything is marked; it is the lower bound for the watermark below.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    rig.deliver(PushRig::message("a", now - 60000), PushRig::Delivery::Foreground);
    QTRY_COMPARE(rig.push.unreadCount(), 1);
    // This key belongs to no push in the inbox. It is there to be dropped, so that the empty list
    // below proves something.
    awaitTask(rig.push.markRead({"event:kept"}));

    awaitTask(rig.push.markAllRead());
    QCOMPARE(rig.push.unreadCount(), 0);
    // Once the watermark covers everything up to now, the single keys are no longer needed and the
    // set is emptied.
    QVERIFY(rig.diskList(PushReadState::kReadKey).isEmpty());
    const qint64 seen = rig.prefs.onDisk().value(PushReadState::kSeenAtKey).toInteger();
    QVERIFY(seen >= now && seen <= QDateTime::currentMSecsSinceEpoch());

    // Arrives after the marking but is dated a second before it, so it counts as read at once.
    // What matters is the push's time, not its arrival.
    rig.deliver(PushRig::message("older", now - 1000), PushRig::Delivery::Foreground);
    // Dated a minute ahead, so it is surely past the watermark, however fast the test runs.
    rig.deliver(PushRig::message("later", QDateTime::currentMSecsSinceEpoch() + 60000), PushRig::Delivery::Foreground);
    QTRY_COMPARE(rig.push.inbox().size(), 3);
    QCOMPARE(rig.push.unreadCount(), 1);
    // Newest first, so this is "later", the one push still unread.
    QVERIFY(!rig.push.readState().isPushRead(rig.push.inbox().first()));
}

void TestPushInbox::openingOneSaleReadsEveryPushOfIt()
{
    PushRig rig({prefsWith({{"push_inbox", inboxText({stored("c", 3000, {{"eventId", "ev2"}}),
                                                      stored("b", 2000, {{"eventId", "ev1"}}),
                                                      stored("a", 1000, {{"eventId", "ev1"}})})}})});
    rig.init();
    const PushMessage a = rig.push.inbox().last();
    // The order is the push's own key, its event key, then the key of each push of that event as
    // the inbox lists them, "b" before "a". "push:a" therefore comes twice, and the repeat is
    // dropped on storing, as the last check shows.
    QCOMPARE(rig.push.readKeys(std::nullopt, a), (QStringList{"push:a", "event:ev1", "push:b", "push:a"}));
    // An event id without a push is enough: the event key comes first, then the keys of its pushes
    // in the inbox.
    QCOMPARE(rig.push.readKeys(QString("ev2"), std::nullopt), (QStringList{"event:ev2", "push:c"}));

    awaitTask(rig.push.markOpened(std::nullopt, a));
    // "c" belongs to ev2 and stays unread.
    QCOMPARE(rig.push.unreadCount(), 1);
    QCOMPARE(rig.diskList(PushReadState::kReadKey), (QStringList{"push:a", "event:ev1", "push:b"}));
}

void TestPushInbox::clearInboxKeepsEventKeys()
{
    // The read list mixes a key of a present push, a key of an event and a key of a push that is
    // already gone.
    PushRig rig({prefsWith({{"push_inbox", inboxText({stored("b", 2000), stored("a", 1000)})},
                            {"push_inbox_read", QJsonArray{"push:a", "event:e1", "push:gone"}},
                            {"push_inbox_hidden", QJsonArray{"event:e2"}}})});
    rig.init();
    QCOMPARE(rig.push.unreadCount(), 1);

    awaitTask(rig.push.clearInbox());
    QVERIFY(rig.push.inbox().isEmpty());
    QCOMPARE(rig.push.unreadCount(), 0);
    QTRY_COMPARE(rig.badges.value(rig.badges.size() - 1, -1), qint64(0));
    const QJsonObject disk = rig.prefs.onDisk();
    // The entry is removed from the file rather than left as an empty list.
    QVERIFY(!disk.contains("push_inbox"));
    // Push keys go along with the messages they name. An event key names a sale, not an inbox
    // message, so it stays.
    QCOMPARE(rig.diskList(PushReadState::kReadKey), QStringList{"event:e1"});
    QCOMPARE(rig.diskList(PushReadState::kHiddenKey), QStringList{"event:e2"});
}

void TestPushInbox::removeAndHideAreStored()
{
    PushRig rig({prefsWith({{"push_inbox", inboxText({stored("b", 2000), stored("a", 1000)})},
                            {"push_inbox_read", QJsonArray{"push:a", "push:b"}}})});
    rig.init();
    // Removing a push also removes its read key, while the key of "b" is left alone.
    awaitTask(rig.push.remove("a"));
    QCOMPARE(rig.inboxIds(), QStringList{"b"});
    QCOMPARE(rig.storedIds(), QStringList{"b"});
    QCOMPARE(rig.diskList(PushReadState::kReadKey), QStringList{"push:b"});

    awaitTask(rig.push.hide("event:e9"));
    QCOMPARE(rig.diskList(PushReadState::kHiddenKey), QStringList{"event:e9"});
    QVERIFY(rig.push.readState().hidden.contains("event:e9"));
}

void TestPushInbox::readKeysBeyondTheCapKeepEveryExistingItem()
{
    // 150 stored pushes and 100 events in a workspace's history exist; 350 older-looking keys are
    // of items that are gone. The existing ones were marked first, so "the last 500" would drop 100
    // of them.
    QJsonArray inbox;
    // Added oldest first, with offsets 1000 to 1149. No watermark is stored, so all 150 start as
    // unread.
    for (int i = 0; i < 150; ++i)
        inbox.append(stored(QStringLiteral("p%1").arg(i), 1000 + i));
    // These ids make the keys "event:e0" to "event:e99" belong to sales that exist, although no
    // push in the inbox mentions them.
    QJsonArray history;
    for (int i = 0; i < 100; ++i)
        history.append(QJsonObject{{"id", QStringLiteral("e%1").arg(i)}, {"at", "2025-12-06T05:46:40.000Z"}});
    PushRig rig({prefsWith({{"push_inbox", inboxText(inbox)},
                            {TransactionHistoryStore::kKeyPrefix + "ws1",
                             QString::fromUtf8(QJsonDocument(history).toJson(QJsonDocument::Compact))}})});
    rig.init();
    QCOMPARE(rig.push.unreadCount(), 150);

    // The order matters: 150 push keys, 100 event keys, then 350 keys of items that are gone, 600
    // in all. With a cap of 500 the 250 existing ones stay and 250 places remain for the others,
    // so the first 100 of those are dropped.
    QStringList keys;
    for (int i = 0; i < 150; ++i)
        keys << QStringLiteral("push:p%1").arg(i);
    for (int i = 0; i < 100; ++i)
        keys << QStringLiteral("event:e%1").arg(i);
    for (int i = 0; i < 350; ++i)
        keys << QStringLiteral("event:gone%1").arg(i);
    awaitTask(rig.push.markRead(keys));
    QCOMPARE(rig.push.unreadCount(), 0);
    QCOMPARE(rig.diskList(PushReadState::kReadKey).size(), 500);

    // A later start reads the file afresh.
    engine::BinaryMessenger messenger;
    // A second store with its own messenger opens the same file, so what it returns was really
    // written and is not left in the first store's memory.
    plugins::PreferenceStoreNative native(&messenger, rig.prefs.path);
    plugins::PreferenceStore store(&messenger);
    awaitTask(store.open());
    // Clears the service as a new start would. The messenger and the second store must be in place
    // before reloadInbox(), which reads through them.
    rig.push.resetForTests();
    rig.push.useMessenger(&rig.prefs.messenger);
    PushPreferences::use(&store);
    awaitTask(rig.push.reloadInbox());
    QCOMPARE(rig.push.inbox().size(), 150);
    QCOMPARE(rig.push.unreadCount(), 0);
    const PushReadState &state = rig.push.readState();
    QCOMPARE(state.read.size(), 500);
    // The zero count above already covers the push keys. The event keys have no push in the inbox,
    // so they are checked one by one.
    for (int i = 0; i < 100; ++i)
        QVERIFY(state.read.contains(QStringLiteral("event:e%1").arg(i)));
    // The edge of the cut: the dropped keys are gone0 to gone99, and gone100 is the first one
    // kept.
    QVERIFY(!state.read.contains("event:gone99"));
    QVERIFY(state.read.contains("event:gone100"));
    // The second store is local and is destroyed before the rig, so the rig's own store is put
    // back while both still exist.
    PushPreferences::use(rig.prefs.store.get());
}

void TestPushInbox::mergeKeepsTheNewest200Sorted()
{
    // The static functions of PushInboxStore take no store; the rig provides the preferences they
    // write to.
    PushRig rig;
    QList<PushMessage> messages;
    for (int i = 0; i < 250; ++i)
        messages.append(pushAt(QStringLiteral("m%1").arg(i), qint64(i) * 1000));
    // The input has no useful order, so the sorted result can only come from merge().
    std::shuffle(messages.begin(), messages.end(), *QRandomGenerator::global());
    const QList<PushMessage> kept = awaitTask(PushInboxStore::merge(messages));
    QCOMPARE(kept.size(), 200);
    QCOMPARE(kept.first().id, QStringLiteral("m249"));
    // The 250 pushes are a second apart, so the oldest 50, m0 to m49, are dropped and m50 is the
    // last one kept.
    QCOMPARE(kept.last().id, QStringLiteral("m50"));
    QVERIFY(std::is_sorted(kept.begin(), kept.end(), [](const PushMessage &a, const PushMessage &b) { return a.at > b.at; }));
    QCOMPARE(rig.storedIds().size(), 200);
    QCOMPARE(rig.storedIds().first(), QStringLiteral("m249"));

    // A stored message given again is replaced, not doubled.
    PushMessage again = pushAt("m100", 1000000);
    again.title = "Updated";
    const QList<PushMessage> merged = awaitTask(PushInboxStore::add(again));
    // "m100" moves from 100 to 1000 seconds after the base, past m249 at 249 seconds, so it comes
    // first. The size stays 200 because its old entry makes room; a doubled entry would have
    // pushed out m50.
    QCOMPARE(merged.size(), 200);
    QCOMPARE(merged.first().id, QStringLiteral("m100"));
    QCOMPARE(merged.first().title, QStringLiteral("Updated"));
    QCOMPARE(std::count_if(merged.begin(), merged.end(), [](const PushMessage &m) { return m.id == "m100"; }), 1);
}

void TestPushInbox::unreadableElementIsSkipped()
{
    // A number, a string, a null and an array stand between two good entries, so reading has to go
    // on after a bad element and not stop there.
    const QString text = "[" + QString::fromUtf8(QJsonDocument(stored("b", 2000)).toJson(QJsonDocument::Compact))
        + ",7,\"x\",null,[1],"
        + QString::fromUtf8(QJsonDocument(stored("a", 1000)).toJson(QJsonDocument::Compact)) + "]";
    PushRig rig({prefsWith({{"push_inbox", text}})});
    rig.init();
    QCOMPARE(rig.inboxIds(), (QStringList{"b", "a"}));
    QCOMPARE(rig.push.unreadCount(), 2);

    // Bad elements do not block writing: the new push is stored together with both readable ones.
    // A value that is no list at all is treated differently, as the next test shows.
    rig.deliver(PushRig::message("c", kBase.toMSecsSinceEpoch() + 3000), PushRig::Delivery::Foreground);
    QTRY_COMPARE(rig.storedIds(), (QStringList{"c", "b", "a"}));
}

// Three ways to be no list: valid JSON of another shape, JSON that is cut off, and a preference
// that is not even a string.
void TestPushInbox::storedValueThatIsNoListIsNeverWrittenOver_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("an object") << QJsonValue(QStringLiteral(R"({"not":"a list"})"));
    QTest::newRow("not JSON") << QJsonValue(QStringLiteral("[{\"id\":"));
    QTest::newRow("a value of another kind") << QJsonValue(42);
}

void TestPushInbox::storedValueThatIsNoListIsNeverWrittenOver()
{
    QFETCH(QJsonValue, value);
    PushRig rig({prefsWith({{"push_inbox", value}})});
    rig.init();
    QVERIFY(rig.push.inbox().isEmpty());

    rig.deliver(PushRig::message("m", kBase.toMSecsSinceEpoch()), PushRig::Delivery::Foreground);
    // The push is still shown for this session, though it cannot be stored.
    QTRY_COMPARE(rig.inboxIds(), QStringList{"m"});
    // Waits for outstanding work, so that a late write would be seen by the next check.
    rig.settle();
    QCOMPARE(rig.prefs.onDisk().value("push_inbox"), value);
    // The unreadable value counts as no messages, so the result holds the new push alone.
    const QList<PushMessage> merged = awaitTask(PushInboxStore::add(pushAt("n", 5)));
    QCOMPARE(merged.size(), 1);
    // Removal works on the inbox in memory and, like the delivery, leaves the file as it was.
    awaitTask(rig.push.remove("m"));
    QCOMPARE(rig.prefs.onDisk().value("push_inbox"), value);
    QVERIFY(rig.push.inbox().isEmpty());
}

void TestPushInbox::overlappingWritesAllLand()
{
    PushRig rig({prefsWith({{"push_inbox", inboxText({stored("r", -5000)})}})});
    rig.init();
    const qint64 t = kBase.toMSecsSinceEpoch();
    // All started in one turn: three deliveries of both kinds, a removal and a read mark.
    rig.deliver(PushRig::message("f1", t + 1000), PushRig::Delivery::Foreground);
    rig.deliver(PushRig::message("b1", t + 2000), PushRig::Delivery::Background);
    rig.deliver(PushRig::message("f2", t + 3000), PushRig::Delivery::Foreground);
    // Started without waiting, so the removal, the mark and the reload overlap with the
    // deliveries. If each wrote back a list it had read earlier, one of them would undo another.
    ErrorHooks::runUnawaited(rig.push.remove("r"));
    ErrorHooks::runUnawaited(rig.push.markRead({"push:f1"}));
    // The service is passed as a parameter, not captured: the lambda object is gone at the end of
    // this statement while the coroutine may still be suspended, and only parameters are copied
    // into its frame. The wrapper also drops the list that reloadInbox() returns.
    ErrorHooks::runUnawaited([](PushNotificationService *push) -> QCoro::Task<> {
        QCoro::Task<QList<PushMessage>> reloading = push->reloadInbox();
        co_await std::move(reloading);
    }(&rig.push));

    QTRY_COMPARE(rig.storedIds(), (QStringList{"f2", "b1", "f1"}));
    rig.settle();
    // Checked again once everything is finished, because a late write could still bring "r" back
    // or lose a delivery.
    QCOMPARE(rig.storedIds(), (QStringList{"f2", "b1", "f1"}));
    QCOMPARE(rig.diskList(PushReadState::kReadKey), QStringList{"push:f1"});
    // The reload may have read the file before a delivery was stored; the pushes received in the
    // foreground must be in memory all the same.
    QVERIFY(rig.inboxIds().contains("f2"));
    QVERIFY(rig.inboxIds().contains("f1"));
    QVERIFY(!rig.inboxIds().contains("r"));
}

// The device's pushes are the signed-in account's sales alerts: they go with the session, even when
// the rest of the account's sales data cannot be reached.
void TestPushInbox::signingOutEmptiesTheInbox()
{
    PushRig rig({prefsWith({{"push_inbox", inboxText({stored("b", 2000), stored("a", 1000)})}})});
    rig.init();
    QCOMPARE(rig.inboxIds(), (QStringList{"b", "a"}));
    QCOMPARE(rig.push.unreadCount(), 2);
    rig.backend.on("POST", "/api/v1/auth/logout", FakeBackend::Response::json(200, QJsonObject{}));
    // This object is not handed to the rig or to its push service, so the inbox has to be emptied
    // by what logout() itself sets off.
    AuthService auth;
    awaitTask(auth.logout());
    // Gives work that goes on after logout() has returned time to finish before memory and file
    // are checked.
    rig.settle();
    QVERIFY(rig.push.inbox().isEmpty());
    QVERIFY(rig.storedIds().isEmpty());
    QCOMPARE(rig.push.unreadCount(), 0);
}

LARK_TEST_GUILESS_MAIN(TestPushInbox)
#include "tst_push_inbox.moc"
