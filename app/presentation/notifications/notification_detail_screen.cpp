/*
 * Shows one sale event or push message as a page and looks up what the caller did not pass. The
 * constructor builds the page from the arguments; firstShown then starts findEvent, which can find
 * the workspace name, the event and the customer's journey. Each find is stored in a member and
 * followed by rebuild, which discards the content and derives it again through title, body, rows
 * and kindOf. To change what is shown, change the members and call rebuild. Opening another event
 * of the journey pushes a further page of this class.
 */
#include "presentation/notifications/notification_detail_screen.h"

#include "core/analytics.h"
#include "core/debug_logger.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_selectable_text.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "core/l10n_context.h"
#include "data/services/auth_service.h"
#include "data/services/push_notification_service.h"
#include "data/services/transaction_history_store.h"
#include "data/services/workspace_service.h"
#include "plugins/client/preference_store.h"
#include "presentation/notifications/app_icon_image.h"
#include "presentation/notifications/customer_journey_section.h"
#include "presentation/notifications/event_badge.h"
#include "presentation/notifications/event_format.h"
#include "presentation/notifications/notifications_cubit.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/sales_common/load_failure.h"
#include "presentation/sales_common/time_ago.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/material_icon.h"
#include "toolkit/navigator.h"
#include "toolkit/view_guard.h"
#include "toolkit/scope.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QVBoxLayout>

namespace {

const QString kMessageId = QStringLiteral("_messageId");
const QString kDetailDot = QStringLiteral(" · ");

// Push data keys the page already shows in its own way.
const QSet<QString> &knownKeys()
{
    // A push key that has its own place on the page has to be listed here, or extraData shows it a
    // second time in the data card.
    static const QSet<QString> keys{
        "kind", "eventId", "workspace", "source", "type", "app", "title", "body", "label", "amount",
        "currency", "product", "store", "country", "countryName", "env", "appIcon", "test"};
    return keys;
}

QString textOf(const QVariant &value) { return value.isValid() && !value.isNull() ? value.toString() : QString(); }

QColor detailWithAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

QVBoxLayout *detailColumn(QWidget *host, int spacing = 0)
{
    auto *c = new QVBoxLayout(host);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(spacing);
    return c;
}

QHBoxLayout *detailRow(int spacing = 0)
{
    auto *r = new QHBoxLayout;
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(spacing);
    return r;
}

LarkSelectableText *selectable(const QString &text, TextStyle style, QColor LarkColors::*token, bool mono = false,
                               bool alignEnd = false)
{
    return new LarkSelectableText(LarkSelectableTextConfig{
        .text = text, .style = style, .token = token, .monospace = mono, .wrap = true, .alignEnd = alignEnd});
}

// The header's kind tile: the icon on its colour at 14 %.
class KindTile : public View {
public:
    // The token is a pointer to a member of LarkColors, not a colour. It is resolved against the
    // current theme at each paint, so a repaint is enough after a theme change.
    KindTile(QString icon, QColor LarkColors::*token) : m_icon(std::move(icon)), m_token(token) { setFixedSize(48, 48); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tone = lark(this).*m_token;
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 14, 14);
        p.fillPath(tile, detailWithAlpha(tone, 0.14));
        MaterialIcons::paint(p, QRectF(rect()), m_icon, 26, tone);
    }

private:
    QString m_icon;
    QColor LarkColors::*m_token;
};

// A small upper-cased label on its colour at 14 %.
class DetailPill : public View {
public:
    DetailPill(const QString &text, QColor LarkColors::*token) : m_token(token)
    {
        auto *c = detailColumn(this);
        c->setContentsMargins(8, 3, 8, 3);
        c->addWidget(new LarkText(LarkTextConfig{
            .spans = {LarkTextSpan{text.toUpper(), larkTextStyle(11, 800, 0.6), token}}, .wrap = false}));
        // The layout margins are the pill's padding, so its size follows from the text; the fixed
        // policy keeps the header row from stretching it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(detailWithAlpha(lark(this).*m_token, 0.14));
        // The radius is held to half the height, so a pill 20 pixels high uses 10 and gets round
        // ends.
        const qreal r = std::min<qreal>(20, height() / 2.0);
        p.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    QColor LarkColors::*m_token;
};

// The app card's stand-in for the app's icon: the store's glyph on the track colour.
class AppGlyph : public View {
public:
    // The fixed size matches the 42 that rebuild gives to AppIconImage, so the card's layout is
    // the same with the glyph and with the icon; change both together.
    explicit AppGlyph(QString glyph) : m_glyph(std::move(glyph)) { setFixedSize(42, 42); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const LarkColors c = lark(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(tile, c.track);
        MaterialIcons::paint(p, QRectF(rect()), m_glyph, 22, c.ink);
    }

private:
    QString m_glyph;
};

// Matches parts of the store's name in lower case, so "Google Play" and "play" both get the bag.
// The Google test runs first, and an empty or unknown store gets the general glyph.
QString appGlyph(const QString &store)
{
    const QString s = store.toLower();
    if (s.contains(QLatin1String("google")) || s.contains(QLatin1String("play")))
        return QStringLiteral("shopping_bag");
    if (s.contains(QLatin1String("app store")) || s.contains(QLatin1String("apple")))
        return QStringLiteral("apple");
    return QStringLiteral("apps");
}

class DetailDivider : public View {
public:
    DetailDivider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), lark(this).line); }
};

