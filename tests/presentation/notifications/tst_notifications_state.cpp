// The notifications holder over the real preference file, the device inbox and the loopback backend:
// the combined rows, filters and the data mode, offline first then fetched, the account situations,
// read marks and removal, and overlapping loads.
#include "support/test_main.h"

#include "data/services/account_sales_data.h"
#include "data/services/push_inbox_store.h"
#include "data/services/push_rig.h"
#include "data/services/transaction_history_store.h"
#include "data/services/workspace_service.h"
#include "presentation/notifications/notifications_cubit.h"
#include "support/await_sync.h"
#include "support/fake_workspace_api.h"
#include "support/metatypes.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTimeZone>
#include <ctime>
#include <QtTest>
#include <memory>

using Histories = NotificationsCubit::Histories;
// QTest keeps every data cell as a QVariant, so the type behind the "events" column has to be
// known to the metatype system before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Histories)

namespace {

// The instant is taken once, on the first call. Every "minutes ago" in the tests counts back from
// it, so the gaps between rows are exact however long the run takes.
const QDateTime &stateNow()
{
    static const QDateTime at = QDateTime::currentDateTime();
    return at;
}

// A larger minutesAgo means an older event. Title, label and type all differ, so a test that
// blanks one of them can tell which field the row's title came from.
AlertEvent saleAgo(const QString &id, int minutesAgo, const QString &title = QStringLiteral("New sale"))
{
    AlertEvent e;
    e.id = id;
    e.at = stateNow().addSecs(-60 * minutesAgo);
    e.title = title;
    e.label = QStringLiteral("Purchase");
    e.type = QStringLiteral("PURCHASE");
    e.amount = 4.99;
    e.currency = QStringLiteral("USD");
    return e;
}

// Without data the push names no event and has no kind, so it stands as a row of its own. The
// title is derived from the id, which lets a test recognise it.
PushMessage pushAgo(const QString &id, int minutesAgo, PushMessage::Data data = {})
{
    PushMessage m;
    m.id = id;
    m.title = QStringLiteral("Push ") + id;
    m.at = stateNow().addSecs(-60 * minutesAgo);
    m.data = std::move(data);
    return m;
}

// Row ids start with "event_" or "push_", so comparing this one list checks which rows exist,
// their kind and their order.
QStringList ids(const QList<NotificationItem> &rows)
{
    QStringList out;
    for (const NotificationItem &r : rows)
        out << r.id;
    return out;
}

QJsonObject eventJson(const AlertEvent &e) { return e.toJson(); }

// The stored text comes from the store's own encoder, so the preference file written by the tests
// has the form that the store reads back.
QString historyText(const QList<AlertEvent> &events) { return QString::fromUtf8(TransactionHistoryStore::encode(events)); }

// Preference file text holding stored histories, saved names and a device inbox.
QByteArray prefs(const Histories &histories, const QJsonObject &names, const QList<PushMessage> &inbox = {},
                 const QJsonObject &more = {})
{
    // Starting from the extra entries means that a history, name map or inbox with the same key
    // replaces them.
    QJsonObject o = more;
    for (auto it = histories.begin(); it != histories.end(); ++it)
        o.insert(TransactionHistoryStore::kKeyPrefix + it.key(), historyText(it.value()));
    // The names are stored as a string that itself contains compact JSON, not as a nested object.
    // With no names the key is left out altogether, which is a different case from an empty map.
    if (!names.isEmpty())
        o.insert(AccountSalesData::kWorkspacesKey, QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact)));
    if (!inbox.isEmpty())
        o.insert(PushInboxStore::kKey, PushInboxStore::encode(inbox));
    // Written last, so it is true in every preference file built here, whatever the extra entries
    // hold. The load test relies on it when it expects pushEnabled.
    o.insert("push_enabled", true);
    return QJsonDocument(o).toJson();
}

// One device with its backend: the preference file and loopback server in push, the workspace
// routes in api, and the service that calls them. What is stored comes from the constructor's text
// and what the server knows comes from addWorkspace, so a test can make the two disagree.
struct Rig {
    // The default account matches the token the backend requires, so the rig starts signed in.
    // Passing nullopt gives a device without a token, and any other text gives a token that the
    // backend refuses.
    explicit Rig(const QByteArray &prefsText, std::optional<QString> account = QStringLiteral("tok-acct-1"))
        : push({prefsText, true, true, account})
    {
        api = std::make_unique<FakeWorkspaceApi>(push.backend);
        api->requireToken(QStringLiteral("tok-acct-1"));
        service = std::make_unique<WorkspaceService>();
    }

