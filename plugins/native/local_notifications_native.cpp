/*
 * Shows and closes desktop notifications through asynchronous D-Bus calls. The sink is called at
 * once for "initialize", unknown methods, a missing bus or a cancel with no id on record, and
 * otherwise from the reply handler. m_serverIds links the requests: a successful "show" stores the
 * service's id under the app's, and later "show" and "cancel" calls look it up there.
 */
#include "plugins/native/local_notifications_native.h"

#include "plugins/plugin_channels.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace plugins {

namespace {

QDBusMessage notificationCall(const QString &method)
{
    return QDBusMessage::createMethodCall(LocalNotificationsNative::kService, LocalNotificationsNative::kPath,
                                          LocalNotificationsNative::kService, method);
}

}  // namespace

LocalNotificationsNative::LocalNotificationsNative(engine::BinaryMessenger *messenger)
    : m_channel(messenger, channels::localNotifications)
{
    QPointer<LocalNotificationsNative> self(this);
    m_channel.setMethodCallHandler([self](const engine::MethodCall &call, engine::MethodChannel::ResultSink sink) {
        if (!self) {
            sink(engine::MethodResult::notImplemented());
            return;
        }
        self->handle(call, std::move(sink));
    });
}

void LocalNotificationsNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<LocalNotificationsNative>(registrar->messenger()));
}

void LocalNotificationsNative::handle(const engine::MethodCall &call, engine::MethodChannel::ResultSink sink)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QVariantMap args = call.arguments.toMap();
    if (call.method == QLatin1String("initialize")) {
        bool present = false;
        if (bus.isConnected() && bus.interface()) {
            present = bus.interface()->isServiceRegistered(kService).value();
            // A service that is not running yet but that the bus can start on demand counts as
            // present too.
            if (!present) {
                const QStringList activatable = bus.interface()->activatableServiceNames().value();
                present = activatable.contains(kService);
            }
        }
        sink(engine::MethodResult::success(present));
        return;
    }
    if (call.method != QLatin1String("show") && call.method != QLatin1String("cancel")) {
        sink(engine::MethodResult::notImplemented());
        return;
    }
    if (!bus.isConnected()) {
        sink(engine::MethodResult::error(QStringLiteral("unavailable"), QStringLiteral("No session bus")));
        return;
    }
    const qint64 id = args.value(QStringLiteral("id")).toLongLong();
    QDBusMessage message;
    if (call.method == QLatin1String("show")) {
        message = notificationCall(QStringLiteral("Notify"));
        // The second value is the notification to replace, 0 for a new one: app id 7 first goes
        // out with 0, and if the service answers 42, the next show of 7 sends 42. The -1 leaves
        // the display time to the service.
        message << QStringLiteral("Larkspan") << m_serverIds.value(id, 0u) << QStringLiteral("larkspan")
                << args.value(QStringLiteral("title")).toString() << args.value(QStringLiteral("body")).toString()
                << QStringList() << QVariantMap() << int(-1);
    } else {
        // Without a service id there is nothing to ask the service to close, and that counts as
        // success.
        if (!m_serverIds.contains(id)) {
            sink(engine::MethodResult::success());
            return;
        }
        message = notificationCall(QStringLiteral("CloseNotification"));
        // take() also forgets the id, so a later show starts a new notification.
        message << m_serverIds.take(id);
    }
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), this);
    // Copied out now, since call is a reference and may be gone when the reply arrives.
    const bool showing = call.method == QLatin1String("show");
    QPointer<LocalNotificationsNative> self(this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [self, watcher, sink, showing, id] {
        // Deleted later, as the watcher is still emitting the signal that runs this.
        watcher->deleteLater();
        if (watcher->isError()) {
            sink(engine::MethodResult::error(QStringLiteral("dbus_error"), watcher->error().message()));
            return;
        }
        // Only Notify returns an id; a cancel has already dropped its own.
        if (showing && self) {
            const QDBusPendingReply<uint> reply = *watcher;
            self->m_serverIds.insert(id, reply.value());
        }
        sink(engine::MethodResult::success());
    });
}

}  // namespace plugins