QWidget *sectionTitle(const QString &text)
{
    auto *box = new QWidget;
    auto *c = detailColumn(box);
    c->setContentsMargins(16, 0, 16, 8);
    c->addWidget(new LarkText(text, larkTextStyle(17, 600), &LarkColors::inkMuted));
    return box;
}

// Label in a 108-wide column, the value at the end of the rest; both aligned at the top.
QWidget *infoRow(const QString &label, const QString &value, bool mono, QList<LarkSelectableText *> &values)
{
    auto *box = new QWidget;
    auto *r = new QHBoxLayout(box);
    r->setContentsMargins(0, 11, 0, 11);
    r->setSpacing(0);
    auto *l = new LarkText(label, larkTextStyle(14.5), &LarkColors::inkMuted);
    l->setFixedWidth(108);
    r->addWidget(l, 0, Qt::AlignTop);
    LarkSelectableText *v = selectable(value, larkTextStyle(14.5), &LarkColors::ink, mono, true);
    v->setObjectName(QStringLiteral("infoValue"));
    v->setAccessibleDescription(label);
    // The list only refers to the value view; the row owns it. That is why rebuild clears the
    // lists when it discards the old rows.
    values << v;
    r->addWidget(v, 1, Qt::AlignTop);
    return box;
}

// Returns the merged history rather than only the fetched events, so the caller can search it and
// build the journey from stored and fresh events together. The parameters are taken by value
// because they must stay valid in the coroutine while it is suspended.
QCoro::Task<QList<AlertEvent>> fetchDetailAlerts(TransactionHistoryStore history, QString workspaceId)
{
    // A client of its own for this one lookup, closed however the lookup ends.
    auto service = std::make_unique<WorkspaceService>();
    QCoro::Task<QList<AlertEvent>> fetching = service->events(workspaceId, NotificationDetailScreen::kLookupEvents);
    QList<AlertEvent> fresh = co_await std::move(fetching);
    service->dispose();
    QCoro::Task<QList<AlertEvent>> merging = history.merge(std::move(workspaceId), std::move(fresh));
    QList<AlertEvent> merged = co_await std::move(merging);
    co_return merged;
}

// Returns a copy, so the result stays valid when the caller replaces the list it was found in.
std::optional<AlertEvent> findIn(const QList<AlertEvent> &history, const QString &id)
{
    for (const AlertEvent &e : history)
        if (e.id == id)
            return e;
    return std::nullopt;
}

}  // namespace

// m_event starts as the caller's event and may be filled later by the lookup, while m_args keeps
// what was passed. The other members read m_args because args has been moved from, which needs
// m_args to be declared before them in the class.
NotificationDetailScreen::NotificationDetailScreen(NotificationDetailArgs args, plugins::PreferenceStore *store,
                                                   QWidget *parent)
    : View(parent), m_args(std::move(args)), m_store(store), m_event(m_args.event),
      m_workspaceName(m_args.workspaceName)
{
    setObjectName(QStringLiteral("notificationDetail"));
    // Takes focus when nothing inside it wants it, so Esc reaches it.
    setFocusPolicy(Qt::ClickFocus);

    LarkBarButtonConfig copyIcon;
    copyIcon.icon = QStringLiteral("content_copy");
    copyIcon.iconSize = 20;
    copyIcon.onTap = [this] { copy(); };
    m_copyAction = new LarkBarButton(copyIcon);
    m_copyAction->setObjectName(QStringLiteral("copyAction"));
    m_bar = new LarkAppBar(LarkAppBarConfig{LarkBarButton::back(this), QString(), {m_copyAction}});
    m_scroll = new PageScrollView(false, kMaxWidth);
    m_frame = new LarkScaffold(LarkScaffoldConfig{m_scroll, m_bar, nullptr}, this);
    // The first build uses only what was passed in, so the page has content before the lookup
    // starts. It adds to the scroll view's column and therefore comes after m_scroll is created.
    rebuild();
}

NotificationDetailScreen::~NotificationDetailScreen() = default;

// ------------------------------------------------------------------------------------ Opening

