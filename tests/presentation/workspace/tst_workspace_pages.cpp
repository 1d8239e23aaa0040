// The workspaces page and a workspace's page against the loopback backend: what each role sees, the
// devices and webhooks, recent alerts by data mode, test notifications, deletion, creation and sign-in.
#include "support/test_main.h"

#include "core/data_mode_controller.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_alert_dialog.h"
#include "core/design/lark_grouped_section.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_switch.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme.h"
#include "core/design/lark_toast.h"
#include "core/design/section_header.h"
#include "core/design/theme_data.h"
#include "core/l10n_context.h"
#include "data/services/auth_service.h"
#include "data/services/push_rig.h"
#include "data/services/workspace_service.h"
#include "l10n/lookup_app_localizations.h"
#include "plugins/client/secure_store.h"
#include "presentation/auth/sign_in_screen.h"
#include "presentation/workspace/alert_event_tile.h"
#include "presentation/workspace/workspace_cubit.h"
#include "presentation/workspace/workspace_screen.h"
#include "presentation/sales_common/workspace_service_scope.h"
#include "presentation/workspace/workspaces_cubit.h"
#include "presentation/workspace/workspaces_screen.h"
#include "support/await_sync.h"
#include "support/fake_workspace_api.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/text_field.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The window is given the same locale, so texts taken from here can be compared with what the
// pages show.
const AppLocalizations &english() { return lookupAppLocalizations(Locale(QStringLiteral("en"))); }

// A workspace's summary as the backend sends it. The count is whatever the caller passes, so
// PagesRig::workspace() works it out from the detail's webhooks for the list row.
QJsonObject summary(const QString &id, const QString &name, int webhooks = 0)
{
    return {{"id", id}, {"name", name}, {"webhookCount", webhooks}};
}

// userAlerts is the flag that the device's switch shows and that a click on it changes in the
// backend.
QJsonObject device(const QString &id, const QString &code, bool alerts = true)
{
    return {{"id", id}, {"code", code}, {"platform", "android"}, {"label", "Pixel"}, {"userAlerts", alerts}};
}

QJsonObject hook(const QString &id, const QString &name)
{
    return {{"id", id}, {"name", name}, {"kind", "custom"}, {"secret", "whsec_x"}, {"enabled", true}};
}

// Event n lies n minutes in the past, so a smaller number is a newer alert: alertJson(4) is "e4",
// "Sale 4", four minutes old. The environment is what tells a sandbox alert from a real one here;
// sent is 1 either way.
QJsonObject alertJson(int n, bool sandbox = false)
{
    return {{"id", QStringLiteral("e%1").arg(n)},
            {"title", QStringLiteral("Sale %1").arg(n)},
            {"at", QDateTime::currentDateTimeUtc().addSecs(-60 * n).toString(Qt::ISODate)},
            {"sourceName", "Shop"},
            {"environment", sandbox ? "SANDBOX" : "PRODUCTION"},
            {"sent", 1}};
}

