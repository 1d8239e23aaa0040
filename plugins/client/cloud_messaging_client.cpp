/*
 * Joins the app to cloud messaging over two channels. Requests go out through m_channel, and their
 * replies are turned into a status, a token or a message. Events come in on a second channel,
 * whose handler the constructor installs; onEvent turns them into signals or a run of the
 * background handler. Both that handler and startListening announce themselves with a post, which
 * is not awaited.
 */
#include "plugins/client/cloud_messaging_client.h"

#include "engine/method_channel.h"
#include "plugins/plugin_channels.h"

#include <QDebug>
#include <QPointer>

namespace plugins {

namespace {

// Reverses statusName. A null reply or an unknown name counts as NotDetermined, so an unexpected
// answer is not taken for a grant.
CloudMessagingClient::AuthorizationStatus parseStatus(const QVariant &value)
{
    using S = CloudMessagingClient::AuthorizationStatus;
    const QString name = value.toString();
    if (name == QLatin1String("authorized"))
        return S::Authorized;
    if (name == QLatin1String("provisional"))
        return S::Provisional;
    if (name == QLatin1String("denied"))
        return S::Denied;
    return S::NotDetermined;
}

// Handler and message are taken by value: onEvent drops the task and returns at the handler's
// first suspension, so the coroutine must own both, even if another handler is set meanwhile.
// Nobody awaits the task, so a failure has to be logged here or it would go unnoticed.
QCoro::Task<void> runBackgroundHandler(CloudMessagingClient::BackgroundHandler handler, RemoteMessage message)
{
    try {
        co_await handler(std::move(message));
    } catch (const std::exception &e) {
        qWarning().noquote() << "Background message handler failed:" << e.what();
    }
}

}  // namespace

CloudMessagingClient *CloudMessagingClient::instance()
{
    static CloudMessagingClient *client = new CloudMessagingClient();  // lives as long as the app
    return client;
}

CloudMessagingClient::CloudMessagingClient(engine::BinaryMessenger *messenger, QObject *parent)
    : QObject(parent), m_channel(channels::cloudMessaging, messenger)
{
    // The installed handler does not belong to this object and may be called after its
    // destruction; the guarded pointer is then null and the event is answered as not implemented.
    QPointer<CloudMessagingClient> self(this);
    engine::MethodChannel(m_channel.messenger(), channels::cloudMessagingEvents)
        .setSyncMethodCallHandler([self](const engine::MethodCall &call) {
            return self ? self->onEvent(call) : engine::MethodResult::notImplemented();
        });
}

QString CloudMessagingClient::statusName(AuthorizationStatus status)
{
    switch (status) {
    case AuthorizationStatus::Authorized:
        return QStringLiteral("authorized");
    case AuthorizationStatus::Provisional:
        return QStringLiteral("provisional");
    case AuthorizationStatus::Denied:
        return QStringLiteral("denied");
    // Leaves the switch for the shared return below, which also gives a value outside the enum a
    // name.
    case AuthorizationStatus::NotDetermined:
        break;
    }
    return QStringLiteral("notDetermined");
}

engine::MethodResult CloudMessagingClient::onEvent(const engine::MethodCall &call)
{
    // Handled first because its argument is a plain string, while the events below carry a message
    // map.
    if (call.method == QLatin1String("onTokenRefresh")) {
        emit tokenRefreshed(call.arguments.toString());
        return engine::MethodResult::success();
    }
    // The local name hides the signal of the same name, hence this->message below. A background
    // message with no handler set falls through to not implemented; with one, success means the
    // handler was started, not that it finished.
    const RemoteMessage message = RemoteMessage::fromMap(call.arguments.toMap());
    if (call.method == QLatin1String("onMessage"))
        emit this->message(message);
    else if (call.method == QLatin1String("onMessageOpenedApp"))
        emit messageOpenedApp(message);
    else if (call.method == QLatin1String("onBackgroundMessage") && m_backgroundHandler)
        runBackgroundHandler(m_backgroundHandler, message);
    else
        return engine::MethodResult::notImplemented();
    return engine::MethodResult::success();
}

void CloudMessagingClient::startListening() { m_channel.post(QStringLiteral("attach")); }

void CloudMessagingClient::setBackgroundMessageHandler(BackgroundHandler handler)
{
    // Must be read before the assignment. Registration is posted when a handler is set where there
    // was none: setting A posts, replacing it with B does not, and clearing it and then setting C
    // posts again.
    const bool first = !m_backgroundHandler;
    m_backgroundHandler = std::move(handler);
    if (first && m_backgroundHandler)
        m_channel.post(QStringLiteral("registerBackgroundHandler"));
}

QCoro::Task<CloudMessagingClient::AuthorizationStatus> CloudMessagingClient::requestPermission(bool alert, bool badge,
                                                                                              bool sound) const
{
    const QVariantMap args{{QStringLiteral("alert"), alert}, {QStringLiteral("badge"), badge}, {QStringLiteral("sound"), sound}};
    const QVariant status = co_await m_channel.call(
        QStringLiteral("requestPermission"),
        args);
    co_return parseStatus(status);
}

QCoro::Task<CloudMessagingClient::AuthorizationStatus> CloudMessagingClient::notificationSettings() const
{
    const QVariant status = co_await m_channel.call(QStringLiteral("getNotificationSettings"));
    co_return parseStatus(status);
}

QCoro::Task<std::optional<QString>> CloudMessagingClient::getToken() const
{
    const QVariant token = co_await m_channel.call(QStringLiteral("getToken"));
    // The type is checked because a null reply would otherwise become an empty string and pass for
    // a token.
    if (token.typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return token.toString();
}

QCoro::Task<void> CloudMessagingClient::deleteToken() const { co_await m_channel.call(QStringLiteral("deleteToken")); }

QCoro::Task<void> CloudMessagingClient::subscribeToTopic(const QString &topic) const
{
    // The topic is copied into the map before the first suspension, so the caller's string need
    // not outlive the call.
    const QVariantMap args{{QStringLiteral("topic"), topic}};
    co_await m_channel.call(QStringLiteral("subscribeToTopic"), args);
}

QCoro::Task<void> CloudMessagingClient::unsubscribeFromTopic(const QString &topic) const
{
    const QVariantMap args{{QStringLiteral("topic"), topic}};
    co_await m_channel.call(QStringLiteral("unsubscribeFromTopic"), args);
}

QCoro::Task<void> CloudMessagingClient::setForegroundNotificationPresentationOptions(bool alert, bool badge,
                                                                                     bool sound) const
{
    const QVariantMap args{{QStringLiteral("alert"), alert}, {QStringLiteral("badge"), badge}, {QStringLiteral("sound"), sound}};
    co_await m_channel.call(
        QStringLiteral("setForegroundPresentationOptions"),
        args);
}

QCoro::Task<void> CloudMessagingClient::showNotification(const QString &title, const QString &body,
                                                         const RemoteMessage &message) const
{
    // The message travels as a nested map under its own key, apart from the title and body to
    // display.
    const QVariantMap args{{QStringLiteral("title"), title},
                           {QStringLiteral("body"), body},
                           {QStringLiteral("message"), message.toMap()}};
    co_await m_channel.call(QStringLiteral("showNotification"), args);
}

QCoro::Task<void> CloudMessagingClient::closeNotifications() const
{
    co_await m_channel.call(QStringLiteral("closeNotifications"));
}

QCoro::Task<std::optional<RemoteMessage>> CloudMessagingClient::getInitialMessage() const
{
    const QVariant message = co_await m_channel.call(QStringLiteral("getInitialMessage"));
    // A reply that is not a map means no launch message; converting it anyway would yield a blank
    // message instead of none.
    if (message.typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return RemoteMessage::fromMap(message.toMap());
}

}  // namespace plugins
