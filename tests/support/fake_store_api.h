#pragma once
// The backend's product list on a FakeBackend: GET "/api/v1/products" answers the products the test
// sets, or the answers it queues, one per request in order.

#include "support/fake_backend.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

class FakeStoreApi {
public:
    static inline const QString kProducts = QStringLiteral("/api/v1/products");

    // Registers an exact route, so other fake APIs beside it keep the fallback. Starts with no products.
    explicit FakeStoreApi(FakeBackend &backend);

    // The default answer: 200 {"products": products}.
    void setProducts(const QJsonArray &products);
    void setAnswer(FakeBackend::Response answer) { m_answer = std::move(answer); }
    // Answered before the default, first queued first.
    void queue(FakeBackend::Response answer) { m_queued.append(std::move(answer)); }

    QList<FakeBackend::Request> requests() const { return m_backend.requests("GET", kProducts); }

    // A product object with the given id and name, active, and whatever else is given.
    static QJsonObject product(const QString &id, const QString &name, QJsonObject extra = {});

private:
    FakeBackend &m_backend;
    FakeBackend::Response m_answer;
    QList<FakeBackend::Response> m_queued;
};
