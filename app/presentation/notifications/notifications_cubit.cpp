/*
 * Merges the device's pushes and the workspace events into the state the inbox shows. load()
 * publishes what the device holds and then, when a token is stored, fetches the workspaces'
 * events, merges them into the local histories and publishes again; both passes go through
 * combine(). The other methods change m_state alone or once the push service has done its part. A
 * coroutine that touches the cubit after a wait first checks that it still exists, and load() also
 * compares its number with m_generation, which a newer load has raised.
 */
#include "presentation/notifications/notifications_cubit.h"

#include "core/data_mode_controller.h"
#include "core/debug_logger.h"
#include "data/services/account_sales_data.h"
#include "data/services/auth_service.h"
#include "data/services/push_notification_service.h"
#include "data/services/workspace_exception.h"
#include "data/services/workspace_service.h"
#include "plugins/client/plugin_exception.h"
#include "plugins/client/preference_store.h"
#include "presentation/sales_common/load_failure.h"
#include "toolkit/all_of.h"
#include "toolkit/fire_and_forget.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

// The account changed while a load ran: what it fetched belongs to the account before.
struct AccountChanged {};

// The flag tells a store that was given and has since been destroyed from one that was never
// given: the first throws, the second opens the app-wide store. A null pointer alone could not
// tell them apart.
QCoro::Task<plugins::PreferenceStore *> obtainStore(QPointer<plugins::PreferenceStore> store, bool injected)
{
    if (injected) {
        if (!store)
            throw plugins::PluginException(QStringLiteral("unavailable"), QStringLiteral("The preference store is gone"));
        co_return store.data();
    }
    QCoro::Task<plugins::PreferenceStore *> opening = plugins::PreferenceStore::getInstance();
    plugins::PreferenceStore *opened = co_await std::move(opening);
    co_return opened;
}

QCoro::Task<QList<AlertEvent>> storedHistory(TransactionHistoryStore history, QString workspaceId)
{
    QCoro::Task<QList<AlertEvent>> loading = history.load(std::move(workspaceId));
    QList<AlertEvent> events = co_await std::move(loading);
    co_return events;
}

// The account is checked between the fetch and the merge, so events that arrive after a change of
// account are not written into the local history. The exception travels to load(), which ends
// without publishing.
QCoro::Task<QList<AlertEvent>> fetchWorkspaceAlerts(WorkspaceService *service, TransactionHistoryStore history,
                                             QString workspaceId, int accountGeneration)
{
    QCoro::Task<QList<AlertEvent>> fetching = service->events(workspaceId, NotificationsCubit::kEventsPerWorkspace);
    QList<AlertEvent> fresh = co_await std::move(fetching);
    if (AccountSalesData::generation() != accountGeneration)
        throw AccountChanged{};
    QCoro::Task<QList<AlertEvent>> merging = history.merge(std::move(workspaceId), std::move(fresh));
    QList<AlertEvent> merged = co_await std::move(merging);
    co_return merged;
}

}  // namespace

// m_injected is kept beside m_store because the QPointer turns null by itself when the store is
// destroyed.
NotificationsCubit::NotificationsCubit(WorkspaceService *service, QObject *parent, plugins::PreferenceStore *store)
    : QObject(parent), m_service(service), m_store(store), m_injected(store != nullptr), m_history(store)
{
    m_state.showTest = DataModeController::isTest();
    m_mode = connect(&DataModeController::mode(), &ChangeNotifier::changed, this, &NotificationsCubit::onMode);
    // A push that arrives while the inbox is open raises the unread count; the list takes it in.
    m_arrivals = connect(&PushNotificationService::instance(), &PushNotificationService::unreadCountChanged, this,
                         &NotificationsCubit::takeInArrivals);
}

void NotificationsCubit::takeInArrivals()
{
    // Before a load has read the inbox (or while reading it changes the count) there is nothing to
    // compare with: that load takes the new messages in itself.
    if (m_closed || !m_seenValid)
        return;
    // The signal reports a count, not a new message, so the ids decide. Reading or removing a push
    // changes the count too but brings no unknown id, and no load starts.
    bool arrived = false;
    for (const PushMessage &m : PushNotificationService::instance().inbox())
        if (!m_seenPushes.contains(m.id)) {
            arrived = true;
            break;
        }
    if (arrived)
        fireAndForget(load(), QStringLiteral("Inbox after a push"));
}

