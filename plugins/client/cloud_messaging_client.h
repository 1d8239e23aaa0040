#pragma once
// The app's end of cloud messaging: permission, token and its refresh, topics, and incoming messages.

#include "plugins/client/plugin_channel.h"
#include "plugins/client/remote_message.h"
#include "engine/standard_codec.h"

#include <QObject>
#include <functional>
#include <optional>

namespace plugins {

class CloudMessagingClient : public QObject {
    Q_OBJECT
public:
    enum class AuthorizationStatus { NotDetermined, Denied, Authorized, Provisional };
    using BackgroundHandler = std::function<QCoro::Task<void>(RemoteMessage)>;

    static CloudMessagingClient *instance();
    // One client per messenger: it owns the messenger's messaging event channel.
    explicit CloudMessagingClient(engine::BinaryMessenger *messenger = nullptr, QObject *parent = nullptr);

    static QString statusName(AuthorizationStatus status);

    // Call once the signals below are connected: messages held so far arrive then.
    void startListening();
    // Runs for messages that arrive while the app is in the background.
    void setBackgroundMessageHandler(BackgroundHandler handler);

    QCoro::Task<AuthorizationStatus> requestPermission(bool alert = true, bool badge = true, bool sound = true) const;
    QCoro::Task<AuthorizationStatus> notificationSettings() const;
    // None while permission is not granted.
    QCoro::Task<std::optional<QString>> getToken() const;
    QCoro::Task<void> deleteToken() const;
    QCoro::Task<void> subscribeToTopic(const QString &topic) const;
    QCoro::Task<void> unsubscribeFromTopic(const QString &topic) const;
    QCoro::Task<void> setForegroundNotificationPresentationOptions(bool alert, bool badge, bool sound) const;
    // This desktop has no push provider, so nothing shows a message on the desktop for the app: it
    // asks for a notification itself. A click on it comes back as messageOpenedApp with `message`.
    QCoro::Task<void> showNotification(const QString &title, const QString &body, const RemoteMessage &message) const;
    // Closes the notifications shown so far; a click on one of them afterwards does nothing.
    QCoro::Task<void> closeNotifications() const;
    // The message whose notification launched the app, once; then none.
    QCoro::Task<std::optional<RemoteMessage>> getInitialMessage() const;

signals:
    void message(const plugins::RemoteMessage &message);
    void messageOpenedApp(const plugins::RemoteMessage &message);
    void tokenRefreshed(const QString &token);

private:
    engine::MethodResult onEvent(const engine::MethodCall &call);

    PluginChannel m_channel;
    BackgroundHandler m_backgroundHandler;
};

}  // namespace plugins
