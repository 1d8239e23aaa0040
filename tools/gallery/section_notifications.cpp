// The notification detail and the notifications inbox in the shell, from fixtures (made-up apps,
// products and customers): the detail of a sale with its app and journey, of a push with data and
// Open, and while looking the sale up; the inbox with day sections, unread rows and hints, signed out,
// and empty. In the sidebar layout's content pane at 1280 x 820 and in the compact layout at 400 x 760.
#include "gallery_section.h"
#include "gallery_session.h"
#include "gallery_widgets.h"

#include "core/deep_link_service.h"
#include "core/l10n_context.h"
#include "data/services/push_notification_service.h"
#include "presentation/notifications/notification_detail_screen.h"
#include "presentation/notifications/notifications_screen.h"
#include "presentation/shell/app_shell.h"
#include "toolkit/navigator.h"
#include "toolkit/screen_metrics.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {

DeepLinkService *notificationsQuietLinks()
{
    static DeepLinkService *service = [] {
        auto *s = new DeepLinkService(nullptr);
        AppShell::useDeepLinkService(s);
        return s;
    }();
    return service;
}

// A fixed moment, so the pages read the same on every run.
QDateTime at(int daysAgo, int hour, int minute)
{
    return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(hour, minute));
}

AlertEvent notificationsSale(const QString &id, const QDateTime &when, const QString &label, std::optional<double> amount,
                const QString &currency = QStringLiteral("USD"))
{
    AlertEvent e;
    e.id = id;
    e.at = when;
    e.label = label;
    e.type = label.toUpper().replace(QLatin1Char(' '), QLatin1Char('_'));
    e.title = label == QLatin1String("Refund") ? QStringLiteral("Refund issued") : QStringLiteral("New sale");
    e.body = QStringLiteral("Pebble Notes Pro · yearly");
    e.amount = amount;
    e.currency = currency;
    e.store = QStringLiteral("Google Play");
    e.country = QStringLiteral("VN");
    e.countryName = QStringLiteral("Vietnam");
    e.product = QStringLiteral("pebble_pro_yearly");
    e.app = QStringLiteral("Pebble Notes");
    e.appId = QStringLiteral("app.pebble.notes");
    e.environment = QStringLiteral("Production");
    e.sourceName = QStringLiteral("Play notifications");
    e.customer = QStringLiteral("cust_8f3a91");
    e.sent = 2;
    return e;
}

QList<AlertEvent> journeyEvents()
{
    AlertEvent trial = notificationsSale(QStringLiteral("evt_101"), at(8, 9, 12), QStringLiteral("Trial"), std::nullopt);
    trial.expiresAt = at(1, 9, 12);
    AlertEvent paid = notificationsSale(QStringLiteral("evt_102"), at(1, 9, 14), QStringLiteral("Conversion"), 29.99);
    return {paid, trial};
}

PushMessage promo()
{
    PushMessage m;
    m.id = QStringLiteral("msg_77");
    m.title = QStringLiteral("Spring templates are here");
    m.body = QStringLiteral("Twelve new paywall layouts, ready to copy into your app.");
    m.at = at(0, 8, 30);
    m.data = {{QStringLiteral("kind"), QStringLiteral("promo")},
              {QStringLiteral("tab"), QStringLiteral("store")},
              {QStringLiteral("campaign"), QStringLiteral("spring_2026")},
              {QStringLiteral("promoCode"), QStringLiteral("BLOOM25")}};
    return m;
}

PushMessage pendingSale()
{
    PushMessage m;
    m.id = QStringLiteral("msg_78");
    m.title = QStringLiteral("New sale");
    m.body = QStringLiteral("Pebble Notes Pro · US$4.99");
    m.at = at(0, 10, 5);
    m.data = {{QStringLiteral("kind"), QStringLiteral("owner_alert")},
              {QStringLiteral("eventId"), QStringLiteral("evt_200")},
              {QStringLiteral("workspace"), QStringLiteral("ws_1")},
              {QStringLiteral("label"), QStringLiteral("Purchase")},
              {QStringLiteral("type"), QStringLiteral("PURCHASE")},
              {QStringLiteral("amount"), QStringLiteral("4.99")},
              {QStringLiteral("currency"), QStringLiteral("USD")},
              {QStringLiteral("app"), QStringLiteral("Pebble Notes")}};
    return m;
}