NotificationsCubit::~NotificationsCubit() { close(); }

// May run more than once, as when the screen calls it and the destructor follows: disconnecting a
// connection that is already gone does nothing. The flag also makes superseded() true for a load
// that is still waiting.
void NotificationsCubit::close()
{
    m_closed = true;
    disconnect(m_mode);
    disconnect(m_arrivals);
}

void NotificationsCubit::emitState(NotificationsState next)
{
    if (m_closed || next == m_state)
        return;
    // The state is stored before the signal goes out, so a slot that calls state() sees the new
    // one.
    m_state = std::move(next);
    emit stateChanged(m_state);
}

void NotificationsCubit::onMode()
{
    // The current error is passed along because a change of mode says nothing about the last sync;
    // setFilter(), relabel() and the removals do the same.
    emitState(m_state.copyWith({.showTest = DataModeController::isTest(), .error = m_state.error}));
}

void NotificationsCubit::setFilter(NotificationFilter filter)
{
    emitState(m_state.copyWith({.filter = filter, .error = m_state.error}));
}

// Reads the JSON object of id to name that load() writes under the same key. Text that is no JSON
// object parses to an empty one and so gives no names; an exception is logged and the names
// gathered so far are returned.
QCoro::Task<NotificationsCubit::Names> NotificationsCubit::savedWorkspaces(plugins::PreferenceStore *given)
{
    Names names;
    try {
        QCoro::Task<plugins::PreferenceStore *> opening = obtainStore(given, given != nullptr);
        plugins::PreferenceStore *store = co_await std::move(opening);
        const std::optional<QString> text = store->getString(AccountSalesData::kWorkspacesKey);
        if (!text)
            co_return names;
        const QJsonObject object = QJsonDocument::fromJson(text->toUtf8()).object();
        for (auto it = object.begin(); it != object.end(); ++it)
            names.insert(it.key(), PushMessage::textOf(it.value()));
    } catch (const std::exception &e) {
        DebugLogger::appError(QStringLiteral("Saved workspaces unavailable"), QString::fromUtf8(e.what()));
    }
    co_return names;
}

