// The transactions holder over the real preference file and the loopback backend: what is visible per
// filter and data mode, stored history first then fetched and merged, failures with and without a
// stored history, and what a second load reads.
#include "support/test_main.h"

#include "data/services/push_rig.h"
#include "data/services/transaction_history_store.h"
#include "data/services/workspace_exception.h"
#include "data/services/workspace_service.h"
#include "presentation/transactions/transactions_cubit.h"
#include "support/await_sync.h"
#include "support/fake_workspace_api.h"
#include "support/metatypes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <memory>

// Needed for LoadStatus to be a column of the test data. It has to stand at global scope, before
// the first use.
Q_DECLARE_METATYPE(LoadStatus)

namespace {

// Fixed on first use and shared by all events, so their distances in time stay exact however long
// the run takes.
const QDateTime &now()
{
    static const QDateTime at = QDateTime::currentDateTimeUtc();
    return at;
}

// The type is the label in upper case, so "Purchase" gives "PURCHASE". A currency is set only
// along with an amount, and minutesAgo 5 puts the event 300 seconds before now().
AlertEvent alert(const QString &id, int minutesAgo, const QString &label, std::optional<double> amount,
                 const QString &environment = QStringLiteral("PRODUCTION"))
{
    AlertEvent e;
    e.id = id;
    e.at = now().addSecs(-60 * minutesAgo);
    e.title = label;
    e.label = label;
    e.type = label.toUpper();
    e.amount = amount;
    if (amount)
        e.currency = QStringLiteral("USD");
    e.environment = environment;
    return e;
}

QStringList eventIds(const QList<AlertEvent> &events)
{
    QStringList out;
    for (const AlertEvent &e : events)
        out << e.id;
    return out;
}

// With no events the key is left out altogether, which stands for an account that has stored
// nothing rather than for a stored empty list.
QByteArray prefsWith(const QList<AlertEvent> &stored)
{
    QJsonObject o;
    if (!stored.isEmpty())
        o.insert(TransactionHistoryStore::kKeyPrefix + QStringLiteral("w1"),
                 QString::fromUtf8(TransactionHistoryStore::encode(stored)));
    return QJsonDocument(o).toJson();
}

// One workspace, w1, behind a backend that asks for the account's token. Pass std::nullopt as the
// account for the signed-out case. The api refers to push.backend, so push is declared first and
// destroyed last.
struct Rig {
    explicit Rig(const QList<AlertEvent> &stored, std::optional<QString> account = QStringLiteral("tok-acct-1"))
        : push({prefsWith(stored), true, true, account})
    {
        api = std::make_unique<FakeWorkspaceApi>(push.backend);
        api->requireToken(QStringLiteral("tok-acct-1"));
        api->addWorkspace(QJsonObject{{"id", "w1"}, {"name", "Main"}});
        service = std::make_unique<WorkspaceService>();
    }

    void serve(const QList<AlertEvent> &events)
    {
        QJsonArray list;
        for (const AlertEvent &e : events)
            list.append(e.toJson());
        api->setEvents(QStringLiteral("w1"), list);
    }

    // The cubit gets plain pointers to the service and the preference store, so it must be
    // destroyed before this rig. The tests get that by declaring it after the rig.
    std::unique_ptr<TransactionsCubit> cubit()
    {
        return std::make_unique<TransactionsCubit>(service.get(), QStringLiteral("w1"), nullptr, push.prefs.store.get());
    }

    // Decodes what the preference file holds, so a test sees what was really written and not what
    // the cubit has in memory.
    QStringList storedIds() const
    {
        const QString text = push.prefs.onDisk().value(TransactionHistoryStore::kKeyPrefix + QStringLiteral("w1")).toString();
        return eventIds(TransactionHistoryStore::decode(text).events);
    }

    QString eventsRoute() const { return FakeWorkspaceApi::route(QStringLiteral("/workspaces/w1/events")); }

    PushRig push;
    std::unique_ptr<FakeWorkspaceApi> api;
    std::unique_ptr<WorkspaceService> service;
};

}  // namespace

class TestTransactionsState : public QObject {
    Q_OBJECT
private slots:
    void filterText()
    {
        QCOMPARE(transactionFilterText(TransactionFilter::sales), QStringLiteral("TransactionFilter.sales"));
        QCOMPARE(transactionFilterText(TransactionFilter::all), QStringLiteral("TransactionFilter.all"));
    }

