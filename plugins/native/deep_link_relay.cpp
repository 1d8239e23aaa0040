#include "plugins/native/deep_link_relay.h"

#include <QDebug>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <sys/socket.h>
#include <unistd.h>

namespace plugins {

namespace {
// A link is a short line; anything longer is not one and is dropped.
constexpr qint64 kMaxMessage = 16 * 1024;
// Links of one burst of launches that wait for the app; older ones beyond this are dropped.
constexpr int kMaxHeld = 32;
const QByteArray kAck = QByteArrayLiteral("ok\n");
}  // namespace

QString DeepLinkRelay::defaultServerName()
{
    // Never a guessable name in the shared temp folder, where another user could listen first.
    // Qt makes the runtime folder 0700 and gives none when it is not the user's alone.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return runtime + QStringLiteral("/larkspan-links");
}

QString DeepLinkRelay::linkFromArguments(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg.startsWith(QLatin1Char('-')))
            continue;
        const QUrl url(arg, QUrl::StrictMode);
        if (url.isValid() && url.scheme().size() > 1)
            return arg;
    }
    return {};
}

bool DeepLinkRelay::peerIsThisUser(qintptr socketDescriptor)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return peer.uid == ::geteuid();
}

DeepLinkRelay::DeepLinkRelay(QString serverName, QObject *parent)
    : QObject(parent), m_serverName(std::move(serverName))
{
    // Only this user's processes may hand links in.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &DeepLinkRelay::acceptConnection);
}

DeepLinkRelay::Forward DeepLinkRelay::forward(const QString &link, int timeoutMs)
{
    if (m_serverName.isEmpty())
        return Forward::NobodyListens;
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs)) {
        const QLocalSocket::LocalSocketError error = socket.error();
        if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError)
            return Forward::NobodyListens;
        return Forward::Unanswered;
    }
    if (!peerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        return Forward::Stranger;
    }
    QByteArray message = link.toUtf8();
    message.replace('\n', ' ');
    message.append('\n');
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs) && socket.bytesToWrite() > 0) {
        socket.abort();
        return Forward::Unanswered;
    }
    // The link now waits in the socket until the instance reads it, however busy it is: its
    // answer only confirms. Leaving without one never opens a second window on the same files.
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    socket.disconnectFromServer();
    if (!answer.startsWith(kAck))
        qWarning().noquote() << "Deep links: the running instance has not answered yet; it reads the link later";
    return Forward::Delivered;
}

DeepLinkRelay::Listen DeepLinkRelay::listen()
{
    if (m_server.isListening())
        return Listen::Listening;
    if (m_serverName.isEmpty()) {
        qWarning().noquote() << "Deep links: no private runtime folder; later launches open on their own";
        return Listen::Failed;
    }
    // Launches that start together take turns between probing, clearing a stale socket and
    // listening, so none removes the socket of one that has just started to listen.
    QLockFile lock(m_serverName + QStringLiteral(".lock"));
    if (!lock.tryLock(10000)) {
        qWarning().noquote() << "Deep links: cannot lock" << lock.fileName();
        return Listen::Failed;
    }
    // Probe first: with socket options QLocalServer binds elsewhere and renames over the name, so
    // it would take the name from a running instance instead of failing.
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    if (probe.waitForConnected(500))
        return Listen::Taken;
    // Nobody answers: a socket file left by an instance that crashed, or none at all.
    QLocalServer::removeServer(m_serverName);
    if (m_server.listen(m_serverName))
        return Listen::Listening;
    qWarning().noquote() << "Deep links: cannot listen on" << m_serverName << ":" << m_server.errorString();
    return Listen::Failed;
}

QStringList DeepLinkRelay::release()
{
    m_holding = false;
    return std::exchange(m_held, {});
}

void DeepLinkRelay::take(const QString &link)
{
    if (m_holding) {
        if (!link.isEmpty()) {
            m_held.append(link);
            while (m_held.size() > kMaxHeld)
                m_held.removeFirst();
        }
        return;
    }
    emit activationRequested();
    if (!link.isEmpty())
        emit linkReceived(link);
}

void DeepLinkRelay::acceptConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        // A peer that connects and sends nothing is dropped, not kept forever.
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, [socket] { socket->abort(); });
        deadline->start(m_readTimeoutMs);
        auto buffer = std::make_shared<QByteArray>();
        QPointer<DeepLinkRelay> self(this);
        connect(socket, &QLocalSocket::readyRead, socket, [self, socket, buffer, deadline] {
            *buffer += socket->readAll();
            if (buffer->size() > kMaxMessage) {
                socket->abort();
                return;
            }
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0)
                return;
            deadline->stop();
            const QString link = QString::fromUtf8(buffer->left(end)).trimmed();
            socket->write(kAck);
            socket->flush();
            socket->disconnectFromServer();
            if (self)
                self->take(link);
        });
    }
}

}  // namespace plugins
