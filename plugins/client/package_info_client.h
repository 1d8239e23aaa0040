#pragma once
// The app's end of package information: name, version and build number.

#include "plugins/client/plugin_channel.h"

namespace plugins {

struct PackageInfo {
    QString appName;
    QString packageName;
    QString version;
    QString buildNumber;
};

class PackageInfoClient {
public:
    explicit PackageInfoClient(engine::BinaryMessenger *messenger = nullptr);
    QCoro::Task<PackageInfo> fromPlatform() const;

private:
    PluginChannel m_channel;
};

}  // namespace plugins
