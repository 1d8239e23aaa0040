// The local event history: merged by id, newest first, capped, and never losing what it cannot read.
#include "support/test_main.h"
#include "data/services/transaction_history_store.h"
#include "plugins/client/plugin_exception.h"
#include "plugins/client/preference_store.h"
#include "plugins/native/preference_store_native.h"

#include "../plugins/await_sync.h"

#include <QtTest>
#include <memory>

namespace {

// Both ends of a preference store over a file in a temporary folder.
struct Prefs {
    // With blocked set, the path leads through a plain file named "blocked". No folder can be made
    // there, so every attempt to write the preferences fails; failedWriteFailsTheMerge needs that.
    explicit Prefs(bool blocked = false)
    {
        path = blocked ? dir.filePath("blocked/preferences.json") : dir.filePath("preferences.json");
        if (blocked) {
            QFile f(dir.filePath("blocked"));
            f.open(QIODevice::WriteOnly);
            f.write("a file where the folder should be");
        }
        // The native end is created before open() is called, since the client end reaches it
        // through the messenger they share.
        native = std::make_unique<plugins::PreferenceStoreNative>(&messenger, path);
        store = std::make_unique<plugins::PreferenceStore>(&messenger);
        awaitSync(store->open());
    }
    // The order of the members matters: they are destroyed from the last to the first, so both
    // ends go before the messenger they point to, and the folder is removed last.
    QTemporaryDir dir;
    QString path;
    engine::BinaryMessenger messenger;
    std::unique_ptr<plugins::PreferenceStoreNative> native;
    std::unique_ptr<plugins::PreferenceStore> store;
};

// Noon in UTC, turned into local time. Its stored text is therefore the same in whatever zone the
// tests run.
const QDateTime kBase = QDateTime(QDate(2025, 12, 1), QTime(12, 0), QTimeZone::utc()).toLocalTime();

// Minutes count from kBase, and negative ones lie before it. The sent value marks a copy: two
// sales with equal id and minutes but different sent values show which of them a merge kept.
AlertEvent sale(const QString &id, int minutes, qint64 sent = 0)
{
    AlertEvent e;
    e.id = id;
    e.at = kBase.addSecs(minutes * 60);
    e.sent = sent;
    e.amount = 4.99;
    e.currency = QStringLiteral("USD");
    return e;
}

QStringList ids(const QList<AlertEvent> &events)
{
    QStringList out;
    for (const AlertEvent &e : events)
        out.append(e.id);
    return out;
}

// What happens to the stored history between two loads, each after a reload of the store.
enum class HistoryChange { Nothing, OtherWriter, OtherChanger, OtherRemover, Merge, SameTextAgain };

}  // namespace

// Needed for the HistoryChange column. It has to stand at global scope, hence after the unnamed
// namespace is closed.
Q_DECLARE_METATYPE(HistoryChange)

class TestTransactionHistoryStore : public QObject {
    Q_OBJECT
private slots:
    void neverMergedIsEmpty();
    void mergeOrdersNewestFirstAndNewerCopyWins();
    void eventsAFractionOfAMillisecondApartKeepTheirOrder();
    void mergeKeepsTheNewest2000();
    void mergeInTheStoredListsRoomMatchesTheCopy_data();
    void mergeInTheStoredListsRoomMatchesTheCopy();
    void emptyMergeStoresAnEmptyList();
    void loadGivesWhatMergeSaved();
    void workspacesAreKeptApart();
    void unreadableElementIsSkipped_data();
    void unreadableElementIsSkipped();
    void unreadableHistoryIsKeptAsideOnceAndTheHistoryGoesOn_data();
    void unreadableHistoryIsKeptAsideOnceAndTheHistoryGoesOn();
    void overlappingMergesKeepBothSetsOfEvents();
    void failedWriteFailsTheMerge();
    void loadFollowsTheStoredText_data();
    void loadFollowsTheStoredText();
    void eventWithoutATimeTakesEachLoadsMoment();
};

void TestTransactionHistoryStore::neverMergedIsEmpty()
{
    Prefs prefs;
    TransactionHistoryStore history(prefs.store.get());
    // A workspace without a stored key is no error; it reads as an empty history.
    QVERIFY(awaitSync(history.load("w1")).isEmpty());
}