    void visible_data()
    {
        QTest::addColumn<TransactionFilter>("filter");
        QTest::addColumn<bool>("showTest");
        QTest::addColumn<QStringList>("expected");
        // A trial counts as a sale although it has no amount, while a cancellation does not. Test
        // data adds "sandbox" to the sales, but "testcancel" stays out because it fails the filter
        // as well.
        QTest::newRow("sales, live") << TransactionFilter::sales << false << QStringList{"buy", "trial"};
        QTest::newRow("sales, test") << TransactionFilter::sales << true << QStringList{"buy", "trial", "sandbox"};
        QTest::newRow("all, live") << TransactionFilter::all << false << QStringList{"buy", "trial", "cancel"};
        QTest::newRow("all, test") << TransactionFilter::all << true
                                   << QStringList{"buy", "trial", "cancel", "sandbox", "testcancel"};
    }
    void visible()
    {
        QFETCH(TransactionFilter, filter);
        QFETCH(bool, showTest);
        QFETCH(QStringList, expected);
        TransactionsState s;
        s.filter = filter;
        s.showTest = showTest;
        AlertEvent testCancel = alert("testcancel", 5, "Cancelled", std::nullopt);
        // Marked by the flag alone, as its environment is still PRODUCTION. "sandbox" is the other
        // way round, so the live rows prove that either sign is enough to hide an event.
        testCancel.test = true;
        s.history = {alert("buy", 1, "Purchase", 4.99), alert("trial", 2, "Trial", std::nullopt),
                     alert("cancel", 3, "Cancelled", std::nullopt), alert("sandbox", 4, "Purchase", 0.99, "SANDBOX"),
                     testCancel};
        QCOMPARE(eventIds(s.visible()), expected);
    }

    void copyWithClearsTheErrorUnlessGiven()
    {
        TransactionsState s;
        s.error = QStringLiteral("boom");
        // Changing the filter without naming the error drops "boom"; a caller that wants to keep
        // it has to pass it along, as the next line does.
        QCOMPARE(s.copyWith({.filter = TransactionFilter::all}).error, std::nullopt);
        QCOMPARE(s.copyWith({.filter = TransactionFilter::all, .error = s.error}).error, s.error);
        QCOMPARE(s.copyWith({}).filter, TransactionFilter::sales);
    }

