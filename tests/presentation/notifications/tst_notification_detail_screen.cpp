// The notification detail page as the user meets it: an event from the inbox with its journey at
// once, a push whose sale is looked up on the backend, a push without a workspace, Open handing the
// tap to the shell, the push's extra data, the delivery texts and the copied lines.
#include "support/test_main.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_text.h"
#include "core/design/lark_selectable_text.h"
#include "core/design/lark_toast.h"
#include "presentation/notifications/customer_journey_section.h"
#include "presentation/notifications/notification_detail_screen.h"
#include "presentation/shell/app_shell_harness.h"
#include "presentation/page/page_scroll_view.h"
#include "sales_page_harness.h"
#include "support/await_sync.h"
#include "toolkit/fire_and_forget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>
#include <cmath>

namespace {

// Fixed at the first call and then reused, so the fixtures keep exact distances from each other
// however long the run takes: sale("e0", 30) lies exactly 28 hours before sale("e1", 2).
const QDateTime &now()
{
    static const QDateTime at = QDateTime::currentDateTime();
    return at;
}

// The type is the label in capitals ("Trial" gives "TRIAL"), and std::nullopt makes an event
// without an amount. The customer is the same each time, which is what lets two of these events
// form one journey.
AlertEvent sale(const QString &id, int hoursAgo, const QString &label = QStringLiteral("Purchase"),
                std::optional<double> amount = 9.99)
{
    AlertEvent e;
    e.id = id;
    e.at = now().addSecs(-3600 * hoursAgo);
    e.title = QStringLiteral("New sale");
    e.label = label;
    e.type = label.toUpper();
    e.amount = amount;
    e.currency = QStringLiteral("USD");
    e.product = QStringLiteral("Pro yearly");
    e.store = QStringLiteral("Google Play");
    e.customer = QStringLiteral("cust_41");
    e.app = QStringLiteral("Voriz");
    e.sent = 2;
    return e;
}

// The data map decides what the page can do with the push: the tests below vary only its keys, the
// title and, once, the body. The time is one minute before now().
PushMessage push(const QString &id, PushMessage::Data data, const QString &title = QStringLiteral("New sale"))
{
    PushMessage m;
    m.id = id;
    m.title = title;
    m.body = QStringLiteral("Pro yearly · US$9.99");
    m.at = now().addSecs(-60);
    m.data = std::move(data);
    return m;
}

// Keeps the order of the rows, so comparing the whole list also checks the order in which the page
// shows them.
QStringList labels(const NotificationDetailScreen::Rows &rows)
{
    QStringList out;
    for (const auto &[label, value] : rows)
        out << label;
    return out;
}

// Takes the first row with that label. A missing row gives a null string, which QCOMPARE treats as
// equal to an empty one, so a check for some text fails both on a wrong value and on a missing
// row.
QString valueOf(const NotificationDetailScreen::Rows &rows, const QString &label)
{
    for (const auto &[l, v] : rows)
        if (l == label)
            return v;
    return QString();
}

// Starts the open call without awaiting it, then spins the event loop until the top page is a
// visible detail page. On a timeout it returns nullptr, so a caller has to check the pointer
// before using it. QVERIFY can't stand in here, as it leaves the function without a return value.
NotificationDetailScreen *openOn(PageWindow &w, NotificationDetailArgs args, plugins::PreferenceStore *store)
{
    fireAndForget(NotificationDetailScreen::open(w.home, std::move(args), store), QStringLiteral("test"));
    if (!QTest::qWaitFor([&w] {
            auto *page = w.top<NotificationDetailScreen>();
            return page && page->isVisible();
        }))
        return nullptr;
    return w.top<NotificationDetailScreen>();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data isn't a
// test: it fills the table for the slot of the same name, which then runs once per row.
class TestNotificationDetailScreen : public QObject {
    Q_OBJECT
private slots:
    void eventFromTheInboxShowsItsJourneyWithoutARequest();
    void pushLooksItsSaleUpOnTheBackend();
    void pushWithoutWorkspaceLoadsNothing();
    void openHandsTheTabToTheShell();
    void extraDataIsShownAndCopiedKnownKeysNever();
    void deliveryTexts_data();
    void deliveryTexts();
    void eventRows();
    void copiedAppLine_data();
    void copiedAppLine();
    void openFromPushUsesTheStoredMessage();
    void pageEndsWithItsContent_data();
    void pageEndsWithItsContent();
};

void TestNotificationDetailScreen::eventFromTheInboxShowsItsJourneyWithoutARequest()
{
    // Both events have the customer set by sale(), so the journey of the paid one has two rows:
    // itself and the older trial.
    const AlertEvent trial = sale("e0", 30, "Trial", std::nullopt);
    const AlertEvent paid = sale("e1", 2);
    // The history is in the preferences as well as on the backend. With both sources holding the
    // events, the request count of zero further down shows that the page used the stored copy.
    SalesRig rig(SalesPrefs{.histories = {{"w1", {paid, trial}}}, .names = {{"w1", "Main"}}});
    rig.addWorkspace("w1", "Main", {paid, trial});
    PageWindow w;
    NotificationDetailScreen *page = openOn(w, {paid, std::nullopt, QStringLiteral("w1"), QStringLiteral("Main")}, rig.store());
    QVERIFY(page);
    // Checked without a retry: with the event in the arguments there must be no loading phase at
    // all, not merely one that ends soon.
    QVERIFY(!page->isLoading());
    QVERIFY(!page->loadingRow());
    QTRY_VERIFY(page->journeySection());
    QVERIFY(!page->loadingRow());
    QCOMPARE(page->journeySection()->rows().size(), 2);
    QCOMPARE(rig.eventRequests("w1"), 0);
    // The header: the amount in ink, the title, the app card.
    QVERIFY(page->amountView());
    QCOMPARE(page->amountView()->text(), QStringLiteral("US$9.99"));
    QCOMPARE(page->titleView()->text(), QStringLiteral("New sale"));
    QVERIFY(page->appCard());
    QVERIFY(page->header()->geometry().top() >= 0);
    // The top of the scroll view in page coordinates plus its top padding is where the content
    // begins. That point must not lie above the lower edge of the bar, or the header would start
    // underneath it.
    QVERIFY(page->scrollView()->mapTo(page, QPoint(0, 0)).y() + page->scrollView()->padding().top()
            >= page->appBar()->height());

    // Another event of the journey opens its own page, above this one.
    const int depth = w.nav->depth();
    // Only a row that opens something can be clicked through. The event id checked after the click
    // proves that this was the trial, e0, and not the event already on show.
    TimelineRow *other = nullptr;
    for (TimelineRow *row : page->journeySection()->rows())
        if (row->opens())
            other = row;
    QVERIFY(other);
    QTest::mouseClick(other, Qt::LeftButton);
    QTRY_COMPARE(w.nav->depth(), depth + 1);
    QCOMPARE(w.top<NotificationDetailScreen>()->event()->id, QStringLiteral("e0"));
    // The new page was opened from the journey, so the workspace name has to be handed on from the
    // first page.
    QCOMPARE(w.top<NotificationDetailScreen>()->workspaceName(), QStringLiteral("Main"));
}

void TestNotificationDetailScreen::pushLooksItsSaleUpOnTheBackend()
{
    const AlertEvent trial = sale("e4", 40, "Trial", std::nullopt);
    AlertEvent paid = sale("e5", 1);
    paid.sent = 3;
    paid.failed = 1;
    // Only "old" is stored on the device. The sale e5 named by the push can't be found there,
    // which forces the lookup on the backend.
    SalesRig rig(SalesPrefs{.histories = {{"w1", {sale("old", 90)}}}, .names = {{"w1", "Main"}}});
    rig.addWorkspace("w1", "Main", {paid, trial});
    // Held back a little, so the loading row can be seen.
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"), [](const FakeBackend::Request &) {
        QJsonArray list;
        list.append(sale("e5", 1).toJson());
        list.append(sale("e4", 40, "Trial", std::nullopt).toJson());
        FakeBackend::Response r = FakeBackend::Response::json(200, QJsonObject{{"events", list}});
        // Without the delay the answer could arrive before the first check, and the loading row
        // would be gone before QTRY_VERIFY had seen it.
        r.delayMs = 300;
        return r;
    });
    // The event id and the workspace id together are what the lookup needs; the next test leaves
    // out the workspace and expects no request.
    const PushMessage m = push("m5", {{"kind", "owner_alert"}, {"eventId", "e5"}, {"workspace", "w1"},
                                      {"amount", "9.99"}, {"currency", "USD"}, {"label", "Purchase"}});
    PageWindow w;
    NotificationDetailScreen *page = openOn(w, {std::nullopt, m, std::nullopt, QString()}, rig.store());
    QVERIFY(page);
    QTRY_VERIFY(page->loadingRow());
    QVERIFY(page->loadingRow()->isVisible());
    // The arguments carry an empty workspace name, so "Main" has to be found through the id w1 in
    // the push data. It is already there while the sale is still loading.
    QCOMPARE(page->workspaceName(), QStringLiteral("Main"));
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), 5000);
    QVERIFY(!page->loadingRow());
    QVERIFY(page->event());
    QCOMPARE(page->event()->id, QStringLiteral("e5"));
    QTRY_VERIFY(page->journeySection());
    // Once the sale is found, the rows mix both sources: event rows such as Delivery and Event ID,
    // and the push's own Received row, which comes last.
    const NotificationDetailScreen::Rows rows = page->rows();
    QCOMPARE(valueOf(rows, "Event ID"), QStringLiteral("e5"));
    QCOMPARE(valueOf(rows, "Workspace"), QStringLiteral("Main"));
    QVERIFY(labels(rows).contains("Delivery"));
    QVERIFY(labels(rows).endsWith("Received"));
    // The fetched events are merged into the stored history: e5 and e4 are added, and "old", which
    // the backend's answer doesn't contain, must survive.
    const QStringList stored = rig.storedIds("w1");
    QVERIFY2(stored.contains("e5") && stored.contains("e4") && stored.contains("old"), qPrintable(stored.join(',')));
    // One request serves both the sale and its journey; a second fetch for the journey would make
    // this 2.
    QCOMPARE(rig.eventRequests("w1"), 1);
}

