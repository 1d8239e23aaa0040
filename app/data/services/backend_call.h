#pragma once
// One HTTP exchange with the backend, set up alike by every client: redirects kept as answers, the
// bearer token and content type as headers, JSON bodies, a time-out over the whole call, and the
// answer checked whole before its status counts.

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace BackendCall {

struct Answer {
    int status = 0;
    QByteArray body;
};

// A redirect is an answer like any other: followed, it would carry the token or the password to
// another address.
QNetworkRequest request(const QString &address, const std::optional<QString> &token = std::nullopt,
                        const QByteArray &contentType = {});

QByteArray json(const QJsonObject &body);

// Sends the request, with no body when `body` is null (a GET then goes as a plain get). Anything
// that is not a whole HTTP answer (no connection, a time-out, a cut body, one beyond the size cap,
// a client closed meanwhile) throws NetworkFailure, the last with `closedText`; every status is an
// answer.
QCoro::Task<Answer> send(QPointer<QNetworkAccessManager> http, QByteArray verb, QNetworkRequest request,
                         QByteArray body, std::chrono::milliseconds timeout, QString closedText);

// Ends a client: its calls in flight end with NetworkFailure, resuming after this returns, and
// never touch the client. The client itself is deleted once the last of their replies is gone.
void close(std::unique_ptr<QNetworkAccessManager> &http);

// The body as a JSON object, or ResponseFormatError naming `subject` ("The answer").
QJsonObject object(const QByteArray &body, const std::string &subject);
// The body as a JSON object; empty when it is none (a failure's body is read leniently).
QJsonObject objectOrEmpty(const QByteArray &body);

}  // namespace BackendCall
