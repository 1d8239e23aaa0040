/*
 * Ties together cloud messaging, the alert watch, the stored inbox and the device registration
 * with the backend. Pushes and watched alerts go through recordAll, which changes the list in
 * memory and the unread count at once and writes the store afterwards; taps leave through the taps
 * signal or wait as one pending tap. Writes to the stored inbox and the read state run one at a
 * time on m_queue. init has to succeed first: until then enable and pair refuse and no alert watch
 * starts. Background steps log their failures, while pairing throws texts meant for the user.
 */
#include "data/services/push_notification_service.h"

#include "core/analytics.h"
#include "core/crash_reporting.h"
#include "core/data_mode_controller.h"
#include "core/debug_logger.h"
#include "core/dot_env.h"
#include "core/error_hooks.h"
#include "core/pair_token.h"
#include "data/services/account_sales_data.h"
#include "data/services/app_badge.h"
#include "data/services/auth_service.h"
#include "data/services/backend_call.h"
#include "data/services/network_failure.h"
#include "data/services/pairing_exception.h"
#include "data/services/push_inbox_store.h"
#include "data/services/push_preferences.h"
#include "data/models/owner_device.h"
#include "data/models/workspace_detail.h"
#include "data/services/workspace_service.h"
#include "plugins/client/cloud_core_client.h"
#include "plugins/client/preference_store.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QLocale>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QHash>
#include <QNetworkInformation>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <exception>

namespace {

using plugins::CloudMessagingClient;

// What this desktop registers as: the backend learns which platform it can (not) push to.
QString desktopPlatform()
{
#if defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QSysInfo::kernelType();
#endif
}

using Answer = BackendCall::Answer;

// The backend base address, read at every call: the `.env` must have been loaded by then.
QString apiBase()
{
    const DotEnv &env = DotEnv::current();
    // No keys at all counts as not loaded. Throwing here keeps a call made too early from quietly
    // going to the default address instead of the configured one.
    if (env.keys().isEmpty())
        throw DotEnvError("the .env configuration is not loaded");
    QString base = env.value(QStringLiteral("ZAVUZ_API_BASE"), WorkspaceService::kDefaultBase);
    // Callers append paths that begin with a slash, so a base that ends in one or more slashes
    // loses them all first.
    static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
    return base.remove(trailingSlashes);
}

// The platform locale as a language tag such as "en-US".
QString localeTag()
{
    const QLocale locale = QLocale::system();
    // The C locale names no real language or region, so a fixed tag is sent in its place. Other
    // names only need their separator changed: "de_AT" becomes "de-AT".
    if (locale.language() == QLocale::C)
        return QStringLiteral("en-US");
    return locale.name().replace(u'_', u'-');
}

QNetworkRequest jsonRequest(const QString &address, const std::optional<QString> &accountToken)
{
    return BackendCall::request(address, accountToken, QByteArray("application/json"));
}

QCoro::Task<Answer> sendPushCall(QPointer<QNetworkAccessManager> http, QByteArray verb, QNetworkRequest request,
                         QByteArray body, std::chrono::milliseconds timeout)
{
    return BackendCall::send(std::move(http), std::move(verb), std::move(request), std::move(body), timeout,
                             QStringLiteral("The push client is closed"));
}

// A device code as the backend sends it: a text, or a number written as text.
std::optional<QString> codeOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return PushMessage::textOf(value);
    return std::nullopt;
}

QString failureText(std::exception_ptr failure) { return ErrorHooks::describe(failure); }

void logFailure(const QString &message, std::exception_ptr failure)
{
    DebugLogger::appError(message, failureText(failure), ErrorHooks::currentStackTrace());
}

// A uniform pick from the 62 letters and digits for every character, from the system's secure
// generator; draws from the uneven top of the range are thrown away so no letter is favoured.
QString newInstallId()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr quint32 kLetters = 62;
    // The largest multiple of 62 that fits in 2^32 is 4294967292, so only the four highest draws
    // are thrown away and each remainder is equally likely. The sum is done in 64 bits because
    // 2^32 itself does not fit in 32.
    constexpr quint32 kLimit = quint32((quint64(1) << 32) / kLetters * kLetters);
    QString id;
    id.reserve(32);
    while (id.size() < 32) {
        const quint32 draw = QRandomGenerator::system()->generate();
        if (draw >= kLimit)
            continue;
        id.append(QLatin1Char(alphabet[draw % kLetters]));
    }
    return id;
}

// Turns a lambda into a std::function whose result type is named at the call, as in job<void>, so
// m_queue.run is handed that type rather than a closure type.
template <typename T>
std::function<QCoro::Task<T>()> job(std::function<QCoro::Task<T>()> f)
{
    return f;
}

}  // namespace

PushNotificationService &PushNotificationService::instance()
{
    static PushNotificationService *service = new PushNotificationService;  // lives as long as the app
    return *service;
}

// ---------------------------------------------------------------------------------------------
// Set-up

plugins::CloudMessagingClient *PushNotificationService::messaging()
{
    // Made on first use: a client of our own when a messenger was set, otherwise the shared one.
    // m_ownsMessaging records which, because useMessenger and resetForTests may delete only a
    // client created here.
    if (!m_messaging) {
        if (m_messenger) {
            m_messaging = new CloudMessagingClient(m_messenger, this);
            m_ownsMessaging = true;
        } else {
            m_messaging = CloudMessagingClient::instance();
            m_ownsMessaging = false;
        }
    }
    return m_messaging;
}

