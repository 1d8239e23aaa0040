/*
 * Prepares backend requests, sends one and waits for its answer, and shuts a client down while
 * calls may still be in flight. request() and json() build what send() takes, and the Answer it
 * returns goes on to object() or objectOrEmpty(). close() and send() work together through a
 * property on the reply: close() marks and aborts it, and send(), on resuming, reads the mark to
 * tell a closed client from a transport failure.
 */
#include "data/services/backend_call.h"

#include "data/services/network_failure.h"
#include "data/services/reply_guard.h"
#include "data/services/response_format_error.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <memory>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

namespace {

const char *const kClosedProperty = "ls_client_closed";

}  // namespace

QNetworkRequest BackendCall::request(const QString &address, const std::optional<QString> &token,
                                     const QByteArray &contentType)
{
    QNetworkRequest request{QUrl(address)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!contentType.isEmpty())
        request.setRawHeader("content-type", contentType);
    if (token)
        request.setRawHeader("authorization", "Bearer " + token->toUtf8());
    return request;
}

QByteArray BackendCall::json(const QJsonObject &body)
{
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QCoro::Task<BackendCall::Answer> BackendCall::send(QPointer<QNetworkAccessManager> http, QByteArray verb,
                                                   QNetworkRequest request, QByteArray body,
                                                   std::chrono::milliseconds timeout, QString closedText)
{
    if (!http)
        throw NetworkFailure(closedText);
    QNetworkReply *started = nullptr;
    // Null and empty differ here: an empty but non-null array is still sent as a body.
    if (!body.isNull())
        started = http->sendCustomRequest(request, verb, body);
    else if (verb == "GET")
        started = http->get(request);
    else
        started = http->sendCustomRequest(request, verb);
    QPointer<QNetworkReply> reply(started);
    ReplyGuard::watch(started, timeout);
    co_await started;

    // The mark is read before ReplyGuard::check, so a call ended by close() reports closedText and
    // not the abort. The reply may also be gone by now, hence the QPointer.
    if (!reply || reply->property(kClosedProperty).toBool()) {
        if (reply)
            reply->deleteLater();
        // close() ended the call, maybe from its owner's destructor: let that finish first.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        throw NetworkFailure(closedText);
    }
    // Deletion waits for the event loop, so the reply can still be read below, and it is freed
    // even when the check throws.
    reply->deleteLater();
    // A 200 whose connection dropped mid-body is no empty answer.
    ReplyGuard::check(*reply);
    co_return Answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

void BackendCall::close(std::unique_ptr<QNetworkAccessManager> &client)
{
    if (!client)
        return;
    // A reply reaches into its manager until it is gone, even aborted (its thread's last queued
    // signals), so the manager is let go only after the last of them.
    QNetworkAccessManager *http = client.release();
    const QList<QNetworkReply *> replies = http->findChildren<QNetworkReply *>();
    if (replies.isEmpty()) {
        delete http;
        return;
    }
    // Shared by the handlers of all replies: with three in flight it falls from 3 to 0, and the
    // third destroyed signal releases the manager.
    auto left = std::make_shared<qsizetype>(replies.size());
    for (QNetworkReply *reply : replies) {
        QObject::connect(reply, &QObject::destroyed, http, [http, left] {
            if (--*left == 0)
                http->deleteLater();
        });
        // Must come before abort(), which emits finished() and can resume send() at once.
        reply->setProperty(kClosedProperty, true);
        // Out of the manager's children, so its caller's coroutine still finds it when it resumes.
        reply->setParent(nullptr);
        reply->abort();
    }
}

QJsonObject BackendCall::object(const QByteArray &body, const std::string &subject)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw ResponseFormatError(subject + " is not JSON: " + error.errorString().toStdString());
    if (!doc.isObject())
        throw ResponseFormatError(subject + " is not a JSON object");
    return doc.object();
}

QJsonObject BackendCall::objectOrEmpty(const QByteArray &body)
{
    // Invalid JSON gives a null document and an array holds no object; both end as an empty
    // object.
    return QJsonDocument::fromJson(body).object();
}