    // Adds to the backend only. Nothing reaches the preference file until a load fetches it.
    void addWorkspace(const QString &id, const QString &name, const QList<AlertEvent> &events)
    {
        api->addWorkspace(QJsonObject{{"id", id}, {"name", name}});
        QJsonArray list;
        for (const AlertEvent &e : events)
            list.append(eventJson(e));
        api->setEvents(id, list);
    }

    // The cubit gets plain pointers to the service and the store, so it has to be destroyed before
    // the rig, and a test that swaps the service must do so before calling this.
    std::unique_ptr<NotificationsCubit> cubit()
    {
        return std::make_unique<NotificationsCubit>(service.get(), nullptr, push.prefs.store.get());
    }

    // Reads the sale history of one workspace from the file on disk, not from memory, in stored
    // order. The method of the same name on push lists the device inbox instead.
    QStringList storedIds(const QString &workspaceId) const
    {
        QStringList out;
        const QString text = push.prefs.onDisk().value(TransactionHistoryStore::kKeyPrefix + workspaceId).toString();
        for (const AlertEvent &e : TransactionHistoryStore::decode(text).events)
            out << e.id;
        return out;
    }

    // Declared first so that it is built before api, which is given its backend, and destroyed
    // after both api and service.
    PushRig push;
    std::unique_ptr<FakeWorkspaceApi> api;
    std::unique_ptr<WorkspaceService> service;
};

}  // namespace

// The combine tests feed hand-made input to the static function, without files or network. The
// load, remove and read tests go through a Rig and check the published state, and where it matters
// the file on disk too.
class TestNotificationsState : public QObject {
    Q_OBJECT
private slots:
    void combine_data();
    void combine();
    void combineLabelsReadState();
    void combineOrdersByInstantAcrossAClockChange();
    void itemEqualityAndCopies();
    void filtersAndTheDataMode();
    void loadShowsStoredRowsThenFetched();
    void loadWithoutTokenShowsTheDeviceOnly();
    void loadWithRefusedTokenIsSignedOutWithoutError();
    void loadOfflineKeepsTheRows();
    void removeOfAnEventHidesItAndDropsItsPushes();
    void removeOfAPushAndClearingTheInbox();
    void markAllReadRelabels();
    void overlappingLoadsEndWithTheLatest();
    void savedWorkspacesAsText();
    void aPushThatArrivesIsTakenIn();
};

