// The notifications inbox as the user meets it, over the real preference file and the loopback
// backend: empty texts, hints and day sections per fixture, kind icons and amount colours, the clear
// action and dialog, a swiped or deleted row staying gone, and the unread mark after the detail.
#include "support/test_main.h"

#include "core/data_mode_controller.h"
#include "core/design/design_harness.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_text.h"
#include "data/services/push_notification_service.h"
#include "data/services/workspace_service.h"
#include "presentation/notifications/format_money.h"
#include "presentation/notifications/notification_detail_screen.h"
#include "presentation/notifications/notifications_cubit.h"
#include "presentation/notifications/notifications_screen.h"
#include "presentation/page/page_scroll_view.h"
#include "sales_page_harness.h"
#include "support/await_sync.h"
#include "support/metatypes.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/pull_to_refresh.h"

#include <QScrollBar>
#include <QtTest>

#include <algorithm>

// Lets a list of events travel through QVariant, which is how the test table stores a cell and
// QFETCH reads it back.
Q_DECLARE_METATYPE(QList<AlertEvent>)

namespace {

// One instant for the whole run, so "60 seconds ago" and "120 seconds ago" in two fixtures keep
// their order and their distance.
const QDateTime &screenNow()
{
    static const QDateTime at = QDateTime::currentDateTime();
    return at;
}

// Takes a point in time and not an age, so that a fixture can be placed on either side of
// midnight. The id also goes into the title and the customer: "e1" gives "Sale e1" and "cust_e1",
// so events with different ids belong to different customers.
AlertEvent eventAt(const QString &id, const QDateTime &at, const QString &label = QStringLiteral("Purchase"),
                 std::optional<double> amount = 4.99, const QString &currency = QStringLiteral("USD"))
{
    AlertEvent e;
    e.id = id;
    e.at = at;
    e.title = QStringLiteral("Sale ") + id;
    e.label = label;
    e.type = label.toUpper();
    e.amount = amount;
    e.currency = currency;
    e.customer = QStringLiteral("cust_") + id;
    e.app = QStringLiteral("Voriz");
    return e;
}

// The age is cut off at midnight: in a run at 00:03, a push meant to be 5 minutes old would fall
// at 23:58 of the day before and is put at 00:00 instead.
PushMessage message(const QString &id, int minutesAgo, PushMessage::Data data = {})
{
    PushMessage m;
    m.id = id;
    m.title = QStringLiteral("News ") + id;
    m.body = QStringLiteral("Something new in Larkspan");
    // Kept on the run's own day, so a run just after midnight still files its pushes under "Today".
    m.at = std::max(screenNow().addSecs(-60 * minutesAgo), QDateTime(screenNow().date(), QTime(0, 0)));
    m.data = std::move(data);
    return m;
}

// The inbox page in a window over its own preferences and backend. The constructor returns once
// the page is visible and its load has ended, so a test can check the rows right away.
struct Inbox {
    // The preferences are what the device already has stored, the remote list is what the backend
    // answers for workspace w1. Most tests give the same events to both, so the sync leaves the
    // rows as they are. An account of std::nullopt means signed out.
    explicit Inbox(const SalesPrefs &prefs, const QList<AlertEvent> &remote = {},
                   std::optional<QString> account = QStringLiteral("tok-acct-1"), DataMode mode = DataMode::live)
        : rig(prefs, account)
    {
        // The mode is shared by the whole process and outlives a test, so it is set each time, and
        // before the page is made, which then starts in the right mode.
        DataModeController::mode().setValue(mode);
        rig.addWorkspace("w1", "Main", remote);
        // The route calls the lambda to make the page, and the assignment inside it keeps a
        // pointer for the tests. The inbox lies above the window's home page, so the navigator's
        // depth is 2 from here on.
        QCoro::Task<QVariant> pushing = w.nav->push(Route::page([this] {
            return screen = new NotificationsScreen(std::make_unique<WorkspaceService>(), rig.store());
        }));
        Q_UNUSED(pushing);
        QTRY_VERIFY(screen && screen->isVisible());
        settle();
    }

