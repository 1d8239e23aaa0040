/*
 * Keeps the current accent in one shared notifier and remembers the store given to load(), which
 * set() later writes to. Until load() runs, the notifier holds coral.
 */
#include "core/accent_controller.h"

#include "core/holder_store.h"

namespace {
QPointer<plugins::PreferenceStore> g_accentStore;
}

ValueNotifier<AccentPreset> &AccentController::preset()
{
    static ValueNotifier<AccentPreset> value(AccentPreset::coral());
    return value;
}

void AccentController::load(plugins::PreferenceStore *store)
{
    g_accentStore = store;
    AccentPreset found = AccentPreset::coral();
    try {
        // A null store is treated like a missing value, and a read that throws also ends in coral,
        // so the notifier gets a valid preset either way.
        if (const std::optional<QString> stored = store ? store->getString(kKey) : std::nullopt) {
            for (const AccentPreset &p : AccentPreset::all()) {
                if (p.identifier == *stored) {
                    found = p;
                    break;
                }
            }
        }
    } catch (...) {
        found = AccentPreset::coral();
    }
    preset().setValue(found);
}

QCoro::Task<void> AccentController::set(AccentPreset value)
{
    preset().setValue(value);
    const QString identifier = value.identifier;
    // The identifier is captured by value, so the write does not depend on this call's locals.
    return HolderStore::writeQuietly(g_accentStore, [identifier](plugins::PreferenceStore *store) {
        return store->setString(kKey, identifier);
    });
}