QCoro::Task<void> NotificationDetailScreen::open(QWidget *context, NotificationDetailArgs args,
                                                 plugins::PreferenceStore *store)
{
    Navigator *nav = Navigator::of(context);
    PushNotificationService &service = PushNotificationService::instance();
    const std::optional<QString> eventId = args.event ? std::optional<QString>(args.event->id) : std::nullopt;
    // Marking and analytics are started before the navigator is tested, so they also happen when
    // there is none and no page is pushed. Neither is awaited, so the page does not wait for them.
    fireAndForget(service.markOpened(eventId, args.push), QStringLiteral("Mark notification opened"));
    QString kind = QStringLiteral("push");
    // An event counts as a sale even when a push came with it. Only without an event does the
    // push's own "kind" entry replace the default "push".
    if (args.event)
        kind = QStringLiteral("sale");
    else if (args.push && args.push->data.contains(QStringLiteral("kind")))
        kind = args.push->data.value(QStringLiteral("kind"));
    fireAndForget(Analytics::event(QStringLiteral("notification_open"), {{QStringLiteral("kind"), kind}}),
                  QStringLiteral("Notification analytics"));
    if (!nav)
        co_return;
    // The route builds its page from a stored function, and the store may be gone by the time that
    // runs; the QPointer then yields null instead of a dangling pointer.
    QPointer<plugins::PreferenceStore> kept(store);
    QCoro::Task<QVariant> pushing = nav->push(Route::page(
        [args = std::move(args), kept] { return new NotificationDetailScreen(args, kept.data()); },
        QStringLiteral("notification_detail")));
    co_await std::move(pushing);
}

// Builds a message from the raw push data for the case that the inbox holds no copy of it.
PushMessage NotificationDetailScreen::messageFromPush(const QVariantMap &data, const QString &fallbackTitle)
{
    PushMessage message;
    message.id = textOf(data.value(kMessageId));
    // The fallback is for data without a title key. A title that is present but null becomes
    // empty, and title() then chooses a replacement.
    message.title = data.contains(QStringLiteral("title")) ? textOf(data.value(QStringLiteral("title"))) : fallbackTitle;
    message.body = textOf(data.value(QStringLiteral("body")));
    // The moment of the call stands in for the time of arrival, and the page shows it as the
    // received time.
    message.at = QDateTime::currentDateTime();
    // The id already has its own field; left in the data, it would turn up as a row in the data
    // card.
    for (auto it = data.begin(); it != data.end(); ++it)
        if (it.key() != kMessageId)
            message.data.insert(it.key(), textOf(it.value()));
    return message;
}

// Prefers the inbox's message with the same id, because that one has its own time, whereas one
// built from the data gets the present moment. Data without an id skips the search.
QCoro::Task<void> NotificationDetailScreen::openFromPush(QWidget *context, QVariantMap data)
{
    const QVariant idValue = data.value(kMessageId);
    std::optional<PushMessage> stored;
    if (idValue.isValid() && !idValue.isNull()) {
        const QString id = idValue.toString();
        for (const PushMessage &m : PushNotificationService::instance().inbox()) {
            if (m.id == id) {
                stored = m;
                break;
            }
        }
    }
    PushMessage message = stored ? *stored : messageFromPush(data, l10n(context).notifFallbackTitle());
    QCoro::Task<void> opening = open(context, NotificationDetailArgs{.push = std::move(message)});
    co_await std::move(opening);
}

// ------------------------------------------------------------------------------------ Derived values

std::optional<QString> NotificationDetailScreen::workspaceId() const
{
    // The caller's workspace wins over the one named in the push. Without either, findEvent has
    // nowhere to look and the page stays as it was built.
    if (m_args.workspaceId)
        return m_args.workspaceId;
    if (m_args.push && m_args.push->data.contains(QStringLiteral("workspace")))
        return m_args.push->data.value(QStringLiteral("workspace"));
    return std::nullopt;
}

// The page's event comes first and the sale carried by the push second. A page opened from a push
// therefore draws on the push until findEvent sets m_event, and on the full event from then on.
std::optional<AlertEvent> NotificationDetailScreen::sale() const
{
    if (m_event)
        return m_event;
    if (m_args.push)
        return m_args.push->sale();
    return std::nullopt;
}

// Tries the event's title, the push's title and the event's label, in that order. The label is
// returned even when it is empty; the localized fallback is for pages without an event.
QString NotificationDetailScreen::title() const
{
    if (m_event && !m_event->title.isEmpty())
        return m_event->title;
    if (m_args.push && !m_args.push->title.isEmpty())
        return m_args.push->title;
    if (m_event)
        return m_event->label;
    return l10n(this).notifFallbackTitle();
}

