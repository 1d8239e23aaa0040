#pragma once
// Small images whose headers promise a lot: made here in code, byte by byte, so each test shows
// what a hostile server could send.

#include <QByteArray>
#include <QSize>

namespace bombs {

// A 1-bit grey PNG of that size, every pixel black; complete = false stops after a few rows (the
// header still says the whole size).
QByteArray png(QSize size, bool complete = true);
// An 8 x 8 PNG with one more chunk before its pixels, whose length field says declared while data
// is what follows it (declared = data's size for an honest chunk).
QByteArray pngWithChunk(const char *type, quint32 declared, const QByteArray &data);
// An 8 x 8 PNG whose zTXt, iTXt or iCCP chunk inflates to that many bytes.
QByteArray pngWithCompressed(const char *type, qsizetype inflated);
// A PNG of that size, bit depth and colour type (0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGB
// and alpha), every pixel 0.
QByteArray pngOf(QSize size, int depth, int colour);
// A one-frame GIF: the logical screen and the frame's own size, one pixel of data.
QByteArray gif(QSize screen, QSize frame);
// A progressive JPEG of 16 x 16 pixels whose frame header says size instead; fullChroma gives every
// component a block of its own for each block of pixels (4:4:4), as the frame header says.
QByteArray jpeg(QSize size, bool fullChroma = false);
// A WebP header (extended format) with that canvas size and no image data.
QByteArray webp(QSize size);
// A lossy or lossless WebP key frame header of that size, without its data.
QByteArray webpLossy(QSize size);
QByteArray webpLossless(QSize size);
// An SVG of that size with one circle.
QByteArray svg(QSize size);
// An SVG drawing a local file.
QByteArray svgReadingFile(const QString &path);

}  // namespace bombs