void TestTransactionHistoryStore::mergeOrdersNewestFirstAndNewerCopyWins()
{
    Prefs prefs;
    TransactionHistoryStore history(prefs.store.get());
    awaitSync(history.merge("w1", {sale("b", 20), sale("a", 10), sale("c", 30)}));
    // This batch holds a newer copy of a stored event, one event older than all the others, and
    // the same new event twice.
    const QList<AlertEvent> merged =
        awaitSync(history.merge("w1", {sale("b", 20, 3), sale("old", -500), sale("d", 40), sale("d", 40, 9)}));
    QCOMPARE(ids(merged), (QStringList{"d", "c", "b", "a", "old"}));
    QCOMPARE(merged[2].sent, 3);  // the fetched copy replaced the stored one, in its time position
    QCOMPARE(merged[0].sent, 9);  // a later copy in one batch wins as well
}

void TestTransactionHistoryStore::eventsAFractionOfAMillisecondApartKeepTheirOrder()
{
    Prefs prefs;
    TransactionHistoryStore history(prefs.store.get());
    // 300 µs apart, within one millisecond, given oldest first.
    AlertEvent first = sale("first", 0);
    // Keeps the microseconds that a QDateTime cannot hold: 100 and 400 µs past the same
    // millisecond.
    first.at = PreciseDateTime(kBase, 100);
    AlertEvent second = sale("second", 0);
    second.at = PreciseDateTime(kBase, 400);
    // Compared by millisecond the two would tie and keep the order they came in. Merging them
    // again in the other order must give the same result.
    QCOMPARE(ids(awaitSync(history.merge("w1", {first, second}))), (QStringList{"second", "first"}));
    QCOMPARE(ids(awaitSync(history.merge("w1", {second, first}))), (QStringList{"second", "first"}));

    // As stored, read by the quick reader and by the document path alike.
    const QString text = prefs.store->getString(TransactionHistoryStore::kKeyPrefix + "w1").value_or(QString());
    // The 400 µs are written as .000400, six digits after the second. Three digits would lose the
    // order after a restart.
    QVERIFY(text.contains("\"at\":\"2025-12-01T12:00:00.000400Z\""));
    const QList<AlertEvent> loaded = awaitSync(history.load("w1"));
    QCOMPARE(loaded, (QList<AlertEvent>{second, first}));
    QCOMPARE(TransactionHistoryStore::decode(text).events, loaded);
    // Parses the text with QJsonDocument and checks each event against the quick reader's result.
    // Both readers must agree down to the microsecond, so a change to the stored format has to be
    // made in both.
    const QJsonArray document = QJsonDocument::fromJson(text.toUtf8()).array();
    QCOMPARE(AlertEvent::fromJson(document.at(0).toObject()), second);
    QCOMPARE(AlertEvent::fromJson(document.at(1).toObject()), first);
}

void TestTransactionHistoryStore::mergeKeepsTheNewest2000()
{
    Prefs prefs;
    TransactionHistoryStore history(prefs.store.get());
    QList<AlertEvent> stored;
    // Event s0 is the newest and each further one is a minute older, so s1994 is the first to go.
    for (int i = 0; i < 1995; ++i)
        stored.append(sale(QStringLiteral("s%1").arg(i), -i));
    awaitSync(history.merge("w1", stored));
    QList<AlertEvent> fresh;
    for (int i = 0; i < 10; ++i)
        fresh.append(sale(QStringLiteral("n%1").arg(i), 100 + i));
    const QList<AlertEvent> merged = awaitSync(history.merge("w1", fresh));
    // 1995 stored and 10 new events make 2005, five over the cap.
    QCOMPARE(merged.size(), TransactionHistoryStore::kCap);
    QCOMPARE(merged.first().id, QString("n9"));
    QCOMPARE(merged.last().id, QString("s1989"));  // s1990..s1994, the five oldest, are gone
    // The cap holds for what was written as well, not just for the list merge() returned.
    QCOMPARE(awaitSync(history.load("w1")).size(), TransactionHistoryStore::kCap);
}

void TestTransactionHistoryStore::mergeInTheStoredListsRoomMatchesTheCopy_data()
{
    QTest::addColumn<QList<AlertEvent>>("stored");
    QTest::addColumn<QList<AlertEvent>>("fetched");
    // Exactly as many events as the cap allows, so every new one that stays pushes an old one out.
    QList<AlertEvent> full;
    for (int i = 0; i < TransactionHistoryStore::kCap; ++i)
        full.append(sale(QStringLiteral("s%1").arg(i), -i));
    QTest::newRow("nothing stored") << QList<AlertEvent>() << QList<AlertEvent>{sale("a", 1), sale("b", 2)};
    QTest::newRow("nothing fetched") << QList<AlertEvent>{sale("a", 1), sale("b", 2)} << QList<AlertEvent>();
    // The stored list is neither sorted nor free of duplicates: "a" is in it twice with different
    // times. Merging in its own room must not count on either.
    QTest::newRow("interleaved, updated, twice in each")
        << QList<AlertEvent>{sale("a", 10), sale("b", 30), sale("a", 20, 1), sale("c", 5)}
        << QList<AlertEvent>{sale("d", 25), sale("c", 5, 2), sale("e", 0), sale("d", 25, 3), sale("f", 40)};
    // Three ids are new, so three events must go: "old", then s1999 and s1998. n2 falls on the
    // same minute as s1, which makes both ways settle a tie alike, and s5 is replaced without
    // adding to the count.
    QTest::newRow("past the cap") << full
                                  << QList<AlertEvent>{sale("n1", 10), sale("s5", -5, 4), sale("old", -5000), sale("n2", -1)};
}