// The push rig's backend, account token and preference file with the workspace API on it, and a
// themed window whose root navigator starts on a blank page.
struct PagesRig {
    // An account of std::nullopt starts the rig signed out. Metrics, theme and locale go on the
    // window before the first page is pushed, so the pages built below it can find them there. The
    // route's builder sets home, the context from which both open helpers start.
    explicit PagesRig(std::optional<QString> account = QStringLiteral("tok-acct-1")) : push({{}, true, true, account})
    {
        api = std::make_unique<FakeWorkspaceApi>(push.backend);
        // The default account holds this same token, and the signed-out test stores it later to
        // get in. If one of them changes, the others have to follow.
        api->requireToken(QStringLiteral("tok-acct-1"));
        window.resize(900, 900);
        // Window and metrics get the same fixed size, which keeps the layout independent of the
        // real screen.
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(900, 900), {}, {}, {}});
        Scope<ThemeData>::attach(&window, LarkTheme::of(Brightness::light));
        L10nContext::attach(&window, Locale(QStringLiteral("en")));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&window);
        layout->addWidget(nav);
        overlay = OverlayHost::install(&window);
        // A page's result comes when it is popped, so the task is not awaited: the blank page
        // stays at the bottom for the whole test.
        QCoro::Task<QVariant> first = nav->push(Route::page([this] { return home = new QWidget; }));
        Q_UNUSED(first);
        window.show();
        QCoreApplication::processEvents();
    }

    // Puts one workspace on the backend in three places: the list row, the detail and the events.
    // Call it before opening a page, since the page loads from there. The detail is taken by value
    // because defaults are filled in below.
    void workspace(const QString &id, const QString &name, QJsonObject detail, QJsonArray events = {})
    {
        // The row's count follows from the detail: two hooks give 2, and a detail without
        // "webhooks" gives an empty array and so 0.
        api->addWorkspace(summary(id, name, int(detail.value("webhooks").toArray().size())));
        detail.insert("workspace", summary(id, name));
        // Push counts as configured unless the test says otherwise, so the push warning has to be
        // asked for with an explicit false.
        if (!detail.contains("fcmConfigured"))
            detail.insert("fcmConfigured", true);
        api->setDetail(id, detail);
        api->setEvents(id, events);
    }

    // A workspace page on a service of the rig's, provided from the blank first page.
    WorkspaceScreen *openWorkspace(const QString &id)
    {
        // The scope gets a bare pointer and the rig keeps ownership. Open one workspace per rig: a
        // second call would free the service that the scope was given first.
        service = std::make_unique<WorkspaceService>();
        WorkspaceServiceScope::provide(home, service.get());
        // The placeholder name differs from the real ones, so a title check after loading proves
        // that the backend's name took its place.
        QCoro::Task<void> opening = WorkspaceScreen::open(home, id, QStringLiteral("Loading name"));
        Q_UNUSED(opening);
        // Null when another page is on top, which is why callers check the result before using it.
        WorkspaceScreen *page = top<WorkspaceScreen>();
        // The wait's outcome is dropped on purpose: if the detail does not arrive in time the page
        // is still returned, and the caller's own checks then fail at the point that matters.
        if (page)
            (void)QTest::qWaitFor([page] { return page->isVisible() && page->cubit()->state().detail.has_value(); });
        QCoreApplication::processEvents();
        return page;
    }

    // Unlike openWorkspace() this waits for the status to leave loading, not for data, so it also
    // ends when the list turns out to be signed out or empty.
    WorkspacesScreen *openList()
    {
        QCoro::Task<void> opening = WorkspacesScreen::open(home);
        Q_UNUSED(opening);
        WorkspacesScreen *page = top<WorkspacesScreen>();
        if (page)
            (void)QTest::qWaitFor([page] { return page->isVisible() && page->cubit()->state().status != LoadStatus::loading; });
        QCoreApplication::processEvents();
        return page;
    }

    // The cast gives null when the top route holds another kind of page, so tests also use this to
    // ask which page is showing.
    template <typename Page>
    Page *top() const
    {
        Route *route = nav->currentRoute();
        return route ? qobject_cast<Page *>(route->content()) : nullptr;
    }

    // Looks inside the current route only: a widget on a page further down is not found, and while
    // a dialog is open the search runs in the dialog. The lookup is fresh on each call, so after a
    // reload it gives the widget that is there now, not one from before.
    template <typename W = QWidget>
    W *named(const QString &name) const
    {
        QWidget *page = nav->currentRoute() ? nav->currentRoute()->content() : nullptr;
        return page ? page->findChild<W *>(name) : nullptr;
    }

    // Empty when no toast is showing, so it can be polled with QTRY_COMPARE from before the toast
    // appears.
    QString toast() const
    {
        auto *view = qobject_cast<LarkToastView *>(overlay->currentSnack());
        return view ? view->message() : QString();
    }
    LarkAlertDialog *dialog() const { return window.findChild<LarkAlertDialog *>(); }
    // Waits for the dialog and lets the event loop turn once more before clicking. If the wait
    // fails, the failure is recorded and the helper returns without a click. The argument is the
    // button's object name, such as "dialogCancel".
    void press(const char *dialogButton) const
    {
        QTRY_VERIFY(dialog() && dialog()->isVisible());
        QTest::qWait(1);
        QTest::mouseClick(dialog()->findChild<LarkDialogButton *>(QLatin1String(dialogButton)), Qt::LeftButton);
    }

    // Counts the requests recorded on the rig's backend so far. The number only grows, so a test
    // about a reload takes it before the action and waits for a larger one.
    int requests(const QByteArray &method, const QString &path) const
    {
        return int(push.backend.requests(method, FakeWorkspaceApi::route(path)).size());
    }

    // The order of these members matters. They are destroyed from the bottom up: the window and
    // its pages go first, then the service, then the fake API and last the backend it was built
    // on. The bare pointers belong to the window's widget tree and are not deleted here.
    PushRig push;
    std::unique_ptr<FakeWorkspaceApi> api;
    std::unique_ptr<WorkspaceService> service;
    QWidget window;
    Navigator *nav = nullptr;
    OverlayHost *overlay = nullptr;
    QWidget *home = nullptr;
};