// May be called again: the lifecycle connection is made once, and the three others are dropped and
// made anew, so each signal is handled once per change. A failure while setting up messaging is
// logged and swallowed, but one from the inbox reload at the top reaches the caller. When
// m_setUpStep is set it replaces the whole messaging set-up, and that reload is left out as well.
QCoro::Task<void> PushNotificationService::init()
{
    if (!m_setUpStep) {
        // Before messaging is touched, so the bell is right even when messaging fails.
        QCoro::Task<QList<PushMessage>> reloading = reloadInbox();
        co_await std::move(reloading);
    }
    if (!m_lifecycle) {
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            // The state at this moment is the starting point for onApplicationState, so an app
            // that is already active does not count as resumed when Active is reported again.
            m_appState = app->applicationState();
            m_lifecycle = connect(app, &QGuiApplication::applicationStateChanged, this,
                                  &PushNotificationService::onApplicationState);
        }
    }
    disconnect(m_dataMode);
    m_dataMode = connect(&DataModeController::mode(), &ChangeNotifier::changed, this, [this] { updateUnread(); });
    // Sign-in and sign-out move the alert watch to the new account, or stop it.
    disconnect(m_session);
    m_session = connect(&AuthService::sessionChangesSignal(), &ChangeNotifier::changed, this,
                        [this] { ErrorHooks::runUnawaited(updateWatch()); });
    // One account's sales never show for another: the alerts watched for it go with its data.
    disconnect(m_salesForgotten);
    m_salesForgotten = connect(&AccountSalesData::forgotten(), &ChangeNotifier::changed, this,
                               [this] { ErrorHooks::runUnawaited(forgetWatchedAlerts()); });

    try {
        if (m_setUpStep) {
            QCoro::Task<void> step = m_setUpStep();
            co_await std::move(step);
            m_initialized = true;
        } else {
            QCoro::Task<void> settingUp = setUpMessaging();
            co_await std::move(settingUp);
        }
        DebugLogger::app(QStringLiteral("🔔 Push ready (status: %1)").arg(authorizationStatus()));
    } catch (...) {
        DebugLogger::appError(QStringLiteral("Push init failed — notifications disabled"),
                              failureText(std::current_exception()), ErrorHooks::currentStackTrace());
    }
}

// The order of steps matters. The cloud core starts before the messaging client is used, the
// background handler and both message signals are in place before listening begins, and the stored
// device code is read before the alert watch starts, because alertsOnHere compares against it. A
// throw from any step ends the set-up there and is logged by init.
QCoro::Task<void> PushNotificationService::setUpMessaging()
{
    const plugins::CloudCoreClient core(m_messenger.data());
    QCoro::Task<void> starting = core.initializeApp(CrashReporting::projectOptions());
    co_await std::move(starting);

    CloudMessagingClient *client = messaging();
    client->setBackgroundMessageHandler(
        [](plugins::RemoteMessage message) { return PushNotificationService::backgroundMessage(std::move(message)); });
    QCoro::Task<void> presenting = client->setForegroundNotificationPresentationOptions(true, true, true);
    co_await std::move(presenting);
    // Unique: a second init must not record or route each message twice.
    connect(client, &CloudMessagingClient::message, this, &PushNotificationService::onForeground,
            Qt::UniqueConnection);
    connect(client, &CloudMessagingClient::messageOpenedApp, this, &PushNotificationService::onOpened,
            Qt::UniqueConnection);
    client->startListening();

    // The message whose notification launched the app, if there was one. It takes the same way as
    // a tap in a running app; when nobody listens to taps this early, deliverTap keeps it until
    // takePendingTap is called.
    QCoro::Task<std::optional<plugins::RemoteMessage>> asking = client->getInitialMessage();
    const std::optional<plugins::RemoteMessage> initial = co_await std::move(asking);
    if (initial)
        onOpened(*initial);

    connect(client, &CloudMessagingClient::tokenRefreshed, this, &PushNotificationService::onTokenRefresh,
            Qt::UniqueConnection);

    QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
    plugins::PreferenceStore *store = co_await std::move(obtaining);
    m_deviceCode = store->getString(kDeviceCodeKey);

    // Set before updateWatch, which returns at once while this is false. If an earlier step of the
    // first set-up throws, it stays false, and enable and pair then refuse.
    m_initialized = true;

    QCoro::Task<AuthorizationStatus> reading = client->notificationSettings();
    m_authorizationStatus = co_await std::move(reading);
    updateUnread();
    QCoro::Task<void> watching = updateWatch();
    co_await std::move(watching);

    QCoro::Task<bool> enabled = isEnabled();
    const bool on = co_await std::move(enabled);
    // Without the stored flag the device is not registered at start; that waits until enable is
    // called and permission is granted.
    if (on) {
        QCoro::Task<void> registering = registerDevice();
        co_await std::move(registering);
    }
}

void PushNotificationService::onApplicationState(Qt::ApplicationState state)
{
    // Only the step into Active counts as a return: Inactive then Active triggers a reload, Active
    // reported twice in a row does not.
    const bool resumed = state == Qt::ApplicationActive && m_appState != Qt::ApplicationActive;
    m_appState = state;
    if (resumed)
        ErrorHooks::runUnawaited(onResume());
}

QCoro::Task<void> PushNotificationService::onResume()
{
    // Uses m_messaging directly and not messaging(), so a resume does not create a client. If the
    // status cannot be read, the last known one stays and the inbox is still reloaded below.
    if (m_initialized && m_messaging) {
        try {
            QCoro::Task<AuthorizationStatus> reading = m_messaging->notificationSettings();
            m_authorizationStatus = co_await std::move(reading);
        } catch (...) {
        }
    }
    try {
        // backgroundMessage writes to the store without touching m_inbox, so pushes it kept while
        // the app was away show up in the list through this reload.
        QCoro::Task<QList<PushMessage>> reloading = reloadInbox();
        co_await std::move(reloading);
    } catch (...) {
        logFailure(QStringLiteral("Push inbox reload failed"), std::current_exception());
    }
}

// ---------------------------------------------------------------------------------------------
// Receiving

PushMessage PushNotificationService::record(const plugins::RemoteMessage &remote)
{
    // recordAll returns one message for each remote it is given, so first() has an element here.
    return recordAll({remote}).first();
}

// Shows the messages at once and leaves the store write to run by itself. The result holds one
// message per remote in the given order, repeated ids included; deliverWatched depends on that
// when it pairs recorded[i] with remotes[i].
QList<PushMessage> PushNotificationService::recordAll(const QList<plugins::RemoteMessage> &remotes)
{
    QList<PushMessage> messages;
    messages.reserve(remotes.size());
    QSet<QString> ids;
    for (const plugins::RemoteMessage &remote : remotes) {
        messages.append(PushMessage::fromRemote(remote));
        ids.insert(messages.last().id);
    }
    // An id that comes in again gives up its old place and moves to the front with its new
    // content: an inbox of A, B that receives B becomes B, A.
    m_inbox.removeIf([&](const PushMessage &m) { return ids.contains(m.id); });
    QList<PushMessage> newestFirst;
    newestFirst.reserve(messages.size() + m_inbox.size());
    QSet<QString> placed;
    // Runs backwards so that the last one given ends up first: 1, 2, 3 received into an inbox
    // holding 0 gives 3, 2, 1, 0.
    for (qsizetype i = messages.size() - 1; i >= 0; --i) {
        // The same message twice in one go: the later one stands.
        if (!placed.contains(messages[i].id)) {
            placed.insert(messages[i].id);
            newestFirst.append(messages[i]);
        }
    }
    newestFirst.append(m_inbox);
    m_inbox = std::move(newestFirst);
    updateUnread();
    // Noted as unsaved before the write is started, because storeRecorded takes these entries out
    // again when it finishes. Until then reloadInboxNow merges them into whatever it reads from
    // the store.
    m_unsaved.append(messages);
    ErrorHooks::runUnawaited(storeRecorded(messages));
    return messages;
}