// An event without a body falls back to the push's, so text the page already shows does not vanish
// once the lookup finds the event.
QString NotificationDetailScreen::body() const
{
    if (m_event && !m_event->body.isEmpty())
        return m_event->body;
    if (m_args.push)
        return m_args.push->body;
    return QString();
}

bool NotificationDetailScreen::hasTarget() const
{
    // The presence of a key is enough here; its value may be empty.
    return m_args.push
           && (m_args.push->data.contains(QStringLiteral("item")) || m_args.push->data.contains(QStringLiteral("tab")));
}

// What remains of the push's data once the known keys and the empty values are dropped. The data
// card and copyText both use it, and an empty result leaves the card out.
NotificationDetailScreen::Rows NotificationDetailScreen::extraData() const
{
    Rows out;
    if (!m_args.push)
        return out;
    for (auto it = m_args.push->data.begin(); it != m_args.push->data.end(); ++it)
        if (!knownKeys().contains(it.key()) && !it.value().isEmpty())
            out.append({it.key(), it.value()});
    return out;
}

// With nothing sent, the reason for skipping comes before the error, and the plain "not sent" text
// covers the case with neither. With 3 sent and 1 failed, the text for 3 is followed by the dot
// and the failed count; a failed count of 0 adds nothing.
QString NotificationDetailScreen::deliveryText(const AppLocalizations &t, const AlertEvent &e)
{
    if (e.sent < 1) {
        if (e.skipped)
            return *e.skipped;
        if (e.error)
            return *e.error;
        return t.notifNotSent();
    }
    QString text = e.sent == 1 ? t.notifSentToOne() : t.notifSentTo(int(e.sent));
    if (e.failed >= 1)
        text += kDetailDot + t.notifFailedCount(int(e.failed));
    return text;
}

// Used for a full event and for the sale carried by a push, so both are described in the same way.
// Fields without a value get no row.
NotificationDetailScreen::Rows NotificationDetailScreen::saleRows(const AppLocalizations &t, const AlertEvent &e)
{
    Rows out;
    if (!e.type.isEmpty()) {
        // The type is added only when it says more than the label: "Renewal" with type
        // "renewal_event" reads "Renewal (renewal_event)", while an equal or empty label shows the
        // type alone.
        const bool both = !e.label.isEmpty() && e.label != e.type;
        out.append({t.notifRowEvent(), both ? e.label + QStringLiteral(" (") + e.type + QStringLiteral(")") : e.type});
    }
    if (!e.product.isEmpty())
        out.append({t.notifRowProduct(), e.product});
    // Tests whether there is an amount, not whether it is above zero, so an amount of 0 keeps its
    // row and reads as free.
    if (e.amount)
        out.append({t.notifRowAmount(), amountText(t, e)});
    if (!e.store.isEmpty())
        out.append({t.notifRowStore(), e.store});
    if (!e.country.isEmpty())
        out.append({t.notifRowCountry(), countryText(e)});
    if (!e.environment.isEmpty())
        out.append({t.notifRowEnvironment(), e.environment});
    return out;
}

// The event and the push are alternatives: once m_event is set the rows come from it, and only the
// received time at the end is still taken from the push. The details card and copyText share this
// list, so the copied text matches the page.
NotificationDetailScreen::Rows NotificationDetailScreen::rows() const
{
    const AppLocalizations &t = l10n(this);
    Rows out;
    if (m_event) {
        const AlertEvent &e = *m_event;
        out = saleRows(t, e);
        if (!m_workspaceName.isEmpty())
            out.append({t.navWorkspace(), m_workspaceName});
        if (!e.sourceName.isEmpty())
            out.append({t.webhook(), e.sourceName});
        out.append({t.notifRowTime(), fullDate(t, e.at)});
        out.append({t.notifRowDelivery(), deliveryText(t, e)});
        // With nothing sent, deliveryText has already given the skip reason or the error in the
        // delivery row, so the error gets a row of its own only after at least one delivery.
        if (e.error && e.sent >= 1)
            out.append({t.notifRowError(), *e.error});
        out.append({t.notifRowEventId(), e.id});
    } else if (m_args.push) {
        const PushMessage &m = *m_args.push;
        out.append({t.notifRowType(), m.isOwnerAlert() ? t.notifTypeSalesAlert() : t.notifTypeUpdate()});
        const std::optional<AlertEvent> carried = m.sale();
        if (carried)
            out += saleRows(t, *carried);
        if (!m_workspaceName.isEmpty())
            out.append({t.navWorkspace(), m_workspaceName});
        if (const QString source = m.data.value(QStringLiteral("source")); !source.isEmpty())
            out.append({t.webhook(), source});
        // saleRows writes the event row for a carried sale; adding the push's type as well would
        // show that row twice.
        if (!carried) {
            if (const QString type = m.data.value(QStringLiteral("type")); !type.isEmpty())
                out.append({t.notifRowEvent(), type});
        }
    }
    if (m_args.push)
        out.append({t.notifRowReceived(), fullDate(t, m_args.push->at)});
    return out;
}