// Titles come in the order of the child widgets, which the tests read as the order of the rows on
// the page.
QStringList alertTitles(const QWidget *page)
{
    QStringList out;
    for (const AlertEventTile *tile : page->findChildren<AlertEventTile *>())
        out << tile->event().title;
    return out;
}

}  // namespace

// Qt Test runs these slots in the order declared, and a slot ending in _data supplies the rows for
// the slot of the same name. Tests that need a page build their own PagesRig, so pages and backend
// entries do not carry over from one to the next.
class TestWorkspacePages : public QObject {
    Q_OBJECT
private slots:
    void rowTexts_data();
    void rowTexts();
    void menuAndAddButtonByRole_data();
    void menuAndAddButtonByRole();
    void limitsAndEmptyLists();
    void recentAlertsFollowTheDataMode();
    void testNotificationToasts();
    void deviceSwitchFollowsTheReload();
    void escapeGoesBack();
    void deletionAsksFirst_data();
    void deletionAsksFirst();
    void workspaceSubtitles_data();
    void workspaceSubtitles();
    void signedOutShowsTheCardAndSignInReloads();
    void withoutWorkspaces();
    void blankOrCancelledNameCreatesNothing_data();
    void blankOrCancelledNameCreatesNothing();
    void newWorkspaceOpensAndTheListReloads();
};