NotificationsState inboxState()
{
    NotificationsState s;
    s.status = LoadStatus::ready;
    s.syncedAt = QDateTime::currentDateTime().addSecs(-120);
    const auto eventRow = [](const AlertEvent &e, bool unread) {
        return NotificationItem::fromEvent(e, QStringLiteral("ws_1"), QStringLiteral("Pebble Notes"), unread);
    };
    AlertEvent buy = notificationsSale(QStringLiteral("e1"), at(0, 9, 41), QStringLiteral("Purchase"), 4.99);
    AlertEvent renew = notificationsSale(QStringLiteral("e2"), at(0, 7, 2), QStringLiteral("Renewal"), 29.99);
    renew.country = QStringLiteral("DE");
    renew.app = QStringLiteral("Tidewell");
    AlertEvent refund = notificationsSale(QStringLiteral("e3"), at(1, 22, 15), QStringLiteral("Refund"), -9.99, QStringLiteral("EUR"));
    refund.country = QStringLiteral("FR");
    AlertEvent trial = notificationsSale(QStringLiteral("e4"), at(1, 18, 3), QStringLiteral("Trial"), std::nullopt);
    trial.title = QStringLiteral("Trial started");
    trial.body.clear();
    PushMessage news = promo();
    news.at = at(1, 12, 0);
    s.items = {eventRow(buy, true), eventRow(renew, true), eventRow(refund, false), eventRow(trial, false),
               NotificationItem::fromPush(news, false)};
    return s;
}

using Build = std::function<QWidget *()>;

// A window of a fixed size whose shell opens the page where the shell puts pages.
QWidget *notificationsWindow(QSize size, Build build, bool arabic = false)
{
    notificationsQuietLinks();
    auto *w = new QWidget;
    w->setFixedSize(size);
    ScreenMetrics::attach(w, ScreenMetrics{QSizeF(size), {}, {}, {}});
    if (arabic) {
        L10nContext::attach(w, Locale(QStringLiteral("ar")));
        w->setLayoutDirection(Qt::RightToLeft);
    }
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    auto *nav = new Navigator(w);
    column->addWidget(nav);
    auto shell = std::make_shared<QPointer<AppShell>>();
    auto pushing = nav->push(Route::page([shell] { return *shell = new AppShell; }));
    Q_UNUSED(pushing);
    QTimer::singleShot(0, w, [shell, build] {
        if (!*shell)
            return;
        (*shell)->openPage([build](QWidget *context) {
            if (Navigator *target = Navigator::of(context)) {
                auto opening = target->push(Route::page(build));
                Q_UNUSED(opening);
            }
        });
    });
    return w;
}

QWidget *notificationsFramed(const QString &caption, QWidget *w) { return galleryColumn({new GalleryCaption(caption), w}); }

QWidget *saleDetail()
{
    const QList<AlertEvent> history = journeyEvents();
    auto *page = new NotificationDetailScreen(
        NotificationDetailArgs{history.first(), std::nullopt, QStringLiteral("ws_1"), QStringLiteral("Pebble Notes")});
    page->showLookup(false, CustomerJourney::of(history.first(), history));
    return page;
}

QWidget *pushDetail()
{
    auto *page = new NotificationDetailScreen(NotificationDetailArgs{std::nullopt, promo(), std::nullopt, QString()});
    page->showLookup(false, std::nullopt);
    return page;
}

QWidget *loadingDetail()
{
    auto *page = new NotificationDetailScreen(
        NotificationDetailArgs{std::nullopt, pendingSale(), std::nullopt, QStringLiteral("Pebble Notes")});
    page->showLookup(true, std::nullopt);
    return page;
}

QWidget *inbox() { return new NotificationsScreen(inboxState()); }

