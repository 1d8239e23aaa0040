#pragma once
// A frame source that shows one still image as a camera would, frame after frame, for tests and the
// gallery: it starts (or fails with a given code) on the next turn and has a torch when told so.

#include "plugins/native/qr_frame_source.h"

#include <QTimer>

namespace plugins {

class StillFrameSource : public QrFrameSource {
    Q_OBJECT
public:
    static constexpr int kFrameIntervalMs = 20;

    explicit StillFrameSource(QObject *parent = nullptr);

    // What the camera sees from now on; a null image shows nothing.
    void setImage(const QImage &image) { m_image = image; }
    const QImage &image() const { return m_image; }
    // The next starts fail with this code ("unsupported", "permissionDenied", ...); empty: they start.
    void setFailure(const QString &code) { m_failure = code; }
    void setHasTorch(bool torch) { m_hasTorch = torch; }

    void start() override;
    void stop() override;
    bool isRunning() const override { return m_running; }
    bool hasTorch() const override { return m_hasTorch; }
    void setTorch(bool on) override { m_torch = on && m_hasTorch; }
    bool torch() const { return m_torch; }

    int starts() const { return m_starts; }
    int stops() const { return m_stops; }

private:
    QTimer m_frames;
    QImage m_image;
    QString m_failure;
    bool m_running = false;
    bool m_hasTorch = false;
    bool m_torch = false;
    int m_starts = 0;
    int m_stops = 0;
};

}  // namespace plugins
