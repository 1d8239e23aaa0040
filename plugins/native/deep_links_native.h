#pragma once
// Native side of deep links: the launch link, and later links that a second launch forwards here.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"
#include "plugins/native/deep_link_relay.h"

#include <QObject>
#include <QStringList>
#include <memory>

namespace plugins {

class DeepLinksNative : public QObject {
    Q_OBJECT
public:
    enum class Launch {
        Forwarded,   // a running instance took this launch's link (or just came to the front): exit 0
        First,       // this process is the one instance; it listens from now on
        Unanswered,  // an instance runs but takes no connection: do not open a second window
    };
    // Call first thing in main, after the application object exists. Launches that start together
    // end with exactly one First; the plugin, once registered, takes over its listening socket.
    static Launch claimSingleInstance(const QStringList &arguments,
                                      const QString &serverName = DeepLinkRelay::defaultServerName());

    DeepLinksNative(engine::BinaryMessenger *messenger, const QStringList &arguments,
                    const QString &serverName = DeepLinkRelay::defaultServerName());
    static void registerWith(engine::PluginRegistrar *registrar);

    const QString &initialLink() const { return m_initialLink; }
    const DeepLinkRelay &relay() const { return *m_relay; }

    // Hands a link to the app, or holds it until the app listens.
    void deliver(const QString &link);

private:
    engine::MethodResult handle(const engine::MethodCall &call);
    void flush();
    static void bringWindowToFront();

    engine::MethodChannel m_channel;
    engine::MethodChannel m_events;
    std::unique_ptr<DeepLinkRelay> m_relay;
    QString m_initialLink;
    QStringList m_pending;
    bool m_listening = false;
};

}  // namespace plugins