QCoro::Task<void> PushNotificationService::storeRecorded(QList<PushMessage> messages)
{
    try {
        QCoro::Task<QList<PushMessage>> adding =
            m_queue.run(job<QList<PushMessage>>([messages] { return PushInboxStore::merge(messages); }));
        co_await std::move(adding);
    } catch (...) {
        // The pushes stay in memory for this run; the store write is best effort.
    }
    // Each written message leaves the unsaved ones once, in one pass: a round of new sales writes
    // hundreds at a time.
    QMultiHash<QString, const PushMessage *> written;
    // Holds pointers into messages, the coroutine's own copy, which is not changed while the table
    // is in use. It allows several entries per id, since one call can carry the same id twice.
    for (const PushMessage &message : std::as_const(messages))
        written.insert(message.id, &message);
    m_unsaved.removeIf([&written](const PushMessage &unsaved) {
        // Entries with the same key lie next to each other in a QMultiHash, so stepping on from
        // the first match until the key changes visits each one for this id.
        for (auto it = written.find(unsaved.id); it != written.end() && it.key() == unsaved.id; ++it) {
            // Compares the whole message and not just the id. When the same id was recorded in two
            // separate calls, finishing the first write takes out one entry and the other stays
            // unsaved until its own write is done.
            if (**it == unsaved) {
                written.erase(it);
                return true;
            }
        }
        return false;
    });
}

// A push that arrives while the app is running is only recorded. Routing to a page waits for a
// tap, which comes in through onOpened.
void PushNotificationService::onForeground(const plugins::RemoteMessage &message) { record(message); }

void PushNotificationService::onOpened(const plugins::RemoteMessage &message)
{
    // A desktop notification of a session that has ended (another account's sale): nothing.
    if (message.data.value(QStringLiteral("delivery")).toString() == QLatin1String("watch")
        && !m_notified.contains(message.messageId.value_or(QString())))
        return;
    // The tap can be the first this process hears of the message, so it is recorded before it is
    // routed. One that is already in the inbox is replaced and not listed twice.
    const PushMessage recorded = record(message);
    deliverTap(tapData(recorded));
}

// Writes the push straight to the store and leaves m_inbox and the unread count alone; they catch
// up at the next reload, for example in onResume. Starting the cloud project and storing the push
// each catch their own failure, so the first going wrong does not stop the second. Going through
// m_queue keeps the write from overlapping other inbox changes.
QCoro::Task<void> PushNotificationService::backgroundMessage(plugins::RemoteMessage remote)
{
    PushNotificationService &self = instance();
    try {
        const plugins::CloudCoreClient core(self.m_messenger.data());
        QCoro::Task<void> starting = core.initializeApp(CrashReporting::projectOptions());
        co_await std::move(starting);
    } catch (...) {
        // Storing the push needs no cloud project: keep it rather than lose it.
        logFailure(QStringLiteral("Background push: cloud project not started"), std::current_exception());
    }
    const QString title = remote.notification ? remote.notification->title.value_or(QString()) : QString();
    DebugLogger::app(QStringLiteral("🔔 [bg] ") + remote.messageId.value_or(QString()) + u' ' + title);
    const PushMessage message = PushMessage::fromRemote(remote);
    try {
        QCoro::Task<QList<PushMessage>> adding =
            self.m_queue.run(job<QList<PushMessage>>([message] { return PushInboxStore::add(message); }));
        co_await std::move(adding);
    } catch (...) {
        logFailure(QStringLiteral("Background push not stored"), std::current_exception());
    }
}

// Builds the watch once and wires it up: its source asks m_workspaces, and its sink feeds events
// and marks back into this service. The source's lambdas use m_workspaces without testing it, so
// that object has to exist before the watch is started; updateWatch sees to this.
AlertWatch &PushNotificationService::alertWatch()
{
    if (!m_watch) {
        m_watch = std::make_unique<AlertWatch>();
        AlertWatch::Source source;
        source.list = [this]() -> QCoro::Task<QList<Workspace>> {
            // Set again before each request, so the timeout in the watch's current timing applies
            // even if that timing changed since the last one.
            m_workspaces->setTimeout(m_watch->timing().timeout);
            return m_workspaces->listRequired();
        };
        source.events = [this](QString workspaceId, int limit) -> QCoro::Task<QList<AlertEvent>> {
            m_workspaces->setTimeout(m_watch->timing().timeout);
            return m_workspaces->eventsRequired(std::move(workspaceId), limit);
        };
        source.alertsOn = [this](QString workspaceId) { return alertsOnHere(std::move(workspaceId)); };
        m_watch->setSource(std::move(source));
        AlertWatch::Sink sink;
        sink.deliver = [this](const QList<AlertWatch::Delivery> &deliveries) { deliverWatched(deliveries); };
        // In live mode events marked as test data are held back; in test mode every event shows.
        // updateUnread applies the same rule to messages already in the inbox.
        sink.shows = [](const AlertEvent &event) { return DataModeController::isTest() || !event.isTestData(); };
        sink.keep = [this](const AlertMarks &marks) { keepMarks(marks); };
        m_watch->setSink(std::move(sink));
        connect(m_watch.get(), &AlertWatch::sessionRefused, this, [this] {
            DebugLogger::app(QStringLiteral("🔔 Alert watch stopped: the session was refused"));
            setSessionExpired(true);
        });
    }
    return *m_watch;
}

PushNotificationService::~PushNotificationService() = default;

void PushNotificationService::setSessionExpired(bool expired)
{
    if (m_sessionExpired == expired)
        return;
    m_sessionExpired = expired;
    emit sessionExpiredChanged(expired);
}

void PushNotificationService::followSystemNetwork()
{
    // The backend brings in the desktop's network libraries: loaded when a watch first starts, not
    // by every start (one without an account never watches). Tests give the watch their own state.
    if (m_followingNetwork || !m_watch->followsSystemNetwork())
        return;
    // Set before a backend is looked for, so a desktop that has none is not searched again each
    // time a watch starts.
    m_followingNetwork = true;
    // Without a backend for the network's state the watch counts as online and keeps its pace.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return;
    // The watch is the context object of this connection, so Qt drops it when the watch is
    // destroyed and the captured pointer is not used after that. resetForTests clears
    // m_followingNetwork along with the watch, and the next one connects afresh.
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, m_watch.get(),
            [watch = m_watch.get()] { watch->onlineChanged(); });
}

