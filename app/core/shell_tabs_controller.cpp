#include "core/shell_tabs_controller.h"

#include "core/holder_store.h"

namespace {
QPointer<plugins::PreferenceStore> g_store;
}

ValueNotifier<bool> &ShellTabsController::showComponents()
{
    static ValueNotifier<bool> value(false);
    return value;
}

void ShellTabsController::load(plugins::PreferenceStore *store)
{
    g_store = store;
    try {
        const std::optional<bool> stored = store ? store->getBool(kKey) : std::nullopt;
        showComponents().setValue(stored.value_or(false));
    } catch (...) {
        showComponents().setValue(false);
    }
}

QCoro::Task<void> ShellTabsController::setShowComponents(bool show)
{
    showComponents().setValue(show);
    return HolderStore::writeQuietly(g_store, [show](plugins::PreferenceStore *store) {
        return store->setBool(kKey, show);
    });
}
