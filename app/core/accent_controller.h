#pragma once
// The app-wide accent preset, restored at start-up and stored by identifier under "accent_color".

#include "core/accent_preset.h"
#include "core/value_notifier.h"

#include <qcoro/qcorotask.h>

namespace plugins {
class PreferenceStore;
}

class AccentController {
public:
    static inline const QString kKey = QStringLiteral("accent_color");

    static ValueNotifier<AccentPreset> &preset();

    // Synchronous; an identifier that names no preset, or none stored, gives coral.
    static void load(plugins::PreferenceStore *store);
    // Sets the preset at once, then writes its identifier (even when unchanged); write errors are ignored.
    static QCoro::Task<void> set(AccentPreset preset);
};
