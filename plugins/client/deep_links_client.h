#pragma once
// The app's end of deep links: the link that launched the program and the links that arrive later.

#include "plugins/client/plugin_channel.h"

#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace plugins {

class DeepLinksClient : public QObject {
    Q_OBJECT
public:
    // The app-wide client on the engine's messenger, created on first use.
    static DeepLinksClient *instance();
    // One client per messenger: it owns the messenger's deep-link event channel.
    explicit DeepLinksClient(engine::BinaryMessenger *messenger = nullptr, QObject *parent = nullptr);

    // The launch link as given on the command line, or none. Throws PluginException when the
    // native side is missing.
    QCoro::Task<std::optional<QString>> initialLink() const;

signals:
    // A link handed over by a later launch, unparsed.
    void linkReceived(const QString &link);

private:
    PluginChannel m_channel;
};

}  // namespace plugins