// The order of the tests decides. An amount of -4.99 gives the undo icon whatever the label says.
// A missing amount gives the receipt, or the science icon for a test event, but a "Trial" without
// an amount passes on to payments. An amount of 0 is present and also ends at payments, as does a
// test event with a positive amount and an ordinary label.
NotificationDetailScreen::Kind NotificationDetailScreen::kindOf(const std::optional<AlertEvent> &sale,
                                                                const std::optional<PushMessage> &push)
{
    if (!sale) {
        if (push && push->isOwnerAlert())
            return {QStringLiteral("payments"), &LarkColors::success};
        return {QStringLiteral("campaign"), &LarkColors::accent};
    }
    const double amount = sale->amount.value_or(0);
    if (amount < 0 || sale->label.contains(QLatin1String("Refund")) || sale->label == QLatin1String("Billing issue"))
        return {QStringLiteral("undo"), &LarkColors::danger};
    if (!sale->amount && sale->label != QLatin1String("Trial")) {
        if (sale->isTest())
            return {QStringLiteral("science"), &LarkColors::inkMuted};
        return {QStringLiteral("receipt"), &LarkColors::inkMuted};
    }
    return {QStringLiteral("payments"), &LarkColors::success};
}

// Follows the order of the page: title, body, a blank line, the app, the detail rows and then the
// push's own data. The app is written here because rows() leaves it out; on the page it has its
// own card.
QString NotificationDetailScreen::copyText() const
{
    const AppLocalizations &t = l10n(this);
    QStringList lines{title()};
    if (const QString b = body(); !b.isEmpty())
        lines << b;
    lines << QString();
    if (const std::optional<AlertEvent> s = sale(); s && !s->app.isEmpty()) {
        QString line = t.notifRowApp() + QStringLiteral(": ") + s->app;
        if (!s->appId.isEmpty())
            line += QStringLiteral(" (") + s->appId + QStringLiteral(")");
        lines << line;
    }
    for (const auto &[label, value] : rows())
        lines << label + QStringLiteral(": ") + value;
    for (const auto &[key, value] : extraData())
        lines << key + QStringLiteral(": ") + value;
    return lines.join(QLatin1Char('\n'));
}

void NotificationDetailScreen::copy()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(copyText());
    LarkToast::show(this, l10n(this).copied(), LarkToastType::success);
}

// Hands the push's data back to the push service as if the notification had been tapped, after
// returning to the navigator's first page.
void NotificationDetailScreen::openTarget()
{
    if (!m_args.push)
        return;
    // The data is copied before popToFirst, because popping can remove this page; after that call
    // only the local copy is used.
    QVariantMap data;
    for (auto it = m_args.push->data.begin(); it != m_args.push->data.end(); ++it)
        data.insert(it.key(), it.value());
    if (Navigator *nav = Navigator::of(this))
        nav->popToFirst();
    PushNotificationService::instance().deliverTap(data);
}

// Sets a lookup's outcome directly. Marking the lookup as started stops firstShown from running
// findEvent over it, which works only when this is called before the page is first shown. The
// journey appears only if the page also has an event.
void NotificationDetailScreen::showLookup(bool loading, std::optional<CustomerJourney> journey)
{
    m_lookupStarted = true;
    m_loading = loading;
    m_journey = std::move(journey);
    rebuild();
}

// ------------------------------------------------------------------------------------ Loading

void NotificationDetailScreen::firstShown()
{
    // The flag is set before the coroutine starts, so the lookup runs at most once for a page.
    if (m_lookupStarted)
        return;
    m_lookupStarted = true;
    fireAndForget(findEvent(), QStringLiteral("Notification detail lookup"));
}

