/*
 * Sends a method call to a native plugin and turns its three possible results into a value or a
 * PluginException. post() runs the same call() in a detached coroutine that logs the exception.
 */
#include "plugins/client/plugin_channel.h"

#include "engine/engine.h"
#include "engine/method_channel.h"
#include "plugins/client/plugin_exception.h"

#include <QDebug>

namespace plugins {

PluginChannel::PluginChannel(QString name, engine::BinaryMessenger *messenger)
    : m_name(std::move(name)), m_fixed(messenger != nullptr), m_messenger(messenger)
{
}

engine::BinaryMessenger *PluginChannel::messenger() const
{
    // A fixed messenger that has been destroyed reads as null here, so call() throws "unavailable"
    // rather than switching to the engine's.
    return m_fixed ? m_messenger.data() : engine::Engine::instance()->messenger();
}

QCoro::Task<QVariant> PluginChannel::call(QString method, QVariant arguments) const
{
    // A local copy, because the channel object may be gone when the answer arrives.
    const QString name = m_name;
    engine::BinaryMessenger *target = messenger();
    if (!target)
        throw PluginException(QStringLiteral("unavailable"), QStringLiteral("No engine runs the plugin ") + name);
    const engine::MethodChannel channel(target, name);
    const engine::MethodResult result = co_await channel.invokeMethod(method, std::move(arguments));
    switch (result.kind) {
    case engine::MethodResult::Kind::Success:
        co_return result.value;
    case engine::MethodResult::Kind::Error:
        throw PluginException(result.errorCode, result.errorMessage);
    case engine::MethodResult::Kind::NotImplemented:
        break;
    }
    throw PluginException(QStringLiteral("unavailable"), name + QStringLiteral(" does not answer ") + method);
}

void PluginChannel::post(QString method, QVariant arguments) const
{
    // The channel and arguments are parameters, not captures: parameters are kept in the coroutine
    // frame, while the lambda object dies at the end of this statement.
    [](PluginChannel channel, QString method, QVariant arguments) -> QCoro::Task<void> {
        try {
            co_await channel.call(method, std::move(arguments));
        } catch (const std::exception &e) {
            qWarning().noquote() << "Plugin call" << channel.name() << method << "failed:" << e.what();
        }
    }(*this, std::move(method), std::move(arguments));
}

}  // namespace plugins
