// The transactions page as the user meets it: the summary line, days and their totals (local days in
// one zone), a data-mode switch that shows sandbox rows without a reload, failures with Retry, the
// filter sheet changing the list behind it, and a tap opening the notification detail.
#include "support/test_main.h"

#include "../notifications/sales_page_harness.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_text.h"
#include "core/l10n_context.h"
#include "data/services/workspace_exception.h"
#include "data/services/workspace_service.h"
#include "presentation/notifications/notification_detail_screen.h"
#include "presentation/transactions/transaction_list.h"
#include "presentation/transactions/transactions_cubit.h"
#include "presentation/transactions/transactions_screen.h"
#include "support/await_sync.h"
#include "support/metatypes.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/pull_to_refresh.h"

#include <QtTest>

namespace {

// A production event unless the test changes it, so it passes the default data mode. The currency
// is set only along with an amount: a call with std::nullopt gives an event with neither. The type
// is the label in capitals, as in PURCHASE.
AlertEvent tx(const QString &id, const QDateTime &at, const QString &label, std::optional<double> amount,
                 const QString &currency = QStringLiteral("USD"))
{
    AlertEvent e;
    e.id = id;
    e.at = at;
    e.label = label;
    e.type = label.toUpper();
    e.title = label;
    e.amount = amount;
    e.currency = amount ? currency : QString();
    e.product = QStringLiteral("Pro monthly");
    e.store = QStringLiteral("App Store");
    e.sourceName = QStringLiteral("Main hook");
    e.environment = QStringLiteral("PRODUCTION");
    return e;
}

// Counted back from today in the zone that main sets, so the expected dates have to be built from
// the current date as well. local(1, 23, 30) is yesterday at half past eleven in the evening.
QDateTime local(int daysAgo, int h, int m)
{
    return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(h, m));
}

QStringList ids(const QList<AlertEvent> &events)
{
    QStringList out;
    for (const AlertEvent &e : events)
        out << e.id;
    return out;
}

// Each day as "yyyy-MM-dd:id,id=totals".
QStringList shape(const QList<TransactionsScreen::Day> &days)
{
    QStringList out;
    // Put in one string, so that day order, event order and totals are compared together. A day
    // with events b and a worth 4 and 5 dollars ends in :b,a=US$9.00, and one without amounts ends
    // in a bare = sign.
    for (const TransactionsScreen::Day &d : days)
        out << d.day.toString(QStringLiteral("yyyy-MM-dd")) + u':' + ids(d.events).join(u',') + u'='
                   + TransactionsScreen::totalsText(d);
    return out;
}

// Opens the page over stored and served events: stored is the history already saved for workspace
// w1, served is what the fake backend returns for it. The account is the session's token, and
// std::nullopt means signed out. The constructor waits for the page to be visible, which may be
// before the first load has ended; tests therefore wait for a state or for rows themselves.
struct TransactionsRig {
    explicit TransactionsRig(const QList<AlertEvent> &stored, const QList<AlertEvent> &served,
                             std::optional<QString> account = QStringLiteral("tok-acct-1"),
                             std::optional<FakeBackend::Response> eventsAnswer = std::nullopt)
        : rig(SalesPrefs{{{QStringLiteral("w1"), stored}}, QJsonObject{{"w1", "Main"}}, {}}, account)
    {
        rig.addWorkspace(QStringLiteral("w1"), QStringLiteral("Main"), served);
        // A given answer takes the place of the served events, so it is registered after
        // addWorkspace().
        if (eventsAnswer)
            rig.push.backend.on("GET", FakeWorkspaceApi::route(QStringLiteral("/workspaces/w1/events")), *eventsAnswer);
        service = std::make_unique<WorkspaceService>();
        fireAndForget(TransactionsScreen::open(w.home, QStringLiteral("w1"), service.get(), rig.store()),
                      QStringLiteral("test"));
        QVERIFY(QTest::qWaitFor([this] {
            page = w.top<TransactionsScreen>();
            return page && page->isVisible();
        }));
    }

    // The page, also while a sheet or the detail covers it.
    TransactionsScreen *screen() const { return page; }
    TransactionsView *view() const { return screen()->view(); }
    TransactionList *list() const { return view()->list(); }
    const TransactionsState &state() const { return screen()->cubit()->state(); }
    // The events in the list, in order.
    QStringList rows() const
    {
        QStringList out;
        TransactionListModel *m = list()->listModel();
        // Some model rows carry no event, and event() returns null for them; they are skipped, so
        // positions in the result are event positions and not model rows.
        for (int r = 0; r < m->rowCount(); ++r)
            if (const AlertEvent *e = m->event(r))
                out << e->id;
        return out;
    }
    template <typename T>
    T *find(const char *name) const
    {
        return screen()->findChild<T *>(QLatin1String(name));
    }
    bool settled() const { return state().syncedAt.has_value() || state().status != LoadStatus::loading; }