    // The load has run to its end (synced, failed or signed out).
    void settle()
    {
        // First the page's own load has to leave the loading state and a running refresh has to
        // end. Then one more load is awaited from start to finish, and the pending events are
        // handled so that the rows on screen match its result.
        QTRY_VERIFY(screen->shownState().status != LoadStatus::loading);
        QTest::qWait(50);
        QTRY_VERIFY(!screen->refresher()->isRefreshing());
        awaitSync(screen->cubit()->load());
        QCoreApplication::processEvents();
    }

    // The ids in the order shown, with the prefix telling the source: "event_" or "push_". Only
    // rows that have been made are listed, which in a long inbox is not all of them.
    QStringList rowIds() const
    {
        QStringList out;
        for (RemovableRow *r : screen->rows())
            out << r->row()->item().id;
        return out;
    }

    // Members are destroyed in reverse order, so the window and its page go first, while the rig
    // with the store they were given still exists.
    SalesRig rig;
    PageWindow w{QSize(900, 1000)};
    // A QPointer, so it turns null by itself when the page is deleted and doesn't dangle.
    QPointer<NotificationsScreen> screen;
};

// Sends a press, eight moves and a release straight to the widget, both points given in its own
// coordinates. A swipe of 400 pixels arrives as moves of 50.
void drag(QWidget *target, QPoint from, QPoint to)
{
    // Screen positions are fixed at the start: the row itself moves under the pointer.
    const QPointF origin = target->mapToGlobal(QPointF(0, 0));
    // A move has no button that caused it but the left one held down; the release is the reverse,
    // caused by the left button with none held any more. Qt reports a real drag the same way.
    const auto send = [target, origin](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), origin + QPointF(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Multiplying before dividing makes the last move land exactly on the end point, since the
    // eighth step is the full distance times 8 / 8.
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

}  // namespace

// The tests on stored or fetched data each build their own Inbox, so removed rows and read marks
// don't carry over. The data mode and the expired-session flag live outside it: the Inbox sets the
// first, and the test that raises the second lowers it again.
class TestNotificationsScreen : public QObject {
    Q_OBJECT
private slots:
    void edgeCases_data();
    void edgeCases();
    void refundAndTrialRows();
    void clearActionAndDialog();
    void swipedRowStaysGoneAfterARefresh();
    void deleteKeyRemovesTheFocusedRow();
    void shortSwipeSpringsBack();
    void unreadMarkGoesWithTheDetail();
    void subtitles();
    void keyboardOpensARowAndFocusComesBack();
    void detailsExplainsTheDataMode();
    void longInboxMakesRowsAsTheyScrollIn();
    void refusedSessionSaysSoAndOffersSignIn();
};

void TestNotificationsScreen::edgeCases_data()
{
    // An empty text in "empty" means that no empty message is shown because there are rows. "days"
    // holds the headings from top to bottom, and "clear" says whether the clear action is visible.
    QTest::addColumn<QList<PushMessage>>("inbox");
    QTest::addColumn<QList<AlertEvent>>("events");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("testMode");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<bool>("clear");

    const QString emptyAll = QStringLiteral(
        "No notifications yet. Sales alerts from your workspaces and news from Larkspan show up here.");
    const QString emptySales = QStringLiteral(
        "No sales alerts yet. Purchases, trials and refunds from your workspace webhooks show up here.");
    const QString signIn = QStringLiteral("Sign in (Settings → Account) to see sales alerts from your workspaces.");
    const QString testHint = QStringLiteral(
        "Test mode: test pushes, sample alerts and sandbox purchases are shown. Switch back to Live in Settings.");
    // The number serves both as the filter's value and as the index of its chip, so the chips must
    // stand in the same order as the values of the enum.
    const int all = int(NotificationFilter::all);
    const int sales = int(NotificationFilter::sales);
    const int updates = int(NotificationFilter::updates);

    QTest::newRow("no rows, sales") << QList<PushMessage>() << QList<AlertEvent>() << true << false << sales
                                    << emptySales << QStringList() << QStringList() << false;
    QTest::newRow("no rows, all") << QList<PushMessage>() << QList<AlertEvent>() << true << false << all << emptyAll
                                  << QStringList() << QStringList() << false;
    QTest::newRow("no rows, updates") << QList<PushMessage>() << QList<AlertEvent>() << true << false << updates
                                      << QStringLiteral("No updates yet.") << QStringList() << QStringList() << false;
    // Two ways to mark a push as a test: the key "test" or a sandbox "env".
    const QList<PushMessage> twoTests{message("t1", 5, {{"test", "1"}}), message("t2", 9, {{"env", "SANDBOX"}})};
    // The pushes are hidden in Live mode but still on the device, so there is something to clear
    // even though the list looks empty.
    QTest::newRow("two hidden test pushes")
        << twoTests << QList<AlertEvent>() << true << false << all << emptyAll
        << QStringList{"2 test notifications hidden. Turn on Test mode in Settings to see them."} << QStringList()
        << true;
    // The same two pushes in Test mode: now they are rows under "Today", there is no empty text,
    // and the hint explains the mode.
    QTest::newRow("test pushes in test mode") << twoTests << QList<AlertEvent>() << true << true << all << QString()
                                              << QStringList{testHint} << QStringList{"Today"} << true;
    QTest::newRow("signed out, all") << QList<PushMessage>() << QList<AlertEvent>() << false << false << all
                                     << emptyAll << QStringList{signIn} << QStringList() << false;
    QTest::newRow("signed out, sales") << QList<PushMessage>() << QList<AlertEvent>() << false << false << sales
                                       << emptySales << QStringList{signIn} << QStringList() << false;
    // The updates filter shows no workspace events, so signing in would add nothing to it, and the
    // hint is left out.
    QTest::newRow("signed out, updates") << QList<PushMessage>() << QList<AlertEvent>() << false << false << updates
                                         << QStringLiteral("No updates yet.") << QStringList() << QStringList() << false;
    const QDate today = QDate::currentDate();
    // Only 20 minutes apart but on two local days, which shows that sections go by calendar date
    // and not by age. The older one is listed first on purpose, so the page has to do the sorting.
    const QList<AlertEvent> midnight{eventAt("late", QDateTime(today.addDays(-1), QTime(23, 50))),
                                     eventAt("early", QDateTime(today, QTime(0, 10)))};
    // The clear action stays hidden with events alone, as it removes pushes from the device.
    QTest::newRow("23:50 yesterday, 00:10 today") << QList<PushMessage>() << midnight << true << false << all
                                                  << QString() << QStringList() << QStringList{"Today", "Yesterday"}
                                                  << false;
    // The same events with one push added: the headings don't change, but there is now something
    // to clear.
    QTest::newRow("events and a push") << QList<PushMessage>{message("p1", 1)} << midnight << true << false << all
                                       << QString() << QStringList() << QStringList{"Today", "Yesterday"} << true;
}

void TestNotificationsScreen::edgeCases()
{
    QFETCH(QList<PushMessage>, inbox);
    QFETCH(QList<AlertEvent>, events);
    QFETCH(bool, signedIn);
    QFETCH(bool, testMode);
    QFETCH(int, filter);
    QFETCH(QString, empty);
    QFETCH(QStringList, hints);
    QFETCH(QStringList, days);
    QFETCH(bool, clear);

    // The events are both stored and on the backend, so the rows are the same before and after the
    // sync.
    Inbox in(SalesPrefs{.histories = {{"w1", events}}, .names = {{"w1", "Main"}}, .inbox = inbox}, events,
             signedIn ? std::optional<QString>(QStringLiteral("tok-acct-1")) : std::nullopt,
             testMode ? DataMode::test : DataMode::live);
    // The chips choose the filter.
    QCOMPARE(in.screen->chips().size(), 3);
    // The filter is chosen by a click, as a user would, and the state is read back to see that the
    // click reached it.
    QTest::mouseClick(in.screen->chips().at(filter), Qt::LeftButton);
    QTRY_COMPARE(int(in.screen->shownState().filter), filter);
    QVERIFY(in.screen->chips().at(filter)->config().selected);

    QCOMPARE(in.screen->shownEmptyText(), empty);
    QCOMPARE(in.screen->hintTexts(), hints);
    QCOMPARE(in.screen->dayLabels(), days);
    QCOMPARE(in.screen->clearAction()->isVisible(), clear);
    // The Details button belongs to the hints about test data. The sign-in hint doesn't have it,
    // and without any hint there is no button.
    QCOMPARE(bool(in.screen->detailsButton()), !hints.isEmpty() && hints.first() != QStringLiteral(
        "Sign in (Settings → Account) to see sales alerts from your workspaces."));
    // Nothing starts under the bar.
    QTRY_VERIFY(in.screen->titleView()->isVisible());
    // The top of the title in page coordinates must be at or below the lower edge of the bar.
    QTRY_VERIFY(in.screen->titleView()->mapTo(in.screen, QPoint(0, 0)).y() >= in.screen->appBar()->height());
    // Only the fixtures with two days contain both events. Newest first puts 00:10 today above
    // 23:50 yesterday.
    if (days.size() == 2)
        QVERIFY(in.rowIds().indexOf("event_early") < in.rowIds().indexOf("event_late"));
}

void TestNotificationsScreen::refundAndTrialRows()
{
    // One minute apart and newest first, so the row indexes 0, 1 and 2 below are the refund, the
    // trial and the purchase.
    const QList<AlertEvent> events{eventAt("refund", screenNow().addSecs(-60), "Refund", -9.99, "EUR"),
                                   eventAt("trial", screenNow().addSecs(-120), "Trial", std::nullopt),
                                   eventAt("buy", screenNow().addSecs(-180), "Purchase", 4.99)};
    Inbox in(SalesPrefs{.histories = {{"w1", events}}, .names = {{"w1", "Main"}}}, events);
    QCOMPARE(in.rowIds(), (QStringList{"event_refund", "event_trial", "event_buy"}));
    NotificationRow *refund = in.screen->rows().at(0)->row();
    // The icon gives its name as the accessible name, so the choice of icon can be checked without
    // looking at pixels.
    QCOMPARE(refund->kindIcon()->accessibleName(), QStringLiteral("undo"));
    QVERIFY(refund->amountView());
    QCOMPARE(refund->amountView()->text(), formatMoney(-9.99, "EUR"));
    // Compares which colour of the theme is used and not the colour itself, so the check holds
    // whatever value the theme gives it.
    QVERIFY(refund->amountToken() == &LarkColors::danger);
    // The event's own title is "Sale refund", but a refund row is headed by its kind. The trial
    // further down keeps the title it came with.
    QCOMPARE(refund->titleText(), QStringLiteral("Refund"));
    NotificationRow *trial = in.screen->rows().at(1)->row();
    QCOMPARE(trial->kindIcon()->accessibleName(), QStringLiteral("payments"));
    // Without an amount the view isn't made at all, so there is no empty label taking up room in
    // the row.
    QVERIFY(!trial->amountView());
    QCOMPARE(trial->titleText(), QStringLiteral("Sale trial"));
    NotificationRow *buy = in.screen->rows().at(2)->row();
    QVERIFY(buy->amountToken() == &LarkColors::success);
    QVERIFY(buy->metaText().endsWith(QStringLiteral(" · Voriz")));
}

void TestNotificationsScreen::clearActionAndDialog()
{
    const QList<AlertEvent> events{eventAt("e1", screenNow().addSecs(-600))};
    Inbox in(SalesPrefs{.histories = {{"w1", events}}, .names = {{"w1", "Main"}}, .inbox = {message("p1", 1)}},
             events);
    QCOMPARE(in.rowIds(), (QStringList{"push_p1", "event_e1"}));
    QVERIFY(in.screen->clearAction()->isVisible());

    // Dismissed: nothing cleared.
    QTest::mouseClick(in.screen->clearAction(), Qt::LeftButton);
    // Three levels: the home page, the inbox and the dialog on top of it.
    QTRY_COMPARE(in.w.nav->depth(), 3);
    // The key goes to the dialog's own content, which is what has to handle Escape.
    QTest::keyClick(in.w.nav->currentRoute()->content(), Qt::Key_Escape);
    QTRY_COMPARE(in.w.nav->depth(), 2);
    QCOMPARE(in.rowIds(), (QStringList{"push_p1", "event_e1"}));

    QTest::mouseClick(in.screen->clearAction(), Qt::LeftButton);
    QTRY_COMPARE(in.w.nav->depth(), 3);
    QWidget *yes = in.w.nav->currentRoute()->content()->findChild<QWidget *>(QStringLiteral("dialogAction"));
    QVERIFY(yes);
    QTest::mouseClick(yes, Qt::LeftButton);
    // Only the push goes. The event came from a workspace and stays in the list, and with no push
    // left the action hides itself.
    QTRY_COMPARE(in.rowIds(), QStringList{"event_e1"});
    QVERIFY(!in.screen->clearAction()->isVisible());
    // Checks the push store as well as the list, so a push that was merely hidden from view would
    // be noticed.
    QVERIFY(in.rig.push.push.inbox().isEmpty());
}

void TestNotificationsScreen::swipedRowStaysGoneAfterARefresh()
{
    const QList<AlertEvent> events{eventAt("e1", screenNow().addSecs(-60)), eventAt("e2", screenNow().addSecs(-120))};
    // The push names the event e1, so the two are one notification. They show as a single row
    // under the event's id, and no "push_p1" appears in the list below.
    Inbox in(SalesPrefs{.histories = {{"w1", events}}, .names = {{"w1", "Main"}},
                        .inbox = {message("p1", 3, {{"eventId", "e1"}, {"kind", "owner_alert"}})}},
             events);
    QCOMPARE(in.rowIds(), (QStringList{"event_e1", "event_e2"}));
    RemovableRow *row = in.screen->rows().first();
    const int w = row->width();
    // Makes sure the row is wide enough for the distances used next to be a real swipe.
    QVERIFY(w > 200);
    // Part of the way: the danger strip shows while dragging.
    drag(row->row(), QPoint(w - 10, 20), QPoint(w / 2 - 20, 24));
    // The drag covers half the width plus 10 pixels: in a row 880 wide it goes from 870 to 420,
    // which is 450. That is enough to remove the row, while about a third, as in
    // shortSwipeSpringsBack(), is not.
    QTRY_COMPARE(in.rowIds(), QStringList{"event_e2"});
    in.rig.push.settle();
    // The backend still lists e1 and sends it again. The row stays away only because its removal
    // was remembered on the device.
    awaitSync(in.screen->refresher()->refresh());
    QTRY_VERIFY(!in.screen->refresher()->isRefreshing());
    QCOMPARE(in.rowIds(), QStringList{"event_e2"});
    // Its event is hidden and its push is gone from the device.
    QVERIFY(in.rig.push.push.inbox().isEmpty());
}

void TestNotificationsScreen::deleteKeyRemovesTheFocusedRow()
{
    // Three events, so that the removed one has a neighbour on both sides and the place where the
    // focus lands can be told apart: index 1 is e3 afterwards.
    const QList<AlertEvent> events{eventAt("e1", screenNow().addSecs(-60)), eventAt("e2", screenNow().addSecs(-120)),
                                   eventAt("e3", screenNow().addSecs(-180))};
    Inbox in(SalesPrefs{.histories = {{"w1", events}}, .names = {{"w1", "Main"}}}, events);
    NotificationRow *second = in.screen->rows().at(1)->row();
    second->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Delete);
    QTRY_COMPARE(in.rowIds(), (QStringList{"event_e1", "event_e3"}));
    // Focus moves on to the row that took its place, so Delete can go on.
    QTRY_VERIFY(in.screen->rows().at(1)->row()->hasFocus());
}

void TestNotificationsScreen::shortSwipeSpringsBack()
{
    const QList<AlertEvent> events{eventAt("e1", screenNow().addSecs(-60))};
    Inbox in(SalesPrefs{.histories = {{"w1", events}}, .names = {{"w1", "Main"}}}, events);
    RemovableRow *row = in.screen->rows().first();
    const int w = row->width();
    {
        // Held mid-swipe: the danger colour shows at the end edge behind the row.
        NotificationRow *target = row->row();
        // The events are written out here because drag() ends with a release, and this check needs
        // to look at the row while it is still held.
        const QPointF origin = target->mapToGlobal(QPointF(0, 0));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(w - 10, 20), origin + QPointF(w - 10, 20), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(w - 110, 22), origin + QPointF(w - 110, 22), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        // The press was at w - 10 and the pointer is now at w - 110, so the row has followed by
        // exactly 100 pixels.
        QCOMPARE(row->offset(), 100.0);
        const QColor danger = lark(row).danger;
        // The point is 4 pixels from the end edge, well inside the 100 pixels the row has
        // uncovered. It is multiplied by the device pixel ratio because the grabbed image is
        // measured in physical pixels.
        const QColor shown = row->grab().toImage().pixelColor(QPoint(w - 4, row->height() / 2) * row->devicePixelRatioF());
        QVERIFY2(near(shown, danger), qPrintable(shown.name()));
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(w - 110, 22), origin + QPointF(w - 110, 22),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
        // Read without a retry: the row is back in place as soon as the button is released.
        QCOMPARE(row->offset(), 0.0);
    }
    // With a width of 900 this goes from 890 to 600, a distance of 290, which stays short of what
    // removes a row.
    drag(row->row(), QPoint(w - 10, 20), QPoint(w - w / 3, 20));
    QCoreApplication::processEvents();
    QCOMPARE(in.rowIds(), QStringList{"event_e1"});
    QCOMPARE(row->offset(), 0.0);
    // The drag was no tap: no detail opened.
    QCOMPARE(in.w.nav->depth(), 2);
    // A swipe the other way does nothing.
    drag(row->row(), QPoint(20, 20), QPoint(w - 20, 20));
    QCOMPARE(in.rowIds(), QStringList{"event_e1"});
}

void TestNotificationsScreen::unreadMarkGoesWithTheDetail()
{
    const QList<AlertEvent> events{eventAt("e1", screenNow().addSecs(-60))};
    Inbox in(SalesPrefs{.histories = {{"w1", events}}, .names = {{"w1", "Main"}}}, events);
    NotificationRow *row = in.screen->rows().first()->row();
    QVERIFY(row->isBold());
    QVERIFY(row->unreadDot());
    // Mark all read is only offered while something is unread, so it is visible now and has to be
    // gone at the end.
    QVERIFY(in.screen->markAllAction()->isVisible());
    QTest::mouseClick(row, Qt::LeftButton);
    QTRY_VERIFY(in.w.top<NotificationDetailScreen>());
    NotificationDetailScreen *detail = in.w.top<NotificationDetailScreen>();
    QCOMPARE(detail->event()->id, QStringLiteral("e1"));
    QCOMPARE(detail->workspaceName(), QStringLiteral("Main"));
    // Lets the work started by opening the event finish before going back, so the list returns
    // with the read mark in place.
    in.rig.push.settle();
    in.w.nav->pop();
    QTRY_COMPARE(in.w.nav->depth(), 2);
    QTRY_VERIFY(!in.screen->markAllAction()->isVisible());
    // The row is fetched again from the page, because rows are made anew when their read state
    // changes and the pointer from above may be out of date.
    QVERIFY(!in.screen->rows().first()->row()->isBold());
    QVERIFY(!in.screen->rows().first()->row()->unreadDot());
    // Only the part before the first separator is compared; what follows tells about the sync and
    // depends on the time.
    QCOMPARE(in.screen->subtitleView()->text().section(QStringLiteral(" · "), 0, 0), QStringLiteral("All caught up"));
}

void TestNotificationsScreen::subtitles()
{
    // The subtitle is a static function of the texts, a state and a time, so no page, store or
    // backend is needed.
    const AppLocalizations &t = l10n(nullptr);
    NotificationsState s;
    s.status = LoadStatus::ready;
    NotificationItem unread;
    unread.id = "push_a";
    unread.at = screenNow();
    unread.unread = true;
    // The same item twice counts as 2: unread items are counted one by one and not by id.
    s.items = {unread, unread};
    QCOMPARE(NotificationsScreen::subtitle(t, s, screenNow()), QStringLiteral("2 new"));
    // 300 seconds before the given time, hence "5m ago".
    s.syncedAt = screenNow().addSecs(-300);
    QCOMPARE(NotificationsScreen::subtitle(t, s, screenNow()), QStringLiteral("2 new · synced 5m ago"));
    // The sync time is still set, but the error takes its place: a failed sync is reported instead
    // of the age of the last good one.
    s.error = QStringLiteral("Could not reach the server");
    QCOMPARE(NotificationsScreen::subtitle(t, s, screenNow()), QStringLiteral("2 new · offline — saved alerts"));
    // With the error and the sync time gone as well, only the first part is left, without a
    // separator.
    s.items = {};
    s.error.reset();
    s.syncedAt.reset();
    QCOMPARE(NotificationsScreen::subtitle(t, s, screenNow()), QStringLiteral("All caught up"));
}

void TestNotificationsScreen::keyboardOpensARowAndFocusComesBack()
{
    const QList<AlertEvent> events{eventAt("e1", screenNow().addSecs(-60)), eventAt("e2", screenNow().addSecs(-120))};
    Inbox in(SalesPrefs{.histories = {{"w1", events}}, .names = {{"w1", "Main"}}}, events);
    QVERIFY(in.screen->markAllAction()->isVisible());
    // The second row is used so that focus returning to it can't be mistaken for focus falling on
    // the first row.
    NotificationRow *second = in.screen->rows().at(1)->row();
    second->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Return);
    QTRY_VERIFY(in.w.top<NotificationDetailScreen>());
    QCOMPARE(in.w.top<NotificationDetailScreen>()->event()->id, QStringLiteral("e2"));
    in.rig.push.settle();
    // Once the page has come in, the keys reach it.
    NotificationDetailScreen *detail = in.w.top<NotificationDetailScreen>();
    QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == detail
                                                || detail->isAncestorOf(QApplication::focusWidget())));
    // Sent to whichever widget has the focus, as a real key press would be, and not to the page
    // directly.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(in.w.nav->depth(), 2);
    // The rows were made again for their new read state; focus is on the same one.
    QTRY_VERIFY(!in.screen->rowFor("event_e2")->row()->isBold());
    // The row is looked up by its id, since the widget that had the focus before no longer exists.
    // The null check comes first, as there may be no focus for a moment while the pages change.
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() == in.screen->rowFor("event_e2")->row());
    // Opening one event marks that one only; the other is still unread, which the next step needs.
    QVERIFY(in.screen->rowFor("event_e1")->row()->isBold());

    // Mark all read: the other row too, and the action goes.
    QTest::mouseClick(in.screen->markAllAction(), Qt::LeftButton);
    QTRY_VERIFY(!in.screen->markAllAction()->isVisible());
    QVERIFY(!in.screen->rowFor("event_e1")->row()->isBold());
}

