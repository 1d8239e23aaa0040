#pragma once
// The app's end of the cloud project's initialisation.

#include "plugins/client/cloud_options.h"
#include "plugins/client/plugin_channel.h"

#include <QStringList>

namespace plugins {

class CloudCoreClient {
public:
    explicit CloudCoreClient(engine::BinaryMessenger *messenger = nullptr);

    // Starts the default project; throws PluginException (e.g. "invalid_options") on failure.
    QCoro::Task<void> initializeApp(const CloudOptions &options) const;
    // Names of the projects started so far; empty before the first initializeApp.
    QCoro::Task<QStringList> apps() const;

private:
    PluginChannel m_channel;
};

}  // namespace plugins
