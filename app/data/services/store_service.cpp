#include "data/services/store_service.h"

#include "core/dot_env.h"
#include "data/models/format_exception.h"
#include "data/services/network_failure.h"
#include "data/services/reply_guard.h"
#include "data/services/response_format_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

namespace {

const char *const kClosedProperty = "ls_client_closed";

}  // namespace

StoreRequestError::StoreRequestError(int status)
    : std::runtime_error("getProducts failed [" + std::to_string(status) + "]"), m_status(status)
{
}

StoreService::StoreService() : m_http(std::make_unique<QNetworkAccessManager>())
{
    const DotEnv &env = DotEnv::current();
    if (env.keys().isEmpty())
        throw DotEnvError("the .env configuration is not loaded");
    QString base = env.contains(QStringLiteral("ZAVUZ_API_BASE")) ? env.value(QStringLiteral("ZAVUZ_API_BASE"))
                                                                   : kDefaultBase;
    while (base.endsWith(u'/'))
        base.chop(1);
    m_base = base;
}

StoreService::~StoreService() { dispose(); }

void StoreService::dispose()
{
    if (!m_http)
        return;
    std::unique_ptr<QNetworkAccessManager> http = std::move(m_http);
    // Calls in flight end with NetworkFailure; they resume after this returns and never touch the service.
    const QList<QNetworkReply *> replies = http->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies) {
        reply->setProperty(kClosedProperty, true);
        reply->setParent(nullptr);
        reply->abort();
    }
}

QList<StoreProduct> StoreService::productsFrom(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw ResponseFormatError("The product list is not JSON: " + error.errorString().toStdString());
    if (!doc.isObject())
        throw ResponseFormatError("The product list is not a JSON object");
    const QJsonValue products = doc.object().value(QLatin1String("products"));
    if (!products.isArray())
        throw FormatException(QStringLiteral("the answer has no \"products\" list"));
    QList<StoreProduct> out;
    const QJsonArray items = products.toArray();
    out.reserve(items.size());
    for (const QJsonValue &item : items) {
        if (!item.isObject())
            throw FormatException(QStringLiteral("an element of \"products\" is not an object"));
        const QJsonObject object = item.toObject();
        const QJsonValue active = object.value(QLatin1String("active"));
        if (active.isBool() && !active.toBool())
            continue;
        out.append(StoreProduct::fromJson(object));
    }
    return out;
}

QCoro::Task<QList<StoreProduct>> StoreService::getProducts()
{
    // Taken before the first suspension: the owner may dispose of the service while the call waits.
    const QPointer<QNetworkAccessManager> http = m_http.get();
    const QUrl address(m_base + kProductsPath);
    const std::chrono::milliseconds timeout = m_timeout;
    if (!http)
        throw NetworkFailure(QStringLiteral("The store client is closed"));

    QNetworkRequest request(address);
    // The list comes from the store's own host or not at all: a redirect is an answer like any other.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *started = http->get(request);
    QPointer<QNetworkReply> reply(started);
    // The limit covers the whole exchange, the body included.
    ReplyGuard::watch(started, timeout);
    co_await started;

    if (!reply || reply->property(kClosedProperty).toBool()) {
        if (reply)
            reply->deleteLater();
        // dispose() ended the call, maybe from its owner's destructor: let that finish first.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        throw NetworkFailure(QStringLiteral("The store client is closed"));
    }
    reply->deleteLater();
    ReplyGuard::check(*reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200)
        throw StoreRequestError(status);
    co_return productsFrom(reply->readAll());
}