    SalesRig rig;
    PageWindow w{QSize(500, 800)};
    std::unique_ptr<WorkspaceService> service;
    // Kept apart from w.top(), which follows the page on top; the QPointer turns null if the page
    // is destroyed.
    QPointer<TransactionsScreen> page;
};

// Clicks the centre unless a point is given. The null point (0, 0) stands for no point, so the top
// left corner itself cannot be asked for.
void click(QWidget *w, QPoint at = {})
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

}  // namespace

class TestTransactionsScreen : public QObject {
    Q_OBJECT
private slots:
    void subtitle_data()
    {
        QTest::addColumn<TransactionFilter>("filter");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("showTest");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("syncedMinutesAgo");  // < 0: never synced
        QTest::addColumn<QString>("expected");
        QTest::newRow("one sale, synced") << TransactionFilter::sales << 1 << false << false << true << 5
                                          << "1 sale · synced 5m ago";
        QTest::newRow("sales") << TransactionFilter::sales << 0 << false << false << false << -1 << "0 sales";
        QTest::newRow("three events, test data") << TransactionFilter::all << 3 << true << false << true << 0
                                                 << "3 events · incl. test data · synced just now";
        QTest::newRow("one event") << TransactionFilter::all << 1 << false << false << true << -1 << "1 event";
        // With an error and a stored history the offline note takes the place of the sync time,
        // although one is set 90 minutes back.
        QTest::newRow("offline with history") << TransactionFilter::sales << 2 << false << true << true << 90
                                              << "2 sales · offline — saved history";
        // The same error with no history to show: the offline note is left out and the sync time
        // stays.
        QTest::newRow("failed, nothing stored") << TransactionFilter::sales << 0 << true << true << false << 3
                                                << "0 sales · incl. test data · synced 3m ago";
    }
    void subtitle()
    {
        QFETCH(TransactionFilter, filter);
        QFETCH(int, count);
        QFETCH(bool, showTest);
        QFETCH(bool, failed);
        QFETCH(bool, stored);
        QFETCH(int, syncedMinutesAgo);
        QFETCH(QString, expected);
        // One fixed moment serves both as the base of the sync time and as the now passed in, so 5
        // minutes stay 5 however long the test takes.
        const QDateTime now = QDateTime::currentDateTime();
        TransactionsState s;
        s.status = LoadStatus::ready;
        s.filter = filter;
        s.showTest = showTest;
        if (failed)
            s.error = QStringLiteral("Could not reach the server");
        if (stored)
            s.history = {tx("a", now, "Purchase", 1.0)};
        if (syncedMinutesAgo >= 0)
            s.syncedAt = now.addSecs(-60 * syncedMinutesAgo);
        QCOMPARE(TransactionsScreen::subtitle(l10n(nullptr), s, count, now), expected);
    }

