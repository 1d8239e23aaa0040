#pragma once
// The single push-messaging service of the process (device registration, pairing tokens).

#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class PushNotificationService : public QObject {
    Q_OBJECT
public:
    // Created at first use, kept for the life of the process.
    static PushNotificationService &instance();

    // Sends this device's registration again once push messaging is set up; never fails.
    // Until then it does nothing.
    QCoro::Task<void> resync();
    // How many times resync() was asked for (tests and diagnostics).
    int resyncRequests() const { return m_resyncRequests; }

    // The trimmed text when it begins with "pair_"; else the "t" of the text read as a link when
    // that begins with "pair_"; else none. Never fails.
    static std::optional<QString> pairTokenFrom(const QString &text);

signals:
    void resyncRequested();

private:
    PushNotificationService() = default;

    int m_resyncRequests = 0;
};