void TestNotificationsScreen::detailsExplainsTheDataMode()
{
    // A test push in Test mode brings up the hint that has the Details button; signed in, so the
    // sign-in hint doesn't come into it.
    Inbox in(SalesPrefs{.inbox = {message("t1", 5, {{"test", "1"}})}}, {}, QStringLiteral("tok-acct-1"), DataMode::test);
    QVERIFY(in.screen->detailsButton());
    QTest::mouseClick(in.screen->detailsButton(), Qt::LeftButton);
    // On the root navigator, above the page.
    QTRY_COMPARE(in.w.nav->depth(), 3);
    // Searched from the window, because the dialog is not a child of the inbox page.
    QWidget *dialog = in.w.window.findChild<QWidget *>(QStringLiteral("dataModeInfoDialog"));
    QVERIFY(dialog);
    // Titles 0 and 4 stand for the list of changes, which therefore has at least five entries.
    for (const char *name : {"dataModeIntro", "dataModeFooter", "dataModeChangeTitle0", "dataModeChangeTitle4"})
        QVERIFY2(dialog->findChild<QWidget *>(QLatin1String(name)), name);
    QWidget *gotIt = dialog->findChild<QWidget *>(QStringLiteral("gotIt"));
    QVERIFY(gotIt);
    QTest::mouseClick(gotIt, Qt::LeftButton);
    QTRY_COMPARE(in.w.nav->depth(), 2);
}

