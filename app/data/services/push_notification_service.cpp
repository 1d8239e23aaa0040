#include "data/services/push_notification_service.h"

#include <QUrl>
#include <QUrlQuery>

PushNotificationService &PushNotificationService::instance()
{
    static PushNotificationService *service = new PushNotificationService;
    return *service;
}

QCoro::Task<void> PushNotificationService::resync()
{
    ++m_resyncRequests;
    emit resyncRequested();
    // Device registration comes with the push set-up; nothing is registered before it.
    co_return;
}

std::optional<QString> PushNotificationService::pairTokenFrom(const QString &text)
{
    static const QString prefix = QStringLiteral("pair_");
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(prefix))
        return trimmed;
    const QUrl url(trimmed);
    if (!url.isValid() || !url.hasQuery())
        return std::nullopt;
    const QString t = QUrlQuery(url).queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded);
    if (t.startsWith(prefix))
        return t;
    return std::nullopt;
}