    // The stored history shows first, then the fetched events merged into it and stored.
    void storedThenMerged()
    {
        Rig rig({alert("old", 60, "Purchase", 1.99)});
        rig.serve({alert("new", 1, "Purchase", 4.99), alert("sb", 2, "Purchase", 0.99, "SANDBOX")});
        auto cubit = rig.cubit();
        // The holder is already loading before load() is called, so a page has something to show
        // from its first frame.
        QCOMPARE(cubit->state().status, LoadStatus::loading);
        QCOMPARE(cubit->state().showTest, false);

        // Keeps a copy of each state in order, because the first of the two is gone from the cubit
        // by the time load() ends.
        QList<TransactionsState> seen;
        connect(cubit.get(), &TransactionsCubit::stateChanged, this, [&](const TransactionsState &s) { seen << s; });
        awaitSync(cubit->load());

        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].status, LoadStatus::ready);
        QCOMPARE(eventIds(seen[0].history), QStringList{"old"});
        // The stored history is ready to show but does not count as synced; the time is set with
        // the fetched answer.
        QCOMPARE(seen[0].syncedAt, std::nullopt);
        // Newest first across both sources: 1, 2 and 60 minutes ago. The stored event is kept
        // although the answer does not contain it.
        QCOMPARE(eventIds(seen[1].history), (QStringList{"new", "sb", "old"}));
        QVERIFY(seen[1].syncedAt.has_value());
        QCOMPARE(seen[1].error, std::nullopt);
        // The sandbox event is stored as well. Hiding test data is left to visible(), which is why
        // switching the data mode below needs no second request.
        QCOMPARE(rig.storedIds(), (QStringList{"new", "sb", "old"}));
        const auto requests = rig.push.backend.requests("GET", rig.eventsRoute());
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].query, QStringLiteral("limit=500"));

        // The sandbox purchase appears with the data mode, without a reload.
        QCOMPARE(eventIds(cubit->state().visible()), (QStringList{"new", "old"}));
        awaitSync(DataModeController::set(DataMode::test));
        QCOMPARE(cubit->state().showTest, true);
        QCOMPARE(eventIds(cubit->state().visible()), (QStringList{"new", "sb", "old"}));
        QCOMPARE(rig.push.backend.requests("GET", rig.eventsRoute()).size(), 1);

        cubit->setFilter(TransactionFilter::all);
        QCOMPARE(cubit->state().filter, TransactionFilter::all);

        // Closed: nothing reaches it any more.
        cubit->close();
        awaitSync(DataModeController::set(DataMode::live));
        // Still true after the mode went back to live, which shows that close() ended the cubit's
        // link to the data mode.
        QCOMPARE(cubit->state().showTest, true);
    }

    // A second load keeps what is shown and does not read the store again; its failure keeps ready.
    void secondLoadKeepsTheShownHistory()
    {
        Rig rig({});
        rig.serve({alert("a", 1, "Purchase", 4.99)});
        auto cubit = rig.cubit();
        awaitSync(cubit->load());
        QCOMPARE(eventIds(cubit->state().history), QStringList{"a"});

        // What is stored now must not replace what is shown.
        awaitSync(rig.push.prefs.store->setString(TransactionHistoryStore::kKeyPrefix + QStringLiteral("w1"),
                                                  QString::fromUtf8(TransactionHistoryStore::encode(
                                                      {alert("elsewhere", 3, "Purchase", 2.0)}))));
        // Replaces the events served above, so the second load fails with the text from the body.
        rig.push.backend.on("GET", rig.eventsRoute(), FakeBackend::Response::json(500, QJsonObject{{"error", "Busy"}}));
        QList<TransactionsState> seen;
        connect(cubit.get(), &TransactionsCubit::stateChanged, this, [&](const TransactionsState &s) { seen << s; });
        awaitSync(cubit->load());
        // One state, where a first load over a stored history gives two: there is no step for
        // stored events and no return to loading.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].status, LoadStatus::ready);
        QCOMPARE(eventIds(seen[0].history), QStringList{"a"});
        // The failure is told through the error alone, next to a status that stays ready, so a
        // page can show both the list and the message.
        QCOMPARE(seen[0].error, std::optional<QString>(QStringLiteral("Busy")));
    }

    // Each failure runs with and without a stored history. With one, the status is ready and the
    // error comes beside the list; without one, the status itself is signedOut or error.
    void failures_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<FakeBackend::Response>("answer");
        QTest::addColumn<LoadStatus>("status");
        QTest::addColumn<QString>("error");
        const FakeBackend::Response ok = FakeBackend::Response::json(200, QJsonObject{{"events", QJsonArray{}}});
        const FakeBackend::Response busy = FakeBackend::Response::json(503, QJsonObject{{"error", "Busy"}});
        // The status is 200 but the body breaks off, so this must be reported as a failed
        // connection and not be taken for an empty history.
        const FakeBackend::Response cut = FakeBackend::Response::cut(200, R"({"events":[]})", 3);
        QTest::newRow("signed out, nothing stored") << false << false << ok << LoadStatus::signedOut
                                                    << WorkspaceException::signInFirst().message();
        QTest::newRow("signed out, stored") << true << false << ok << LoadStatus::ready
                                            << WorkspaceException::signInFirst().message();
        QTest::newRow("backend error, nothing stored") << false << true << busy << LoadStatus::error << "Busy";
        QTest::newRow("backend error, stored") << true << true << busy << LoadStatus::ready << "Busy";
        QTest::newRow("broken answer, nothing stored") << false << true << cut << LoadStatus::error
                                                       << "Could not reach the server";
        QTest::newRow("broken answer, stored") << true << true << cut << LoadStatus::ready
                                               << "Could not reach the server";
    }
    void failures()
    {
        QFETCH(bool, stored);
        QFETCH(bool, signedIn);
        QFETCH(FakeBackend::Response, answer);
        QFETCH(LoadStatus, status);
        QFETCH(QString, error);
        QList<AlertEvent> kept;
        if (stored)
            kept << alert("kept", 30, "Purchase", 4.99);
        Rig rig(kept, signedIn ? std::optional<QString>(QStringLiteral("tok-acct-1")) : std::nullopt);
        // When signed out, the row's answer is not registered: the error has to be the sign-in
        // message whatever the backend would say.
        if (signedIn)
            rig.push.backend.on("GET", rig.eventsRoute(), answer);
        auto cubit = rig.cubit();
        awaitSync(cubit->load());
        QCOMPARE(cubit->state().status, status);
        QCOMPARE(cubit->state().error, std::optional<QString>(error));
        QCOMPARE(eventIds(cubit->state().history), stored ? QStringList{"kept"} : QStringList{});
        // A failed fetch leaves the sync time empty, even where the stored history makes the
        // status ready.
        QCOMPARE(cubit->state().syncedAt, std::nullopt);
    }

    // A load started later wins; the earlier one's answer is dropped.
    void supersededLoadIsDropped()
    {
        Rig rig({});
        // The first request is answered late with an event, the second at once with a failure.
        int served = 0;
        // The handler counts its calls: the first request sees 0 and falls through to the slow
        // answer, later ones get the 503 at once. The count also tells the test when the first
        // request has arrived.
        rig.push.backend.on("GET", rig.eventsRoute(), [&served](const FakeBackend::Request &) {
            if (served++ > 0)
                return FakeBackend::Response::json(503, QJsonObject{{"error", "Busy"}});
            FakeBackend::Response slow = FakeBackend::Response::json(
                200, QJsonObject{{"events", QJsonArray{alert("slow", 5, "Purchase", 1.0).toJson()}}});
            slow.delayMs = 200;
            return slow;
        });
        auto cubit = rig.cubit();
        // Started but not awaited, so that both loads are under way together.
        QCoro::Task<void> first = cubit->load();
        // The second load starts once the first request is on its way.
        while (served == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // This load ends with its 503 while the first is still waiting out its 200 ms.
        awaitSync(cubit->load());
        // Waits for the late answer to come in before anything is checked; without this the test
        // would pass before the first load had a chance to overwrite the state.
        awaitSync(std::move(first));
        // Had the late answer been used, the status would be ready and the history would hold
        // "slow".
        QCOMPARE(cubit->state().status, LoadStatus::error);
        QCOMPARE(eventIds(cubit->state().history), QStringList{});
        QCOMPARE(cubit->state().error, std::optional<QString>(QStringLiteral("Busy")));
    }
};

LARK_TEST_MAIN(TestTransactionsState)
#include "tst_transactions_state.moc"