// The cells of each row must follow the order and types of these columns, and combine() fetches
// them by the same names.
void TestNotificationsState::combine_data()
{
    QTest::addColumn<QList<PushMessage>>("inbox");
    QTest::addColumn<Histories>("events");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("expected");

    const PushMessage::Data ofE1{{"eventId", "e1"}, {"kind", "owner_alert"}};
    // The push names e1 and the history holds e1, so the two fold into the event's row and the
    // push gets none.
    QTest::newRow("push of a known event")
        << QList<PushMessage>{pushAgo("p1", 1, ofE1)} << Histories{{"w1", {saleAgo("e1", 2)}}} << QStringList()
        << QStringList{"event_e1"};
    // Hiding the event must not bring its push back: e1 is still a known event, so the push stays
    // folded and the list ends up empty.
    QTest::newRow("push of a known event, hidden")
        << QList<PushMessage>{pushAgo("p1", 1, ofE1)} << Histories{{"w1", {saleAgo("e1", 2)}}} << QStringList{"event:e1"}
        << QStringList();
    // The event is looked up across all workspaces, not just the first: e1 sits in w2 and still
    // absorbs the push. The rows are then mixed by age, e1 at 2 minutes before x at 5.
    QTest::newRow("known in another workspace")
        << QList<PushMessage>{pushAgo("p1", 1, ofE1)} << Histories{{"w1", {saleAgo("x", 5)}}, {"w2", {saleAgo("e1", 2)}}}
        << QStringList() << QStringList{"event_e1", "event_x"};
    // No history holds e9, so p1 keeps its own row, as does p2, which names no event. Ages of 1, 2
    // and 3 minutes put the event between the two pushes.
    QTest::newRow("push of no known event")
        << QList<PushMessage>{pushAgo("p1", 1, {{"eventId", "e9"}}), pushAgo("p2", 3)} << Histories{{"w1", {saleAgo("e1", 2)}}}
        << QStringList() << QStringList{"push_p1", "event_e1", "push_p2"};
    // Hidden keys are honoured for events only. Even the exact key "push:p1" has no effect,
    // because a push is removed by deleting it from the inbox.
    QTest::newRow("hidden keys leave pushes alone")
        << QList<PushMessage>{pushAgo("p1", 1)} << Histories{} << QStringList{"push:p1", "event:p1"}
        << QStringList{"push_p1"};

    QList<AlertEvent> many;
    QStringList newest;
    for (int i = 0; i < 350; ++i) {
        many << saleAgo(QStringLiteral("e%1").arg(i), 349 - i);  // oldest first: the sort must do its work
    }
    // e349 is 0 minutes old and e0 is 349. Counting down from 349 to 50 gives 300 ids, so the 50
    // oldest, e0 to e49, are the ones cut.
    for (int i = 349; i >= 50; --i)
        newest << QStringLiteral("event_e%1").arg(i);
    QTest::newRow("350 rows keep the newest 300") << QList<PushMessage>() << Histories{{"w1", many}} << QStringList()
                                                  << newest;
}

void TestNotificationsState::combine()
{
    QFETCH(QList<PushMessage>, inbox);
    QFETCH(Histories, events);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, expected);
    PushReadState read;
    for (const QString &key : hidden)
        read.hidden.insert(key);
    // Only w1 has a name here, so an event from w2 must come out with an empty workspace name
    // rather than be dropped.
    const QList<NotificationItem> rows =
        NotificationsCubit::combine(inbox, events, {{"w1", "Main"}}, read);
    QCOMPARE(ids(rows), expected);
    for (const NotificationItem &row : rows) {
        if (row.event) {
            QCOMPARE(row.workspaceName, row.workspaceId == std::optional<QString>("w1") ? QStringLiteral("Main") : QString());
        } else {
            QCOMPARE(row.workspaceId, std::nullopt);
            QVERIFY(row.workspaceName.isEmpty());
        }
    }
}

// Checks two things on the same rows: the title falls back from title to label to type, and the
// unread flag follows from the watermark and the read set.
void TestNotificationsState::combineLabelsReadState()
{
    AlertEvent noTitle = saleAgo("a", 1, "");
    AlertEvent noLabel = saleAgo("b", 2, "");
    noLabel.label.clear();
    const AlertEvent old = saleAgo("c", 600);
    PushReadState read;
    // The watermark lies 60 minutes back. Events a and b, at 1 and 2 minutes, are newer than it,
    // while c at 600 minutes and the push at 700 are older.
    read.seenAt = stateNow().addSecs(-3600);
    // Only b is marked individually, so of the two rows newer than the watermark a stays unread
    // and b does not.
    read.read.insert(PushReadState::eventKey("b"));
    const QList<NotificationItem> rows =
        NotificationsCubit::combine({pushAgo("p", 700)}, {{"w1", {noTitle, noLabel, old}}}, {}, read);
    QCOMPARE(ids(rows), (QStringList{"event_a", "event_b", "event_c", "push_p"}));
    QCOMPARE(rows[0].title, QStringLiteral("Purchase"));
    QCOMPARE(rows[1].title, QStringLiteral("PURCHASE"));
    QCOMPARE(rows[2].title, QStringLiteral("New sale"));
    QCOMPARE(rows[3].title, QStringLiteral("Push p"));
    // After the watermark only the read set counts; before it everything is read.
    QCOMPARE(rows[0].unread, true);
    QCOMPARE(rows[1].unread, false);
    QCOMPARE(rows[2].unread, false);
    QCOMPARE(rows[3].unread, false);
}