    void groupByDay_data()
    {
        QTest::addColumn<QList<AlertEvent>>("visible");
        QTest::addColumn<QStringList>("expected");
        const QString d0 = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString d1 = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        const QString d2 = QDate::currentDate().addDays(-2).toString(QStringLiteral("yyyy-MM-dd"));
        // Only 40 minutes lie between the two events, yet midnight does too, so they belong to two
        // days.
        QTest::newRow("23:30 and 00:10 the next day")
            << QList<AlertEvent>{tx("late", local(0, 0, 10), "Purchase", 1.0), tx("early", local(1, 23, 30), "Purchase", 2.0)}
            << QStringList{d0 + ":late=US$1.00", d1 + ":early=US$2.00"};
        QTest::newRow("same day, newest first")
            << QList<AlertEvent>{tx("b", local(1, 18, 0), "Renewal", 4.0), tx("a", local(1, 9, 0), "Purchase", 5.0)}
            << QStringList{d1 + ":b,a=US$9.00"};
        QTest::newRow("a sale and its refund")
            << QList<AlertEvent>{tx("refund", local(0, 12, 0), "Refund", -9.99), tx("sale", local(0, 9, 0), "Purchase", 9.99)}
            << QStringList{d0 + ":refund,sale=US$0.00"};
        // As doubles the three amounts do not add up to exactly zero; the tiny rest must still be
        // written as US$0.00, without a sign.
        QTest::newRow("rounding noise is no negative zero")
            << QList<AlertEvent>{tx("r", local(0, 12, 0), "Refund", -0.3), tx("a", local(0, 11, 0), "Purchase", 0.1),
                                 tx("b", local(0, 10, 0), "Purchase", 0.2)}
            << QStringList{d0 + ":r,a,b=US$0.00"};
        // An amount of 0 is still an amount, so the day gets a total; the cancellation in the next
        // row has none and its day gets an empty one.
        QTest::newRow("a free trial counts")
            << QList<AlertEvent>{tx("trial", local(0, 8, 0), "Trial", 0.0)} << QStringList{d0 + ":trial=US$0.00"};
        QTest::newRow("no amounts, no total")
            << QList<AlertEvent>{tx("cancel", local(2, 8, 0), "Cancelled", std::nullopt)} << QStringList{d2 + ":cancel="};
        // Totals are kept for each currency and not converted: 99000 + 1000 makes 100,000₫ and
        // 9.99 + 14.98 makes US$24.97. A VND event is met first, so that total leads, and it is
        // written without decimals.
        QTest::newRow("two currencies in first-seen order")
            << QList<AlertEvent>{tx("v", local(0, 20, 0), "Purchase", 99000, "VND"), tx("u1", local(0, 15, 0), "Purchase", 9.99),
                                 tx("v2", local(0, 12, 0), "Renewal", 1000, "VND"), tx("u2", local(0, 9, 0), "Purchase", 14.98)}
            << QStringList{d0 + ":v,u1,v2,u2=100,000₫ · US$24.97"};
        // In Berlin half past midnight is still the evening before in UTC, so taking the date from
        // the UTC value would put the event under yesterday.
        QTest::newRow("utc times read locally")
            << QList<AlertEvent>{tx("utc", local(0, 0, 30).toUTC(), "Purchase", 1.0)}
            << QStringList{d0 + ":utc=US$1.00"};
    }
    void groupByDay()
    {
        QFETCH(QList<AlertEvent>, visible);
        QFETCH(QStringList, expected);
        QCOMPARE(shape(TransactionsScreen::groupByDay(visible)), expected);
    }

    // Rows come from the stored history, then the fetched events; a sandbox purchase appears with the
    // data mode, without asking the backend again.
    void dataModeShowsSandboxRowsWithoutReload()
    {
        // Dated between the two production rows, so after the switch it must be sorted in as the
        // second row and not just appended.
        AlertEvent sandbox = tx("sb", local(0, 10, 0), "Purchase", 0.99);
        sandbox.environment = QStringLiteral("SANDBOX");
        TransactionsRig t({tx("old", local(1, 9, 0), "Purchase", 1.99)},
                          {tx("new", local(0, 11, 0), "Renewal", 4.99), sandbox});
        // Stored events can be on screen before the fetch ends, so the test waits for the sync
        // time before it compares rows.
        QVERIFY(QTest::qWaitFor([&] { return t.state().syncedAt.has_value(); }));
        QCOMPARE(t.rows(), (QStringList{"new", "old"}));
        QCOMPARE(t.view()->days().size(), 2);
        QVERIFY(t.view()->shownSubtitle().startsWith(QStringLiteral("2 sales · synced")));
        QCOMPARE(t.rig.eventRequests(QStringLiteral("w1")), 1);

        awaitSync(DataModeController::set(DataMode::test));
        QCOMPARE(t.rows(), (QStringList{"new", "sb", "old"}));
        QVERIFY(t.view()->shownSubtitle().startsWith(QStringLiteral("3 sales · incl. test data")));
        // Still the one request from opening: the sandbox event had been fetched and held back,
        // and the switch only changes what is shown.
        QCOMPARE(t.rig.eventRequests(QStringLiteral("w1")), 1);

        // The page's title sits below its bar, in ink.
        auto *title = t.find<LarkText>("transactionsTitle");
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Transactions"));
        const QPoint titleTop = title->mapTo(t.screen(), QPoint(0, 0));
        LarkAppBar *bar = t.view()->appBar();
        QVERIFY(titleTop.y() >= bar->mapTo(t.screen(), QPoint(0, bar->height())).y());
        QCOMPARE(title->config().spans.value(0).token, &LarkColors::ink);
    }

