#pragma once
// The App's entry sequence: crash reporting, `.env` and preferences, holder restores, root view, then
// analytics and push messaging in a later event-loop turn.

#include "root/startup_environment.h"

#include <qcoro/qcorotask.h>
#include <stdexcept>

// Ends start-up when the configuration or the preference store cannot be had.
class StartupStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Startup {
public:
    static inline const char *kEnvFailure = ".env file missing or corrupt";

    // Runs once per process. Throws StartupStateError (after logging "Failed to load .env") when the
    // `.env` asset is missing or empty or the preference store cannot be obtained; no root view is
    // shown then.
    static QCoro::Task<void> main(StartupEnvironment env = {});

    // Queues analytics and push messaging behind a zero-delay timer and returns at once; only what
    // escapes them is logged, as "Deferred startup failed".
    static void startDeferred(StartupEnvironment env = {});
};