void TestNotificationsState::combineOrdersByInstantAcrossAClockChange()
{
    // The test means nothing in a zone without this clock change, so it first confirms the zone
    // that the entry point sets.
    QCOMPARE(qgetenv("TZ"), QByteArray("Europe/Berlin"));
    // Berlin's clocks go back at 03:00 on 26 October 2025: 02:10 of the second pass comes after
    // 02:50 of the first, though its clock reads earlier.
    const auto utc = [](int hour, int minute) {
        // Built in UTC, where each instant is unambiguous, then turned into local time: 00:50 UTC
        // reads 02:50 in summer time and 01:10 UTC reads 02:10 in winter time.
        return QDateTime(QDate(2025, 10, 26), QTime(hour, minute), QTimeZone::utc()).toLocalTime();
    };
    AlertEvent first = saleAgo("first-pass", 0);
    first.at = utc(0, 50);
    AlertEvent second = saleAgo("second-pass", 0);
    second.at = utc(1, 10);
    // Proves the trap is set: the later instant has the earlier clock reading, so a sort by wall
    // clock would give a different order and fail below.
    QVERIFY(second.at.time() < first.at.time());
    QList<AlertEvent> all{first, second};
    // 320 more events, one minute apart going back from 00:40 UTC, make 322 in all and push the
    // list past its limit, so the cut is checked under the same clock change.
    for (int i = 0; i < 320; ++i) {
        AlertEvent older = saleAgo(QStringLiteral("older%1").arg(i), 0);
        older.at = utc(0, 40).addSecs(-60 * i);
        all << older;
    }
    const QList<NotificationItem> rows = NotificationsCubit::combine({}, {{"w1", all}}, {}, PushReadState());
    QCOMPARE(rows.size(), NotificationsCubit::kMaxRows);
    QCOMPARE(rows[0].id, QStringLiteral("event_second-pass"));
    QCOMPARE(rows[1].id, QStringLiteral("event_first-pass"));
    QCOMPARE(rows[2].id, QStringLiteral("event_older0"));
    // The two pass events take the first two of the 300 places, which leaves 298 for the older
    // ones: older0 to older297.
    QCOMPARE(rows.last().id, QStringLiteral("event_older297"));
}

void TestNotificationsState::itemEqualityAndCopies()
{
    NotificationItem a = NotificationItem::fromEvent(saleAgo("a", 1), "w1", "Main", true);
    NotificationItem b = a;
    b.event->amount = 99;  // not one of the compared fields
    // The workspace id is left out of the comparison as well, while the workspace name, changed
    // next, does count.
    b.workspaceId = "w2";
    QCOMPARE(a, b);
    b.workspaceName = "Other";
    QVERIFY(!(a == b));
    QCOMPARE(a.withUnread(true), a);
    // withUnread returns a changed copy, so the item it was called on keeps its own flag.
    const NotificationItem read = a.withUnread(false);
    QCOMPARE(read.unread, false);
    QCOMPARE(a.unread, true);

    // copyWith clears the error unless it is given.
    NotificationsState s;
    s.error = QStringLiteral("Boom");
    QCOMPARE(s.copyWith({.filter = NotificationFilter::sales}).error, std::nullopt);
    QCOMPARE(s.copyWith({.filter = NotificationFilter::sales, .error = s.error}).error, std::optional<QString>("Boom"));
    QCOMPARE(s.copyWith({.syncedAt = std::optional<QDateTime>()}).syncedAt, std::nullopt);
    QCOMPARE(notificationFilterText(NotificationFilter::updates), QStringLiteral("NotificationFilter.updates"));
    QCOMPARE(loadStatusText(LoadStatus::signedOut), QStringLiteral("LoadStatus.signedOut"));
}

