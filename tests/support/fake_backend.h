#pragma once
// A scripted HTTP/1.1 server on a loopback port for tests: answers by method and path, records every request.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <functional>

class QTcpSocket;

class FakeBackend : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QString path;  // without the query
        QString query;  // without the '?'
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
        QJsonValue json() const;
    };

    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        int delayMs = 0;  // answer later, from a timer; < 0: never answer
        int dripMs = 0;   // > 0: the head at once, then the body one byte every dripMs
        QList<QPair<QByteArray, QByteArray>> headers;  // extra head lines, such as Location
        qsizetype cutAfter = -1;  // >= 0: the head promises the whole body, then only this much comes and the connection closes
        static Response json(int status, const QJsonValue &value);
        static Response raw(int status, QByteArray body, QByteArray contentType = "text/plain");
        static Response never();
        // A head that promises the whole body, the first `sent` bytes of it, then a closed connection.
        static Response cut(int status, QByteArray body, qsizetype sent);
    };

    using Handler = std::function<Response(const Request &)>;

    explicit FakeBackend(QObject *parent = nullptr);
    ~FakeBackend() override;

    // Listens on 127.0.0.1 at the given port, or a free one for 0.
    bool start(quint16 port = 0);
    QUrl baseUrl() const;  // http://127.0.0.1:<port>
    quint16 port() const;

    // Answers for one method and exact path; a later call for the same route replaces it.
    void on(const QByteArray &method, const QString &path, Response response);
    void on(const QByteArray &method, const QString &path, Handler handler);
    // Answer for routes with no script (default: 404 {"error":"not found"}).
    void setFallback(Handler handler);

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requests(const QByteArray &method, const QString &path) const;
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived(const FakeBackend::Request &request);

private:
    struct Connection {
        QByteArray buffer;
    };
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);
    static void write(QTcpSocket *socket, const Response &response);
    void drip(QTcpSocket *socket, const Response &response);

    QTcpServer m_server;
    QHash<QString, Handler> m_routes;
    Handler m_fallback;
    QList<Request> m_requests;
    QHash<QTcpSocket *, Connection> m_connections;
};

// Test data tables carry whole responses.
Q_DECLARE_METATYPE(FakeBackend::Response)
