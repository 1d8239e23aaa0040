#include "plugins/native/deep_link_relay.h"

#include <QDebug>
#include <QDir>
#include <QLocalSocket>
#include <QPointer>
#include <QUrl>
#include <unistd.h>

namespace plugins {

namespace {
// A link is a short line; anything longer is not one and is dropped.
constexpr qint64 kMaxMessage = 16 * 1024;
const QByteArray kAck = QByteArrayLiteral("ok\n");
}  // namespace

QString DeepLinkRelay::defaultServerName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QStringLiteral("/larkspan-links");
    return QDir::tempPath() + QStringLiteral("/larkspan-links-") + QString::number(::getuid());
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

DeepLinkRelay::DeepLinkRelay(QString serverName, QObject *parent)
    : QObject(parent), m_serverName(std::move(serverName))
{
    // Only this user's processes may hand links in.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &DeepLinkRelay::acceptConnection);
}

bool DeepLinkRelay::forward(const QString &link, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message = link.toUtf8();
    message.replace('\n', ' ');
    message.append('\n');
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running instance acknowledges once it has taken the link.
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    socket.disconnectFromServer();
    return answer.startsWith(kAck);
}

bool DeepLinkRelay::listen()
{
    if (m_server.isListening())
        return true;
    if (m_server.listen(m_serverName))
        return true;
    if (m_server.serverError() == QAbstractSocket::AddressInUseError) {
        // A socket file left by an instance that crashed: nobody answers on it any more.
        QLocalSocket probe;
        probe.connectToServer(m_serverName);
        if (probe.waitForConnected(500))
            return false;
        QLocalServer::removeServer(m_serverName);
        if (m_server.listen(m_serverName))
            return true;
    }
    qWarning().noquote() << "Deep links: cannot listen on" << m_serverName << ":" << m_server.errorString();
    return false;
}

void DeepLinkRelay::acceptConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        QPointer<DeepLinkRelay> self(this);
        connect(socket, &QLocalSocket::readyRead, socket, [self, socket, buffer] {
            *buffer += socket->readAll();
            if (buffer->size() > kMaxMessage) {
                socket->abort();
                return;
            }
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0)
                return;
            const QString link = QString::fromUtf8(buffer->left(end)).trimmed();
            socket->write(kAck);
            socket->flush();
            socket->disconnectFromServer();
            if (!self)
                return;
            emit self->activationRequested();
            if (!link.isEmpty())
                emit self->linkReceived(link);
        });
    }
}

}  // namespace plugins