// Works on light candidates that point into the arguments and builds full rows just for those
// kept. The pointers hold because neither the inbox nor the histories change before the function
// returns.
QList<NotificationItem> NotificationsCubit::combine(const QList<PushMessage> &inbox, const Histories &events,
                                                    const Names &names, const PushReadState &read)
{
    struct Candidate {
        qint64 wall;  // the local clock reading, cheap: no time-zone conversion
        qint64 at = 0;  // the instant, converted only for the rows that may be kept
        const AlertEvent *event;
        const QString *workspaceId;
        const PushMessage *push;
    };
    // Days times 86,400,000 ms plus the time since midnight, in whatever zone the value carries:
    // 01:00 lies 3,600,000 above the start of its day.
    const auto wallOf = [](const QDateTime &t) {
        return t.date().toJulianDay() * qint64(86400000) + t.time().msecsSinceStartOfDay();
    };
    // One look-up per event, in a small table of the ids that matter: hidden events and the
    // pushes' events (a set of every event id, or a key string per event, costs several times more).
    enum : quint8 { Hidden = 1, PushedAbout = 2 };
    QHash<QString, quint8> marked;
    // The key of an empty id serves as the prefix, and what follows it in a hidden key is taken as
    // the event id. This holds as long as eventKey() puts the id last.
    const QString prefix = PushReadState::eventKey(QString());
    for (const QString &key : read.hidden.keys()) {
        if (key.startsWith(prefix))
            marked[key.mid(prefix.size())] |= Hidden;
    }
    for (const PushMessage &m : inbox) {
        if (std::optional<QString> eventId = m.eventId())
            marked[*std::move(eventId)] |= PushedAbout;
    }
    QSet<QString> known;
    qsizetype total = 0;
    for (const QList<AlertEvent> &list : events)
        total += list.size();
    std::vector<Candidate> candidates;
    candidates.reserve(size_t(total + inbox.size()));
    for (auto it = events.begin(); it != events.end(); ++it) {
        for (const AlertEvent &e : it.value()) {
            if (!marked.isEmpty()) {
                const auto found = marked.constFind(e.id);
                if (found != marked.cend()) {
                    // An event can carry both marks, which makes 3. It must be noted as known
                    // before the hidden test skips it; the other way round, hiding an event would
                    // bring its push back as a row of its own.
                    if (*found & PushedAbout)
                        known.insert(e.id);
                    if (*found & Hidden)
                        continue;
                }
            }
            candidates.push_back({wallOf(e.at), 0, &e, &it.key(), nullptr});
        }
    }
    for (const PushMessage &m : inbox) {
        // The event's own row stands for the push, also when that row is hidden.
        if (const std::optional<QString> eventId = m.eventId(); eventId && known.contains(*eventId))
            continue;
        candidates.push_back({wallOf(m.at), 0, nullptr, nullptr, &m});
    }
    // Converting every local time to an instant is most of the cost, so only the rows that can be
    // among the newest kMaxRows are converted. Local offsets lie within 26 hours of each other
    // (UTC-12 to UTC+14): a row whose clock reads more than that before the kMaxRows-th newest
    // clock reading is older than every one of those rows, whatever the zone's rules did.
    if (candidates.size() > size_t(kMaxRows)) {
        const auto laterClock = [](const Candidate &a, const Candidate &b) { return a.wall > b.wall; };
        // Leaves the 300th newest clock reading at index 299 with none newer behind it, without
        // sorting the rest.
        std::nth_element(candidates.begin(), candidates.begin() + (kMaxRows - 1), candidates.end(), laterClock);
        // 26 hours are 93,600,000 ms. If the 300th newest row reads 12:00 on the 10th, rows that
        // read earlier than 10:00 on the 9th go. The 300 rows in front pass the test, so the cut
        // cannot leave too few.
        const qint64 floor = candidates[kMaxRows - 1].wall - qint64(26) * 3600 * 1000;
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [floor](const Candidate &c) { return c.wall < floor; }),
                         candidates.end());
    }
    // Both kinds are brought to microseconds so that they compare: a push at 1,500 ms becomes
    // 1,500,000.
    for (Candidate &c : candidates)
        c.at = c.event ? c.event->at.toMicrosecondsSinceEpoch() : c.push->at.toMSecsSinceEpoch() * 1000;
    const auto newer = [](const Candidate &a, const Candidate &b) { return a.at > b.at; };
    const size_t kept = std::min<size_t>(candidates.size(), size_t(kMaxRows));
    // Orders just the front part that is kept. Rows of the same instant come in no fixed order.
    std::partial_sort(candidates.begin(), candidates.begin() + qsizetype(kept), candidates.end(), newer);

    QList<NotificationItem> rows;
    rows.reserve(qsizetype(kept));
    for (size_t i = 0; i < kept; ++i) {
        const Candidate &c = candidates[i];
        if (c.event) {
            const bool unread = !read.isRead(PushReadState::eventKey(c.event->id), c.event->at);
            // A workspace without a saved name gives an empty workspaceName.
            rows.append(NotificationItem::fromEvent(*c.event, *c.workspaceId, names.value(*c.workspaceId), unread));
        } else {
            rows.append(NotificationItem::fromPush(*c.push, !read.isPushRead(*c.push)));
        }
    }
    return rows;
}

