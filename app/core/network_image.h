#pragma once
// The one bounded fetch of images from outside: http(s) only, a time and size limit, raster formats
// only, a pixel budget checked on the header before decoding, and the decode off the UI thread, so
// an address from the backend never reads a file, fills memory or stalls the window.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <chrono>
#include <qcoro/qcorotask.h>

class QObject;

namespace NetworkImage {

constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
constexpr std::chrono::milliseconds kTimeout{10000};
// Images whose header gives more pixels than this are refused unread (64 MB at four bytes a pixel).
constexpr qint64 kMaxPixels = qint64(4096) * 4096;
constexpr std::chrono::milliseconds kDecodeTimeout{5000};

// True for a valid http or https address; nothing else is ever fetched.
bool isFetchable(const QString &address);

struct Options {
    // Decoded to fit within this width and height (the aspect kept) when larger; 0 leaves a side free.
    int decodeWidth = 0;
    int decodeHeight = 0;
    std::chrono::milliseconds timeout = kTimeout;
    qint64 maxBytes = kMaxBytes;
    // How long the caller waits for the decode once the bytes are in.
    std::chrono::milliseconds decodeTimeout = kDecodeTimeout;
};

// The image, or a null one for an address that is not fetchable, a failed or cut transfer, a body
// beyond the size limit, one that is refused or does not decode, or a decode beyond its time. Never
// throws. Call it from the UI thread: one address asked for with the same options by several callers
// at once is fetched and decoded once, and a decoded image is kept for a while for the next caller.
// Each caller's wait ends as soon as its owner (when given) is destroyed; the transfer is abandoned
// once no caller waits for it.
QCoro::Task<QImage> load(QString address, Options options = {}, const QObject *owner = nullptr);

// The raster format the bytes begin with ("png", "jpeg", "gif" or "webp"); empty for anything else.
QByteArray rasterFormat(const QByteArray &bytes);

// What the headers of a raster body declare, read before any reader trusts them: the largest size
// that a frame or canvas of it claims, and the memory its decode needs beyond the image (a
// progressive JPEG's coefficients). Broken (and refused) when a PNG chunk, a WebP chunk or a JPEG
// segment runs past the end of the body, or a GIF block does.
struct Declared {
    bool broken = true;
    QSize size;
    qint64 workingBytes = 0;
};
Declared declared(const QByteArray &bytes);

// The decode step, in the calling thread: a raster format only, its headers checked (declared), the
// size read from them refused above kMaxPixels, and what the decode holds beside the image within
// the budget's bytes; the first frame only, scaled down to fit box (a side of 0 is free) without a
// full-size copy at another depth. Null for anything refused or broken.
QImage decode(const QByteArray &bytes, QSize box = {});

}  // namespace NetworkImage
