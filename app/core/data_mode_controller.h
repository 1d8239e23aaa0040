#pragma once
// The app-wide data mode (live, or with test data), restored at start-up and stored under "data_mode".

#include "core/data_mode.h"
#include "core/value_notifier.h"

#include <qcoro/qcorotask.h>

namespace plugins {
class PreferenceStore;
}

class DataModeController {
public:
    static inline const QString kKey = QStringLiteral("data_mode");

    static ValueNotifier<DataMode> &mode();
    static bool isTest() { return mode().value() == DataMode::test; }

    static void load(plugins::PreferenceStore *store);
    static QCoro::Task<void> set(DataMode mode);
};
