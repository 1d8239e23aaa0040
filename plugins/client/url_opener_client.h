#pragma once
// The app's URL opener: web and mail links go to the desktop; other schemes are refused.

#include "plugins/client/plugin_channel.h"

#include <QUrl>

namespace plugins {

class UrlOpenerClient {
public:
    explicit UrlOpenerClient(engine::BinaryMessenger *messenger = nullptr);

    QCoro::Task<bool> canLaunch(const QUrl &url) const;
    // True when the desktop took the link; throws PluginException "refused" for a scheme other
    // than http, https or mailto.
    QCoro::Task<bool> launch(const QUrl &url) const;

private:
    PluginChannel m_channel;
};

}  // namespace plugins
