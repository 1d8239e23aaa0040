#pragma once
// Whether the shell shows the Components tab; restored at start-up, stored under "show_components_tab".

#include "core/value_notifier.h"

#include <qcoro/qcorotask.h>

namespace plugins {
class PreferenceStore;
}

class ShellTabsController {
public:
    static inline const QString kKey = QStringLiteral("show_components_tab");

    static ValueNotifier<bool> &showComponents();

    // Only a Boolean entry counts; anything else leaves the tab hidden.
    static void load(plugins::PreferenceStore *store);
    static QCoro::Task<void> setShowComponents(bool show);
};