void TestTransactionHistoryStore::mergeInTheStoredListsRoomMatchesTheCopy()
{
    QFETCH(QList<AlertEvent>, stored);
    QFETCH(QList<AlertEvent>, fetched);
    // Passing the list by name leaves it untouched; this result is the reference for the other
    // way.
    const QList<AlertEvent> copied = TransactionHistoryStore::merged(stored, fetched);
    QList<AlertEvent> owned = stored;
    // Qt lists share their data until one is changed. Detaching makes this list the sole owner, so
    // the merge below may really reuse its memory; otherwise it would still share with the fetched
    // test row.
    owned.detach();
    QCOMPARE(TransactionHistoryStore::merged(std::move(owned), fetched), copied);
}

void TestTransactionHistoryStore::emptyMergeStoresAnEmptyList()
{
    Prefs prefs;
    TransactionHistoryStore history(prefs.store.get());
    QVERIFY(awaitSync(history.merge("w1", {})).isEmpty());
    // An empty merge still writes its key, unlike a workspace that was never merged.
    QCOMPARE(prefs.store->getString("ls_tx_history_w1"), std::optional<QString>("[]"));
}

void TestTransactionHistoryStore::loadGivesWhatMergeSaved()
{
    Prefs prefs;
    TransactionHistoryStore history(prefs.store.get());
    // Fills fields the other sales leave alone, among them a second time, a flag and an error
    // text, so that they go through the stored form too.
    AlertEvent rich = sale("r", 5);
    rich.countryName = "Vietnam";
    rich.expiresAt = kBase.addDays(30);
    rich.test = true;
    rich.error = "no devices";
    const QList<AlertEvent> merged = awaitSync(history.merge("w1", {sale("p", 1), rich}));
    QCOMPARE(awaitSync(history.load("w1")), merged);
    // A later start over the same file reads the same history.
    engine::BinaryMessenger messenger;
    // A new messenger and both ends over the same file: nothing held in memory by the first store
    // can help this read.
    plugins::PreferenceStoreNative native(&messenger, prefs.path);
    plugins::PreferenceStore reopened(&messenger);
    awaitSync(reopened.open());
    QCOMPARE(awaitSync(TransactionHistoryStore(&reopened).load("w1")), merged);
}

void TestTransactionHistoryStore::workspacesAreKeptApart()
{
    Prefs prefs;
    TransactionHistoryStore history(prefs.store.get());
    awaitSync(history.merge("w1", {sale("a", 1)}));
    awaitSync(history.merge("w2", {sale("b", 1)}));
    QCOMPARE(ids(awaitSync(history.load("w1"))), QStringList{"a"});
    // Read through a new history object, so the events must come from the preferences and not from
    // something the first object kept.
    QCOMPARE(ids(awaitSync(TransactionHistoryStore(prefs.store.get()).load("w2"))), QStringList{"b"});
    QVERIFY(prefs.store->containsKey("ls_tx_history_w2"));
}

void TestTransactionHistoryStore::unreadableElementIsSkipped_data()
{
    QTest::addColumn<QString>("badElement");
    QTest::newRow("object without id") << R"({"title":"no id"})";
    QTest::newRow("not an object") << R"("e-9")";
    // The id is fine here, but an amount given as text makes the whole element unreadable. It is
    // skipped, not read as an event without a price.
    QTest::newRow("wrong type") << R"({"id":"x","amount":"1.00"})";
}

