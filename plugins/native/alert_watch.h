#pragma once
// Where cloud messages come from on this desktop, which has no push provider: while the app runs and
// an account is signed in, the workspace backend's events of the account's workspaces are fetched now
// and then, and each event not seen before becomes one message, as the push for it would carry it.

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace plugins {

class AlertWatch : public QObject {
    Q_OBJECT
public:
    struct Timing {
        std::chrono::milliseconds front{60000};        // between rounds while the window is in front
        std::chrono::milliseconds background{300000};  // while it is not
        std::chrono::milliseconds longestBackOff{1800000};
        std::chrono::milliseconds timeout{20000};       // one request, its body included
    };
    // How many desktop notifications one round shows at most; the rest reach the inbox only.
    static constexpr int kMostNotificationsPerRound = 5;
    static constexpr int kEventsPerWorkspace = 100;
    // Ids kept per workspace, newest first: what one round can see, with room to spare.
    static constexpr int kSeenPerWorkspace = 500;

    // `deliver` hands a new event's message on; `notify` shows it on the desktop (the window is not
    // in front). `seen` and `setSeen` keep the event ids already handled, per workspace.
    struct Hooks {
        std::function<void(const QVariantMap &message)> deliver;
        std::function<void(const QVariantMap &message)> notify;
        std::function<std::optional<QStringList>(const QString &workspaceId)> seen;
        std::function<void(const QHash<QString, QStringList> &seenByWorkspace)> setSeen;
    };

    explicit AlertWatch(Hooks hooks, QObject *parent = nullptr);
    ~AlertWatch() override;

    // Starts (or restarts) watching with the account's token; the token stays in memory only.
    void watch(const QString &apiBase, const QString &accountToken);
    void stop();
    bool isWatching() const { return !m_token.isEmpty(); }

    // One round now, whatever the timer says; nothing while not watching or offline.
    QCoro::Task<void> pollNow();

    // The message a push for this event of this workspace carries; none for an event without an id.
    static std::optional<QVariantMap> messageFor(const QString &workspaceId, const QJsonObject &event);

    void setTiming(Timing timing);
    Timing timing() const { return m_timing; }
    // Where the window's state and the network's come from (tests).
    void setFrontSource(std::function<bool()> isFront);
    void setOnlineSource(std::function<bool()> isOnline);
    // Tells the watch that the window or the network changed state.
    void frontChanged();
    void onlineChanged();

    // The wait before the next round; none when no round is planned.
    std::optional<std::chrono::milliseconds> nextDelay() const;
    int failuresInARow() const { return m_failures; }

signals:
    void roundFinished(bool ok);

private:
    struct Fetched;
    QCoro::Task<void> round();
    QCoro::Task<Fetched> get(QString path);
    void schedule();
    bool front() const;
    bool online() const;
    std::chrono::milliseconds interval() const;

    Hooks m_hooks;
    Timing m_timing;
    QString m_base;
    QString m_token;
    int m_session = 0;  // moves on every watch() and stop(): a round of an older session delivers nothing
    bool m_running = false;
    bool m_again = false;
    bool m_caughtUp = false;  // a round of this session has ended: later events are news
    int m_failures = 0;
    QTimer m_timer;
    QElapsedTimer m_sinceRound;
    std::optional<std::chrono::milliseconds> m_planned;
    std::function<bool()> m_isFront;
    std::function<bool()> m_isOnline;
    QNetworkAccessManager *m_http = nullptr;
};

}  // namespace plugins