    void failuresOfferRetry_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("message");
        QTest::newRow("signed out") << false << WorkspaceException::signInFirst().message();
        QTest::newRow("backend error") << true << QStringLiteral("Busy");
    }
    void failuresOfferRetry()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, message);
        std::optional<FakeBackend::Response> busy;
        if (signedIn)
            busy = FakeBackend::Response::json(503, QJsonObject{{"error", "Busy"}});
        TransactionsRig t({}, {tx("a", local(0, 9, 0), "Purchase", 2.0)},
                          signedIn ? std::optional<QString>(QStringLiteral("tok-acct-1")) : std::nullopt, busy);
        const QString route = FakeWorkspaceApi::route(QStringLiteral("/workspaces/w1/events"));
        QTRY_COMPARE(t.state().status, signedIn ? LoadStatus::error : LoadStatus::signedOut);
        auto *error = t.find<LarkText>("transactionsError");
        QVERIFY(error);
        QCOMPARE(error->text(), message);
        QCOMPARE(error->config().spans.value(0).token, &LarkColors::danger);
        QVERIFY(t.rows().isEmpty());

        // Retry after the cause is gone.
        if (signedIn)
            t.rig.push.backend.on("GET", route, [](const FakeBackend::Request &) {
                // Replaces the 503 answer on the same route with the event the rig was given, so
                // both cases expect the same row.
                return FakeBackend::Response::json(
                    200, QJsonObject{{"events", QJsonArray{tx("a", local(0, 9, 0), "Purchase", 2.0).toJson()}}});
            });
        else
            awaitTask(plugins::SecureStore::shared().write(AuthService::kTokenKey, QStringLiteral("tok-acct-1")));
        // The button is looked up on each try, since it may be created or shown only after the
        // error text.
        QTRY_VERIFY(t.find<LarkButton>("transactionsRetry") && t.find<LarkButton>("transactionsRetry")->isVisible());
        auto *retry = t.find<LarkButton>("transactionsRetry");
        QCOMPARE(retry->config().label, QStringLiteral("Retry"));
        click(retry);
        QTRY_COMPARE(t.rows(), QStringList{"a"});
        QTRY_VERIFY(!t.find<LarkText>("transactionsError"));
    }

    void errorWithoutMessageSaysSomethingWentWrong()
    {
        // The null service is enough because the state comes from showFixture() and not from a
        // load.
        auto *cubit = new TransactionsCubit(nullptr, QStringLiteral("w1"));
        TransactionsState s;
        // s.error is left unset, so the page has to supply its own text.
        s.status = LoadStatus::error;
        cubit->showFixture(s);
        PageWindow w(QSize(500, 800));
        TransactionsScreen *screen = nullptr;
        // Pointer and references are passed as parameters and not captured, because the lambda
        // object is a temporary: its captures would be gone when the coroutine resumes, while
        // parameters live in the coroutine frame. The objects they refer to, w and screen, are
        // locals of this test and stay in place while it waits.
        fireAndForget([](PageWindow &pw, TransactionsCubit *c, TransactionsScreen *&out) -> QCoro::Task<void> {
            // The page builder stores the new screen through out, which is how the test gets hold
            // of it.
            QCoro::Task<QVariant> pushing =
                pw.nav->push(Route::page([c, &out] { return out = new TransactionsScreen(c); }));
            co_await std::move(pushing);
        }(w, cubit, screen), QStringLiteral("test"));
        QTRY_VERIFY(screen && screen->isVisible());
        auto *error = screen->findChild<LarkText *>(QStringLiteral("transactionsError"));
        QVERIFY(error);
        QCOMPARE(error->text(), QStringLiteral("Something went wrong"));
    }

    // The sheet follows the page's holder: a choice changes the list behind it and the sheet stays.
    void filterSheetChangesTheListBehindIt()
    {
        TransactionsRig t({}, {tx("buy", local(0, 11, 0), "Purchase", 4.99),
                               tx("cancel", local(0, 10, 0), "Cancelled", std::nullopt)});
        QTRY_COMPARE(t.rows(), QStringList{"buy"});
        click(t.view()->filterAction());
        QTRY_VERIFY(t.w.nav->currentRoute() && t.w.nav->currentRoute()->kind() == RouteKind::BottomSheet);
        // The sheet is a route of its own, so its chips are looked up in the route's content and
        // not with t.find().
        QWidget *sheet = t.w.nav->currentRoute()->content();
        auto *all = sheet->findChild<LarkChip *>(QStringLiteral("filterAllEvents"));
        auto *sales = sheet->findChild<LarkChip *>(QStringLiteral("filterSales"));
        QVERIFY(all && sales);
        QVERIFY(sales->config().selected);
        QVERIFY(!all->config().selected);
        auto *note = sheet->findChild<LarkText *>(QStringLiteral("filterNote"));
        QVERIFY(note);
        QVERIFY(note->text().startsWith(QStringLiteral("Sandbox purchases and sample alerts are hidden")));
        QTRY_VERIFY(all->isVisible());

        click(all);
        QCOMPARE(t.state().filter, TransactionFilter::all);
        QCOMPARE(t.rows(), (QStringList{"buy", "cancel"}));
        QVERIFY(t.view()->shownSubtitle().startsWith(QStringLiteral("2 events")));
        // The same widget is still the top route's content: the choice neither closed the sheet
        // nor built a new one.
        QCOMPARE(t.w.nav->currentRoute()->content(), sheet);
        QVERIFY(all->config().selected);
        QVERIFY(!sales->config().selected);

        awaitSync(DataModeController::set(DataMode::test));
        QVERIFY(note->text().startsWith(QStringLiteral("Test mode is on")));
    }

    // A tap on a row opens the detail with that event, the workspace id and no workspace name.
    void tapOpensTheDetail()
    {
        TransactionsRig t({}, {tx("first", local(0, 11, 0), "Purchase", 4.99),
                               tx("second", local(0, 10, 0), "Renewal", 2.99)});
        QTRY_COMPARE(t.rows(), (QStringList{"first", "second"}));
        TransactionListModel *model = t.list()->listModel();
        // rowOfEvent() turns a position among the events into a model row; the two differ where
        // rows without an event come before it.
        const int row = model->rowOfEvent(1);
        QRect rect = t.list()->visualRect(model->index(row));
        QVERIFY(rect.isValid());
        QVERIFY(t.list()->viewport()->rect().contains(rect));
        QTest::mouseClick(t.list()->viewport(), Qt::LeftButton, {}, rect.center());
        QTRY_VERIFY(t.w.top<NotificationDetailScreen>());
        NotificationDetailScreen *detail = t.w.top<NotificationDetailScreen>();
        QVERIFY(detail->event());
        QCOMPARE(detail->event()->id, QStringLiteral("second"));
        QCOMPARE(detail->workspaceId(), std::optional<QString>(QStringLiteral("w1")));
        t.w.nav->pop();
        QTRY_COMPARE(t.w.top<TransactionsScreen>(), t.screen());

        // From the keyboard: the tapped row is still the current one; arrows move between events only.
        t.list()->setFocus(Qt::TabFocusReason);
        QCOMPARE(model->event(t.list()->currentIndex().row())->id, QStringLiteral("second"));
        QTest::keyClick(t.list(), Qt::Key_Up);
        QCOMPARE(model->event(t.list()->currentIndex().row())->id, QStringLiteral("first"));
        // Already on the first event: Up must stay there and not land on a row without an event or
        // leave the list.
        QTest::keyClick(t.list(), Qt::Key_Up);
        QCOMPARE(model->event(t.list()->currentIndex().row())->id, QStringLiteral("first"));
        QTest::keyClick(t.list(), Qt::Key_Down);
        QCOMPARE(model->event(t.list()->currentIndex().row())->id, QStringLiteral("second"));
        QTest::keyClick(t.list(), Qt::Key_Down);
        QCOMPARE(model->event(t.list()->currentIndex().row())->id, QStringLiteral("second"));
        QTest::keyClick(t.list(), Qt::Key_Up);
        QTest::keyClick(t.list(), Qt::Key_Return);
        QTRY_VERIFY(t.w.top<NotificationDetailScreen>());
        QCOMPARE(t.w.top<NotificationDetailScreen>()->event()->id, QStringLiteral("first"));
    }

    // Thousands of stored events are rows of one view, not widgets.
    void aLongHistoryIsOneView()
    {
        QList<AlertEvent> stored;
        // Twenty events a day, one minute apart and going back from 23:00, so the 2000 events fall
        // on 100 days. Event 45, for instance, is two days back at 22:55.
        for (int i = 0; i < 2000; ++i)
            stored << tx(QStringLiteral("e%1").arg(i), local(i / 20, 23, 0).addSecs(-60 * (i % 20)), "Purchase", 1.0);
        TransactionsRig t(stored, {});
        QTRY_COMPARE(t.rows().size(), 2000);
        QCOMPARE(t.view()->days().size(), 100);
        // The bound of 200 lies well under 2000, so a widget for each event would exceed it ten
        // times over.
        QVERIFY(t.screen()->findChildren<QWidget *>().size() < 200);
    }
};

// A main of its own, because the zone has to be set before any date is read: TZ is put into the
// environment, tzset() makes the C library take it up, and only then do the application and the
// tests start. Expectations such as half past midnight falling on the previous UTC day hold
// because Berlin is ahead of UTC all year.
LARK_TEST_ENTRY
{
    // Local days are read in this zone.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QApplication app(argc, argv);
    TestTransactionsScreen test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_transactions_screen.moc"
