/*
 * Serves one GET route from a handler that reads the queue and the default answer at each request,
 * so both can change after construction.
 */
#include "support/fake_store_api.h"

FakeStoreApi::FakeStoreApi(FakeBackend &backend) : m_backend(backend)
{
    setProducts({});
    m_backend.on("GET", kProducts, [this](const FakeBackend::Request &) {
        return m_queued.isEmpty() ? m_answer : m_queued.takeFirst();
    });
}

void FakeStoreApi::setProducts(const QJsonArray &products)
{
    m_answer = FakeBackend::Response::json(200, QJsonObject{{QStringLiteral("products"), products}});
}

QJsonObject FakeStoreApi::product(const QString &id, const QString &name, QJsonObject extra)
{
    extra.insert(QStringLiteral("id"), id);
    extra.insert(QStringLiteral("name"), name);
    // An "active" given in extra is kept, while id and name replace extra's own.
    if (!extra.contains(QStringLiteral("active")))
        extra.insert(QStringLiteral("active"), true);
    return extra;
}