// The texts are worked out here, while the rows are made, and rowTexts() just compares them. The
// functions under test are static and take the time as an argument, so no window or backend is
// needed.
void TestWorkspacePages::rowTexts_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");
    const AppLocalizations &t = english();
    const QDateTime now = QDateTime::currentDateTime();
    // Without a label the platform stands in, in capitals. The device's own code is compared with
    // the one passed in: "K7Q" matches and adds the marker, "ZZZ" does not.
    OwnerDevice phone;
    phone.id = "d1";
    phone.code = "K7Q";
    phone.platform = "android";
    QTest::newRow("no label: the platform, the code, this device")
        << WorkspaceScreen::deviceTitle(t, phone, QStringLiteral("K7Q")) << "ANDROID · K7Q · (this device)";
    QTest::newRow("another device") << WorkspaceScreen::deviceTitle(t, phone, QStringLiteral("ZZZ")) << "ANDROID · K7Q";
    // The code is left empty here, and the separator before it stays, so the expected text ends in
    // a space. With std::nullopt as the own code no device is marked as this one.
    OwnerDevice labelled;
    labelled.id = "d2";
    labelled.platform = "ios";
    labelled.label = "Mia's phone";
    QTest::newRow("an empty code still has its part") << WorkspaceScreen::deviceTitle(t, labelled, std::nullopt)
                                                      << "Mia's phone · ";
    // Both problems are set at once to show which one wins; clearing invalid afterwards lets the
    // last error through.
    OwnerDevice broken = phone;
    broken.invalid = true;
    broken.lastError = QStringLiteral("Unregistered");
    QTest::newRow("an expired token beats the last error") << WorkspaceScreen::deviceSubtitle(t, broken, now)
                                                           << "Token expired — reopen the app";
    broken.invalid = false;
    QTest::newRow("last error") << WorkspaceScreen::deviceSubtitle(t, broken, now) << "Last error: Unregistered";
    // Changed after broken was copied from it, so this row has a healthy device: 10800 seconds
    // make "3h".
    phone.lastSeenAt = now.addSecs(-3 * 3600);
    QTest::newRow("seen") << WorkspaceScreen::deviceSubtitle(t, phone, now) << "Seen 3h ago";

    // No event is recorded on this one, and its subtitle has no count at all, just the package
    // name and the "off" part.
    WorkspaceWebhook play;
    play.id = "h1";
    play.kind = "googleplay";
    play.enabled = false;
    play.packageName = "com.example.app";
    QTest::newRow("a disabled Play webhook bound to a package")
        << WorkspaceScreen::webhookSubtitle(t, play, true, now) << "Google Play · com.example.app · off";
    // The two sets of figures differ on purpose, so a mix-up shows. With live true the text uses 1
    // event and 7200 seconds, "1 event · 2h ago"; with false it uses 4 events and 300 seconds, "4
    // events · 5m ago". The kind is left unset and reads "Custom JSON".
    WorkspaceWebhook custom;
    custom.id = "h2";
    custom.eventCount = 4;
    custom.lastEventAt = now.addSecs(-300);
    custom.liveEventCount = 1;
    custom.liveLastEventAt = now.addSecs(-2 * 3600);
    QTest::newRow("live counts") << WorkspaceScreen::webhookSubtitle(t, custom, true, now)
                                 << "Custom JSON · 1 event · 2h ago";
    QTest::newRow("test counts") << WorkspaceScreen::webhookSubtitle(t, custom, false, now)
                                 << "Custom JSON · 4 events · 5m ago";

    // Three cases in turn: a reason for skipping is shown as it stands, an event with nothing sent
    // and no reason reads "failed", and mixed counts are both listed.
    AlertEvent skipped;
    skipped.skipped = QStringLiteral("Alerts are off");
    QTest::newRow("pill: why nothing went out") << AlertEventTile::pillText(t, skipped) << "Alerts are off";
    AlertEvent failed;
    QTest::newRow("pill: failed without a reason") << AlertEventTile::pillText(t, failed) << "failed";
    AlertEvent partly;
    partly.sent = 2;
    partly.failed = 1;
    QTest::newRow("pill: sent and failed") << AlertEventTile::pillText(t, partly) << "sent 2 · failed 1";
}

void TestWorkspacePages::rowTexts()
{
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QCOMPARE(shown, expected);
}

// canManage comes from the backend beside the role. The middle row shows that the two are not the
// same: an admin may manage, yet deleting is left to the owner.
void TestWorkspacePages::menuAndAddButtonByRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("canManage");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("owner") << "owner" << true << QStringList{"Rename", "Delete workspace"};
    QTest::newRow("manager") << "admin" << true << QStringList{"Rename"};
    QTest::newRow("viewer") << "viewer" << false << QStringList{};
}

// For a viewer the menu button and the add button do not exist at all, rather than being disabled,
// hence the comparisons with nullptr.
void TestWorkspacePages::menuAndAddButtonByRole()
{
    QFETCH(QString, role);
    QFETCH(bool, canManage);
    QFETCH(QStringList, entries);
    PagesRig rig;
    rig.workspace("w1", "Side apps", {{"role", role}, {"canManage", canManage}, {"webhooks", QJsonArray{hook("h1", "Server")}}});
    WorkspaceScreen *page = rig.openWorkspace("w1");
    QVERIFY(page);
    QCOMPARE(page->appBar()->config().title, QStringLiteral("Side apps"));
    QCOMPARE(page->menuEntries(), entries);
    QCOMPARE(page->menuButton() != nullptr, canManage);
    QCOMPARE(rig.named<LarkButton>("workspaceAddWebhook") != nullptr, canManage);
    // Without a menu button there is nothing left to click, so the viewer's row ends here.
    if (!canManage)
        return;
    // The menu opens on the overlay host and Esc closes it without doing anything.
    QTest::mouseClick(page->menuButton(), Qt::LeftButton);
    QTRY_VERIFY(rig.overlay->currentPopup());
    // Counts the entries actually built in the popup, two for the owner and one for the manager,
    // where the check above asked the page for its list.
    QCOMPARE(rig.overlay->currentPopup()->findChildren<QWidget *>(QRegularExpression("^menuEntry-")).size(),
             entries.size());
    QTest::keyClick(rig.overlay->currentPopup(), Qt::Key_Escape);
    QTRY_VERIFY(!rig.overlay->currentPopup());
    // No dialog means that Esc started neither the renaming nor the deletion.
    QVERIFY(!rig.dialog());
}

