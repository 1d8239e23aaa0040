/*
 * Holds one process-wide flag; load() fills it and remembers the store that setShowComponents()
 * later hands on for writing.
 */
#include "core/shell_tabs_controller.h"

#include "core/holder_store.h"

namespace {
QPointer<plugins::PreferenceStore> g_shellTabsStore;
}

ValueNotifier<bool> &ShellTabsController::showComponents()
{
    static ValueNotifier<bool> value(false);
    return value;
}

void ShellTabsController::load(plugins::PreferenceStore *store)
{
    g_shellTabsStore = store;
    // A read that throws counts as nothing stored.
    try {
        const std::optional<bool> stored = store ? store->getBool(kKey) : std::nullopt;
        showComponents().setValue(stored.value_or(false));
    } catch (...) {
        showComponents().setValue(false);
    }
}

QCoro::Task<void> ShellTabsController::setShowComponents(bool show)
{
    // Changed before the write starts, so listeners do not wait for the store.
    showComponents().setValue(show);
    return HolderStore::writeQuietly(g_shellTabsStore, [show](plugins::PreferenceStore *store) {
        return store->setBool(kKey, show);
    });
}
