/*
 * Passes the count to the dock badge client over a messenger that tests can replace, and turns a
 * failure into a log line.
 */
#include "data/services/app_badge.h"

#include "core/debug_logger.h"
#include "core/error_hooks.h"
#include "engine/binary_messenger.h"
#include "plugins/client/dock_badge_client.h"

#include <QPointer>

namespace {
// Turns null when the messenger is destroyed, so set() never holds a dangling one.
QPointer<engine::BinaryMessenger> g_messenger;
}  // namespace

void AppBadge::useMessenger(engine::BinaryMessenger *messenger) { g_messenger = messenger; }

QCoro::Task<void> AppBadge::set(int count)
{
    try {
        const plugins::DockBadgeClient badge(g_messenger.data());
        QCoro::Task<void> setting = badge.setCount(count < 1 ? 0 : count);
        co_await std::move(setting);
    } catch (...) {
        DebugLogger::app(QStringLiteral("🔔 App badge not updated: ") + ErrorHooks::describe(std::current_exception()));
    }
}