// Sandbox events and pushes flagged as test are kept in items at all times. The data mode only
// decides whether visible() and the counts include them.
void TestNotificationsState::filtersAndTheDataMode()
{
    AlertEvent sandbox = saleAgo("sb", 1);
    sandbox.environment = QStringLiteral("Sandbox");
    const Histories events{{"w1", {saleAgo("live", 2), sandbox}}};
    const QList<PushMessage> inbox{pushAgo("alert", 3, {{"kind", "owner_alert"}}), pushAgo("update", 4),
                                   pushAgo("testpush", 5, {{"test", "1"}})};
    // Without a token the load uses the device's data alone, so the rows are exactly those written
    // here.
    Rig rig(prefs(events, {{"w1", "Main"}}, inbox), std::nullopt);
    auto cubit = rig.cubit();
    QCOMPARE(cubit->state().showTest, false);
    awaitSync(cubit->load());
    const NotificationsState &s = cubit->state();
    QCOMPARE(ids(s.items), (QStringList{"event_sb", "event_live", "push_alert", "push_update", "push_testpush"}));
    QCOMPARE(ids(s.visible()), (QStringList{"event_live", "push_alert", "push_update"}));
    // The two are the sandbox event and the test push. The three rows that remain visible are all
    // unread, which gives the count of 3 on the next line.
    QCOMPARE(s.hiddenTest(), 2);
    QCOMPARE(s.unread(), 3);

    cubit->setFilter(NotificationFilter::sales);
    // A push of kind "owner_alert" counts as a sale even when it names no event. The other pushes
    // fall under updates.
    QCOMPARE(ids(cubit->state().visible()), (QStringList{"event_live", "push_alert"}));
    cubit->setFilter(NotificationFilter::updates);
    QCOMPARE(ids(cubit->state().visible()), QStringList{"push_update"});

    // Test mode shows and counts them without a reload.
    const int requests = rig.push.backend.requests().size();
    // The open cubit follows the mode by itself and keeps the chosen filter, so test mode adds
    // only the test push to the updates. The request count taken before is compared afterwards to
    // show that nothing was fetched.
    awaitSync(DataModeController::set(DataMode::test));
    QCOMPARE(cubit->state().showTest, true);
    QCOMPARE(cubit->state().hiddenTest(), 0);
    QCOMPARE(ids(cubit->state().visible()), (QStringList{"push_update", "push_testpush"}));
    cubit->setFilter(NotificationFilter::all);
    QCOMPARE(cubit->state().unread(), 5);
    QCOMPARE(rig.push.backend.requests().size(), requests);

    // Closed: the data mode no longer reaches it.
    cubit->close();
    // The switch back to live is the probe: showTest stays true because the closed cubit did not
    // follow it.
    awaitSync(DataModeController::set(DataMode::live));
    QCOMPARE(cubit->state().showTest, true);
}

void TestNotificationsState::loadShowsStoredRowsThenFetched()
{
    const AlertEvent stored = saleAgo("old", 30);
    // The device remembers two workspaces, but the backend is only given w1. The push names an
    // event that the stored history lacks and the backend has.
    Rig rig(prefs({{"w1", {stored}}, {"gone", {saleAgo("g1", 10)}}}, {{"w1", "Main"}, {"gone", "Deleted one"}},
                  {pushAgo("p-of-new", 1, {{"eventId", "new"}, {"kind", "owner_alert"}})}));
    // Same id with a new title, so the merge has to replace the stored copy and not keep it or
    // list the event twice.
    AlertEvent updated = stored;
    updated.title = QStringLiteral("Refunded");
    rig.addWorkspace("w1", "Main renamed", {saleAgo("new", 1), updated});
    auto cubit = rig.cubit();
    QList<NotificationsState> published;
    // Connected before the load and storing copies, so the intermediate offline state can still be
    // examined once the load has finished.
    connect(cubit.get(), &NotificationsCubit::stateChanged, this,
            [&](const NotificationsState &s) { published << s; });
    awaitSync(cubit->load());

    QCOMPARE(published.size(), 2);
    // Offline first: the stored rows of every saved workspace, the push standing for itself.
    QCOMPARE(published[0].status, LoadStatus::ready);
    // The event "new" is not known yet, so its push has its own row. Ages are 1, 10 and 30
    // minutes.
    QCOMPARE(ids(published[0].items), (QStringList{"push_p-of-new", "event_g1", "event_old"}));
    QCOMPARE(published[0].syncedAt, std::nullopt);
    QCOMPARE(published[0].pushEnabled, true);
    // Then fetched: merged, renamed, the workspace no longer in the account gone, the push folded in.
    const NotificationsState &last = published[1];
    // With "new" fetched the push folds into it, and g1 disappears together with its workspace.
    QCOMPARE(ids(last.items), (QStringList{"event_new", "event_old"}));
    QCOMPARE(last.items[1].title, QStringLiteral("Refunded"));
    QCOMPARE(last.items[0].workspaceName, QStringLiteral("Main renamed"));
    QVERIFY(last.syncedAt.has_value());
    QCOMPARE(last.signedIn, true);
    QCOMPARE(last.error, std::nullopt);
    // The merged history is also written back, newest first, so the next offline start shows it.
    QCOMPARE(rig.storedIds("w1"), (QStringList{"new", "old"}));
    // The saved name map is replaced, not added to: it takes the new name and loses the workspace
    // that the account no longer has.
    QCOMPARE(QJsonDocument::fromJson(rig.push.prefs.onDisk().value(AccountSalesData::kWorkspacesKey).toString().toUtf8())
                 .object(),
             (QJsonObject{{"w1", "Main renamed"}}));
    const QList<FakeBackend::Request> fetches = rig.push.backend.requests("GET", FakeWorkspaceApi::route("/workspaces/w1/events"));
    QCOMPARE(fetches.size(), 1);
    QCOMPARE(fetches.first().query, QStringLiteral("limit=100"));
}