// Fills in what the page lacks, in steps: the workspace name, then the event if only a push with
// an event id was given, then the journey. A page that already has its event skips the search and
// reads the stored history just for the journey.
QCoro::Task<void> NotificationDetailScreen::findEvent()
{
    // The page can be closed while the coroutine is suspended. After an await the guard has to be
    // tested before a member is touched or rebuild is called; a new await needs the same test.
    ViewGuard alive(this);
    // The ids are copied into locals because they are used after awaits, when the members may no
    // longer exist.
    const std::optional<QString> eventId =
        m_args.push ? m_args.push->eventId() : std::optional<QString>();
    const std::optional<QString> workspace = workspaceId();
    QPointer<plugins::PreferenceStore> storeHandle = m_store;
    plugins::PreferenceStore *store = storeHandle.data();

    // The name is looked up only when the caller gave none. One that is not found leaves the page
    // without a workspace row and does not stop the event lookup.
    if (m_workspaceName.isEmpty() && workspace) {
        QCoro::Task<NotificationsCubit::Names> naming = NotificationsCubit::savedWorkspaces(store);
        const NotificationsCubit::Names names = co_await std::move(naming);
        if (!alive)
            co_return;
        if (const QString name = names.value(*workspace); !name.isEmpty()) {
            m_workspaceName = name;
            rebuild();
        }
    }
    // The stored history and the service's events are both kept by workspace, so without one there
    // is nothing to search.
    if (!workspace)
        co_return;
    TransactionHistoryStore history(store);

    // The push named an event the page does not have. The stored history is searched first, and
    // the service is asked only when the event is not there.
    if (!m_event && eventId) {
        // This rebuild puts the spinner row above the rows that the push alone can fill.
        m_loading = true;
        rebuild();
        QList<AlertEvent> searched;
        std::optional<AlertEvent> found;
        try {
            QCoro::Task<QList<AlertEvent>> loading = history.load(*workspace);
            searched = co_await std::move(loading);
            found = findIn(searched, *eventId);
            if (!found) {
                QCoro::Task<std::optional<QString>> reading = AuthService::storedToken();
                const std::optional<QString> token = co_await std::move(reading);
                // Without a stored token the service is not asked, and the event counts as not
                // found.
                if (token) {
                    QCoro::Task<QList<AlertEvent>> fetching = fetchDetailAlerts(history, *workspace);
                    // The merged list replaces the stored one, so the journey built below also
                    // covers the events just fetched.
                    searched = co_await std::move(fetching);
                    found = findIn(searched, *eventId);
                }
            }
        } catch (...) {
            // A failure is logged and then treated like an event that was not found: found is
            // still empty, and the page goes on with what the push carries.
            DebugLogger::cubitError(QStringLiteral("notification detail: event lookup failed: ")
                                    + LoadFailure::text(std::current_exception()));
        }
        if (!alive)
            co_return;
        // The event and the loading flag change together before one rebuild, so the spinner goes
        // whether or not the event was found. showJourney rebuilds a second time only when there
        // is a journey, so this call cannot be left to it.
        m_event = found;
        m_loading = false;
        rebuild();
        if (found)
            showJourney(*found, searched);
        co_return;
    }
    // The caller passed the event, so only the stored history is read and no request is made to
    // the service. If reading fails, the journey is still tried with an empty list.
    if (m_event) {
        QList<AlertEvent> stored;
        try {
            QCoro::Task<QList<AlertEvent>> loading = history.load(*workspace);
            stored = co_await std::move(loading);
        } catch (...) {
            DebugLogger::cubitError(QStringLiteral("notification detail: event lookup failed: ")
                                    + LoadFailure::text(std::current_exception()));
        }
        if (!alive || !m_event)
            co_return;
        showJourney(*m_event, stored);
    }
}

// Without a journey the page stays as it is. m_event has to be set before this is called, because
// rebuild shows the section only when it has both the journey and the event that the section marks
// as current.
void NotificationDetailScreen::showJourney(const AlertEvent &event, const QList<AlertEvent> &history)
{
    std::optional<CustomerJourney> journey = CustomerJourney::of(event, history);
    if (!journey)
        return;
    m_journey = std::move(journey);
    rebuild();
}

// ------------------------------------------------------------------------------------ Building

