#include "plugins/native/deep_links_native.h"

#include "engine/engine.h"
#include "engine/view_controller.h"
#include "plugins/plugin_channels.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace plugins {

namespace {
// Links that pile up before the app listens; older ones beyond this are dropped.
constexpr int kMaxPending = 32;
}

bool DeepLinksNative::forwardToRunningInstance(const QStringList &arguments, const QString &serverName)
{
    DeepLinkRelay relay(serverName);
    return relay.forward(DeepLinkRelay::linkFromArguments(arguments));
}

DeepLinksNative::DeepLinksNative(engine::BinaryMessenger *messenger, const QStringList &arguments,
                                 const QString &serverName)
    : m_channel(messenger, channels::deepLinks),
      m_events(messenger, channels::deepLinkEvents),
      m_relay(serverName),
      m_initialLink(DeepLinkRelay::linkFromArguments(arguments))
{
    QPointer<DeepLinksNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
    connect(&m_relay, &DeepLinkRelay::linkReceived, this, &DeepLinksNative::deliver);
    connect(&m_relay, &DeepLinkRelay::activationRequested, this, &DeepLinksNative::bringWindowToFront);
    m_relay.listen();
}

void DeepLinksNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(
        std::make_shared<DeepLinksNative>(registrar->messenger(), QCoreApplication::arguments()));
}

engine::MethodResult DeepLinksNative::handle(const engine::MethodCall &call)
{
    if (call.method == QLatin1String("getInitialLink"))
        return engine::MethodResult::success(m_initialLink.isEmpty() ? QVariant() : QVariant(m_initialLink));
    if (call.method == QLatin1String("listen")) {
        m_listening = true;
        flush();
        return engine::MethodResult::success();
    }
    return engine::MethodResult::notImplemented();
}

void DeepLinksNative::deliver(const QString &link)
{
    m_pending.append(link);
    while (m_pending.size() > kMaxPending)
        m_pending.removeFirst();
    if (m_listening)
        flush();
}

void DeepLinksNative::flush()
{
    const QStringList links = std::exchange(m_pending, {});
    for (const QString &link : links) {
        // Fire and forget: the app answers nothing of interest.
        [](engine::MethodChannel events, QString link) -> QCoro::Task<void> {
            co_await events.invokeMethod(QStringLiteral("onLink"), link);
        }(m_events, link);
    }
}

void DeepLinksNative::bringWindowToFront()
{
    engine::ViewController *vc = engine::Engine::instance()->viewController();
    if (!vc)
        return;
    QWidget *window = vc->window();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

}  // namespace plugins
