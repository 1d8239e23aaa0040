#pragma once
// The app's end of the camera QR scanner: start and stop, torch, and the events of the running
// camera: detections, a camera that fails, and preview frames.

#include "engine/standard_codec.h"
#include "plugins/client/plugin_channel.h"

#include <QImage>
#include <QObject>
#include <QStringList>

namespace plugins {

class QrScannerClient : public QObject {
    Q_OBJECT
public:
    // One client listens on a messenger at a time: the newest one (each scanner screen has its own).
    explicit QrScannerClient(engine::BinaryMessenger *messenger = nullptr, QObject *parent = nullptr);
    // Stops listening, and stops the camera when it runs.
    ~QrScannerClient() override;

    // Throws PluginException whose code names the failure ("permissionDenied", "unsupported",
    // "genericError", or "unavailable" without a native side). Const: they act on the camera; the
    // run state below follows it.
    QCoro::Task<void> start() const;
    QCoro::Task<void> stop() const;
    // Does nothing while the camera does not run or has no torch.
    QCoro::Task<void> toggleTorch() const;
    QCoro::Task<bool> hasCamera() const;

    bool isRunning() const { return m_running; }
    bool hasTorch() const { return m_hasTorch; }
    bool torchOn() const { return m_torch; }

signals:
    // The raw text of each QR code in one frame.
    void detected(const QStringList &rawValues);
    // The running camera stopped with this error code.
    void failed(const QString &code, const QString &message);
    // A preview of what the camera sees, at most 640 wide.
    void frameArrived(const QImage &frame);
    void runningChanged();

private:
    engine::MethodResult onEvent(const engine::MethodCall &call);
    void setRunning(bool running, bool hasTorch) const;

    PluginChannel m_channel;
    mutable bool m_running = false;
    mutable bool m_hasTorch = false;
    mutable bool m_torch = false;
    mutable quint64 m_starts = 0;
};

}  // namespace plugins