QWidget *signedOutInbox()
{
    NotificationsState s;
    s.status = LoadStatus::ready;
    s.signedIn = false;
    PushMessage news = promo();
    PushMessage test = promo();
    test.id = QStringLiteral("msg_t");
    test.data.insert(QStringLiteral("test"), QStringLiteral("1"));
    s.items = {NotificationItem::fromPush(news, true), NotificationItem::fromPush(test, true)};
    return new NotificationsScreen(s);
}

QWidget *emptyInbox()
{
    NotificationsState s;
    s.status = LoadStatus::ready;
    s.filter = NotificationFilter::sales;
    s.syncedAt = QDateTime::currentDateTime().addSecs(-30);
    return new NotificationsScreen(s);
}

const GalleryRegistration notificationsDetail(QStringLiteral("notification-detail"), 1160, [] {
    const QSize wide(1280, 820);
    const QSize compact(400, 760);
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Notification detail"), true),
         galleryRow({notificationsFramed(QStringLiteral("Sale with app and journey, 1280 x 820"), notificationsWindow(wide, saleDetail)),
                     notificationsFramed(QStringLiteral("Push with data and Open, 1280 x 820"), notificationsWindow(wide, pushDetail))},
                    32),
         galleryRow({notificationsFramed(QStringLiteral("Looking the sale up, 1280 x 820"), notificationsWindow(wide, loadingDetail)),
                     notificationsFramed(QStringLiteral("Sale, 400 x 760"), notificationsWindow(compact, saleDetail)),
                     notificationsFramed(QStringLiteral("Push, 400 x 760"), notificationsWindow(compact, pushDetail)),
                     notificationsFramed(QStringLiteral("Sale, Arabic, 400 x 760"), notificationsWindow(compact, saleDetail, true))},
                    32)},
        24);
});

const GalleryRegistration inboxPages(QStringLiteral("notifications-inbox"), 1161, [] {
    const QSize wide(1280, 820);
    const QSize compact(400, 760);
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Notifications inbox"), true),
         galleryRow({notificationsFramed(QStringLiteral("Day sections, unread rows, 1280 x 820"), notificationsWindow(wide, inbox)),
                     notificationsFramed(QStringLiteral("Signed out with a hidden test push, 1280 x 820"),
                            notificationsWindow(wide, signedOutInbox))},
                    32),
         galleryRow({notificationsFramed(QStringLiteral("Empty, Sales filter, 1280 x 820"), notificationsWindow(wide, emptyInbox)),
                     notificationsFramed(QStringLiteral("Day sections, 400 x 760"), notificationsWindow(compact, inbox)),
                     notificationsFramed(QStringLiteral("Signed out, 400 x 760"), notificationsWindow(compact, signedOutInbox)),
                     notificationsFramed(QStringLiteral("Empty, 400 x 760"), notificationsWindow(compact, emptyInbox)),
                     notificationsFramed(QStringLiteral("Day sections, Arabic, 400 x 760"), notificationsWindow(compact, inbox, true))},
                    32)},
        24);
});

// Signed out because the backend refused the session the alert watch used: a section of its own,
// since the state is the app's one push service's for as long as the section is shown.
const GalleryRegistration expiredInboxPages(QStringLiteral("notifications-session-expired"), 1164, [] {
    return whileSessionExpired([] {
        return galleryColumn(
            {new GalleryCaption(QStringLiteral("Notifications inbox, session expired"), true),
             galleryRow({notificationsFramed(QStringLiteral("Session expired, 1280 x 820"),
                                             notificationsWindow(QSize(1280, 820), signedOutInbox)),
                         notificationsFramed(QStringLiteral("Session expired, 400 x 760"),
                                             notificationsWindow(QSize(400, 760), signedOutInbox)),
                         notificationsFramed(QStringLiteral("Session expired, Arabic, 400 x 760"),
                                             notificationsWindow(QSize(400, 760), signedOutInbox, true))},
                        32)},
            24);
    });
});

}  // namespace