void TestTransactionHistoryStore::unreadableElementIsSkipped()
{
    QFETCH(QString, badElement);
    Prefs prefs;
    const QString good = QString::fromUtf8(sale("a", 2).toJsonText());
    const QString older = QString::fromUtf8(sale("b", 1).toJsonText());
    // The bad element stands between two good ones, so reading has to carry on behind it to find
    // "b".
    awaitSync(prefs.store->setString("ls_tx_history_w1", "[" + good + "," + badElement + "," + older + "]"));
    TransactionHistoryStore history(prefs.store.get());
    QCOMPARE(ids(awaitSync(history.load("w1"))), (QStringList{"a", "b"}));
    // One bad element doesn't make the history unreadable: the merge goes on with the events
    // around it.
    QCOMPARE(ids(awaitSync(history.merge("w1", {sale("c", 3)}))), (QStringList{"c", "a", "b"}));
}

void TestTransactionHistoryStore::unreadableHistoryIsKeptAsideOnceAndTheHistoryGoesOn_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("not JSON") << "[{\"id\":\"a\",";
    // Valid JSON, but the top level must be a list of events.
    QTest::newRow("object, not list") << R"({"id":"a"})";
}

void TestTransactionHistoryStore::unreadableHistoryIsKeptAsideOnceAndTheHistoryGoesOn()
{
    QFETCH(QString, stored);
    Prefs prefs;
    awaitSync(prefs.store->setString("ls_tx_history_w1", stored));
    TransactionHistoryStore history(prefs.store.get());
    // Loading text that can't be read gives an empty history and doesn't throw.
    QVERIFY(awaitSync(history.load("w1")).isEmpty());

    // The stored text moves aside under its own key; the fetched events become the history.
    QCOMPARE(ids(awaitSync(history.merge("w1", {sale("n", 1)}))), QStringList{"n"});
    QCOMPARE(prefs.store->getString("ls_tx_unreadable_w1"), std::optional<QString>(stored));
    QCOMPARE(ids(awaitSync(history.load("w1"))), QStringList{"n"});

    // Events older than the next answer's window stay, and nothing is moved aside again.
    QCOMPARE(ids(awaitSync(history.merge("w1", {sale("m", 2)}))), (QStringList{"m", "n"}));
    QCOMPARE(prefs.store->getString("ls_tx_unreadable_w1"), std::optional<QString>(stored));
    QStringList keys = prefs.store->keys();
    keys.sort();
    // Exactly two keys: the second merge found a readable history and made no further copy.
    QCOMPARE(keys, (QStringList{"ls_tx_history_w1", "ls_tx_unreadable_w1"}));

    // Across a restart as well.
    engine::BinaryMessenger restarted;
    plugins::PreferenceStoreNative file(&restarted, prefs.path);
    plugins::PreferenceStore reopened(&restarted);
    awaitSync(reopened.open());
    QCOMPARE(ids(awaitSync(TransactionHistoryStore(&reopened).load("w1"))), (QStringList{"m", "n"}));
    QCOMPARE(reopened.getString("ls_tx_unreadable_w1"), std::optional<QString>(stored));

    // A later unreadable text never replaces the first copy.
    awaitSync(prefs.store->setStringList("ls_tx_history_w1", {"not", "events"}));
    // The value is now a list of strings instead of one string, which counts as unreadable too and
    // must not stop the merge.
    QCOMPARE(ids(awaitSync(history.merge("w1", {sale("k", 3)}))), QStringList{"k"});
    QCOMPARE(prefs.store->getString("ls_tx_unreadable_w1"), std::optional<QString>(stored));
    // The first key is taken, so the second copy gets the suffix ~2. It is kept as a string list,
    // the type it was stored in.
    QCOMPARE(prefs.store->getStringList("ls_tx_unreadable_w1~2"), std::optional<QStringList>({"not", "events"}));
}

void TestTransactionHistoryStore::overlappingMergesKeepBothSetsOfEvents()
{
    Prefs prefs;
    TransactionHistoryStore one(prefs.store.get());
    TransactionHistoryStore two(prefs.store.get());
    awaitSync(one.merge("w1", {sale("base", 0)}));
    // Both merges start before either has finished writing.
    QCoro::Task<QList<AlertEvent>> first = one.merge("w1", {sale("x", 1)});
    // Runs through a second history object over the same preferences, so a guard inside one object
    // would not be enough. If both merges read only "base" and then wrote, the later write would
    // lose the other's event.
    QCoro::Task<QList<AlertEvent>> second = two.merge("w1", {sale("y", 2)});
    awaitSync(std::move(first));
    awaitSync(std::move(second));
    QCOMPARE(ids(awaitSync(one.load("w1"))), (QStringList{"y", "x", "base"}));
}

void TestTransactionHistoryStore::failedWriteFailsTheMerge()
{
    Prefs prefs(true);
    TransactionHistoryStore history(prefs.store.get());
    // The error has to reach the caller, who would otherwise take the returned events as saved.
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(history.merge("w1", {sale("a", 1)})));
}