void TestNotificationsState::loadWithoutTokenShowsTheDeviceOnly()
{
    Rig rig(prefs({{"w1", {saleAgo("a", 5)}}}, {{"w1", "Main"}}), std::nullopt);
    // Event b exists only on the backend and is newer than a, so it would head the list if
    // anything had been fetched.
    rig.addWorkspace("w1", "Main", {saleAgo("b", 1)});
    auto cubit = rig.cubit();
    awaitSync(cubit->load());
    QCOMPARE(cubit->state().signedIn, false);
    QCOMPARE(cubit->state().error, std::nullopt);
    QCOMPARE(ids(cubit->state().items), QStringList{"event_a"});
    QVERIFY(rig.push.backend.requests("GET", FakeWorkspaceApi::route("/workspaces")).isEmpty());
}

void TestNotificationsState::loadWithRefusedTokenIsSignedOutWithoutError()
{
    // The backend requires another token, so it refuses this one. That must count as being signed
    // out, not as an error to show.
    Rig rig(prefs({{"w1", {saleAgo("a", 5)}}}, {{"w1", "Main"}}), QStringLiteral("tok-expired"));
    rig.addWorkspace("w1", "Main", {saleAgo("b", 1)});
    auto cubit = rig.cubit();
    awaitSync(cubit->load());
    QCOMPARE(cubit->state().signedIn, false);
    QCOMPARE(cubit->state().error, std::nullopt);
    QCOMPARE(ids(cubit->state().items), QStringList{"event_a"});
    // The refused token clears nothing: the history stays for this account.
    QCOMPARE(rig.storedIds("w1"), QStringList{"a"});

    // Another failure of the backend shows its message and keeps the rows.
    rig.api->requireToken(QStringLiteral("tok-expired"));
    // The token is accepted from here on and the workspace list still answers. Only the events
    // request of w1 fails, and the message in its body becomes the error.
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"),
                        FakeBackend::Response::json(500, QJsonObject{{"error", "Events unavailable"}}));
    awaitSync(cubit->load());
    QCOMPARE(cubit->state().signedIn, true);  // a failure that is no sign-out
    QCOMPARE(cubit->state().error, std::optional<QString>("Events unavailable"));
    QCOMPARE(ids(cubit->state().items), QStringList{"event_a"});
}

