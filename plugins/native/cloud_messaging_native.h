#pragma once
// Native side of cloud messaging on a desktop without a push provider: permission, a stable
// per-install token, topics, presentation options, messages handed in through deliver(), and the
// desktop notifications the app asks for, whose clicks come back as messages the user opened.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QDBusConnection;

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

    // The desktop notifications shown and not yet closed, by the notification service's id.
    QList<uint> shownNotifications() const { return m_shown.keys(); }

private slots:
    void onNotificationAction(uint id, const QString &action);
    void onNotificationClosed(uint id, uint reason);

private:
    void listenForClicks(QDBusConnection &bus);
    // A desktop notification; a click on it opens the message.
    void showNotification(const QString &title, const QString &body, const QVariantMap &message);
    void closeNotifications();
    static void closeOne(uint id);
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
    bool m_saveFailing = false;  // told once until a save works again
    bool m_listening = false;  // to the notification server's clicks and closes
    quint64 m_shownGeneration = 0;  // moves on every close: a notification still on its way is closed at once
    QHash<uint, QVariantMap> m_shown;  // the notification service's id -> the message it shows
};

}  // namespace plugins