void NotificationDetailScreen::rebuild()
{
    // Builds the content from the members alone, so it can run after each change to them. Pointers
    // to optional parts, such as m_amount, m_body and m_appCard, are set to null before their
    // condition is tested; otherwise they would still point into the content being discarded.
    const AppLocalizations &t = l10n(this);
    const std::optional<AlertEvent> s = sale();
    const std::optional<PushMessage> &pushMessage = m_args.push;
    const QString shownTitle = title();
    const QString shownBody = body();

    // Whatever had focus inside the old content goes with it; the page keeps it so Esc still works.
    const bool hadFocus = m_content && m_content->isAncestorOf(QApplication::focusWidget());
    if (m_content) {
        // Hiding takes effect at once, so the old content does not show next to the new.
        // deleteLater keeps it alive until control returns to the event loop, which lets a handler
        // of an old widget that is still on the call stack finish.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("detailContent"));
    auto *c = detailColumn(m_content);
    // The views in these lists go with the old content, so the lists start empty before infoRow
    // fills them again.
    m_detailValues.clear();
    m_dataValues.clear();

    // 1. The header.
    {
        auto *inner = new QWidget;
        auto *hc = detailColumn(inner);
        auto *top = detailRow(0);
        const Kind kind = kindOf(s, pushMessage);
        auto *tile = new KindTile(kind.icon, kind.token);
        tile->setObjectName(QStringLiteral("kindTile"));
        tile->setAccessibleName(kind.icon);
        top->addWidget(tile, 0, Qt::AlignVCenter);
        top->addStretch(1);
        bool first = true;
        // Puts the 6-pixel gap before each item but the first: a badge, a sandbox pill and a test
        // pill get two gaps, a single pill gets none.
        const auto addTrailing = [&](QWidget *w) {
            if (!first)
                top->addSpacing(6);
            first = false;
            top->addWidget(w, 0, Qt::AlignVCenter);
        };
        if (s) {
            auto *badge = new EventBadge(*s);
            // A badge without text has no size but would still bring a gap with it. It has no
            // parent at this point, so it has to be deleted by hand.
            if (!badge->description().text.isEmpty())
                addTrailing(badge);
            else
                delete badge;
            if (s->isSandbox())
                addTrailing(new DetailPill(t.sandbox(), &LarkColors::inkMuted));
            if (s->isTest())
                addTrailing(new DetailPill(t.testTag(), &LarkColors::inkMuted));
        }
        hc->addLayout(top);
        m_amount = nullptr;
        if (s) {
            if (const QString amount = amountText(t, *s); !amount.isEmpty()) {
                hc->addSpacing(14);
                TextStyle style = larkTextStyle(34, 800, -1.2, 1.08);
                style.tabularFigures = true;
                // Only amounts below zero take the danger colour; a free event, with amount 0,
                // stays in the ordinary ink.
                m_amount = new LarkText(amount, style, s->amount.value_or(0) < 0 ? &LarkColors::danger : &LarkColors::ink);
                m_amount->setObjectName(QStringLiteral("amount"));
                hc->addWidget(m_amount);
            }
        }
        hc->addSpacing(10);
        m_title = selectable(shownTitle, larkTextStyle(18, 700, -0.3, 1.25), &LarkColors::ink);
        m_title->setObjectName(QStringLiteral("title"));
        hc->addWidget(m_title);
        m_body = nullptr;
        if (!shownBody.isEmpty()) {
            hc->addSpacing(6);
            m_body = selectable(shownBody, larkTextStyle(15, 400, {}, 1.45), &LarkColors::inkMuted);
            m_body->setObjectName(QStringLiteral("body"));
            hc->addWidget(m_body);
        }
        // The time of the sale comes before that of the push, which has its own received row in
        // the details. A missing or invalid time leaves the line out.
        std::optional<QDateTime> at;
        if (s)
            at = s->at;
        else if (pushMessage)
            at = pushMessage->at;
        if (at && at->isValid()) {
            hc->addSpacing(10);
            auto *time = new LarkText(fullDate(t, *at) + kDetailDot + timeAgo(t, *at), larkTextStyle(13), &LarkColors::inkSubtle);
            time->setObjectName(QStringLiteral("time"));
            hc->addWidget(time);
        }
        m_header = new LarkCard(LarkCardConfig{inner, QMargins(18, 18, 18, 18)});
        m_header->setObjectName(QStringLiteral("header"));
        c->addWidget(m_header);
    }

    // 2. The app.
    m_appCard = nullptr;
    // Either a name or an id is enough for the card. With only an id, the id takes the name's
    // place; the second line needs both, and they have to differ.
    if (s && (!s->app.isEmpty() || !s->appId.isEmpty())) {
        c->addSpacing(12);
        auto *inner = new QWidget;
        auto *r = new QHBoxLayout(inner);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(12);
        r->addWidget(new AppIconImage(s->appIcon, 42, new AppGlyph(appGlyph(s->store))), 0, Qt::AlignVCenter);
        auto *texts = detailColumn(nullptr);
        texts->addWidget(new LarkText(t.notifRowApp().toUpper(), larkTextStyle(10.5, 700, 0.8), &LarkColors::inkSubtle));
        auto *name = new LarkText(s->app.isEmpty() ? s->appId : s->app, larkTextStyle(16, 600), &LarkColors::ink);
        name->setObjectName(QStringLiteral("appName"));
        texts->addWidget(name);
        if (!s->app.isEmpty() && !s->appId.isEmpty() && s->app != s->appId) {
            auto *id = selectable(s->appId, larkTextStyle(13), &LarkColors::inkMuted, true);
            id->setObjectName(QStringLiteral("appId"));
            texts->addWidget(id);
        }
        r->addLayout(texts, 1);
        m_appCard = new LarkCard(LarkCardConfig{inner, QMargins(14, 12, 14, 12)});
        m_appCard->setObjectName(QStringLiteral("appCard"));
        c->addWidget(m_appCard);
    }

    // 3. The journey.
    m_journeySection = nullptr;
    if (m_journey && m_event) {
        c->addSpacing(20);
        const std::optional<QString> workspace = workspaceId();
        const QString name = m_workspaceName;
        // The section keeps the callback, so it holds the page weakly and has its own copies of
        // the workspace and the name. Handing the name on spares the next page the lookup of saved
        // names.
        QPointer<NotificationDetailScreen> self(this);
        QPointer<plugins::PreferenceStore> store = m_store;
        m_journeySection = new CustomerJourneySection(CustomerJourneySectionConfig{
            *m_journey, *m_event, [self, workspace, name, store](const AlertEvent &other) {
                if (!self)
                    return;
                // The new page gets an event but no push, so it has no received row, no data card
                // and no open button. Its findEvent goes straight to the stored history for the
                // journey.
                fireAndForget(open(self, NotificationDetailArgs{other, std::nullopt, workspace, name}, store.data()),
                              QStringLiteral("Notification detail"));
            }});
        c->addWidget(m_journeySection);
    }

    // 4-5. Details.
    c->addSpacing(20);
    c->addWidget(sectionTitle(t.details()));
    {
        auto *inner = new QWidget;
        auto *dc = detailColumn(inner);
        m_loadingRow = nullptr;
        if (m_loading) {
            m_loadingRow = new QWidget;
            m_loadingRow->setObjectName(QStringLiteral("loadingRow"));
            auto *lr = new QHBoxLayout(m_loadingRow);
            lr->setContentsMargins(0, 12, 0, 12);
            lr->setSpacing(10);
            lr->addWidget(new LarkSpinner(16, &LarkColors::inkMuted), 0, Qt::AlignVCenter);
            lr->addWidget(new LarkText(t.notifLoadingSale(), larkTextStyle(14.5), &LarkColors::inkMuted), 1,
                          Qt::AlignVCenter);
            dc->addWidget(m_loadingRow);
        }
        // While loading, the spinner row is at the top of the card, so the first detail row needs
        // a divider above it too.
        bool firstRow = !m_loading;
        for (const auto &[label, value] : rows()) {
            if (!firstRow)
                dc->addWidget(new DetailDivider);
            firstRow = false;
            dc->addWidget(infoRow(label, value, false, m_detailValues));
        }
        auto *card = new LarkCard(LarkCardConfig{inner, QMargins(16, 6, 16, 6)});
        card->setObjectName(QStringLiteral("detailsCard"));
        c->addWidget(card);
    }

    // 6. The push's own data.
    m_dataCard = nullptr;
    // The card and its heading are left out together when nothing remains. The push's raw keys
    // serve as labels, and the values are monospaced.
    if (const Rows extra = extraData(); !extra.isEmpty()) {
        c->addSpacing(20);
        c->addWidget(sectionTitle(t.notifSectionData()));
        auto *inner = new QWidget;
        auto *dc = detailColumn(inner);
        bool firstRow = true;
        for (const auto &[key, value] : extra) {
            if (!firstRow)
                dc->addWidget(new DetailDivider);
            firstRow = false;
            dc->addWidget(infoRow(key, value, true, m_dataValues));
        }
        m_dataCard = new LarkCard(LarkCardConfig{inner, QMargins(16, 6, 16, 6)});
        m_dataCard->setObjectName(QStringLiteral("dataCard"));
        c->addWidget(m_dataCard);
    }

    // 7. Where the push points.
    m_open = nullptr;
    // Without an "item" or "tab" entry there is nothing to open, so no button is made and m_open
    // stays null.
    if (hasTarget()) {
        c->addSpacing(20);
        m_open = new LarkButton(LarkButtonConfig{.label = t.open(),
                                                 .onTap = [this] { openTarget(); },
                                                 .trailingIcon = QStringLiteral("arrow_forward"),
                                                 .variant = LarkButtonVariant::primary,
                                                 .size = LarkButtonSize::large,
                                                 .expand = true});
        m_open->setObjectName(QStringLiteral("openTarget"));
        c->addWidget(m_open);
    }

    // Short content stays at the top; the rest of the pane is empty.
    c->addStretch(1);
    m_scroll->column()->addWidget(m_content);
    // Focus is taken only if the discarded content had it; focus held elsewhere is left alone.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------------------------ Events

void NotificationDetailScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // The localized texts are fixed in the widgets when they are built, so a change of language
    // needs a full rebuild. Changes of other scopes are left to the base class and the widgets.
    if (Scope<L10nContext>::concerns(scope))
        rebuild();
}

void NotificationDetailScreen::keyPressEvent(QKeyEvent *event)
{
    // A true result means that Escape was handled and the page may be on its way out, so the event
    // goes no further. Other keys get the usual handling.
    if (Navigator::popOnEscape(this, event))
        return;
    View::keyPressEvent(event);
}

void NotificationDetailScreen::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The frame is a plain child outside a layout, so it fills the page only because its geometry
    // is set at each resize.
    m_frame->setGeometry(rect());
}
