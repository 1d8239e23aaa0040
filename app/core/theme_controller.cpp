/*
 * Keeps the chosen mode and a dark flag derived from it. load() and set() touch only the mode; the
 * flag follows through the change signals of the mode and of the desktop watcher, so nothing else
 * has to set it.
 */
#include "core/theme_controller.h"

#include "core/holder_store.h"
#include "core/system_color_scheme.h"

namespace {
QPointer<plugins::PreferenceStore> g_themeStore;

bool resolvesDark()
{
    switch (ThemeController::mode().value()) {
    case ThemeMode::dark:
        return true;
    case ThemeMode::light:
        return false;
    case ThemeMode::system:
        break;
    }
    return SystemColorScheme::instance().prefersDark();
}
}  // namespace

ValueNotifier<ThemeMode> &ThemeController::mode()
{
    static ValueNotifier<ThemeMode> value(ThemeMode::system);
    return value;
}

ValueNotifier<bool> &ThemeController::dark()
{
    // Built on the first call and never deleted, so the connections are made once. A call before
    // load() is harmless, as the loaded mode then updates the flag.
    static ValueNotifier<bool> *value = [] {
        auto *v = new ValueNotifier<bool>(resolvesDark());
        auto update = [v] { v->setValue(resolvesDark()); };
        QObject::connect(&mode(), &ChangeNotifier::changed, v, update);
        // Under a forced mode a desktop change resolves to the same value, and setValue() stays
        // silent.
        QObject::connect(&SystemColorScheme::instance(), &SystemColorScheme::changed, v, update);
        return v;
    }();
    return *value;
}

void ThemeController::load(plugins::PreferenceStore *store)
{
    // Remembered before the read, so set() has it even if the read throws.
    g_themeStore = store;
    try {
        const std::optional<QString> stored = store ? store->getString(kKey) : std::nullopt;
        const std::optional<ThemeMode> found = stored ? themeModeFromName(*stored) : std::nullopt;
        mode().setValue(found.value_or(ThemeMode::system));
    } catch (...) {
        mode().setValue(ThemeMode::system);
    }
}

QCoro::Task<void> ThemeController::set(ThemeMode value)
{
    mode().setValue(value);
    const QString name = themeModeName(value);
    return HolderStore::writeQuietly(g_themeStore, [name](plugins::PreferenceStore *store) {
        return store->setString(kKey, name);
    });
}
