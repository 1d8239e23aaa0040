#pragma once
// Native side of cloud messaging on a desktop without a push provider: permission, a stable
// per-install token, topics, presentation options, and messages handed in through deliver().

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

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

private:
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
};

}  // namespace plugins