void TestNotificationsState::loadOfflineKeepsTheRows()
{
    Rig rig(prefs({{"w1", {saleAgo("a", 5)}}}, {{"w1", "Main"}}));
    // Nothing listens where the service calls.
    QTcpServer closed;
    // Listening briefly lets the system pick a free port. Once it is closed the number is known
    // and connections to it are refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    DotEnv::setCurrent(DotEnv::parse(QStringLiteral("ZAVUZ_API_BASE=http://127.0.0.1:%1\n").arg(port)));
    // The service is replaced after the new address is set and before the cubit is made, since the
    // cubit is handed a pointer to whichever service the rig holds at that time.
    rig.service = std::make_unique<WorkspaceService>();
    auto cubit = rig.cubit();
    awaitSync(cubit->load());
    QCOMPARE(cubit->state().status, LoadStatus::ready);
    QCOMPARE(cubit->state().error, std::optional<QString>("Could not reach the server"));
    // An unreachable server says nothing about the token, so the account still counts as signed
    // in.
    QCOMPARE(cubit->state().signedIn, true);
    QCOMPARE(cubit->state().syncedAt, std::nullopt);
    QCOMPARE(ids(cubit->state().items), QStringList{"event_a"});
    QVERIFY(std::any_of(rig.push.errors.begin(), rig.push.errors.end(),
                        [](const QString &m) { return m.startsWith("notifications load failed: "); }));

    // The error stays through a filter change and a data-mode change.
    cubit->setFilter(NotificationFilter::sales);
    // copyWith drops the error unless it is passed along, so a filter change has to carry it over
    // explicitly.
    QCOMPARE(cubit->state().error, std::optional<QString>("Could not reach the server"));
}

void TestNotificationsState::removeOfAnEventHidesItAndDropsItsPushes()
{
    // Two pushes belong to e1 and one to e2, which shows that all pushes of the removed event go
    // and no others.
    const QList<PushMessage> inbox{pushAgo("p1", 1, {{"eventId", "e1"}}), pushAgo("p2", 2, {{"eventId", "e1"}}),
                                   pushAgo("p3", 3, {{"eventId", "e2"}})};
    Rig rig(prefs({{"w1", {saleAgo("e1", 4), saleAgo("e2", 5)}}}, {{"w1", "Main"}}, inbox), std::nullopt);
    auto cubit = rig.cubit();
    awaitSync(cubit->load());
    QCOMPARE(ids(cubit->state().items), (QStringList{"event_e1", "event_e2"}));
    // Taken as a copy, because remove() changes the list that the row comes from.
    const NotificationItem row = cubit->state().items.first();
    awaitSync(cubit->remove(row));
    QCOMPARE(ids(cubit->state().items), QStringList{"event_e2"});
    rig.push.settle();
    // The hidden key is written with a colon, "event:e1", unlike the row id "event_e1".
    QVERIFY(rig.push.diskList(PushReadState::kHiddenKey).contains("event:e1"));
    // p3 has no row of its own, being folded into e2, but it must stay in the inbox.
    QCOMPARE(rig.push.storedIds(), QStringList{"p3"});

    // It stays out at the next load.
    awaitSync(cubit->load());
    QCOMPARE(ids(cubit->state().items), QStringList{"event_e2"});
}

void TestNotificationsState::removeOfAPushAndClearingTheInbox()
{
    const QList<PushMessage> inbox{pushAgo("p1", 1), pushAgo("p2", 2)};
    Rig rig(prefs({{"w1", {saleAgo("e1", 3)}}}, {{"w1", "Main"}}, inbox), std::nullopt);
    auto cubit = rig.cubit();
    awaitSync(cubit->load());
    awaitSync(cubit->remove(cubit->state().items.first()));
    QCOMPARE(ids(cubit->state().items), (QStringList{"push_p2", "event_e1"}));
    rig.push.settle();
    QCOMPARE(rig.push.storedIds(), QStringList{"p2"});
    // Removing a push deletes it from the inbox and leaves no hidden key behind, in line with
    // combine(), which ignores such keys for pushes.
    QVERIFY(rig.push.diskList(PushReadState::kHiddenKey).isEmpty());

    awaitSync(cubit->clearDeviceInbox());
    // Clearing touches pushes only. The sale comes from the stored history and stays.
    QCOMPARE(ids(cubit->state().items), QStringList{"event_e1"});
    rig.push.settle();
    QVERIFY(rig.push.storedIds().isEmpty());
}

// The open inbox takes in a push that arrives while it shows, without a pull.
void TestNotificationsState::aPushThatArrivesIsTakenIn()
{
    Rig rig(prefs({{"w1", {saleAgo("e1", 3)}}}, {{"w1", "Main"}}, {pushAgo("p1", 2)}), std::nullopt);
    rig.push.init();
    auto cubit = rig.cubit();
    awaitSync(cubit->load());
    QCOMPARE(ids(cubit->state().items), (QStringList{"push_p1", "event_e1"}));
    // Its time is later than the fixed instant the other rows count back from, so it belongs at
    // the top.
    rig.push.deliver(PushRig::message("fresh", QDateTime::currentMSecsSinceEpoch()), PushRig::Delivery::Foreground);
    // The push is taken in asynchronously, so the check repeats while the event loop runs.
    QTRY_COMPARE(ids(cubit->state().items), (QStringList{"push_fresh", "push_p1", "event_e1"}));
    QVERIFY(cubit->state().items.first().unread);
}