void TestNotificationDetailScreen::pushWithoutWorkspaceLoadsNothing()
{
    // The event is stored and on the backend too, so a lookup would succeed. What holds it back is
    // the workspace key missing from the push.
    SalesRig rig(SalesPrefs{.histories = {{"w1", {sale("e5", 1)}}}, .names = {{"w1", "Main"}}});
    rig.addWorkspace("w1", "Main", {sale("e5", 1)});
    const PushMessage m = push("m7", {{"kind", "owner_alert"}, {"eventId", "e5"}, {"amount", "9.99"},
                                      {"currency", "USD"}, {"type", "PURCHASE"}, {"label", "Purchase"}});
    PageWindow w;
    NotificationDetailScreen *page = openOn(w, {std::nullopt, m, std::nullopt, QString()}, rig.store());
    QVERIFY(page);
    // That nothing happens can't be waited for, so the page gets a short time in which a wrongly
    // started load would show itself.
    QTest::qWait(100);
    QVERIFY(!page->isLoading());
    QVERIFY(!page->event());
    QVERIFY(!page->journeySection());
    // Looks at the path of each recorded request, so a call to another workspace route than the
    // events one fails the test as well.
    for (const FakeBackend::Request &r : rig.push.backend.requests())
        QVERIFY2(!r.path.contains(QStringLiteral("/workspaces")), qPrintable(r.path));
    // With no event these rows come from the push data alone. The event id and the currency get no
    // row of their own.
    QCOMPARE(labels(page->rows()), (QStringList{"Type", "Event", "Amount", "Received"}));
    QCOMPARE(valueOf(page->rows(), "Type"), QStringLiteral("Sales alert"));
    // The label and the type differ only in case, and still both are shown. eventRows() covers the
    // other case, where the two are exactly equal and the text appears once.
    QCOMPARE(valueOf(page->rows(), "Event"), QStringLiteral("Purchase (PURCHASE)"));
}

