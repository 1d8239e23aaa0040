/*
 * Answers the analytics channel with fixed successes: each call is counted and its arguments are
 * ignored.
 */
#include "plugins/native/analytics_native.h"

#include "plugins/plugin_channels.h"

#include <QPointer>

namespace plugins {

AnalyticsNative::AnalyticsNative(engine::BinaryMessenger *messenger) : m_channel(messenger, channels::analytics)
{
    // The handler holds a guarded pointer, so a call that comes after this object is destroyed
    // gets notImplemented instead of touching freed memory.
    QPointer<AnalyticsNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
}

void AnalyticsNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<AnalyticsNative>(registrar->messenger()));
}

engine::MethodResult AnalyticsNative::handle(const engine::MethodCall &call)
{
    ++m_calls;
    // Nothing is stored or sent: the desktop build collects no analytics.
    if (call.method == QLatin1String("isCollectionEnabled"))
        return engine::MethodResult::success(false);
    // Other method names, unknown ones included, succeed without a value.
    return engine::MethodResult::success();
}

}  // namespace plugins
