#pragma once
// The app's end of the camera QR scanner: start and stop, torch, detections and errors with a code.

#include "plugins/client/plugin_channel.h"

#include <QObject>
#include <QStringList>

namespace plugins {

class QrScannerClient : public QObject {
    Q_OBJECT
public:
    explicit QrScannerClient(engine::BinaryMessenger *messenger = nullptr, QObject *parent = nullptr);

    // Throws PluginException whose code names the failure ("permissionDenied", "unsupported", ...).
    QCoro::Task<void> start() const;
    QCoro::Task<void> stop() const;
    QCoro::Task<void> toggleTorch() const;
    QCoro::Task<bool> hasCamera() const;

signals:
    // The raw text of each QR code in one frame.
    void detected(const QStringList &rawValues);

private:
    PluginChannel m_channel;
};

}  // namespace plugins
