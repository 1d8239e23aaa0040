#pragma once
// Keeps one running instance: a later launch hands its link over a local socket to the first one.
// The socket lives in the user's runtime folder (0700, checked by Qt), and both ends check that
// the process on the other side runs as the same user before they trust a byte from it.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

namespace plugins {

class DeepLinkRelay : public QObject {
    Q_OBJECT
public:
    enum class Forward {
        Delivered,      // a listener of this user holds the link (it may not have answered yet)
        NobodyListens,  // no socket, or a stale one: this launch may become the instance
        Unanswered,     // something is there but takes no connection
        Stranger,       // the listener runs as another user: it got nothing
    };
    enum class Listen { Listening, Taken, Failed };

    // The per-user socket in the runtime folder; empty when there is no safe one.
    static QString defaultServerName();
    // The link in a launch's arguments: the first one, after the program, that carries a URL scheme.
    static QString linkFromArguments(const QStringList &arguments);

    explicit DeepLinkRelay(QString serverName = defaultServerName(), QObject *parent = nullptr);

    const QString &serverName() const { return m_serverName; }

    // Second launch: hands the link (empty: just "come to the front") to the running instance.
    Forward forward(const QString &link, int timeoutMs = 2000);

    // First launch: starts answering later launches. Taken when another instance got there first.
    Listen listen();
    bool isListening() const { return m_server.isListening(); }

    // Until release(), links that arrive are held instead of emitted (nobody listens to them yet).
    void hold() { m_holding = true; }
    QStringList release();

    // How long a connected peer may take to send its line before it is dropped.
    void setReadTimeout(int ms) { m_readTimeoutMs = ms; }

    // True when the process at the other end of the local socket runs as this process's user.
    static bool peerIsThisUser(qintptr socketDescriptor);

signals:
    void linkReceived(const QString &link);
    void activationRequested();

private:
    void acceptConnection();
    void take(const QString &link);

    QString m_serverName;
    QLocalServer m_server;
    bool m_holding = false;
    QStringList m_held;
    int m_readTimeoutMs = 5000;
};

}  // namespace plugins
