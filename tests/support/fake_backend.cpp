/*
 * Serves canned HTTP answers on the loopback address and keeps every complete request for later
 * inspection. Bytes from each socket gather in its buffer in m_connections; onReadyRead() cuts
 * whole requests out of it, records and announces them, and passes them to answer(). That looks up
 * a handler by method and path, or takes the fallback, and the Response it returns decides the
 * delivery: at once, after a delay, byte by byte, cut short or not at all. Everything runs on the
 * event loop, so a test has to keep that turning while it waits.
 */
#include "support/fake_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {
// The key is exact and leaves out the query: "GET /items" also serves /items?page=2.
QString routeKey(const QByteArray &method, const QString &path) { return QString::fromLatin1(method) + u' ' + path; }

QByteArray reasonFor(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 500: return "Internal Server Error";
    // The status line still gets a phrase: 503 goes out as "503 Status".
    default: return "Status";
    }
}
}  // namespace

// Gives a null value when the body is empty or is not valid JSON.
QJsonValue FakeBackend::Request::json() const
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isObject())
        return doc.object();
    if (doc.isArray())
        return doc.array();
    return {};
}

// A value that is neither object nor array leaves the body as a new Response has it.
FakeBackend::Response FakeBackend::Response::json(int status, const QJsonValue &value)
{
    Response r;
    r.status = status;
    if (value.isObject())
        r.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        r.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return r;
}

FakeBackend::Response FakeBackend::Response::raw(int status, QByteArray body, QByteArray contentType)
{
    Response r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

// The negative delay makes answer() return without writing. The connection stays open, so the
// client has to give up by itself.
FakeBackend::Response FakeBackend::Response::never()
{
    Response r;
    r.delayMs = -1;
    return r;
}

// The head announces the full length but only the first `sent` bytes follow: for a body of 100 and
// sent = 40, the client misses 60 when the connection closes.
FakeBackend::Response FakeBackend::Response::cut(int status, QByteArray body, qsizetype sent)
{
    Response r = raw(status, std::move(body), "application/json");
    r.cutAfter = sent;
    return r;
}

FakeBackend::FakeBackend(QObject *parent) : QObject(parent)
{
    m_fallback = [](const Request &) { return Response::json(404, QJsonObject{{"error", "not found"}}); };
    connect(&m_server, &QTcpServer::newConnection, this, &FakeBackend::onNewConnection);
}

// The sockets are children and are deleted after the members, so their signals are cut off first
// and cannot reach m_connections once it is gone.
FakeBackend::~FakeBackend()
{
    for (auto it = m_connections.keyBegin(); it != m_connections.keyEnd(); ++it)
        (*it)->disconnect(this);
}

// Port 0 lets the system choose a free one, which port() then reports. False means that listening
// failed.
bool FakeBackend::start(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }

QUrl FakeBackend::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }

quint16 FakeBackend::port() const { return m_server.serverPort(); }

void FakeBackend::on(const QByteArray &method, const QString &path, Response response)
{
    on(method, path, [response](const Request &) { return response; });
}

void FakeBackend::on(const QByteArray &method, const QString &path, Handler handler)
{
    m_routes.insert(routeKey(method, path), std::move(handler));
}

void FakeBackend::setFallback(Handler handler) { m_fallback = std::move(handler); }

QList<FakeBackend::Request> FakeBackend::requests(const QByteArray &method, const QString &path) const
{
    QList<Request> out;
    for (const Request &r : m_requests) {
        if (r.method == method && r.path == path)
            out.append(r);
    }
    return out;
}

void FakeBackend::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // The server owns its pending sockets; the new parent takes them over.
        socket->setParent(this);
        m_connections.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeBackend::onReadyRead(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    it->buffer.append(socket->readAll());
    // Several requests may arrive on one kept-alive connection.
    for (;;) {
        // Looked up again on each pass, because slots and handlers that run in between may change
        // m_connections.
        QByteArray &buffer = m_connections[socket].buffer;
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        if (lines.isEmpty())
            return;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        // Without a target there is nothing to look up, so the connection is closed.
        if (requestLine.size() < 2) {
            socket->disconnectFromHost();
            return;
        }
        Request request;
        request.method = requestLine[0];
        const QByteArray target = requestLine[1];
        // "/a?b=1" becomes path "/a" and query "b=1".
        const qsizetype q = target.indexOf('?');
        request.path = QString::fromUtf8(q < 0 ? target : target.left(q));
        request.query = q < 0 ? QString() : QString::fromUtf8(target.mid(q + 1));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // Names are stored in lower case, so the look-up of "content-length" below works
            // however the client wrote it.
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // The buffer stays untouched, and the head is parsed again when more of the body arrives.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        // The 4 is the blank line after the head; what remains is the start of the next request.
        buffer.remove(0, headerEnd + 4 + length);
        // Recorded before it is answered, so requests that get no answer are listed too.
        m_requests.append(request);
        emit requestReceived(request);
        answer(socket, request);
    }
}

void FakeBackend::answer(QTcpSocket *socket, const Request &request)
{
    const auto route = m_routes.constFind(routeKey(request.method, request.path));
    const Response response = route != m_routes.cend() ? (*route)(request) : m_fallback(request);
    if (response.delayMs < 0)
        return;
    // Checked before the delay, so a dripped answer starts at once whatever its delayMs.
    if (response.dripMs > 0) {
        drip(socket, response);
        return;
    }
    if (response.delayMs == 0) {
        write(socket, response);
        return;
    }
    // Answer from a timer so a client that gives up first finds nothing blocked.
    QPointer<QTcpSocket> guard(socket);
    // The guard becomes null if the socket is deleted during the wait, and the answer is then
    // dropped.
    QTimer::singleShot(response.delayMs, this, [guard, response] {
        if (guard && guard->state() == QAbstractSocket::ConnectedState)
            write(guard, response);
    });
}

namespace {
QByteArray headOf(const FakeBackend::Response &response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonFor(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    // Counts the whole body, also when write() sends only a part of it.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "Connection: keep-alive\r\n\r\n";
    return out;
}
}  // namespace

void FakeBackend::write(QTcpSocket *socket, const Response &response)
{
    // 0 sends the head alone; a negative value means no cut.
    if (response.cutAfter >= 0) {
        socket->write(headOf(response) + response.body.left(response.cutAfter));
        socket->disconnectFromHost();  // after what is queued has gone out
        return;
    }
    socket->write(headOf(response) + response.body);
}

void FakeBackend::drip(QTcpSocket *socket, const Response &response)
{
    // A slow but never silent answer: only a limit on the whole call ends it early.
    socket->write(headOf(response));
    // As a child of the socket, the timer ends with it.
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = response.body] {
        // A body of 5 bytes at 100 ms is out after 500 ms; the sixth tick removes the timer and
        // leaves the connection open.
        if (*sent >= body.size() || socket->state() != QAbstractSocket::ConnectedState) {
            timer->deleteLater();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(response.dripMs);
}
