#pragma once
// The one bounded fetch of images from outside: http(s) only, a time and size limit, and an optional
// decode width, so an address from the backend never reads a file or fills memory.

#include <QImage>
#include <QString>
#include <chrono>
#include <qcoro/qcorotask.h>

class QObject;

namespace NetworkImage {

constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
constexpr std::chrono::milliseconds kTimeout{10000};

// True for a valid http or https address; nothing else is ever fetched.
bool isFetchable(const QString &address);

struct Options {
    // Decoded at this width (the aspect kept) when wider; 0 keeps the image's own size.
    int decodeWidth = 0;
    std::chrono::milliseconds timeout = kTimeout;
    qint64 maxBytes = kMaxBytes;
};

// The image, or a null one for an address that is not fetchable, a failed or cut transfer, a body
// beyond the size limit or one that does not decode. Never throws. The transfer is abandoned as soon
// as owner (when given) is destroyed.
QCoro::Task<QImage> load(QString address, Options options = {}, const QObject *owner = nullptr);

}  // namespace NetworkImage