// One workspace covers the edges together: two webhooks against a limit of 2, no devices, push not
// configured and no events.
void TestWorkspacePages::limitsAndEmptyLists()
{
    PagesRig rig;
    rig.workspace("w1", "Full", {{"webhookLimit", 2}, {"webhooks", QJsonArray{hook("h1", "A"), hook("h2", "B")}},
                                 {"fcmConfigured", false}});
    WorkspaceScreen *page = rig.openWorkspace("w1");
    QVERIFY(page);
    auto *add = rig.named<LarkButton>("workspaceAddWebhook");
    QVERIFY(add && add->isVisible());
    // At the limit the button stays in view but cannot be used, unlike for a viewer, who has no
    // button.
    QVERIFY(!add->isActive());
    QVERIFY(rig.named("workspaceNoDevice"));
    QVERIFY(!rig.named<LarkButton>("workspaceSendTest")->isActive());
    QVERIFY(rig.named("webhook-h1") && rig.named("webhook-h2"));
    QVERIFY(!rig.named("workspaceNoWebhooks"));
    QCOMPARE(rig.named<LarkText>("workspacePushWarning")->text(), english().wsPushNotConfigured());
    QCOMPARE(rig.named<LarkText>("workspaceNothingYet")->text(), QStringLiteral("Nothing yet."));
    // With no alerts the header offers no action; the next test finds one there once there are
    // events.
    QVERIFY(rig.named<SectionHeader>("workspaceRecentHeader")->action() == nullptr);

    // Pulling reloads; the pull shows the same page afterwards.
    awaitTask(page->cubit()->load());
    QVERIFY(rig.named("workspaceNoDevice"));
}

// Checks both the filter and the cap of 50 rows. Of 80 events three are sandbox ones, so live mode
// has 77 to choose from and test mode 80; either way the list is cut to 50.
void TestWorkspacePages::recentAlertsFollowTheDataMode()
{
    PagesRig rig;
    QJsonArray events;
    for (int i = 0; i < 80; ++i)
        events.append(alertJson(i, i >= 1 && i <= 3));  // e1..e3 are sandbox
    rig.workspace("w1", "Main", {}, events);
    WorkspaceScreen *page = rig.openWorkspace("w1");
    QVERIFY(page);
    // This relies on the data mode being live when the test begins.
    QCOMPARE(rig.named<LarkText>("workspaceTestNoteText")->text(),
             QStringLiteral("3 test alerts hidden · Test mode in Settings"));
    QStringList titles = alertTitles(page);
    QCOMPARE(titles.size(), 50);
    QCOMPARE(titles.first(), QStringLiteral("Sale 0"));
    // Sales 1 to 3 are hidden, so the second row is Sale 4. That also shows that filtering comes
    // before the cut, as 50 rows remain.
    QCOMPARE(titles.at(1), QStringLiteral("Sale 4"));
    QVERIFY(rig.named<SectionHeader>("workspaceRecentHeader")->action());

    // The mode is set for the application, not on the page; the test never asks the page to reload
    // and expects it to follow by itself.
    awaitTask(DataModeController::set(DataMode::test));
    QCoreApplication::processEvents();
    QCOMPARE(rig.named<LarkText>("workspaceTestNoteText")->text(),
             QStringLiteral("Test mode: showing test and sandbox alerts (Settings)"));
    titles = alertTitles(page);
    QCOMPARE(titles.size(), 50);
    QCOMPARE(titles.mid(0, 4), (QStringList{"Sale 0", "Sale 1", "Sale 2", "Sale 3"}));
}

