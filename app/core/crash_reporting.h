#pragma once
// Connects the debug logger and the app's uncaught errors to the cloud project's crash reporting.

#include "plugins/client/cloud_options.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace engine {
class BinaryMessenger;
}

class CrashReporting {
public:
    // False until set-up has finished; gates setUser.
    static bool enabled();

    // Switches collection on, routes the uncaught-error paths to fatal reports and installs the
    // logger's hooks. Never fails: a failure is logged and leaves crash reporting off.
    // Without a messenger, the engine's own is used.
    static QCoro::Task<void> init(engine::BinaryMessenger *messenger = nullptr);

    // The user of later reports; none sets the empty id. Does nothing before set-up.
    static QCoro::Task<void> setUser(std::optional<QString> id);

    // The options the cloud project is started with when nothing has started it yet; configuration.
    static plugins::CloudOptions projectOptions();
    static void setProjectOptions(const plugins::CloudOptions &options);
};
