/*
 * Fetches the product list and turns it into models. The constructor fixes the base address from
 * the configuration; getProducts() sends one GET through BackendCall, rejects any status but 200,
 * and gives the body to productsFrom(), which also works without a client. After dispose() a call
 * has no open client to send with.
 */
#include "data/services/store_service.h"

#include "core/dot_env.h"
#include "data/models/format_exception.h"
#include "data/services/backend_call.h"

#include <QJsonArray>
#include <QNetworkAccessManager>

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
    // The products path starts with a slash, so all trailing ones go: a base ending in "//" loses
    // both.
    while (base.endsWith(u'/'))
        base.chop(1);
    m_base = base;
}

StoreService::~StoreService() { dispose(); }

void StoreService::dispose() { BackendCall::close(m_http); }

QList<StoreProduct> StoreService::productsFrom(const QByteArray &body)
{
    const QJsonValue products = BackendCall::object(body, "The product list").value(QLatin1String("products"));
    // A missing "products" key gives an undefined value, which fails this test as well.
    if (!products.isArray())
        throw FormatException(QStringLiteral("the answer has no \"products\" list"));
    QList<StoreProduct> out;
    const QJsonArray items = products.toArray();
    out.reserve(items.size());
    for (const QJsonValue &item : items) {
        // One element of the wrong kind fails the whole list instead of being skipped.
        if (!item.isObject())
            throw FormatException(QStringLiteral("an element of \"products\" is not an object"));
        const QJsonObject object = item.toObject();
        const QJsonValue active = object.value(QLatin1String("active"));
        // A missing, null or non-boolean "active" keeps the product. Inactive entries are skipped
        // before fromJson(), so their other fields are never checked.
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
    // The list comes from the store's own host or not at all.
    const QNetworkRequest request = BackendCall::request(m_base + kProductsPath);
    QCoro::Task<BackendCall::Answer> sending = BackendCall::send(http, QByteArray("GET"), request, QByteArray(),
                                                                 m_timeout, QStringLiteral("The store client is closed"));
    const BackendCall::Answer answer = co_await std::move(sending);
    // The status is tested before the body is parsed, so an error page ends as "getProducts failed
    // [404]", not as a format error.
    if (answer.status != 200)
        throw StoreRequestError(answer.status);
    co_return productsFrom(answer.body);
}
