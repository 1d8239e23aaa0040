/*
 * Keeps the current data mode in one shared notifier and mirrors it to a preference store. Calling
 * load hands over the store that later set calls write to, and a missing, unknown or unreadable
 * value falls back to live.
 */
#include "core/data_mode_controller.h"

#include "core/holder_store.h"

namespace {
QPointer<plugins::PreferenceStore> g_dataModeStore;
}

ValueNotifier<DataMode> &DataModeController::mode()
{
    static ValueNotifier<DataMode> value(DataMode::live);
    return value;
}

void DataModeController::load(plugins::PreferenceStore *store)
{
    g_dataModeStore = store;
    try {
        const std::optional<QString> stored = store ? store->getString(kKey) : std::nullopt;
        const std::optional<DataMode> found = stored ? dataModeFromName(*stored) : std::nullopt;
        mode().setValue(found.value_or(DataMode::live));
    } catch (...) {
        mode().setValue(DataMode::live);
    }
}

QCoro::Task<void> DataModeController::set(DataMode value)
{
    // The notifier changes before the write is begun, so listeners do not wait for storage.
    mode().setValue(value);
    const QString name = dataModeName(value);
    return HolderStore::writeQuietly(g_dataModeStore, [name](plugins::PreferenceStore *store) {
        return store->setString(kKey, name);
    });
}
