#pragma once
// The app's single listener on deep-link delivery: the link that launched the app and later ones.

#include "core/deep_link.h"

#include <QObject>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

namespace plugins {
class DeepLinksClient;
}

class DeepLinkService : public QObject {
    Q_OBJECT
public:
    // Created on first use over the app-wide deep-links client; kept for the app's life.
    static DeepLinkService &instance();

    // A service over its own client (tests); the client is not owned.
    explicit DeepLinkService(plugins::DeepLinksClient *client, QObject *parent = nullptr);

    // The launch link, parsed; none when there was none, it is not for the app, or asking failed.
    QCoro::Task<std::optional<DeepLink>> takeInitial();

signals:
    // Every later link that parses; the others are dropped.
    void links(const DeepLink &link);

private:
    QPointer<plugins::DeepLinksClient> m_client;
};
