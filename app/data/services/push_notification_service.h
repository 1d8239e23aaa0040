#pragma once
// The single push-messaging service of the process (set-up, taps, unread count, pairing tokens).

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class PushNotificationService : public QObject {
    Q_OBJECT
public:
    // Created at first use, kept for the life of the process.
    static PushNotificationService &instance();

    // Sets push messaging up; a failure of the guarded set-up is logged and never fails the task.
    QCoro::Task<void> init();
    bool isInitialized() const { return m_initialized; }
    QString authorizationStatus() const { return m_authorizationStatus; }

    // Sends this device's registration again once push messaging is set up; never fails.
    // Until then it does nothing.
    QCoro::Task<void> resync();
    // How many times resync() was asked for (tests and diagnostics).
    int resyncRequests() const { return m_resyncRequests; }

    // A tapped notification's navigation map: emitted on taps() when something listens, else kept
    // as the one pending tap (replacing an earlier one).
    void deliverTap(const QVariantMap &data);
    // The pending tap, cleared; none when there is none.
    std::optional<QVariantMap> takePendingTap();

    // Unread inbox messages; 0 at start; unreadCountChanged on every change.
    int unreadCount() const { return m_unreadCount; }
    // Kept by the device inbox; tests set it directly.
    void setUnreadCount(int count);

    // The trimmed text when it begins with "pair_"; else the "t" of the text read as a link when
    // that begins with "pair_"; else none. Never fails.
    static std::optional<QString> pairTokenFrom(const QString &text);

    // The messaging set-up run inside init's guard (tests replace it to simulate a failure).
    using SetUpStep = std::function<QCoro::Task<void>()>;
    void setSetUpStepForTests(SetUpStep step) { m_setUpStep = std::move(step); }

signals:
    void taps(const QVariantMap &data);
    void resyncRequested();
    void unreadCountChanged(int count);

private:
    PushNotificationService() = default;
    QCoro::Task<void> setUpMessaging();

    bool m_initialized = false;
    QString m_authorizationStatus = QStringLiteral("notDetermined");
    std::optional<QVariantMap> m_pendingTap;
    int m_unreadCount = 0;
    SetUpStep m_setUpStep;
    int m_resyncRequests = 0;
};