void TestWorkspacePages::testNotificationToasts()
{
    PagesRig rig;
    rig.workspace("w1", "Main", {{"devices", QJsonArray{device("d1", "K7Q"), device("d2", "M2P")}}});
    WorkspaceScreen *page = rig.openWorkspace("w1");
    QVERIFY(page);
    auto *send = rig.named<LarkButton>("workspaceSendTest");
    QVERIFY(send->isActive());
    QTest::mouseClick(send, Qt::LeftButton);
    QTRY_COMPARE(rig.toast(), QStringLiteral("Sent to 2 devices"));
    // The sending flag has to be cleared by the time the toast is up, or a second test could not
    // be sent.
    QVERIFY(!page->isSending());

    // Every device has its alerts off: the backend's reason, as a warning.
    rig.push.backend.on("POST", FakeWorkspaceApi::route("/workspaces/w1/test"),
                        FakeBackend::Response::json(200, QJsonObject{{"event", QJsonObject{{"id", "t2"}, {"sent", 0},
                                                                                         {"skipped", "All devices muted"}}}}));
    // The button is looked up again instead of reusing the earlier pointer, since the page may
    // have rebuilt its contents after the first send.
    QTest::mouseClick(rig.named<LarkButton>("workspaceSendTest"), Qt::LeftButton);
    // The first toast may still be up, so the wait is for the new text and not just for a toast.
    QTRY_COMPARE(rig.toast(), QStringLiteral("All devices muted"));
    QCOMPARE(qobject_cast<LarkToastView *>(rig.overlay->currentSnack())->type(), LarkToastType::warning);
}

// Follows one click through three stages: the backend's device changes, the page fetches its
// detail again, and the switch built from that answer is off.
void TestWorkspacePages::deviceSwitchFollowsTheReload()
{
    PagesRig rig;
    rig.workspace("w1", "Main", {{"devices", QJsonArray{device("d1", "K7Q", true)}}});
    WorkspaceScreen *page = rig.openWorkspace("w1");
    QVERIFY(page);
    const int loads = rig.requests("GET", "/workspaces/w1");
    auto *toggle = rig.named<LarkSwitch>("deviceSwitch-d1");
    QVERIFY(toggle->config().value);
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The default of true makes an absent flag count as still on, so only an explicit false from
    // the click ends the wait.
    QTRY_VERIFY(!rig.api->device("d1").value("userAlerts").toBool(true));
    QTRY_VERIFY(rig.requests("GET", "/workspaces/w1") > loads);
    // Looked up anew on every try and checked for null, because the reload may replace the switch
    // while this waits.
    QTRY_VERIFY(rig.named<LarkSwitch>("deviceSwitch-d1") && !rig.named<LarkSwitch>("deviceSwitch-d1")->config().value);
}

// The depth counts the blank page too: 1 is home, 2 the list and 3 the workspace on top of it.
void TestWorkspacePages::escapeGoesBack()
{
    PagesRig rig;
    rig.workspace("w1", "Main", {});
    QVERIFY(rig.openList());
    WorkspaceScreen *page = rig.openWorkspace("w1");
    QVERIFY(page);
    QCOMPARE(rig.nav->depth(), 3);
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Escape);
    QTRY_COMPARE(rig.nav->depth(), 2);
    // The list has to be the top page before the next key, as top() would otherwise hand a null
    // widget to keyClick.
    QTRY_VERIFY(rig.top<WorkspacesScreen>());
    QTest::keyClick(rig.top<WorkspacesScreen>(), Qt::Key_Escape);
    QTRY_COMPARE(rig.nav->depth(), 1);
}