void TestNotificationDetailScreen::openHandsTheTabToTheShell()
{
    SalesRig rig;
    AppShellHarness h;
    // Starts on the first tab, so that index 3 at the end can only come from the "settings" tab
    // named in the push.
    h.shell->select(0);
    const PushMessage m = push("m8", {{"kind", "promo"}, {"tab", "settings"}}, QStringLiteral("New look"));
    // Opened from the shell itself. openOn() works on a PageWindow, so the wait for the page is
    // written out here.
    fireAndForget(NotificationDetailScreen::open(h.shell, {std::nullopt, m, std::nullopt, QString()}), "test");
    QTRY_VERIFY(qobject_cast<NotificationDetailScreen *>(h.topPage()));
    auto *page = qobject_cast<NotificationDetailScreen *>(h.topPage());
    QVERIFY(page->openButton());
    QTRY_VERIFY(page->openButton()->isVisible());
    QTest::mouseClick(page->openButton(), Qt::LeftButton);
    // Depth 1 means the detail page has closed itself and only the shell is left; the tab is
    // checked after that.
    QTRY_COMPARE(h.nav->depth(), 1);
    QTRY_COMPARE(h.shell->index(), 3);
}

void TestNotificationDetailScreen::extraDataIsShownAndCopiedKnownKeysNever()
{
    SalesRig rig;
    // Of the six keys only promoCode counts as extra. The empty value is dropped, and kind,
    // amount, env and title are keys the page knows, so they don't appear in raw form.
    const PushMessage m = push("m9", {{"kind", "promo"}, {"promoCode", "SPRING25"}, {"amount", "4.99"},
                                      {"env", "Sandbox"}, {"empty", ""}, {"title", "Spring"}},
                               QStringLiteral("Spring offer"));
    PageWindow w;
    NotificationDetailScreen *page = openOn(w, {std::nullopt, m, std::nullopt, QString()}, rig.store());
    QVERIFY(page);
    QCOMPARE(page->extraData(), (NotificationDetailScreen::Rows{{"promoCode", "SPRING25"}}));
    QVERIFY(page->dataCard());
    QCOMPARE(page->dataValues().size(), 1);
    QCOMPARE(page->dataValues().first()->text(), QStringLiteral("SPRING25"));
    // Extra values are set in a monospace font, the values of the ordinary rows are not.
    QVERIFY(page->dataValues().first()->config().monospace);
    QVERIFY(!page->detailValues().first()->config().monospace);
    // The data names no tab, so there is nowhere to go and no Open button; the kind "promo" alone
    // doesn't bring one.
    QVERIFY(!page->openButton());

    // Emptied first, so text left by an earlier copy can't satisfy the checks below.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(page->copyAction(), Qt::LeftButton);
    // The copied text begins with the title, the body and an empty line, at indexes 0, 1 and 2.
    // The rows follow, and the extra data closes the text.
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    QCOMPARE(lines.first(), QStringLiteral("Spring offer"));
    QCOMPARE(lines.at(2), QString());
    QCOMPARE(lines.last(), QStringLiteral("promoCode: SPRING25"));
    QVERIFY(lines.indexOf(QRegularExpression("^Received: .*")) < lines.size() - 1);
    QVERIFY(!lines.contains(QStringLiteral("amount: 4.99")));
    QVERIFY(!lines.contains(QStringLiteral("env: Sandbox")));
    // Searched from the window, as the toast need not be a child of the page.
    auto *toast = w.window.findChild<LarkToastView *>();
    QVERIFY(toast);
    QCOMPARE(toast->message(), QStringLiteral("Copied"));
}