void TestNotificationsScreen::longInboxMakesRowsAsTheyScrollIn()
{
    // The finished state is given to the page directly, with no store or backend behind it, so the
    // number of rows is exact from the start.
    NotificationsState s;
    s.status = LoadStatus::ready;
    // One event every half hour, newest first. The last, number 299, is 149.5 hours old, so the
    // rows spread over more than six days and a day can begin in one batch and end in the next.
    for (int i = 0; i < NotificationsCubit::kMaxRows; ++i)
        s.items << NotificationItem::fromEvent(eventAt(QString::number(i), screenNow().addSecs(-1800 * i)), "w1", "Main", false);
    PageWindow w{QSize(900, 1000)};
    // The state is captured by reference, which holds because it is declared before the window and
    // so outlives it.
    auto pushing = w.nav->push(Route::page([&s] { return new NotificationsScreen(s); }));
    Q_UNUSED(pushing);
    QTRY_VERIFY(w.top<NotificationsScreen>() && w.top<NotificationsScreen>()->isVisible());
    NotificationsScreen *screen = w.top<NotificationsScreen>();
    // Only the first batch exists at the start; the rest waits as pending rows until the user
    // scrolls.
    QCOMPARE(screen->rows().size(), NotificationsScreen::kRowsPerBatch);
    QCOMPARE(screen->pendingRows(), NotificationsCubit::kMaxRows - NotificationsScreen::kRowsPerBatch);
    QScrollBar *bar = screen->scrollView()->verticalScrollBar();
    // Each pass scrolls to the current end, which brings in the next batch. The check at the end
    // of the loop fails the test if no row was added, so the loop can't run forever.
    while (screen->pendingRows() > 0) {
        const int before = int(screen->rows().size());
        // The range follows the rows made before, once laid out.
        QCoreApplication::processEvents();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        QVERIFY(screen->rows().size() > before);
    }
    QCOMPARE(screen->rows().size(), NotificationsCubit::kMaxRows);
    // Sections continue across the batches: one heading per local day.
    QCOMPARE(screen->dayLabels().size(), NotificationsScreen::groupByDay(s.items).size());
    QCOMPARE(screen->rows().last()->row()->item().id, QStringLiteral("event_299"));
}

