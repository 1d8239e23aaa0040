#pragma once
// The app's share sheet; this desktop has none, so the text is copied to the clipboard.

#include "plugins/client/plugin_channel.h"

namespace plugins {

class ShareSheetClient {
public:
    enum class Outcome { Copied, Unavailable };

    explicit ShareSheetClient(engine::BinaryMessenger *messenger = nullptr);
    // Copied means the text is on the clipboard now, for the caller to say so.
    QCoro::Task<Outcome> share(const QString &text, const QString &subject = {}) const;

private:
    PluginChannel m_channel;
};

}  // namespace plugins
