#pragma once
// The number on the app's dock (launcher) badge.

#include <qcoro/qcorotask.h>

namespace engine {
class BinaryMessenger;
}

class AppBadge {
public:
    // Below 1 removes the badge; otherwise it shows the count. Never fails: a failure is logged.
    static QCoro::Task<void> set(int count);
    // The messenger the badge service is reached on (tests); null: the engine's own.
    static void useMessenger(engine::BinaryMessenger *messenger);
};