void TestWorkspacePages::deletionAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestWorkspacePages::deletionAsksFirst()
{
    QFETCH(bool, yes);
    PagesRig rig;
    rig.workspace("w1", "Old apps", {});
    WorkspaceScreen *page = rig.openWorkspace("w1");
    QVERIFY(page);
    // Not awaited, because the task hangs on the dialog's answer and that answer is given by
    // press() below.
    QCoro::Task<void> deleting = page->deleteWorkspace();
    Q_UNUSED(deleting);
    QTRY_VERIFY(rig.dialog() && rig.dialog()->isVisible());
    QCOMPARE(rig.dialog()->titleView()->text(), QStringLiteral("Delete \"Old apps\"?"));
    rig.press(yes ? "dialogAction" : "dialogCancel");
    if (yes) {
        // After a confirmed deletion the page leaves by itself, back to the blank page, having
        // sent exactly one request.
        QTRY_COMPARE(rig.nav->depth(), 1);
        QCOMPARE(rig.requests("DELETE", "/workspaces/w1"), 1);
    } else {
        // The dialog is a route on the same navigator and adds to the depth, so it must be gone
        // before the pages are counted.
        QTRY_VERIFY(!rig.dialog());
        QCOMPARE(rig.nav->depth(), 2);
        QCOMPARE(rig.requests("DELETE", "/workspaces/w1"), 0);
    }
}

// The events column switches on two times, 300 seconds ago for any alert and 10800 for live ones.
// Live mode therefore reads "3h ago" and test mode "5m ago"; without events both would be unset
// and the text says "never".
void TestWorkspacePages::workspaceSubtitles_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<int>("webhooks");
    QTest::addColumn<bool>("events");
    QTest::addColumn<QString>("expected");
    QTest::newRow("live") << true << 1 << true << "1 webhook · last alert 3h ago";
    QTest::newRow("test: the newer time") << false << 1 << true << "1 webhook · last alert 5m ago";
    QTest::newRow("no events") << true << 2 << false << "2 webhooks · last alert never";
}

void TestWorkspacePages::workspaceSubtitles()
{
    QFETCH(bool, live);
    QFETCH(int, webhooks);
    QFETCH(bool, events);
    QFETCH(QString, expected);
    const QDateTime now = QDateTime::currentDateTime();
    Workspace ws;
    ws.id = "w1";
    ws.webhookCount = webhooks;
    if (events) {
        ws.lastEventAt = now.addSecs(-300);
        ws.liveLastEventAt = now.addSecs(-3 * 3600);
    }
    QCOMPARE(WorkspacesScreen::subtitle(english(), ws, live, now), expected);
}

// Signing in has to reach a list page that is already open. The page pointer stays good
// throughout, since the list remains on the navigator beneath the sign-in page.
void TestWorkspacePages::signedOutShowsTheCardAndSignInReloads()
{
    PagesRig rig(std::nullopt);
    rig.workspace("w1", "Main", {});
    WorkspacesScreen *page = rig.openList();
    QVERIFY(page);
    // Signed out is a status of its own, not an empty list: neither the guided card nor the create
    // button may appear.
    QCOMPARE(page->cubit()->state().status, LoadStatus::signedOut);
    QVERIFY(rig.named("workspacesHeading")->isVisible());
    QVERIFY(rig.named("workspacesIntro")->isVisible());
    QVERIFY(rig.named("workspacesSignedOutCard")->isVisible());
    QVERIFY(!rig.named("workspacesGuidedCard"));
    QVERIFY(!rig.named("workspacesCreate"));

    QTest::mouseClick(rig.named("workspacesSignIn"), Qt::LeftButton);
    QTRY_VERIFY(rig.top<SignInScreen>());
    // The sign-in page ends with an account.
    awaitTask(plugins::SecureStore::shared().write(AuthService::kTokenKey, QStringLiteral("tok-acct-1")));
    // The token is stored before this pop, because the reload that follows needs it to be let in
    // by the backend.
    rig.nav->pop(true);
    QTRY_COMPARE(page->cubit()->state().status, LoadStatus::ready);
    QTRY_VERIFY(rig.named("workspace-w1"));
    QVERIFY(!rig.named("workspacesSignedOutCard"));
}

