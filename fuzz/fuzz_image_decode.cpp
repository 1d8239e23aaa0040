// The decode step of images from the network: anything but PNG, JPEG, GIF or WebP (SVG above all)
// gives nothing, nor does a body whose headers run past its end; what decodes stays within the pixel
// budget and fits the asked box. Run by scripts/fuzz.sh with a malloc limit: no single allocation
// beyond the budget's own image.
#include "core/network_image.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    larkfuzz::app();
    const QByteArray bytes = larkfuzz::bytes(data, size);
    const QSize box(156, 156);
    const QImage image = NetworkImage::decode(bytes, box);
    if (image.isNull())
        return 0;
    FUZZ_CHECK(!NetworkImage::rasterFormat(bytes).isEmpty(), QString::fromLatin1(bytes.left(16).toHex()));
    FUZZ_CHECK(!NetworkImage::declared(bytes).broken, QString::fromLatin1(bytes.left(16).toHex()));
    FUZZ_CHECK(qint64(image.width()) * image.height() <= NetworkImage::kMaxPixels,
               QStringLiteral("%1 x %2").arg(image.width()).arg(image.height()));
    FUZZ_CHECK(image.width() <= box.width() && image.height() <= box.height(),
               QStringLiteral("%1 x %2").arg(image.width()).arg(image.height()));
    return 0;
}
