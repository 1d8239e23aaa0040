#pragma once
// The app-wide theme mode (system, light or dark), restored at start-up and stored under "theme_mode".

#include "core/theme_mode.h"
#include "core/value_notifier.h"

#include <qcoro/qcorotask.h>

namespace plugins {
class PreferenceStore;
}

class ThemeController {
public:
    static inline const QString kKey = QStringLiteral("theme_mode");

    static ValueNotifier<ThemeMode> &mode();
    // Whether the dark theme is in effect: the mode, or for "system" the desktop's preference.
    static ValueNotifier<bool> &dark();

    // Synchronous; a missing, unknown or wrongly typed entry leaves the default.
    static void load(plugins::PreferenceStore *store);
    // Sets the value at once, then writes; a failed write is ignored.
    static QCoro::Task<void> set(ThemeMode mode);
};
