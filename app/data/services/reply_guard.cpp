/*
 * Guards a reply in two steps: watch() aborts it on a limit and leaves a property saying which
 * one, and check() later turns that property, or a broken transfer, into an exception.
 */
#include "data/services/reply_guard.h"

#include "data/services/network_failure.h"

#include <QNetworkReply>
#include <QTimer>

namespace ReplyGuard {

namespace {

const char *const kTimedOutProperty = "ls_timed_out";
const char *const kTooLargeProperty = "ls_too_large";

// Errors of the connection itself (refused, reset, closed mid-body, time-out) and of the HTTP
// framing. The others restate a status (400 is ProtocolInvalidOperationError, 404
// ContentNotFoundError, ...), which the caller reads.
bool isTransportError(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code >= 1 && code <= 99) || error == QNetworkReply::ProtocolFailure;
}

}  // namespace

void watch(QNetworkReply *reply, std::chrono::milliseconds timeout)
{
    if (timeout.count() > 0) {
        // With the reply as context, the timer's call is dropped once the reply is destroyed.
        QTimer::singleShot(timeout, reply, [reply] {
            reply->setProperty(kTimedOutProperty, true);
            reply->abort();
        });
    }
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // A declared length over the limit aborts early; an unknown one arrives as -1, so the
        // received count must be tested too.
        if (received > kMaxAnswerBytes || total > kMaxAnswerBytes) {
            reply->setProperty(kTooLargeProperty, true);
            reply->abort();
        }
    });
}

void check(const QNetworkReply &reply)
{
    // The marks come first, since an aborted reply would otherwise report only a general
    // cancellation.
    if (reply.property(kTimedOutProperty).toBool())
        throw NetworkFailure(QStringLiteral("The request timed out"), true);
    if (reply.property(kTooLargeProperty).toBool())
        throw NetworkFailure(QStringLiteral("The answer is larger than 16 MiB"));
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() || isTransportError(reply.error()))
        throw NetworkFailure(reply.errorString());
}

}  // namespace ReplyGuard
