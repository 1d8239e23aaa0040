#pragma once
// Small images whose headers promise a lot: made here in code, byte by byte, so each test shows
// what a hostile server could send.

#include <QByteArray>
#include <QSize>

namespace bombs {

// A 1-bit grey PNG of that size, every pixel black; complete = false stops after a few rows (the
// header still says the whole size).
QByteArray png(QSize size, bool complete = true);
// A one-frame GIF: the logical screen and the frame's own size, one pixel of data.
QByteArray gif(QSize screen, QSize frame);
// A progressive JPEG of 16 x 16 pixels whose frame header says size instead.
QByteArray jpeg(QSize size);
// A WebP header (extended format) with that canvas size and no image data.
QByteArray webp(QSize size);
// An SVG of that size with one circle.
QByteArray svg(QSize size);
// An SVG drawing a local file.
QByteArray svgReadingFile(const QString &path);

}  // namespace bombs