// Brings the alert watch in line with the stored account: it stops the watch when there is no
// account or the session has changed, and starts it when there is an account that is not yet
// watched. Several runs can be under way at once, since each session change starts one without
// waiting. For that reason the session number taken at the top is compared again after the token
// and the marks have been read, and a run that has been overtaken gives up.
QCoro::Task<void> PushNotificationService::updateWatch()
{
    if (!m_initialized || !m_messaging)
        co_return;
    try {
        const int session = AuthService::sessionChanges();
        QCoro::Task<std::optional<QString>> reading = AuthService::storedToken();
        const std::optional<QString> account = co_await std::move(reading);
        // A newer sign-in or sign-out came meanwhile: its own update decides.
        if (session != AuthService::sessionChanges() || !m_messaging)
            co_return;
        AlertWatch &watch = alertWatch();
        // The old session ends completely, its desktop notifications included, before the marks
        // for a new one are loaded. This also covers a plain sign-out, where the method returns
        // right after.
        if (watch.session() != session || !account) {
            watch.stop();
            QCoro::Task<void> ending = endNotifiedSession();
            co_await std::move(ending);
        }
        // Called again for a session that is already being watched, this leaves the running watch
        // and its marks as they are.
        if (!account || (watch.isWatching() && watch.session() == session))
            co_return;
        if (!m_workspaces)
            m_workspaces = std::make_unique<WorkspaceService>();
        QCoro::Task<AlertMarks> loading = loadMarks();
        AlertMarks marks = co_await std::move(loading);
        // Other code could run while the marks were loading. Another update for this same session
        // may have started the watch by now, and starting it a second time would replace its marks
        // with the older ones read here.
        if (session != AuthService::sessionChanges() || watch.isWatching())
            co_return;
        followSystemNetwork();
        setSessionExpired(false);
        watch.watch(session, std::move(marks));
    } catch (...) {
        logFailure(QStringLiteral("Alert watch not updated"), std::current_exception());
    }
}

QCoro::Task<void> PushNotificationService::endNotifiedSession()
{
    // Cleared first, before the slower closing of the notifications: from here on onOpened ignores
    // a tap on an alert from the ended session, because its id is no longer in this set.
    m_notified.clear();
    if (!m_messaging)
        co_return;
    try {
        QCoro::Task<void> closing = m_messaging->closeNotifications();
        co_await std::move(closing);
    } catch (...) {
        logFailure(QStringLiteral("Desktop notifications not closed"), std::current_exception());
    }
}

QCoro::Task<AlertMarks> PushNotificationService::loadMarks()
{
    QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
    plugins::PreferenceStore *store = co_await std::move(obtaining);
    const std::optional<QString> text = store->getString(AccountSalesData::kAlertMarksKey);
    if (!text)
        co_return AlertMarks();
    if (std::optional<AlertMarks> marks = AlertMarks::fromText(*text))
        co_return std::move(*marks);
    // Kept aside for the user, never dropped; the watch starts afresh from what the workspaces hold.
    DebugLogger::appError(QStringLiteral("Alert marks unreadable"),
                          QStringLiteral("kept under %1; the watch starts afresh").arg(AccountSalesData::kAlertMarksAsideKey));
    // The copy is written before the original is removed, so a failure between the two steps
    // leaves the text under at least one key. A failed copy throws, and updateWatch then logs it
    // and does not start the watch.
    QCoro::Task<void> keeping = store->setString(AccountSalesData::kAlertMarksAsideKey, *text);
    co_await std::move(keeping);
    QCoro::Task<void> removing = store->remove(AccountSalesData::kAlertMarksKey);
    co_await std::move(removing);
    co_return AlertMarks();
}

void PushNotificationService::keepMarks(const AlertMarks &marks)
{
    // Both numbers are taken now and not when the queued write gets its turn. If the session ends
    // or the sales data is forgotten in between, storeMarks sees the difference and drops these
    // marks.
    const int session = m_watch->session();
    const int sales = AccountSalesData::generation();
    // Behind the inbox writes of the same round: the marks never run ahead of what was stored.
    ErrorHooks::runUnawaited(
        m_queue.run(job<void>([this, session, sales, marks] { return storeMarks(session, sales, marks); })));
}

QCoro::Task<void> PushNotificationService::storeMarks(int session, int sales, AlertMarks marks)
{
    // Written out on a worker: thousands of ids are no work for the window.
    QFuture<QString> writing = QtConcurrent::run([marks] { return marks.toText(); });
    // The session can end while the worker is busy, which is why the check below comes after this
    // wait and not before it.
    const QString text = co_await writing;
    // Signed out or another account meanwhile: these marks went with that session's data.
    if (!m_watch || !m_watch->isWatching() || m_watch->session() != session || AccountSalesData::generation() != sales)
        co_return;
    try {
        QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
        plugins::PreferenceStore *store = co_await std::move(obtaining);
        QCoro::Task<void> writing = store->setString(AccountSalesData::kAlertMarksKey, text);
        co_await std::move(writing);
    } catch (...) {
        // In memory they still hold for this run; a later start tells the events again, into the
        // inbox under the same ids, rather than never.
        logFailure(QStringLiteral("Alert marks not stored"), std::current_exception());
    }
}

void PushNotificationService::deliverWatched(const QList<AlertWatch::Delivery> &deliveries)
{
    QList<plugins::RemoteMessage> remotes;
    remotes.reserve(deliveries.size());
    for (const AlertWatch::Delivery &d : deliveries)
        remotes.append(PushMessage::remoteFor(d.workspaceId, d.event));
    // The way a received push goes: inbox, unread count, badge.
    const QList<PushMessage> recorded = recordAll(remotes);
    // Without a messaging client the alerts have still reached the inbox and the count; only the
    // desktop notification falls away.
    if (!m_messaging)
        return;
    for (qsizetype i = 0; i < deliveries.size(); ++i) {
        // Every delivery has been recorded by this point. The flag only decides whether it also
        // pops up on the desktop.
        if (!deliveries[i].notify)
            continue;
        // Noted before the notification is shown, because onOpened drops a tap on a watched alert
        // whose id is not in this set.
        m_notified.insert(recorded[i].id);
        ErrorHooks::runUnawaited(m_messaging->showNotification(recorded[i].title, recorded[i].body, remotes[i]));
    }
}

