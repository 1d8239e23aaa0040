#pragma once
// Camera frames for the QR scanner's tests: codes drawn by libqrencode into a 640 x 480 scene, and
// a camera for the scanner's native side that shows whatever frame the test holds up.

#include "plugins/native/qr_frame_source.h"
#include "plugins/native/still_frame_source.h"

#include <QImage>
#include <QPointer>
#include <QString>

namespace qrtest {

// The QR code of the text, `module` pixels a module, with the quiet zone around it.
QImage code(const QString &text, int module = 6);
// A grey 640 x 480 camera picture with the code held up in the middle (no text: the empty scene).
QImage frame(const QString &text = {});

// A camera that shows one frame at a time; every start makes a fresh source, as opening the camera
// again would. Lives longer than the scanner it serves.
class Camera {
public:
    plugins::QrFrameSourceFactory factory();

    // What the camera sees from now on.
    void show(const QImage &frame);
    // The next starts fail with this code; empty: they start.
    void setFailure(const QString &code) { m_failure = code; }
    void setHasTorch(bool torch) { m_torch = torch; }

    // The source of the latest start, while it lives.
    plugins::StillFrameSource *source() const { return m_source; }
    bool isRunning() const { return m_source && m_source->isRunning(); }
    int starts() const { return m_starts; }

private:
    QImage m_frame;
    QString m_failure;
    bool m_torch = false;
    QPointer<plugins::StillFrameSource> m_source;
    int m_starts = 0;
};

}  // namespace qrtest