// The alert watch found the session refused: the hint says so instead of the plain sign-in line,
// offers the sign-in, and goes back to the plain line once the state is cleared.
void TestNotificationsScreen::refusedSessionSaysSoAndOffersSignIn()
{
    // Signed out, so the plain sign-in hint is what the page shows before the flag is set.
    Inbox in(SalesPrefs{}, {}, std::nullopt);
    // The flag belongs to the shared service and not to the page, so the page has to hear of the
    // change while it is open.
    PushNotificationService::instance().setSessionExpired(true);
    QTRY_COMPARE(in.screen->hintTexts(), QStringList{QStringLiteral("Session expired — sign in again")});
    // The hint shown now: the one it replaced may still wait for its deletion.
    const auto buttons = [&] {
        QStringList out;
        for (QWidget *hint : in.screen->findChildren<QWidget *>(QStringLiteral("signInHint")))
            if (hint->isVisible())
                for (LarkButton *b : hint->findChildren<LarkButton *>(QStringLiteral("hintButton")))
                    out << b->config().label;
        return out;
    };
    QTRY_COMPARE(buttons(), QStringList{QStringLiteral("Sign in")});
    // Lowers the flag on the shared service again, and the plain hint must come back without the
    // page being opened anew.
    PushNotificationService::instance().setSessionExpired(false);
    QTRY_COMPARE(in.screen->hintTexts(),
                 QStringList{QStringLiteral("Sign in (Settings → Account) to see sales alerts from your workspaces.")});
}

// The zone has to be in place before qExec, which also runs the _data slots: edgeCases_data()
// builds its 23:50 and 00:10 as local times, and the page must divide the days in the same zone.
LARK_TEST_ENTRY
{
    // Rows are put under local days in this zone.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QApplication app(argc, argv);
    TestNotificationsScreen test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_notifications_screen.moc"