// Tells whether user alerts are switched on for this desktop in the given workspace, or none when
// the workspace lists no device that is this one. Failing to fetch the workspace is passed on to
// the caller, while failing to read the install id only narrows the match to the device code.
QCoro::Task<std::optional<bool>> PushNotificationService::alertsOnHere(QString workspaceId)
{
    QCoro::Task<WorkspaceDetail> asking = m_workspaces->detail(std::move(workspaceId));
    const WorkspaceDetail detail = co_await std::move(asking);
    QString install;
    try {
        QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
        plugins::PreferenceStore *store = co_await std::move(obtaining);
        install = store->getString(kInstallIdKey).value_or(QString());
    } catch (...) {
        // Known by its device code alone then.
    }
    for (const OwnerDevice &device : detail.devices) {
        // Either key is enough to recognise this desktop. Empty values are ruled out on both
        // sides, or a listed device with an empty code or id would be taken for this one.
        const bool here = (m_deviceCode && !m_deviceCode->isEmpty() && device.code == *m_deviceCode)
            || (!install.isEmpty() && device.id == install);
        if (here)
            co_return device.userAlerts;
    }
    co_return std::nullopt;
}

bool PushNotificationService::isWatched(const PushMessage &message)
{
    return message.data.value(QStringLiteral("delivery")) == QLatin1String("watch");
}

QCoro::Task<void> PushNotificationService::forgetWatchedAlerts()
{
    return m_queue.run(job<void>([this] { return forgetWatchedNow(); }));
}

QCoro::Task<void> PushNotificationService::forgetWatchedNow()
{
    // The ids are collected before the messages are removed, because the read marks are dropped by
    // id and nothing in the list would name them afterwards.
    QStringList gone;
    for (const PushMessage &m : std::as_const(m_inbox)) {
        if (isWatched(m))
            gone.append(m.id);
    }
    m_inbox.removeIf(isWatched);
    for (const QString &id : std::as_const(gone))
        m_readState.read.remove(PushReadState::pushKey(id));
    updateUnread();
    // Runs even when the list in memory held no watched alerts, since the store may hold some that
    // have not been loaded yet. The read state is saved only if something was taken out of it.
    QCoro::Task<void> removing = PushInboxStore::removeWhere(isWatched);
    co_await std::move(removing);
    if (!gone.isEmpty()) {
        QCoro::Task<void> saving = m_readState.save(m_inbox);
        co_await std::move(saving);
    }
}

QVariantMap PushNotificationService::tapData(const PushMessage &message)
{
    QVariantMap map;
    for (auto it = message.data.cbegin(); it != message.data.cend(); ++it)
        map.insert(it.key(), it.value());
    // Inserted last, so the message's own id replaces any value the push data carried under the
    // same key.
    map.insert(QStringLiteral("_messageId"), message.id);
    return map;
}

// Hands the tap to whoever is connected to the taps signal, or keeps it until takePendingTap asks.
// Only one is kept: a second tap before that replaces the first.
void PushNotificationService::deliverTap(const QVariantMap &data)
{
    static const QMetaMethod tapsSignal = QMetaMethod::fromSignal(&PushNotificationService::taps);
    if (isSignalConnected(tapsSignal)) {
        emit taps(data);
        return;
    }
    m_pendingTap = data;
}

std::optional<QVariantMap> PushNotificationService::takePendingTap()
{
    // Reading it also empties it, so one tap is routed only once.
    return std::exchange(m_pendingTap, std::nullopt);
}

void PushNotificationService::setUnreadCount(int count)
{
    if (count == m_unreadCount)
        return;
    m_unreadCount = count;
    emit unreadCountChanged(count);
}

// ---------------------------------------------------------------------------------------------
// Registration

QCoro::Task<bool> PushNotificationService::isEnabled()
{
    QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
    plugins::PreferenceStore *store = co_await std::move(obtaining);
    co_return store->getBool(kEnabledKey).value_or(false);
}

// Asks for permission and stores the answer as the enabled flag, so a refusal also switches off an
// earlier yes. Provisional permission counts as granted. True means that permission was given and
// stored, not that the backend knows the device: registerDevice logs its failures and returns
// normally.
QCoro::Task<bool> PushNotificationService::enable()
{
    if (!m_initialized)
        co_return false;
    QCoro::Task<AuthorizationStatus> asking = messaging()->requestPermission(true, true, true);
    m_authorizationStatus = co_await std::move(asking);
    const bool granted = m_authorizationStatus == AuthorizationStatus::Authorized
        || m_authorizationStatus == AuthorizationStatus::Provisional;
    QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
    plugins::PreferenceStore *store = co_await std::move(obtaining);
    QCoro::Task<void> writing = store->setBool(kEnabledKey, granted);
    co_await std::move(writing);
    if (granted) {
        updateUnread();
        QCoro::Task<void> registering = registerDevice();
        co_await std::move(registering);
        ErrorHooks::runUnawaited(Analytics::event(QStringLiteral("push_enabled")));
    }
    co_return granted;
}

QCoro::Task<void> PushNotificationService::resync()
{
    // The counter and the signal come before the checks, so listeners learn of the request even
    // when notifications are off or were never set up.
    ++m_resyncRequests;
    emit resyncRequested();
    if (!m_initialized)
        co_return;
    try {
        QCoro::Task<bool> enabled = isEnabled();
        const bool on = co_await std::move(enabled);
        if (!on)
            co_return;
    } catch (...) {
        logFailure(QStringLiteral("Device register failed"), std::current_exception());
        co_return;
    }
    QCoro::Task<void> syncing = syncBackend();
    co_await std::move(syncing);
}

void PushNotificationService::onTokenRefresh(const QString &token)
{
    // The new token is kept even while notifications are off; only telling the backend depends on
    // the enabled flag.
    m_messagingToken = token;
    ErrorHooks::runUnawaited(syncAfterRefresh());
}

QCoro::Task<void> PushNotificationService::syncAfterRefresh()
{
    try {
        QCoro::Task<bool> enabled = isEnabled();
        const bool on = co_await std::move(enabled);
        if (!on)
            co_return;
    } catch (...) {
        logFailure(QStringLiteral("Device register failed"), std::current_exception());
        co_return;
    }
    QCoro::Task<void> syncing = syncBackend();
    co_await std::move(syncing);
}

