#pragma once
// Native side of the camera QR scanner: start and stop the camera, the torch, and the events channel
// that carries detections, camera errors and preview frames to the app. Frames are decoded on a
// worker thread, one at a time; frames that arrive meanwhile are skipped, and so is a preview frame
// while the app has not taken the last one.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"
#include "plugins/native/qr_frame_source.h"

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <memory>
#include <vector>

class QTimer;

namespace plugins {

class QrScannerNative : public QObject {
    Q_OBJECT
public:
    // Preview frames are scaled down to this width at most.
    static constexpr int kPreviewWidth = 640;

    // Without a factory, the desktop's camera.
    explicit QrScannerNative(engine::BinaryMessenger *messenger, QrFrameSourceFactory factory = {});
    ~QrScannerNative() override;
    static void registerWith(engine::PluginRegistrar *registrar);

    bool isRunning() const;
    // Frames handed to the decoder since construction.
    int decodedFrames() const { return m_decodedFrames; }

private:
    void handle(const engine::MethodCall &call, engine::MethodChannel::ResultSink sink);
    void start(engine::MethodChannel::ResultSink sink);
    void stop();
    void answerStarts(const engine::MethodResult &result);
    void takeFrame(const QImage &frame);
    void decoded(quint64 generation);
    void sendPreview(const QImage &frame);
    void sendEvent(const QString &method, QVariant arguments);

    engine::MethodChannel m_channel;
    engine::MethodChannel m_events;
    QrFrameSourceFactory m_factory;
    bool m_customFactory;
    std::unique_ptr<QrFrameSource> m_source;
    std::vector<engine::MethodChannel::ResultSink> m_starting;
    QTimer *m_startGuard;
    QThreadPool m_pool;
    QFutureWatcher<QStringList> m_decoder;
    quint64 m_generation = 0;
    quint64 m_decodingGeneration = 0;
    bool m_decoding = false;
    bool m_previewInFlight = false;
    bool m_torch = false;
    int m_decodedFrames = 0;
};

}  // namespace plugins
