#pragma once
// The single push-messaging service of the process: set-up, device registration, received pushes,
// taps, the device inbox with its read state and unread count, and pairing with a workspace.

#include "data/models/alert_marks.h"
#include "data/models/push_message.h"
#include "data/services/alert_watch.h"
#include "data/services/push_read_state.h"
#include "plugins/client/cloud_messaging_client.h"
#include "toolkit/completion.h"
#include "toolkit/serial_queue.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSet>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;
class QNetworkRequest;
class WorkspaceService;
namespace engine {
class BinaryMessenger;
}

class PushNotificationService : public QObject {
    Q_OBJECT
public:
    using AuthorizationStatus = plugins::CloudMessagingClient::AuthorizationStatus;

    static inline const QString kEnabledKey = QStringLiteral("push_enabled");
    static inline const QString kDeviceCodeKey = QStringLiteral("push_device_code");
    static inline const QString kInstallIdKey = QStringLiteral("push_install_id");
    static constexpr std::chrono::milliseconds kRegisterTimeout{10000};
    static constexpr std::chrono::milliseconds kPairTimeout{15000};
    static inline const QString kSignInFirst =
        QStringLiteral("Sign in first: sales alerts reach this computer through your account while Larkspan is open.");

    // Created at first use, kept for the life of the process.
    static PushNotificationService &instance();

    // Restores the inbox (a store failure there fails the task), then sets messaging up; a
    // failure of that set-up is logged and never fails the task.
    QCoro::Task<void> init();
    bool isInitialized() const { return m_initialized; }
    QString authorizationStatus() const { return plugins::CloudMessagingClient::statusName(m_authorizationStatus); }
    std::optional<QString> messagingToken() const { return m_messagingToken; }
    // The code the backend gave this device; the workspace screen marks this device with it.
    std::optional<QString> deviceCode() const { return m_deviceCode; }

    // The user's choice ("push_enabled"), false when absent.
    QCoro::Task<bool> isEnabled();
    // Asks for notification permission and, when granted, registers the device. False before set-up.
    QCoro::Task<bool> enable();
    // Sends this device's registration again once set up and enabled; never fails.
    QCoro::Task<void> resync();
    // How many times resync() was asked for (tests and diagnostics).
    int resyncRequests() const { return m_resyncRequests; }

    // A tapped notification's navigation map: emitted on taps() when something listens, else kept
    // as the one pending tap (replacing an earlier one).
    void deliverTap(const QVariantMap &data);
    // The pending tap, cleared; none when there is none.
    std::optional<QVariantMap> takePendingTap();
    // A push's data plus "_messageId": what a tap on it hands to the shell.
    static QVariantMap tapData(const PushMessage &message);

    // Unread inbox messages; 0 at start; unreadCountChanged on every change.
    int unreadCount() const { return m_unreadCount; }
    // Kept by the device inbox; tests set it directly.
    void setUnreadCount(int count);

    // The trimmed text when it begins with "pair_"; else the "t" of the text read as a link when
    // that begins with "pair_"; else none. Never fails.
    static std::optional<QString> pairTokenFrom(const QString &text);
    // The backend's preview of an invitation; throws PairingException.
    QCoro::Task<QJsonObject> previewPairing(QString token);
    // Pairs this device with the invitation's workspace; throws PairingException.
    QCoro::Task<QJsonObject> pair(QString token);

    // The device inbox in memory, newest first.
    QList<PushMessage> inbox() const { return m_inbox; }
    const PushReadState &readState() const { return m_readState; }
    // Stored inbox and read state again; a store failure reaches the caller.
    QCoro::Task<QList<PushMessage>> reloadInbox();
    // The keys markOpened marks: the push's own, the event's, and every push of the same event.
    QStringList readKeys(const std::optional<QString> &eventId, const std::optional<PushMessage> &message) const;
    QCoro::Task<void> markOpened(std::optional<QString> eventId, std::optional<PushMessage> message);
    QCoro::Task<void> markRead(QStringList keys);
    QCoro::Task<void> markAllRead();
    // Empties the inbox; event read marks stay.
    QCoro::Task<void> clearInbox();
    QCoro::Task<void> remove(QString messageId);
    QCoro::Task<void> hide(QString key);

    // This desktop's source of sale alerts (it has no push provider); it follows the signed-in account.
    AlertWatch &alertWatch();
    // The backend refused the signed-in session while watching for alerts: shown as "Session
    // expired — sign in again" until an account signs in.
    bool sessionExpired() const { return m_sessionExpired; }
    // The watch sets it; the gallery shows the look it gives.
    void setSessionExpired(bool expired);