// Fetches the messaging token, subscribes to the common topic and then tells the backend. A throw
// from one step skips the later ones and is logged here, so setUpMessaging and enable carry on. A
// token that was already fetched stays in m_messagingToken even if the subscription fails.
QCoro::Task<void> PushNotificationService::registerDevice()
{
    try {
        // Read for parity with the other platforms; the desktop token needs no key.
        (void)DotEnv::current().value(QStringLiteral("FCM_VAPID_KEY"));
        CloudMessagingClient *client = messaging();
        QCoro::Task<std::optional<QString>> fetching = client->getToken();
        m_messagingToken = co_await std::move(fetching);
        if (!m_messagingToken)
            co_return;  // no permission: nothing to subscribe, log or register
        QCoro::Task<void> subscribing = client->subscribeToTopic(QStringLiteral("all"));
        co_await std::move(subscribing);
        DebugLogger::app(QStringLiteral("🔔 FCM token: ") + m_messagingToken->left(12) + QStringLiteral("…"));
        QCoro::Task<void> syncing = syncBackend();
        co_await std::move(syncing);
    } catch (...) {
        logFailure(QStringLiteral("FCM token fetch failed"), std::current_exception());
    }
}

// Lets only one registration run at a time. Calls that come in meanwhile share a single further
// round: three calls during the first round lead to two rounds in total, not four, and all three
// return after the second.
QCoro::Task<void> PushNotificationService::syncBackend()
{
    if (m_syncing) {
        // One more round after the running one sends the newest token and account.
        m_syncAgain = true;
        Completion<bool> done;
        m_syncWaiters.append(done);
        QCoro::Task<bool> waiting = done.wait();
        co_await std::move(waiting);
        co_return;
    }
    m_syncing = true;
    do {
        // Cleared before the round and not after it, so a request that arrives while the round is
        // running sets it again and is not lost.
        m_syncAgain = false;
        QCoro::Task<void> sending = syncBackendOnce();
        co_await std::move(sending);
    } while (m_syncAgain);
    // syncBackendOnce logs its failures instead of throwing them, so this point is reached after a
    // failed round too, and the waiters are not left hanging. The flag is down before they are
    // released, so one that calls again starts a round of its own.
    m_syncing = false;
    for (const Completion<bool> &waiter : std::exchange(m_syncWaiters, {}))
        waiter.complete(true);
}

