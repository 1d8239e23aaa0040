#pragma once
// Waits for a webhook's first real event: reloads the workspace every few seconds until its event
// count rises for something other than the app's own sample alerts, or until the time is up.

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

class WorkspaceCubit;
struct WorkspaceState;

// Follows every state of the holder, not only its own reloads. A sample alert ("sample-" external
// id) only moves the baseline up; any other new event, or a rise the event list cannot explain,
// counts as received.
class FirstEventWatch : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kInterval{4000};
    static constexpr std::chrono::milliseconds kLimit{5 * 60 * 1000};
    static inline const QString kSamplePrefix = QStringLiteral("sample-");

    FirstEventWatch(WorkspaceCubit *cubit, QString webhookId, QObject *parent = nullptr);

    // Tests shorten both.
    void setTiming(std::chrono::milliseconds interval, std::chrono::milliseconds limit);
    void setWebhookId(QString webhookId) { m_webhookId = std::move(webhookId); }
    const QString &webhookId() const { return m_webhookId; }

    // Restarts with a fresh deadline and the webhook's current count as the baseline; clears received
    // and timed out. While the webhook is not in the holder's state yet (its first load still runs)
    // the fallback is the baseline; without one nothing runs and it gives false.
    bool start(std::optional<qint64> fallbackBaseline = std::nullopt);
    // Ends a running watch; received and timed out stay as they are.
    void stop();

    bool isWatching() const { return m_baseline.has_value(); }
    bool hasReceived() const { return m_received; }
    bool hasTimedOut() const { return m_timedOut; }
    std::optional<qint64> baseline() const { return m_baseline; }
    // A reload started by the watch is still running.
    bool isLoading() const { return m_loading; }

    // One beat of the timer: times out past the deadline, else reloads unless a reload still runs.
    void tick();

signals:
    // Started, stopped, timed out, received or the baseline moved.
    void changed();
    // Once per watch, when a real event arrived (after changed()).
    void received();

private:
    void follow(const WorkspaceState &state);
    QCoro::Task<void> reload();

    QPointer<WorkspaceCubit> m_cubit;
    QString m_webhookId;
    QTimer m_timer;
    QDeadlineTimer m_deadline;
    std::chrono::milliseconds m_limit = kLimit;
    std::optional<qint64> m_baseline;
    QSet<QString> m_seen;  // ids of this webhook's events already in the state when counted
    bool m_received = false;
    bool m_timedOut = false;
    bool m_loading = false;
};
