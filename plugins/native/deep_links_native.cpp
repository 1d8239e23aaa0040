/*
 * Lets a later launch pass its link to the one already running, and carries links to the app over
 * method channels. claimSingleInstance runs before the plugin exists: it forwards this launch's
 * link, or starts listening and parks its relay in a static. The constructor picks that relay up,
 * and links it receives go through deliver into m_pending. flush sends them out once the app has
 * called "listen"; the link from this launch's own arguments waits for getInitialLink instead.
 */
#include "plugins/native/deep_links_native.h"

#include "engine/engine.h"
#include "engine/view_controller.h"
#include "plugins/plugin_channels.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace plugins {

namespace {
// Links that pile up before the app listens; older ones beyond this are dropped.
constexpr int kMaxPendingLinks = 32;

// The relay that claimSingleInstance left listening, until the plugin takes it.
std::unique_ptr<DeepLinkRelay> &claimedRelay()
{
    static std::unique_ptr<DeepLinkRelay> relay;
    return relay;
}
}  // namespace

DeepLinksNative::Launch DeepLinksNative::claimSingleInstance(const QStringList &arguments, const QString &serverName)
{
    const QString link = DeepLinkRelay::linkFromArguments(arguments);
    auto relay = std::make_unique<DeepLinkRelay>(serverName);
    // Nobody listens, then another launch wins the race to listen: hand the link to that one.
    for (int attempt = 0; attempt < 5; ++attempt) {
        switch (relay->forward(link)) {
        case DeepLinkRelay::Forward::Delivered:
            return Launch::Forwarded;
        case DeepLinkRelay::Forward::Unanswered:
            return Launch::Unanswered;
        case DeepLinkRelay::Forward::Stranger:
            qWarning().noquote() << "Deep links: another user listens on" << serverName << "; links stay in this launch";
            return Launch::First;
        case DeepLinkRelay::Forward::NobodyListens:
            break;
        }
        // Held before listening, so links that arrive as soon as the socket is open wait for
        // release() in the constructor.
        relay->hold();
        switch (relay->listen()) {
        case DeepLinkRelay::Listen::Listening:
            claimedRelay() = std::move(relay);
            return Launch::First;
        // The relay dies with this return, so the constructor finds none parked and makes its own.
        case DeepLinkRelay::Listen::Failed:
            return Launch::First;
        case DeepLinkRelay::Listen::Taken:
            break;
        }
    }
    // Five rounds found nobody to take the link, yet the listening place taken.
    return Launch::Unanswered;
}

DeepLinksNative::DeepLinksNative(engine::BinaryMessenger *messenger, const QStringList &arguments,
                                 const QString &serverName)
    : m_channel(messenger, channels::deepLinks),
      m_events(messenger, channels::deepLinkEvents),
      m_initialLink(DeepLinkRelay::linkFromArguments(arguments))
{
    // Moving the relay out leaves the static empty, so a second plugin object would make its own.
    if (claimedRelay() && claimedRelay()->serverName() == serverName)
        m_relay = std::move(claimedRelay());
    else
        m_relay = std::make_unique<DeepLinkRelay>(serverName);
    // Turns null when this object is destroyed, so a handler called after that does not touch it.
    QPointer<DeepLinksNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
    connect(m_relay.get(), &DeepLinkRelay::linkReceived, this, &DeepLinksNative::deliver);
    connect(m_relay.get(), &DeepLinkRelay::activationRequested, this, &DeepLinksNative::bringWindowToFront);
    m_relay->listen();
    // Links that later launches handed in while the window was still being built.
    for (const QString &link : m_relay->release())
        deliver(link);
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
    // The new link is already in: a 33rd pushes out the first and leaves 32.
    while (m_pending.size() > kMaxPendingLinks)
        m_pending.removeFirst();
    if (m_listening)
        flush();
}

void DeepLinksNative::flush()
{
    // Emptied before sending, so a link that arrives meanwhile goes into a fresh list and none is
    // sent twice.
    const QStringList links = std::exchange(m_pending, {});
    for (const QString &link : links) {
        // Fire and forget: the app answers nothing of interest.
        [](engine::MethodChannel events, QString link) -> QCoro::Task<void> {
            // Parameters are copied into the coroutine's frame and survive its suspension;
            // captures would die with the temporary lambda.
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
    // showNormal() would also undo a maximized window, so only a minimized one gets it.
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

}  // namespace plugins
