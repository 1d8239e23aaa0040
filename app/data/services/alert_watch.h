#pragma once
// Where sale alerts come from on a desktop without a push provider: while the app runs and an
// account is signed in, the events of the account's workspaces are read now and then, and each one
// not seen before is handed on once, as its push would have brought it.

#include "data/models/alert_event.h"
#include "data/models/alert_marks.h"
#include "data/models/workspace.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class AlertWatch : public QObject {
    Q_OBJECT
public:
    struct Timing {
        std::chrono::milliseconds front{60000};        // between rounds while the window is in front
        std::chrono::milliseconds background{300000};  // while it is not
        std::chrono::milliseconds longestBackOff{1800000};
        std::chrono::milliseconds timeout{20000};       // one whole exchange with the backend
    };
    // How many desktop notifications one round shows at most; the rest reach the inbox only.
    static constexpr int kMostNotificationsPerRound = 5;
    static constexpr int kPageSize = 100;
    // How far back a round reads when more than a page came since the last one (a week closed).
    static constexpr int kMostPages = AlertMarks::kIdsPerWorkspace / kPageSize;

    // Where the watch reads from. A WorkspaceException with its signed-out flag ends the session's
    // watch; any other failure fails the round and keeps the marks.
    struct Source {
        std::function<QCoro::Task<QList<Workspace>>()> list;
        // The newest events first, at most `limit`.
        std::function<QCoro::Task<QList<AlertEvent>>(QString workspaceId, int limit)> events;
        // This computer's alert switch in the workspace; none when it is not among its devices.
        std::function<QCoro::Task<std::optional<bool>>(QString workspaceId)> alertsOn;
    };
    // One new event; `notify` when it also goes to the desktop.
    struct Delivery {
        QString workspaceId;
        AlertEvent event;
        bool notify = false;
    };
    struct Sink {
        // A round's new events, oldest first, in one go.
        std::function<void(const QList<Delivery> &deliveries)> deliver;
        // Whether the data mode shows the event (only those count for the desktop).
        std::function<bool(const AlertEvent &event)> shows;
        // The marks after a round that changed them, once its events are handed on.
        std::function<void(const AlertMarks &marks)> keep;
    };

    explicit AlertWatch(QObject *parent = nullptr);
    ~AlertWatch() override;

    void setSource(Source source) { m_source = std::move(source); }
    void setSink(Sink sink) { m_sink = std::move(sink); }

    // Starts watching for `session` from the marks kept for it; a round now. The first round of a
    // session only catches up: what it finds reaches the inbox, never the desktop.
    void watch(int session, AlertMarks marks);
    void stop();
    bool isWatching() const { return m_watching; }
    int session() const { return m_session; }
    const AlertMarks &marks() const { return m_marks; }

    // One round now, whatever the timer says; nothing while not watching or offline.
    QCoro::Task<void> pollNow();

    void setTiming(Timing timing);
    Timing timing() const { return m_timing; }
    // Where the window's state and the network's come from (tests).
    void setFrontSource(std::function<bool()> isFront);
    void setOnlineSource(std::function<bool()> isOnline);
    // Whether the network's state is the system's (no source was given).
    bool followsSystemNetwork() const { return m_systemNetwork; }
    // Tells the watch that the window or the network changed state.
    void frontChanged();
    void onlineChanged();

    // The wait before the next round; none when no round is planned.
    std::optional<std::chrono::milliseconds> nextDelay() const { return m_planned; }
    int failuresInARow() const { return m_failures; }

signals:
    void roundFinished(bool ok);
    // The backend refused the session: the watch has stopped until the next watch().
    void sessionRefused();

private:
    QCoro::Task<void> round();
    // Stops the watch when the failure says the session is gone; whether it did.
    bool refusedBy(std::exception_ptr failure);
    void schedule();
    bool front() const;
    bool online() const;
    std::chrono::milliseconds interval() const;

    Source m_source;
    Sink m_sink;
    Timing m_timing;
    AlertMarks m_marks;
    bool m_watching = false;
    int m_session = 0;
    quint64 m_run = 0;  // moves on every watch() and stop(): a round of an older run hands nothing on
    bool m_running = false;
    bool m_again = false;
    bool m_caughtUp = false;
    int m_failures = 0;
    QTimer m_timer;
    QElapsedTimer m_sinceRound;
    std::optional<std::chrono::milliseconds> m_planned;
    std::function<bool()> m_isFront;
    std::function<bool()> m_isOnline;
    bool m_systemNetwork = true;
};
