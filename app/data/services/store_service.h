#pragma once
// The client of the backend's asset store: the list of active products, fetched without sign-in.

#include "data/models/store_product.h"

#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>
#include <stdexcept>

class QNetworkAccessManager;

// An answer with a status other than 200.
class StoreRequestError : public std::runtime_error {
public:
    explicit StoreRequestError(int status);
    int status() const { return m_status; }

private:
    int m_status;
};

// Failures: StoreRequestError (a status but 200), NetworkFailure (time-out, transport, closed client),
// ResponseFormatError (not a JSON object) and FormatException (no "products" array, a product of the
// wrong shape). Sends no token.
class StoreService {
public:
    static constexpr std::chrono::milliseconds kTimeout{15000};
    static inline const QString kDefaultBase = QStringLiteral("http://127.0.0.1:8080");
    static inline const QString kProductsPath = QStringLiteral("/api/v1/products");

    // Reads ZAVUZ_API_BASE from the loaded `.env`; throws DotEnvError when none is loaded.
    StoreService();
    ~StoreService();
    StoreService(const StoreService &) = delete;
    StoreService &operator=(const StoreService &) = delete;

    // The active products in the server's order: entries whose "active" is exactly false are left out.
    QCoro::Task<QList<StoreProduct>> getProducts();

    // Closes the HTTP connection and ends calls in flight; later calls fail.
    void dispose();

    const QString &base() const { return m_base; }
    // For tests: the limit on the whole exchange.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // The list of an answer's body; throws as getProducts does for a 200.
    static QList<StoreProduct> productsFrom(const QByteArray &body);

private:
    QString m_base;
    std::unique_ptr<QNetworkAccessManager> m_http;
    std::chrono::milliseconds m_timeout = kTimeout;
};