QCoro::Task<void> NotificationsCubit::load()
{
    QPointer<NotificationsCubit> self(this);
    // Raising the number makes a load still under way superseded at its next check, so the newest
    // one decides what is shown.
    const int generation = ++m_generation;
    // Until the inbox has been read again, a count change caused by that very reading must not
    // start another load.
    m_seenValid = false;
    const int account = AccountSalesData::generation();
    PushNotificationService &push = PushNotificationService::instance();
    WorkspaceService *service = m_service;
    // The history, the store handle and the flag are copied before the first wait, since the cubit
    // can be deleted during one and its members are then out of reach.
    const TransactionHistoryStore history = m_history;
    const QPointer<plugins::PreferenceStore> storeHandle = m_store;
    const bool injected = m_injected;

    // 1-4: what the device has. A store that cannot be read leaves what is in memory.
    QList<PushMessage> inbox;
    try {
        QCoro::Task<QList<PushMessage>> reloading = push.reloadInbox();
        inbox = co_await std::move(reloading);
    } catch (const std::exception &e) {
        DebugLogger::appError(QStringLiteral("Device inbox unavailable"), QString::fromUtf8(e.what()));
        inbox = push.inbox();
    }
    if (!self || superseded(generation))
        co_return;
    m_seenPushes.clear();
    for (const PushMessage &m : inbox)
        m_seenPushes.insert(m.id);
    m_seenValid = true;
    // Starts from the value now shown, which stays when the preference cannot be read.
    bool pushEnabled = m_state.pushEnabled;
    try {
        QCoro::Task<bool> asking = push.isEnabled();
        pushEnabled = co_await std::move(asking);
    } catch (const std::exception &e) {
        DebugLogger::appError(QStringLiteral("Push preference unavailable"), QString::fromUtf8(e.what()));
    }
    if (!self || superseded(generation))
        co_return;
    QCoro::Task<Names> naming = savedWorkspaces(injected ? storeHandle.data() : nullptr);
    const Names saved = co_await std::move(naming);
    if (!self || superseded(generation))
        co_return;
    std::vector<QCoro::Task<QList<AlertEvent>>> reads;
    // Tasks are made in the map's key order, and the loop after the wait walks the same map again
    // to pair results with ids. This needs allOf() to return results in the order of its tasks,
    // and the map to stay unchanged between.
    for (auto it = saved.begin(); it != saved.end(); ++it)
        reads.push_back(storedHistory(history, it.key()));
    QCoro::Task<QList<QList<AlertEvent>>> readingAll = allOf(std::move(reads));
    const QList<QList<AlertEvent>> stored = co_await std::move(readingAll);
    if (!self || superseded(generation))
        co_return;
    Histories offline;
    {
        qsizetype i = 0;
        for (auto it = saved.begin(); it != saved.end(); ++it)
            offline.insert(it.key(), stored[i++]);
    }
    // 5: shown at once.
    emitState(m_state.copyWith({.status = LoadStatus::ready,
                                .items = combine(inbox, offline, saved, push.readState()),
                                .pushEnabled = pushEnabled,
                                .error = m_state.error}));

    // The offline rows are on show by now, so the handlers below touch just the error and the
    // sign-in flag.
    try {
        // 6: without an account only the device's rows.
        QCoro::Task<std::optional<QString>> reading = AuthService::storedToken();
        const std::optional<QString> token = co_await std::move(reading);
        if (!self || superseded(generation))
            co_return;
        if (!token) {
            emitState(m_state.copyWith({.signedIn = false}));
            co_return;
        }
        // 7: the account's workspaces and their newest events, merged into the local histories.
        QCoro::Task<QList<Workspace>> listing = service->list();
        const QList<Workspace> workspaces = co_await std::move(listing);
        // The account has its own check because it can change without a new load, which
        // superseded() would not notice.
        if (!self || superseded(generation) || AccountSalesData::generation() != account)
            co_return;
        Names fresh;
        QJsonObject namesJson;
        for (const Workspace &w : workspaces) {
            fresh.insert(w.id, w.name);
            namesJson.insert(w.id, w.name);
        }
        QCoro::Task<plugins::PreferenceStore *> opening = obtainStore(storeHandle, injected);
        plugins::PreferenceStore *store = co_await std::move(opening);
        // The names belong to the account they were fetched for and must not be saved once another
        // is in place.
        if (AccountSalesData::generation() != account)
            co_return;
        // The whole object is replaced, so a workspace that has left the account is also gone from
        // the next offline pass.
        QCoro::Task<void> saving = store->setString(
            AccountSalesData::kWorkspacesKey, QString::fromUtf8(QJsonDocument(namesJson).toJson(QJsonDocument::Compact)));
        co_await std::move(saving);
        std::vector<QCoro::Task<QList<AlertEvent>>> fetches;
        for (auto it = fresh.begin(); it != fresh.end(); ++it)
            fetches.push_back(fetchWorkspaceAlerts(service, history, it.key(), account));
        QCoro::Task<QList<QList<AlertEvent>>> fetchingAll = allOf(std::move(fetches));
        const QList<QList<AlertEvent>> merged = co_await std::move(fetchingAll);
        if (!self || superseded(generation))
            co_return;
        Histories online;
        qsizetype i = 0;
        // The same key order as when the fetches were made, so merged[i] belongs to this id.
        for (auto it = fresh.begin(); it != fresh.end(); ++it)
            online.insert(it.key(), merged[i++]);
        // The inbox as it is now: a push removed or cleared meanwhile stays gone.
        emitState(m_state.copyWith({.items = combine(push.inbox(), online, fresh, push.readState()),
                                    .signedIn = true,
                                    .syncedAt = QDateTime::currentDateTime()}));
    } catch (const AccountChanged &) {
        co_return;
    } catch (const WorkspaceException &e) {
        if (!self || superseded(generation))
            co_return;
        // A refused session clears the sign-in flag and sets no error, as the screen has a hint of
        // its own for it. Any other service failure leaves the user signed in and hands the
        // service's message to the state.
        emitState(m_state.copyWith({.signedIn = !e.signedOut(),
                                    .error = e.signedOut() ? std::optional<QString>() : std::optional<QString>(e.message())}));
    } catch (...) {
        // The reason goes to the log, while the state gets one general text.
        const QString reason = LoadFailure::text(std::current_exception());
        if (!self || superseded(generation))
            co_return;
        DebugLogger::cubitError(QStringLiteral("notifications load failed: ") + reason);
        emitState(m_state.copyWith({.error = LoadFailure::unreachable()}));
    }
}

