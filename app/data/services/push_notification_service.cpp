#include "data/services/push_notification_service.h"

#include "core/debug_logger.h"

#include <QMetaMethod>
#include <QUrl>
#include <QUrlQuery>
#include <exception>

PushNotificationService &PushNotificationService::instance()
{
    static PushNotificationService *service = new PushNotificationService;
    return *service;
}

QCoro::Task<void> PushNotificationService::init()
{
    // The inbox reload comes first and outside the guard once the device inbox exists.
    try {
        if (m_setUpStep)
            co_await m_setUpStep();
        else
            co_await setUpMessaging();
        m_initialized = true;
        DebugLogger::log(QStringLiteral("push"),
                         QStringLiteral("🔔 Push ready (status: %1)").arg(m_authorizationStatus));
    } catch (const std::exception &e) {
        DebugLogger::error(QStringLiteral("push"), QStringLiteral("Push init failed — notifications disabled"),
                           QString::fromUtf8(e.what()), std::nullopt);
    } catch (...) {
        DebugLogger::error(QStringLiteral("push"), QStringLiteral("Push init failed — notifications disabled"),
                           QStringLiteral("unknown error"), std::nullopt);
    }
}

QCoro::Task<void> PushNotificationService::setUpMessaging()
{
    // The cloud-messaging hook-up lands with the sales-alert service; until then the status stays
    // undetermined and nothing is registered.
    co_return;
}

QCoro::Task<void> PushNotificationService::resync()
{
    ++m_resyncRequests;
    emit resyncRequested();
    // Device registration comes with the push set-up; nothing is registered before it.
    co_return;
}

void PushNotificationService::deliverTap(const QVariantMap &data)
{
    static const QMetaMethod tapsSignal = QMetaMethod::fromSignal(&PushNotificationService::taps);
    if (isSignalConnected(tapsSignal)) {
        emit taps(data);
        return;
    }
    m_pendingTap = data;
}

void PushNotificationService::setUnreadCount(int count)
{
    if (count == m_unreadCount)
        return;
    m_unreadCount = count;
    emit unreadCountChanged(count);
}

std::optional<QVariantMap> PushNotificationService::takePendingTap()
{
    return std::exchange(m_pendingTap, std::nullopt);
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
