/*
 * Draws QR codes into images and serves them through a scripted camera. A frame is a grey gradient
 * with the code centred on it. The camera keeps the latest frame, failure and torch setting, and
 * each source its factory makes starts from them; a new frame also reaches the source still alive.
 */
#include "support/qr_frames.h"

#include <QPainter>
#include <qrencode.h>

namespace qrtest {

QImage code(const QString &text, int module)
{
    const QByteArray utf8 = text.toUtf8();
    QRcode *qr = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    if (!qr)
        return {};
    constexpr int kQuiet = 4;
    // The four-module margin counts on both sides: a 21-module symbol at 6 pixels a module gives
    // (21 + 8) * 6 = 174 pixels.
    const int side = (qr->width + 2 * kQuiet) * module;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter p(&image);
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                p.fillRect((x + kQuiet) * module, (y + kQuiet) * module, module, module, Qt::black);
    p.end();
    QRcode_free(qr);
    return image;
}

QImage frame(const QString &text)
{
    QImage scene(640, 480, QImage::Format_RGB32);
    QPainter p(&scene);
    QLinearGradient light(0, 0, 640, 480);
    light.setColorAt(0, QColor(0x9A, 0x92, 0x88));
    light.setColorAt(1, QColor(0x4A, 0x44, 0x40));
    p.fillRect(scene.rect(), light);
    if (!text.isEmpty()) {
        const QImage qr = code(text, 4);
        p.drawImage(QPoint((640 - qr.width()) / 2, (480 - qr.height()) / 2), qr);
    }
    return scene;
}

plugins::QrFrameSourceFactory Camera::factory()
{
    return [this]() -> std::unique_ptr<plugins::QrFrameSource> {
        ++m_starts;
        auto source = std::make_unique<plugins::StillFrameSource>();
        source->setImage(m_frame);
        source->setFailure(m_failure);
        source->setHasTorch(m_torch);
        // The caller owns the source; this pointer turns null when it is deleted.
        m_source = source.get();
        return source;
    };
}

void Camera::show(const QImage &frame)
{
    m_frame = frame;
    if (m_source)
        m_source->setImage(frame);
}

}  // namespace qrtest
