/*
 * A file-level pointer and flag, set by use(), choose which store obtain() returns: the given one,
 * opened here if closed, or the shared instance.
 */
#include "data/services/push_preferences.h"

#include "plugins/client/plugin_exception.h"
#include "plugins/client/preference_store.h"

#include <QPointer>

namespace {
QPointer<plugins::PreferenceStore> g_store;
bool g_injected = false;
}  // namespace

void PushPreferences::use(plugins::PreferenceStore *store)
{
    g_store = store;
    // Kept apart from the pointer, which turns null when its store is destroyed: obtain() then
    // throws instead of falling back to the app-wide store.
    g_injected = store != nullptr;
}

QCoro::Task<plugins::PreferenceStore *> PushPreferences::obtain()
{
    if (g_injected) {
        if (!g_store)
            throw plugins::PluginException(QStringLiteral("unavailable"), QStringLiteral("The preference store is gone"));
        plugins::PreferenceStore *store = g_store.data();
        if (!store->isOpen()) {
            QCoro::Task<void> opening = store->open();
            co_await std::move(opening);
        }
        co_return store;
    }
    QCoro::Task<plugins::PreferenceStore *> opening = plugins::PreferenceStore::getInstance();
    plugins::PreferenceStore *store = co_await std::move(opening);
    co_return store;
}
