#pragma once
// Finds QR codes in one camera frame: luminance in, the raw text of each readable code out.

#include <QImage>
#include <QStringList>

namespace plugins {

class QrDecoder {
public:
    // The frame's luminance as an 8-bit grey image (a grey frame is returned as it is).
    static QImage luminance(const QImage &frame);
    // QR codes only, in the order found; empty when there is none. Safe to call from any thread.
    static QStringList decode(const QImage &luminance);
};

}  // namespace plugins
