/*
 * Plays a still image as a camera stream: a repeating timer emits the image while the source runs,
 * an image is set and the receiver wants a frame.
 */
#include "plugins/native/still_frame_source.h"

#include <QPointer>

namespace plugins {

StillFrameSource::StillFrameSource(QObject *parent) : QrFrameSource(parent)
{
    m_frames.setInterval(kFrameIntervalMs);
    connect(&m_frames, &QTimer::timeout, this, [this] {
        if (m_running && !m_image.isNull() && wanted())
            emit frameArrived(m_image);
    });
}

void StillFrameSource::start()
{
    ++m_starts;
    QPointer<StillFrameSource> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        if (!self->m_failure.isEmpty()) {
            emit self->failed(self->m_failure, QStringLiteral("The camera could not be opened."));
            return;
        }
        // Set before started() is emitted, because a receiver may ask isRunning() from within that
        // signal.
        self->m_running = true;
        self->m_frames.start();
        emit self->started();
    });
}

void StillFrameSource::stop()
{
    ++m_stops;
    m_running = false;
    m_torch = false;
    m_frames.stop();
}

}  // namespace plugins