void TestNotificationDetailScreen::deliveryTexts_data()
{
    // The counts are written as qint64(3) and so on because a cell must have exactly the type of
    // its column; a plain 3 would be an int and abort the run. String literals are turned into
    // QString by Qt Test itself.
    QTest::addColumn<qint64>("sent");
    QTest::addColumn<qint64>("failed");
    QTest::addColumn<QString>("skipped");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("errorRow");
    // The failed devices are not taken off the first number: 3 sent with 1 failed still reads
    // "sent to 3 devices".
    QTest::newRow("three, one failed") << qint64(3) << qint64(1) << QString() << QString()
                                       << "sent to 3 devices · failed 1" << false;
    QTest::newRow("one") << qint64(1) << qint64(0) << QString() << QString() << "sent to 1 device" << false;
    // Both reasons are given here, and the skip reason wins. The error isn't shown in a row of its
    // own either.
    QTest::newRow("none, skipped") << qint64(0) << qint64(0) << "no devices paired" << "boom" << "no devices paired"
                                   << false;
    // With nothing sent the error becomes the delivery text itself, so a separate Error row would
    // only repeat it.
    QTest::newRow("none, error") << qint64(0) << qint64(0) << QString() << "push provider down"
                                 << "push provider down" << false;
    QTest::newRow("none at all") << qint64(0) << qint64(0) << QString() << QString() << "not sent" << false;
    // Once something was sent, the counts take the delivery text, and the error needs its own row
    // to be seen.
    QTest::newRow("sent with an error") << qint64(2) << qint64(2) << QString() << "token expired"
                                        << "sent to 2 devices · failed 2" << true;
}