void TestNotificationsState::markAllReadRelabels()
{
    Rig rig(prefs({{"w1", {saleAgo("e1", 3)}}}, {{"w1", "Main"}}, {pushAgo("p1", 1)}), std::nullopt);
    auto cubit = rig.cubit();
    awaitSync(cubit->load());
    // No watermark or read marks are stored, so both the event and the push start as unread.
    QCOMPARE(cubit->state().unread(), 2);
    awaitSync(cubit->markAllRead());
    QCOMPARE(cubit->state().unread(), 0);
    for (const NotificationItem &row : cubit->state().items)
        QVERIFY(!row.unread);
}

void TestNotificationsState::overlappingLoadsEndWithTheLatest()
{
    Rig rig(prefs({}, {}));
    int calls = 0;
    // The first request gets the old workspace after 300 ms and later ones get the new workspace
    // at once, so the answers arrive in the opposite order to the loads.
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces"), [&](const FakeBackend::Request &) {
        const bool first = ++calls == 1;
        FakeBackend::Response r = FakeBackend::Response::json(
            200, QJsonObject{{"workspaces", QJsonArray{QJsonObject{{"id", first ? "w-old" : "w-new"}, {"name", "W"}}}}});
        if (first)
            r.delayMs = 300;
        return r;
    });
    // Both workspaces are also registered with the api, so that whichever load goes on to ask for
    // events has events to get.
    rig.api->addWorkspace(QJsonObject{{"id", "w-old"}, {"name", "W"}});
    rig.api->addWorkspace(QJsonObject{{"id", "w-new"}, {"name", "W"}});
    rig.api->setEvents("w-old", QJsonArray{eventJson(saleAgo("from-old", 1))});
    rig.api->setEvents("w-new", QJsonArray{eventJson(saleAgo("from-new", 1))});
    auto cubit = rig.cubit();
    QCoro::Task<void> first = cubit->load();
    // Waits until the backend has seen the first request. Otherwise the second load might be the
    // one to receive the slow, old answer.
    QTRY_COMPARE(calls, 1);
    awaitSync(cubit->load());
    QCOMPARE(ids(cubit->state().items), QStringList{"event_from-new"});
    // Waiting for the first load lets its late answer arrive. The list must still show the second
    // load's result afterwards.
    awaitSync(std::move(first));
    QCOMPARE(ids(cubit->state().items), QStringList{"event_from-new"});
}

void TestNotificationsState::savedWorkspacesAsText()
{
    // The value is JSON inside a JSON string. Numbers and booleans in it are turned into text, so
    // 7 becomes "7" and true becomes "true".
    PrefsHarness harness(R"({"ls_notif_workspaces": "{\"w1\":\"Main\",\"w2\":7,\"w3\":true}"})");
    const NotificationsCubit::Names names = awaitSync(NotificationsCubit::savedWorkspaces(harness.store.get()));
    QCOMPARE(names, (NotificationsCubit::Names{{"w1", "Main"}, {"w2", "7"}, {"w3", "true"}}));
    // Text that does not parse gives an empty map, the same as a missing key in the case below, so
    // a damaged entry does not stop a load.
    PrefsHarness broken(R"({"ls_notif_workspaces": "not json"})");
    QVERIFY(awaitSync(NotificationsCubit::savedWorkspaces(broken.store.get())).isEmpty());
    PrefsHarness empty;
    QVERIFY(awaitSync(NotificationsCubit::savedWorkspaces(empty.store.get())).isEmpty());
}

// The zone is set and tzset() makes the C library take it up before the application and the first
// test exist, so every local time in the run uses it.
LARK_TEST_ENTRY
{
    // Row order is checked across this zone's clock change.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QApplication app(argc, argv);
    TestNotificationsState test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_notifications_state.moc"