    // Where the platform services are reached (tests); null: the engine's messenger.
    void useMessenger(engine::BinaryMessenger *messenger);
    void setTimeoutsForTests(std::chrono::milliseconds registration, std::chrono::milliseconds pairing);
    // Back to the state of a fresh process (tests); listeners and subscriptions are dropped too.
    void resetForTests();
    // Tests replace init's work (the inbox reload and the messaging set-up) to simulate a failure.
    using SetUpStep = std::function<QCoro::Task<void>()>;
    void setSetUpStepForTests(SetUpStep step) { m_setUpStep = std::move(step); }

signals:
    void taps(const QVariantMap &data);
    void resyncRequested();
    void unreadCountChanged(int count);
    void sessionExpiredChanged(bool expired);

private:
    PushNotificationService() = default;
    ~PushNotificationService() override;

    plugins::CloudMessagingClient *messaging();
    QCoro::Task<void> setUpMessaging();
    void onForeground(const plugins::RemoteMessage &message);
    void onOpened(const plugins::RemoteMessage &message);
    void onTokenRefresh(const QString &token);
    QCoro::Task<void> syncAfterRefresh();
    void onApplicationState(Qt::ApplicationState state);
    QCoro::Task<void> onResume();
    static QCoro::Task<void> backgroundMessage(plugins::RemoteMessage message);
    PushMessage record(const plugins::RemoteMessage &message);
    // Many at once, oldest first: one unread count and one store write for them all.
    QList<PushMessage> recordAll(const QList<plugins::RemoteMessage> &messages);
    // Points the messaging layer's alert watch at the signed-in account, or stops it.
    QCoro::Task<void> updateWatch();
    QCoro::Task<AlertMarks> loadMarks();
    void keepMarks(const AlertMarks &marks);
    QCoro::Task<void> storeMarks(int session, int sales, AlertMarks marks);
    void deliverWatched(const QList<AlertWatch::Delivery> &deliveries);
    QCoro::Task<std::optional<bool>> alertsOnHere(QString workspaceId);
    // Closes the desktop notifications of the session that ended; their clicks do nothing.
    QCoro::Task<void> endNotifiedSession();
    void followSystemNetwork();
    static bool isWatched(const PushMessage &message);
    QCoro::Task<void> forgetWatchedAlerts();
    QCoro::Task<void> forgetWatchedNow();
    QCoro::Task<void> storeRecorded(QList<PushMessage> messages);

    QCoro::Task<void> registerDevice();
    // One registration at a time; asked for meanwhile, it is sent once more afterwards.
    QCoro::Task<void> syncBackend();
    QCoro::Task<void> syncBackendOnce();
    QCoro::Task<QString> installId();
    QCoro::Task<QJsonObject> pairCall(QByteArray verb, QNetworkRequest request, QByteArray body);
    QNetworkAccessManager *http();

    void updateUnread();
    QCoro::Task<QList<PushMessage>> reloadInboxNow();
    QCoro::Task<void> markReadNow(QStringList keys);
    QCoro::Task<void> markAllReadNow();
    QCoro::Task<void> clearInboxNow();
    QCoro::Task<void> removeNow(QString messageId);
    QCoro::Task<void> hideNow(QString key);

    bool m_initialized = false;
    std::optional<QString> m_messagingToken;
    std::optional<QString> m_deviceCode;
    AuthorizationStatus m_authorizationStatus = AuthorizationStatus::NotDetermined;
    QList<PushMessage> m_inbox;
    // Received in memory, not yet written to the stored inbox (their writes wait on the queue).
    QList<PushMessage> m_unsaved;
    std::optional<QVariantMap> m_pendingTap;
    PushReadState m_readState;
    int m_unreadCount = 0;

    // Every read-modify-write of the stored inbox and read state runs here, one at a time.
    SerialQueue m_queue;

    QPointer<engine::BinaryMessenger> m_messenger;
    plugins::CloudMessagingClient *m_messaging = nullptr;
    bool m_ownsMessaging = false;
    QNetworkAccessManager *m_http = nullptr;
    QMetaObject::Connection m_lifecycle;
    Qt::ApplicationState m_appState = Qt::ApplicationActive;
    QMetaObject::Connection m_dataMode;
    QMetaObject::Connection m_session;
    QMetaObject::Connection m_salesForgotten;

    bool m_syncing = false;
    bool m_syncAgain = false;
    QList<Completion<bool>> m_syncWaiters;

    std::unique_ptr<AlertWatch> m_watch;
    std::unique_ptr<WorkspaceService> m_workspaces;  // the watch's client of the workspace API
    QSet<QString> m_notified;  // ids of the messages shown on the desktop in this session
    bool m_sessionExpired = false;
    bool m_followingNetwork = false;

    std::chrono::milliseconds m_registerTimeout = kRegisterTimeout;
    std::chrono::milliseconds m_pairTimeout = kPairTimeout;
    SetUpStep m_setUpStep;
    int m_resyncRequests = 0;
};