void TestNotificationDetailScreen::deliveryTexts()
{
    QFETCH(qint64, sent);
    QFETCH(qint64, failed);
    QFETCH(QString, skipped);
    QFETCH(QString, error);
    QFETCH(QString, expected);
    QFETCH(bool, errorRow);
    AlertEvent e = sale("d1", 1);
    e.sent = sent;
    e.failed = failed;
    // An empty cell leaves the field as the event was made, so "no reason given" is tested as
    // unset and not as an empty text.
    if (!skipped.isEmpty())
        e.skipped = skipped;
    if (!error.isEmpty())
        e.error = error;
    // Built without a window or a store: rows() works from the arguments alone, so the page never
    // has to be shown.
    NotificationDetailScreen page({e, std::nullopt, std::nullopt, QString()});
    QCOMPARE(valueOf(page.rows(), "Delivery"), expected);
    QCOMPARE(labels(page.rows()).contains("Error"), errorRow);
}

void TestNotificationDetailScreen::eventRows()
{
    // sale() fills in the product, amount, store and sent count; the fields below add the rest, so
    // that each possible event row in the list has a value.
    AlertEvent e = sale("r1", 1, "RENEWAL");
    e.type = QStringLiteral("RENEWAL");
    e.country = QStringLiteral("VN");
    e.countryName = QStringLiteral("Vietnam");
    e.environment = QStringLiteral("Production");
    e.sourceName = QStringLiteral("Play webhook");
    NotificationDetailScreen page({e, std::nullopt, QStringLiteral("w1"), QStringLiteral("Main")});
    const NotificationDetailScreen::Rows rows = page.rows();
    // There is no Received row, because no push was given. The customer and the app are set on the
    // event but don't appear among the rows.
    QCOMPARE(labels(rows), (QStringList{"Event", "Product", "Amount", "Store", "Country", "Environment", "Workspace",
                                        "Webhook", "Time", "Delivery", "Event ID"}));
    // A label equal to its type is not repeated.
    QCOMPARE(valueOf(rows, "Event"), QStringLiteral("RENEWAL"));
    // The flag is the country code written in regional indicator letters, V and N; the name and
    // the code follow it.
    QCOMPARE(valueOf(rows, "Country"), QStringLiteral("🇻🇳 Vietnam (VN)"));
}

void TestNotificationDetailScreen::copiedAppLine_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("line");
    QTest::newRow("name and id") << "Voriz" << "com.voriz.app" << "App: Voriz (com.voriz.app)";
    QTest::newRow("name alone") << "Voriz" << QString() << "App: Voriz";
    // An id without a name is not copied as an App line, although the card on the page is still
    // shown for it.
    QTest::newRow("id alone") << QString() << "com.voriz.app" << QString();
}

void TestNotificationDetailScreen::copiedAppLine()
{
    QFETCH(QString, app);
    QFETCH(QString, appId);
    QFETCH(QString, line);
    AlertEvent e = sale("a1", 1);
    e.app = app;
    e.appId = appId;
    NotificationDetailScreen page({e, std::nullopt, std::nullopt, QString()});
    const QStringList lines = page.copyText().split('\n');
    const QStringList appLines = lines.filter(QRegularExpression("^App: "));
    // An empty expected line stands for no App line at all, not for an App line without text.
    QCOMPARE(appLines, line.isEmpty() ? QStringList() : QStringList{line});
    // Title, the empty line (no body), then the App line before the rows.
    if (!line.isEmpty())
        QCOMPARE(lines.indexOf(line), 2);
    // The card shows the app whenever either is set.
    QVERIFY(page.appCard());
}