QCoro::Task<void> PushNotificationService::syncBackendOnce()
{
    if (!m_messagingToken)
        co_return;
    try {
        // An account is not required here: the device is registered with or without one. pair is
        // stricter and refuses when nobody is signed in.
        QCoro::Task<std::optional<QString>> reading = AuthService::storedToken();
        const std::optional<QString> account = co_await std::move(reading);
        QCoro::Task<QString> identifying = installId();
        const QString install = co_await std::move(identifying);
        // Checked a second time because the token can be taken away during the two reads above,
        // for example by registerDevice fetching none.
        if (!m_messagingToken)
            co_return;
        // This desktop has no push provider, so no provider token: the install id stands for it.
        const QJsonObject body{{QStringLiteral("installId"), install},
                               {QStringLiteral("token"), install},
                               {QStringLiteral("platform"), desktopPlatform()},
                               {QStringLiteral("locale"), localeTag()}};
        const QNetworkRequest request = jsonRequest(apiBase() + QStringLiteral("/api/v1/push/devices"), account);
        QCoro::Task<Answer> sending = sendPushCall(http(), QByteArray("POST"), request, BackendCall::json(body),
                                           m_registerTimeout);
        const Answer answer = co_await std::move(sending);
        if (answer.status != 200) {
            DebugLogger::app(QStringLiteral("🔔 Device register failed [%1]").arg(answer.status));
            co_return;
        }
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(answer.body, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw std::runtime_error("the registration answer is not a JSON object");
        const std::optional<QString> code = codeOf(doc.object().value(QStringLiteral("code")));
        if (!code) {
            // Keep the code we have: the memory and the store stay in step.
            DebugLogger::app(QStringLiteral("🔔 Device registered; the answer has no code"));
            co_return;
        }
        // Set in memory before the store is written, so alertsOnHere can recognise this desktop by
        // its new code even if the write below fails.
        m_deviceCode = code;
        QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
        plugins::PreferenceStore *store = co_await std::move(obtaining);
        QCoro::Task<void> writing = store->setString(kDeviceCodeKey, *code);
        co_await std::move(writing);
        DebugLogger::app(QStringLiteral("🔔 Device registered as ") + *code);
    } catch (...) {
        logFailure(QStringLiteral("Device register failed"), std::current_exception());
    }
}

// Returns the id that names this installation, making one on first use or when the stored one is
// empty. Registration and pairing send it both as installId and as token, and alertsOnHere looks
// for it among a workspace's devices, so it has to stay the same from one start to the next. A new
// id is returned only once it has been written; a failed write throws.
QCoro::Task<QString> PushNotificationService::installId()
{
    QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
    plugins::PreferenceStore *store = co_await std::move(obtaining);
    if (const std::optional<QString> stored = store->getString(kInstallIdKey); stored && !stored->isEmpty())
        co_return *stored;
    const QString id = newInstallId();
    QCoro::Task<void> writing = store->setString(kInstallIdKey, id);
    co_await std::move(writing);
    co_return id;
}

QNetworkAccessManager *PushNotificationService::http()
{
    if (!m_http)
        m_http = new QNetworkAccessManager(this);
    return m_http;
}

// ---------------------------------------------------------------------------------------------
// Pairing

std::optional<QString> PushNotificationService::pairTokenFrom(const QString &text)
{
    return readPairToken(text);
}

QCoro::Task<QJsonObject> PushNotificationService::previewPairing(QString token)
{
    // The token is one path segment whatever it holds; the preview needs no account.
    const QNetworkRequest request = BackendCall::request(apiBase() + QStringLiteral("/api/v1/push/pair/")
                                                         + QString::fromLatin1(QUrl::toPercentEncoding(token)));
    // Goes through the same pairCall as the real pairing, so both report network trouble and
    // backend errors to the user in the same words.
    QCoro::Task<QJsonObject> calling = pairCall(QByteArray("GET"), request, QByteArray());
    co_return co_await std::move(calling);
}

// Pairs this desktop with the workspace behind the token and returns the backend's answer. The
// checks run from cheapest to most intrusive: set-up, signed-in account, then permission, which
// may ask the user. Only when they have all passed is the pairing request sent. Refusals come as
// PairingException with a text for the user; a failing preference store or a missing configuration
// passes through as its own exception.
QCoro::Task<QJsonObject> PushNotificationService::pair(QString token)
{
    if (!m_initialized)
        throw PairingException(QStringLiteral("Notifications are not available on this device."));
    // Alerts reach this desktop through the signed-in account's watch: paired without one, it would
    // be told it gets alerts that never come. Nothing is asked, enabled or registered before.
    QCoro::Task<std::optional<QString>> reading = AuthService::storedToken();
    const std::optional<QString> account = co_await std::move(reading);
    if (!account)
        throw PairingException(kSignInFirst);
    // Both a token in memory and the stored flag are needed to skip enable. With either one
    // missing, enable asks for permission again and fetches the token on the way.
    bool ready = m_messagingToken.has_value();
    if (ready) {
        QCoro::Task<bool> enabled = isEnabled();
        ready = co_await std::move(enabled);
    }
    if (!ready) {
        QCoro::Task<bool> enabling = enable();
        const bool granted = co_await std::move(enabling);
        if (!granted)
            throw PairingException(QStringLiteral("Allow notifications for Larkspan first, then scan again."));
    }
    // enable can return true and still leave no token, because registerDevice logs a failed fetch
    // instead of throwing.
    if (!m_messagingToken)
        throw PairingException(QStringLiteral("Could not get a push token on this device. Try again later."));

    QCoro::Task<QString> identifying = installId();
    const QString install = co_await std::move(identifying);
    // Two different things are called a token here: pairToken is the one passed in to be redeemed,
    // while token is this desktop's install id, the same value that syncBackendOnce registers.
    const QJsonObject body{{QStringLiteral("pairToken"), token},
                           {QStringLiteral("installId"), install},
                           {QStringLiteral("token"), install},
                           {QStringLiteral("platform"), desktopPlatform()},
                           {QStringLiteral("locale"), localeTag()}};
    const QNetworkRequest request = jsonRequest(apiBase() + QStringLiteral("/api/v1/push/pair"), account);
    QCoro::Task<QJsonObject> calling =
        pairCall(QByteArray("POST"), request, BackendCall::json(body));
    const QJsonObject answer = co_await std::move(calling);
    // An answer that names no device added none, whatever its status says.
    if (!answer.value(QStringLiteral("device")).isObject())
        throw PairingException(QStringLiteral("Pairing failed (200)"));

    // An answer without a code does not undo the pairing; the code known so far is simply kept.
    if (const std::optional<QString> code = codeOf(answer.value(QStringLiteral("device")).toObject().value(QStringLiteral("code")))) {
        m_deviceCode = code;
        try {
            QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
            plugins::PreferenceStore *store = co_await std::move(obtaining);
            QCoro::Task<void> writing = store->setString(kDeviceCodeKey, *code);
            co_await std::move(writing);
        } catch (...) {
            // The device is paired on the backend; the code stays in memory for this run.
            logFailure(QStringLiteral("Device code not stored"), std::current_exception());
        }
    }
    const QJsonValue workspaceId = answer.value(QStringLiteral("workspace")).toObject().value(QStringLiteral("id"));
    DebugLogger::app(QStringLiteral("🔔 Paired with workspace ") + PushMessage::textOf(workspaceId));
    co_return answer;
}

// Turns every outcome into either a JSON object or an exception. No HTTP answer gives the network
// text, status 200 gives the body as an object, and any other status gives the backend's own error
// text, or "Pairing failed (404)" with the actual number when it sent none.
QCoro::Task<QJsonObject> PushNotificationService::pairCall(QByteArray verb, QNetworkRequest request, QByteArray body)
{
    Answer answer;
    try {
        QCoro::Task<Answer> sending = sendPushCall(http(), verb, request, body, m_pairTimeout);
        answer = co_await std::move(sending);
    } catch (const NetworkFailure &) {
        throw PairingException(QStringLiteral("Network error. Check the connection and try again."));
    }
    // A portal's page or an empty body is no preview and no pairing: never a success.
    if (answer.status == 200)
        co_return BackendCall::object(answer.body, "The pairing answer");
    const QJsonObject object = BackendCall::objectOrEmpty(answer.body);
    const QJsonValue error = object.value(QStringLiteral("error"));
    if (error.isString() && !error.toString().isEmpty())
        throw PairingException(error.toString());
    throw PairingException(QStringLiteral("Pairing failed (%1)").arg(answer.status));
}

// ---------------------------------------------------------------------------------------------
// Inbox and read state

void PushNotificationService::updateUnread()
{
    // Counts the whole list anew instead of adding and subtracting, so callers change m_inbox or
    // m_readState first and call this afterwards. Because live mode leaves out test messages, the
    // number can change without any new message, and init therefore connects this to the data mode
    // as well.
    const bool live = !DataModeController::isTest();
    int count = 0;
    for (const PushMessage &m : std::as_const(m_inbox)) {
        if (!m_readState.isPushRead(m) && !(live && m.isTestData()))
            ++count;
    }
    setUnreadCount(count);
    // The badge is set at each recount, even to the same number, while setUnreadCount signals only
    // a real change.
    ErrorHooks::runUnawaited(AppBadge::set(count));
}

// Like the other public inbox operations, this only queues a job; the method ending in Now does
// the work. Those Now methods already run on the queue, so they must not wait for one of the
// public operations: that job would stand behind the very one waiting for it.
QCoro::Task<QList<PushMessage>> PushNotificationService::reloadInbox()
{
    return m_queue.run(job<QList<PushMessage>>([this] { return reloadInboxNow(); }));
}

QCoro::Task<QList<PushMessage>> PushNotificationService::reloadInboxNow()
{
    // A platform notification extension would leave pushes for the app here; the desktop has none.
    QCoro::Task<QList<PushMessage>> loading = PushInboxStore::load();
    QList<PushMessage> stored = co_await std::move(loading);
    QCoro::Task<PushReadState> reading = PushReadState::load();
    // Both parts are read before either member is changed, so a failed load leaves the list and
    // its read state as they were and still matching each other.
    PushReadState state = co_await std::move(reading);
    // Pushes received a moment ago whose store write still waits on the queue stay in the list.
    m_inbox = m_unsaved.isEmpty() ? stored : PushInboxStore::merged(stored, m_unsaved);
    m_readState = std::move(state);
    updateUnread();
    // A copy: QCoro moves from an lvalue handed to co_return.
    co_return QList<PushMessage>(m_inbox);
}

// Collects the keys to mark as read when a message or an event is opened. An event also brings in
// the other pushes about it: opening push A of event 7 gives the keys of A, of event 7 and of a
// push B in the same workspace that tells of event 7. A given eventId goes before the message's
// own. With no message there is no workspace to compare, so each inbox push with that event id
// matches. Repeated keys do no harm, since markReadNow puts them into a set.
QStringList PushNotificationService::readKeys(const std::optional<QString> &eventId,
                                              const std::optional<PushMessage> &message) const
{
    QStringList keys;
    const std::optional<QString> event = eventId ? eventId : (message ? message->eventId() : std::nullopt);
    if (message)
        keys.append(PushReadState::pushKey(message->id));
    if (event) {
        keys.append(PushReadState::eventKey(*event));
        // Event ids are unique within a workspace: another workspace's push of the same id stays.
        const QString workspace = message ? message->data.value(QStringLiteral("workspace")) : QString();
        for (const PushMessage &m : m_inbox) {
            if (m.eventId() == event && (workspace.isEmpty() || m.data.value(QStringLiteral("workspace")) == workspace))
                keys.append(PushReadState::pushKey(m.id));
        }
    }
    return keys;
}

QCoro::Task<void> PushNotificationService::markOpened(std::optional<QString> eventId, std::optional<PushMessage> message)
{
    // readKeys is called inside the job and not before queueing, so it looks at the inbox as the
    // jobs ahead of this one have left it.
    return m_queue.run(job<void>([this, eventId, message] { return markReadNow(readKeys(eventId, message)); }));
}

QCoro::Task<void> PushNotificationService::markRead(QStringList keys)
{
    return m_queue.run(job<void>([this, keys] { return markReadNow(keys); }));
}

QCoro::Task<void> PushNotificationService::markReadNow(QStringList keys)
{
    bool grew = false;
    // The insert stands to the left of the ||, so it runs for each key, also after one has already
    // been new. If none was new, the count cannot have changed and nothing is written.
    for (const QString &key : keys)
        grew = m_readState.read.insert(key) || grew;
    if (!grew)
        co_return;
    updateUnread();
    QCoro::Task<void> saving = m_readState.save(m_inbox);
    co_await std::move(saving);
}

QCoro::Task<void> PushNotificationService::markAllRead()
{
    return m_queue.run(job<void>([this] { return markAllReadNow(); }));
}

QCoro::Task<void> PushNotificationService::markAllReadNow()
{
    // From here on the time stands in for the single read marks, so those can be cleared instead
    // of growing with each message.
    m_readState.seenAt = QDateTime::currentDateTime();
    m_readState.read.clear();
    updateUnread();
    QCoro::Task<void> saving = m_readState.save(m_inbox);
    co_await std::move(saving);
    // Delivered notifications would be cleared from the system tray here; the desktop keeps none.
}

QCoro::Task<void> PushNotificationService::clearInbox()
{
    return m_queue.run(job<void>([this] { return clearInboxNow(); }));
}

QCoro::Task<void> PushNotificationService::clearInboxNow()
{
    m_inbox.clear();
    // Marks that belong to pushes go together with the messages. Marks under other keys stay.
    m_readState.read.removeIf([](const QString &key) { return key.startsWith(QLatin1String("push:")); });
    updateUnread();
    QCoro::Task<void> clearing = PushInboxStore::clear();
    co_await std::move(clearing);
    QCoro::Task<void> saving = m_readState.save(m_inbox);
    co_await std::move(saving);
}

QCoro::Task<void> PushNotificationService::remove(QString messageId)
{
    return m_queue.run(job<void>([this, messageId] { return removeNow(messageId); }));
}

QCoro::Task<void> PushNotificationService::removeNow(QString messageId)
{
    m_inbox.removeIf([&](const PushMessage &m) { return m.id == messageId; });
    m_readState.read.remove(PushReadState::pushKey(messageId));
    updateUnread();
    // Takes the one message out of the stored list instead of writing m_inbox over it, because the
    // store may hold pushes that backgroundMessage added since the last reload.
    QCoro::Task<void> removing =
        PushInboxStore::removeWhere([messageId](const PushMessage &m) { return m.id == messageId; });
    co_await std::move(removing);
    QCoro::Task<void> saving = m_readState.save(m_inbox);
    co_await std::move(saving);
}

QCoro::Task<void> PushNotificationService::hide(QString key)
{
    return m_queue.run(job<void>([this, key] { return hideNow(key); }));
}

QCoro::Task<void> PushNotificationService::hideNow(QString key)
{
    // The message list stays as it is; the hidden key is part of the read state, so only that is
    // saved.
    m_readState.hidden.insert(key);
    QCoro::Task<void> saving = m_readState.save(m_inbox);
    co_await std::move(saving);
}

// ---------------------------------------------------------------------------------------------
// Tests

void PushNotificationService::useMessenger(engine::BinaryMessenger *messenger)
{
    // Only a client made by messaging() is deleted; the shared one is merely let go. With the
    // pointer cleared, the next call of messaging() builds a client on the new messenger, or takes
    // the shared one when it is null.
    if (m_ownsMessaging)
        delete m_messaging;
    m_messaging = nullptr;
    m_ownsMessaging = false;
    m_messenger = messenger;
    AppBadge::useMessenger(messenger);
}

void PushNotificationService::setTimeoutsForTests(std::chrono::milliseconds registration,
                                                  std::chrono::milliseconds pairing)
{
    m_registerTimeout = registration;
    m_pairTimeout = pairing;
}

void PushNotificationService::resetForTests()
{
    // Deleting our own client takes its connections with it. The shared one lives on, so it has to
    // be disconnected by hand, or it would go on delivering messages to this object.
    if (m_ownsMessaging)
        delete m_messaging;
    else if (m_messaging)
        m_messaging->disconnect(this);
    m_messaging = nullptr;
    m_ownsMessaging = false;
    disconnect(m_lifecycle);
    disconnect(m_dataMode);
    disconnect(m_session);
    disconnect(m_salesForgotten);
    m_lifecycle = {};
    m_dataMode = {};
    m_session = {};
    m_salesForgotten = {};
    m_initialized = false;
    m_messagingToken.reset();
    m_deviceCode.reset();
    m_authorizationStatus = AuthorizationStatus::NotDetermined;
    m_inbox.clear();
    m_unsaved.clear();
    m_pendingTap.reset();
    m_readState = PushReadState();
    setUnreadCount(0);
    m_registerTimeout = kRegisterTimeout;
    m_pairTimeout = kPairTimeout;
    // The watch goes before m_workspaces, because the functions in its source use that object.
    m_watch.reset();
    m_workspaces.reset();
    m_notified.clear();
    m_followingNetwork = false;
    // Signals only if the flag was set, so listeners hear of a real change and not of every reset.
    if (m_sessionExpired) {
        m_sessionExpired = false;
        emit sessionExpiredChanged(false);
    }
}