// An empty list still counts as ready. Setup is then the main action and creating an empty
// workspace the lesser one; with a workspace present the blank-name test finds the setup button
// secondary and the other label shorter.
void TestWorkspacePages::withoutWorkspaces()
{
    PagesRig rig;
    WorkspacesScreen *page = rig.openList();
    QVERIFY(page);
    QCOMPARE(page->cubit()->state().status, LoadStatus::ready);
    QVERIFY(rig.named("workspacesGuidedCard"));
    QCOMPARE(rig.named<LarkButton>("workspacesStartSetup")->config().variant, LarkButtonVariant::primary);
    QVERIFY(!rig.named("workspacesYours"));
    QCOMPARE(rig.named<LarkButton>("workspacesCreate")->config().label, QStringLiteral("Create an empty workspace"));
}

void TestWorkspacePages::blankOrCancelledNameCreatesNothing_data()
{
    QTest::addColumn<QString>("typed");  // empty: cancelled
    QTest::newRow("cancelled") << QString();
    QTest::newRow("only spaces") << QStringLiteral("   ");
}

void TestWorkspacePages::blankOrCancelledNameCreatesNothing()
{
    QFETCH(QString, typed);
    PagesRig rig;
    rig.workspace("w1", "Main", {});
    WorkspacesScreen *page = rig.openList();
    QVERIFY(page);
    QCOMPARE(rig.named<LarkButton>("workspacesStartSetup")->config().variant, LarkButtonVariant::secondary);
    QCOMPARE(rig.named<LarkButton>("workspacesCreate")->config().label, QStringLiteral("New workspace"));
    QTest::mouseClick(rig.named("workspacesCreate"), Qt::LeftButton);
    QTRY_VERIFY(rig.dialog() && rig.dialog()->isVisible());
    // A null string stands for cancelling. isNull() keeps it apart from the row of spaces, which
    // has text to type.
    if (typed.isNull()) {
        rig.press("dialogCancel");
    } else {
        auto *field = rig.dialog()->findChild<TextField *>(QStringLiteral("promptField"));
        QTest::keyClicks(field->lineEdit(), typed);
        // A blank name is no answer: Create waits for text, so the way out is Cancel.
        QVERIFY(!rig.named("dialogAction")->isEnabled());
        // Clicks the disabled button all the same; the dialog has to survive it.
        rig.press("dialogAction");
        QVERIFY(rig.dialog());
        rig.press("dialogCancel");
    }
    QTRY_VERIFY(!rig.dialog());
    // Gives a mistaken request time to go out before the count of zero is taken.
    QTest::qWait(20);
    QCOMPARE(rig.requests("POST", "/workspaces"), 0);
    QCOMPARE(rig.nav->depth(), 2);
}

void TestWorkspacePages::newWorkspaceOpensAndTheListReloads()
{
    PagesRig rig;
    WorkspacesScreen *page = rig.openList();
    QVERIFY(page);
    QTest::mouseClick(rig.named("workspacesCreate"), Qt::LeftButton);
    QTRY_VERIFY(rig.dialog() && rig.dialog()->isVisible());
    auto *field = rig.dialog()->findChild<TextField *>(QStringLiteral("promptField"));
    // The spaces around the name are typed on purpose: the title checked further down has none.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("  Side apps "));
    rig.press("dialogAction");
    QTRY_VERIFY(rig.top<WorkspaceScreen>());
    WorkspaceScreen *opened = rig.top<WorkspaceScreen>();
    QCOMPARE(rig.requests("POST", "/workspaces"), 1);
    QTRY_COMPARE(opened->appBar()->config().title, QStringLiteral("Side apps"));
    // Taken just before leaving, so that only a request made on the way back can raise the count.
    const int lists = rig.requests("GET", "/workspaces");
    rig.nav->pop();
    QTRY_VERIFY(rig.requests("GET", "/workspaces") > lists);
    // The fake backend gave the new workspace the id "ws1"; its row shows that the reloaded list
    // reached the page.
    QTRY_VERIFY(rig.top<WorkspacesScreen>() && rig.named("workspace-ws1"));
}

// The class with Q_OBJECT is declared in this .cpp, so the generated .moc has to be included at
// the end for its slots to be known.
LARK_TEST_MAIN(TestWorkspacePages)
#include "tst_workspace_pages.moc"
