#pragma once
// Where push messaging keeps its values: the app-wide preference store, or the one a test gives.

#include <qcoro/qcorotask.h>

namespace plugins {
class PreferenceStore;
}

class PushPreferences {
public:
    // The store to read and write; opens the app-wide one on first use. Throws PluginException
    // when it cannot be opened, or when a given store has gone away.
    static QCoro::Task<plugins::PreferenceStore *> obtain();
    // Tests hand in a store of their own; null goes back to the app-wide one.
    static void use(plugins::PreferenceStore *store);
};