// Asks the read state again for the rows on show, without loading or reordering. A row with
// neither event nor push is passed through unchanged.
void NotificationsCubit::relabel()
{
    const PushReadState &read = PushNotificationService::instance().readState();
    QList<NotificationItem> rows;
    rows.reserve(m_state.items.size());
    for (const NotificationItem &item : m_state.items) {
        if (item.event)
            rows.append(item.withUnread(!read.isRead(PushReadState::eventKey(item.event->id), item.at)));
        else if (item.push)
            rows.append(item.withUnread(!read.isPushRead(*item.push)));
        else
            rows.append(item);
    }
    emitState(m_state.copyWith({.items = std::move(rows), .error = m_state.error}));
}

QCoro::Task<void> NotificationsCubit::markAllRead()
{
    QPointer<NotificationsCubit> self(this);
    QCoro::Task<void> marking = PushNotificationService::instance().markAllRead();
    co_await std::move(marking);
    // The flags come from the push service, so they are recomputed only after it has finished; if
    // it throws, the rows keep their old flags.
    if (self)
        relabel();
}

// The row leaves the state before the first wait, so the user sees it go at once. The item is
// taken by value, and nothing after that first step uses a member, so the rest can finish without
// the cubit.
QCoro::Task<void> NotificationsCubit::remove(NotificationItem item)
{
    QList<NotificationItem> rows;
    for (const NotificationItem &row : m_state.items) {
        if (row.id != item.id)
            rows.append(row);
    }
    emitState(m_state.copyWith({.items = std::move(rows), .error = m_state.error}));
    PushNotificationService &push = PushNotificationService::instance();
    if (item.event) {
        // The local history still holds the event and a later load reads it again; the hidden key
        // is what keeps combine() from listing it.
        QCoro::Task<void> hiding = push.hide(PushReadState::eventKey(item.event->id));
        co_await std::move(hiding);
    }
    // Loops over a copy, because remove() changes the service's inbox while the loop waits.
    const QList<PushMessage> inbox = push.inbox();
    for (const PushMessage &m : inbox) {
        const bool same = item.push && m.id == item.push->id;
        // A push about no event has an empty id here, which never equals the filled one on the
        // right.
        const bool ofTheEvent = item.event && m.eventId() == std::optional<QString>(item.event->id);
        if (same || ofTheEvent) {
            QCoro::Task<void> removing = push.remove(m.id);
            co_await std::move(removing);
        }
    }
}

QCoro::Task<void> NotificationsCubit::clearDeviceInbox()
{
    QPointer<NotificationsCubit> self(this);
    QCoro::Task<void> clearing = PushNotificationService::instance().clearInbox();
    co_await std::move(clearing);
    if (!self)
        co_return;
    // Filters the rows as they are after the wait, so what a load published meanwhile is kept.
    // Event rows stay: they come from the histories, not from the device inbox.
    QList<NotificationItem> rows;
    for (const NotificationItem &row : m_state.items) {
        if (!row.push)
            rows.append(row);
    }
    emitState(m_state.copyWith({.items = std::move(rows), .error = m_state.error}));
}