void TestNotificationDetailScreen::openFromPushUsesTheStoredMessage()
{
    // Its title differs from the "Tapped" in the tap's map below, so the page title tells which of
    // the two was used.
    const PushMessage stored = push("m3", {{"kind", "promo"}, {"code", "A1"}}, QStringLiteral("Stored title"));
    SalesRig rig(SalesPrefs{.inbox = {stored}});
    // The lookup by id needs m3 in the inbox, so nothing is opened until it is there.
    QTRY_COMPARE(rig.push.push.inbox().size(), qsizetype(1));
    PageWindow w;
    fireAndForget(NotificationDetailScreen::openFromPush(w.home, {{"_messageId", "m3"}, {"title", "Tapped"}}), "test");
    QTRY_VERIFY(w.top<NotificationDetailScreen>());
    QCOMPARE(w.top<NotificationDetailScreen>()->title(), QStringLiteral("Stored title"));
    // The key "code" exists only in the stored message, so the data comes from there as well as
    // the title.
    QCOMPARE(w.top<NotificationDetailScreen>()->push()->data.value("code"), QStringLiteral("A1"));
    // The first page has to be gone before the second is opened, or w.top() could still return the
    // old one.
    w.nav->pop();
    QTRY_COMPARE(w.nav->depth(), 1);
    // Unknown id: rebuilt from the map, values as text.
    fireAndForget(NotificationDetailScreen::openFromPush(w.home, {{"_messageId", "zz"}, {"amount", 12}}), "test");
    QTRY_VERIFY(w.top<NotificationDetailScreen>());
    NotificationDetailScreen *page = w.top<NotificationDetailScreen>();
    // The map has no title, so the page falls back to a general one.
    QCOMPARE(page->title(), QStringLiteral("Notification"));
    QCOMPARE(page->push()->id, QStringLiteral("zz"));
    // _messageId has become the id of the message and is not kept in its data. The number 12
    // arrives as the text "12".
    QCOMPARE(page->push()->data, (PushMessage::Data{{"amount", "12"}}));
}

// However long the push, the page scrolls to its last row and no further: no empty page below it.
void TestNotificationDetailScreen::pageEndsWithItsContent_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("900 x 900") << QSize(900, 900);
    QTest::newRow("1440 x 900") << QSize(1440, 900);
    QTest::newRow("600 x 800") << QSize(600, 800);
}

void TestNotificationDetailScreen::pageEndsWithItsContent()
{
    QFETCH(QSize, size);
    SalesRig rig;
    PushMessage m = push("m10", {{"kind", "update"}, {"version", "2.4.0"}, {"notes", "Faster sync and a new inbox."}},
                         QStringLiteral("Update available"));
    // About 2,000 characters, which wrap to a different number of lines at each width. A height
    // worked out for one width and kept for another would leave a gap below the last row.
    m.body = QStringLiteral("Version 2.4 brings faster sync, a calmer inbox and many small fixes. ").repeated(30);
    PageWindow w(size);
    NotificationDetailScreen *page = openOn(w, {std::nullopt, m, std::nullopt, QString()}, rig.store());
    QVERIFY(page);
    PageScrollView *scroll = page->scrollView();
    QWidget *content = scroll->content();
    QCoreApplication::processEvents();
    // Finds the lowest edge of the visible widgets at any depth. mapTo() brings each one into the
    // coordinates of the content, as nested widgets only know their place in their parent; hidden
    // ones are left out because they take no room on screen.
    const auto lastBottom = [content] {
        int bottom = 0;
        for (QWidget *child : content->findChildren<QWidget *>())
            if (child->isVisible())
                bottom = std::max(bottom, child->mapTo(content, QPoint(0, child->height())).y());
        return bottom;
    };
    // The padding is fractional and rounded up, and the check below allows one more pixel for
    // rounding in the layout.
    const int pad = int(std::ceil(scroll->padding().bottom()));
    // A short page may still fill the viewport, hence the maximum. If the last row ended at 1500
    // with a padding of 24, the content could be 1525 high at most. The condition is evaluated
    // anew on each retry, so the layout has time to settle.
    QTRY_VERIFY2(content->height() <= std::max(scroll->viewport()->height(), lastBottom() + pad + 1),
                 qPrintable(QStringLiteral("content %1, last row ends at %2").arg(content->height()).arg(lastBottom())));
}

// The zone is set before the application and the first call of now(), so no local time is worked
// out in the machine's own zone; tzset() makes the C library take up the new value. The result of
// qExec is the exit code, nonzero when a test failed.
LARK_TEST_ENTRY
{
    // Day headings and times read in one zone.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QApplication app(argc, argv);
    TestNotificationDetailScreen test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_notification_detail_screen.moc"
