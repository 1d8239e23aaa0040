#pragma once
// Keeps one running instance: a later launch hands its link over a local socket to the first one.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

namespace plugins {

class DeepLinkRelay : public QObject {
    Q_OBJECT
public:
    // The per-user socket: in XDG_RUNTIME_DIR when there is one, else the temp folder with the uid.
    static QString defaultServerName();
    // The link in a launch's arguments: the first one, after the program, that carries a URL scheme.
    static QString linkFromArguments(const QStringList &arguments);

    explicit DeepLinkRelay(QString serverName = defaultServerName(), QObject *parent = nullptr);

    const QString &serverName() const { return m_serverName; }

    // Second launch: hands the link (empty: just "come to the front") to the running instance.
    // True when an instance took it; false when none runs.
    bool forward(const QString &link, int timeoutMs = 2000);

    // First launch: starts answering later launches. False when the socket cannot be made.
    bool listen();
    bool isListening() const { return m_server.isListening(); }

signals:
    void linkReceived(const QString &link);
    void activationRequested();

private:
    void acceptConnection();

    QString m_serverName;
    QLocalServer m_server;
};

}  // namespace plugins
