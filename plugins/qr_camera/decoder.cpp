// QR decoding with ZXing, for the scanner's worker thread.
#include "plugins/qr_camera/qr_camera.h"

// text() as UTF-8.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace plugins::qrcamera {

QStringList decode(const QImage &luminance)
{
    QStringList found;
    if (luminance.isNull() || luminance.format() != QImage::Format_Grayscale8)
        return found;
    const ZXing::ImageView view(luminance.constBits(), luminance.width(), luminance.height(), ZXing::ImageFormat::Lum,
                                int(luminance.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // A code held up to the camera is upright or a little tilted: the rotated passes, which cost
    // most on a frame without a code, are left out.
    hints.setTryHarder(true);
    hints.setTryRotate(false);
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints))
        if (result.isValid())
            found << QString::fromStdString(result.text());
    return found;
}

}  // namespace plugins::qrcamera

extern "C" __attribute__((visibility("default"))) const plugins::qrcamera::Api *larkspan_qr_camera_api()
{
    static const plugins::qrcamera::Api api{plugins::qrcamera::kApiVersion, &plugins::qrcamera::hasCamera,
                                            &plugins::qrcamera::open, &plugins::qrcamera::decode};
    return &api;
}