void TestTransactionHistoryStore::loadFollowsTheStoredText_data()
{
    QTest::addColumn<HistoryChange>("between");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing") << HistoryChange::Nothing << QStringList{"b", "a"};
    QTest::newRow("another process writes it") << HistoryChange::OtherWriter << QStringList{"z", "b", "a"};
    // The ids stay the same here, so they can't reveal a stale list. Only the comparison by field
    // at the end sees that sent became 5.
    QTest::newRow("another process changes an event") << HistoryChange::OtherChanger << QStringList{"b", "a"};
    QTest::newRow("another process removes it") << HistoryChange::OtherRemover << QStringList{};
    QTest::newRow("a merge") << HistoryChange::Merge << QStringList{"c", "b", "a"};
    QTest::newRow("the same text written again") << HistoryChange::SameTextAgain << QStringList{"b", "a"};
}

void TestTransactionHistoryStore::loadFollowsTheStoredText()
{
    QFETCH(HistoryChange, between);
    QFETCH(QStringList, expected);
    Prefs prefs;
    TransactionHistoryStore history(prefs.store.get());
    // This history object lives through the whole test, so a list it remembers from before the
    // change would show up in the second load.
    const QList<AlertEvent> first = awaitSync(history.merge("w1", {sale("a", 1), sale("b", 2)}));
    awaitSync(prefs.store->reload());
    QCOMPARE(awaitSync(history.load("w1")), first);
    switch (between) {
    case HistoryChange::Nothing: break;
    case HistoryChange::OtherWriter:
    case HistoryChange::OtherChanger:
    case HistoryChange::OtherRemover: {
        // Stands in for another process: its own messenger and both ends of a store, sharing
        // nothing with the first but the file.
        engine::BinaryMessenger messenger;
        plugins::PreferenceStoreNative native(&messenger, prefs.path);
        plugins::PreferenceStore other(&messenger);
        awaitSync(other.open());
        if (between == HistoryChange::OtherWriter)
            awaitSync(TransactionHistoryStore(&other).merge("w1", {sale("z", 9)}));
        else if (between == HistoryChange::OtherChanger)
            awaitSync(TransactionHistoryStore(&other).merge("w1", {sale("a", 1, 5)}));
        else
            awaitSync(other.remove("ls_tx_history_w1"));
        break;
    }
    case HistoryChange::Merge: awaitSync(history.merge("w1", {sale("c", 3)})); break;
    case HistoryChange::SameTextAgain:
        // Encodes the list the merge returned, so a write takes place although no event changes.
        awaitSync(prefs.store->setString("ls_tx_history_w1", QString::fromUtf8(TransactionHistoryStore::encode(first))));
        break;
    }
    // Makes the first store take up what the other one left in the file before the history is
    // loaded again.
    awaitSync(prefs.store->reload());
    const QList<AlertEvent> again = awaitSync(history.load("w1"));
    QCOMPARE(ids(again), expected);
    QCOMPARE(ids(awaitSync(TransactionHistoryStore(prefs.store.get()).load("w1"))), expected);
    // Field for field what a fresh read of the stored text gives, the events it kept among them.
    const std::optional<QString> now = prefs.store->getString("ls_tx_history_w1");
    // A removed key gives no text, and the load must then be empty and not repeat the earlier
    // events.
    QCOMPARE(again, now ? TransactionHistoryStore::decode(*now).events : QList<AlertEvent>{});
}

void TestTransactionHistoryStore::eventWithoutATimeTakesEachLoadsMoment()
{
    Prefs prefs;
    awaitSync(prefs.store->setString("ls_tx_history_w1", R"([{"id":"x","title":"no time"}])"));
    TransactionHistoryStore history(prefs.store.get());
    const QList<AlertEvent> first = awaitSync(history.load("w1"));
    // Read once the first load is done, so that load's moment can't be later than this one.
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(first.size(), 1);
    QVERIFY(first[0].at <= after);
    // Waits until the clock has passed that moment; a second load within the same millisecond
    // could not be told from the first.
    while (QDateTime::currentDateTime() == after)
        QTest::qSleep(1);
    const QList<AlertEvent> second = awaitSync(history.load("w1"));
    QCOMPARE(second.size(), 1);
    // The stored text is unchanged, yet the time must be new. Events read earlier can't simply be
    // handed out again when their time came from the clock and not from the text.
    QVERIFY(second[0].at > after);
}

LARK_TEST_MAIN(TestTransactionHistoryStore)
#include "tst_transaction_history_store.moc"
