#pragma once
// The app-wide cache of parsed command trees, one per CLI path, shared by every console.

#include "data/services/gcloud/gcloud_completer.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class GcloudTreeCache {
public:
    using TreeReader = std::function<QCoro::Task<std::optional<QString>>()>;

    // The completer for the CLI path: the first caller starts the load (readTree, then a background
    // parse) and every caller waits for that same load. None (no usable tree) stays cached; a load that
    // fails is removed, so the next call loads again, and the failure passes to the caller.
    static QCoro::Task<std::shared_ptr<const GcloudCompleter>> load(const QString &cliPath,
                                                                   const TreeReader &readTree);

    static bool contains(const QString &cliPath);
    // Forgets every entry; for tests.
    static void clear();
};
