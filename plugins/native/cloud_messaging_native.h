#pragma once
// Native side of cloud messaging on a desktop without a push provider: permission, a stable
// per-install token, topics, presentation options, and messages handed in through deliver(). The
// messages come from the alert watch (new events of the signed-in account's workspaces); one that
// arrives while the window is not in front is also shown as a desktop notification, and a click on
// that opens it as a notification the user opened.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"
#include "plugins/native/alert_watch.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace plugins {

class CloudMessagingNative : public QObject {
    Q_OBJECT
public:
    enum class Delivery { Foreground, Opened, Initial, Background };

    // State goes to "cloud_messaging.json" in the user's data folder unless a path is given.
    explicit CloudMessagingNative(engine::BinaryMessenger *messenger, QString statePath = {});
    ~CloudMessagingNative() override;
    static void registerWith(engine::PluginRegistrar *registrar);
    // The registered instance, for whatever hands messages in; null before registration.
    static CloudMessagingNative *current();

    // The local entry point: a message (messageId, sentTime in ms, notification {title, body},
    // data) reaches the app as the given kind of delivery.
    void deliver(const QVariantMap &message, Delivery kind);
    // Replaces the token, as a provider does now and then, and tells the app.
    void refreshToken();

    QStringList topics() const;
    QString token() const;

    static bool isValidTopic(const QString &topic);

    AlertWatch &alertWatch() { return *m_watch; }
    // Follows the system's network state from the first watch on (the registered instance; tests
    // leave it out).
    void useSystemNetworkState();

private slots:
    void onNotificationAction(uint id, const QString &action);
    void onNotificationClosed(uint id, uint reason);

private:
    // A desktop notification for a message; a click on it opens the message.
    void showNotification(const QVariantMap &message);
    void followNetwork();
    static void raiseWindow();
    engine::MethodResult handle(const engine::MethodCall &call);
    void send(const QString &method, const QVariant &argument);
    void flush();
    QString permission() const;
    QString newToken() const;
    void save();

    engine::MethodChannel m_channel;
    engine::MethodChannel m_events;
    QString m_statePath;
    QJsonObject m_state;
    bool m_attached = false;
    bool m_backgroundHandler = false;
    QVariant m_initialMessage;
    QList<QPair<QString, QVariantMap>> m_pending;  // method, message
    std::unique_ptr<AlertWatch> m_watch;
    bool m_useSystemNetwork = false;
    bool m_followingNetwork = false;
    QHash<uint, QVariantMap> m_shown;  // the notification service's id -> the message it shows
};

}  // namespace plugins
