/*
 * Blurs an image with three running-sum box passes along the rows and then along the columns, so
 * the cost per pixel does not grow with sigma. gaussianBlur works on a premultiplied copy and
 * scales sigma to device pixels; paintBlurred first renders into a padded transparent image and
 * sends that through the same steps. Each line is copied out, blurred between two buffers and
 * written back.
 */
#include "toolkit/gaussian_blur.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Box sizes whose three passes approximate a gaussian of the given sigma.
std::array<int, 3> boxSizes(qreal sigma)
{
    // Sigma 2 gives floor(3.76 + 0.5) = 4. Below about 0.8 the result is 0 or 1, which ends up as
    // a plain copy in boxLine.
    const int d = int(std::floor(sigma * 3.0 * std::sqrt(2.0 * M_PI) / 4.0 + 0.5));
    return {d, d, d};
}

// One box pass over a line of premultiplied pixels, transparent outside.
void boxLine(const QRgb *src, QRgb *dst, int n, int stride, int size, int offset)
{
    if (size <= 1) {
        for (int i = 0; i < n; ++i)
            dst[i * stride] = src[i * stride];
        return;
    }
    // A box of `size` taps starting `offset` before the pixel.
    long long sum[4] = {0, 0, 0, 0};
    // Taps outside the line add nothing while the divisor stays size, which is what fades the
    // edges.
    auto add = [&](int i, int sign) {
        if (i < 0 || i >= n)
            return;
        const QRgb p = src[i * stride];
        sum[0] += sign * qAlpha(p);
        sum[1] += sign * qRed(p);
        sum[2] += sign * qGreen(p);
        sum[3] += sign * qBlue(p);
    };
    for (int i = -offset; i < size - offset; ++i)
        add(i, 1);
    for (int i = 0; i < n; ++i) {
        const int a = int(sum[0] / size), r = int(sum[1] / size), g = int(sum[2] / size), b = int(sum[3] / size);
        // Premultiplied colour may not exceed alpha, so each channel is capped.
        dst[i * stride] = qRgba(std::min(r, a), std::min(g, a), std::min(b, a), a);
        // Slides the window on to i + 1. src and dst must be separate, since pixels already passed
        // are read again here.
        add(i - offset, -1);
        add(i + size - offset, 1);
    }
}

void blurAxis(QImage &img, qreal sigma, bool horizontal)
{
    if (sigma <= 0)
        return;
    const int w = img.width(), h = img.height();
    const int lines = horizontal ? h : w;
    const int n = horizontal ? w : h;
    std::vector<QRgb> a(n), b(n);
    QRgb *bits = reinterpret_cast<QRgb *>(img.bits());
    const int rowStride = img.bytesPerLine() / 4;
    const auto sizes = boxSizes(sigma);
    for (int line = 0; line < lines; ++line) {
        QRgb *start = horizontal ? bits + line * rowStride : bits + line;
        const int step = horizontal ? 1 : rowStride;
        for (int i = 0; i < n; ++i)
            a[i] = start[i * step];
        for (int pass = 0; pass < 3; ++pass) {
            const int d = sizes[pass];
            // Even sizes are centred by alternating the extra tap (left, right, then centred on d + 1).
            int size = d, offset = d / 2;
            // With d = 4 the taps run -2..1, -1..2 and -2..2, so the half-pixel shifts cancel out.
            if (d % 2 == 0) {
                if (pass == 0)
                    offset = d / 2;
                else if (pass == 1)
                    offset = d / 2 - 1;
                else {
                    size = d + 1;
                    offset = d / 2;
                }
            }
            boxLine(a.data(), b.data(), n, 1, size, offset);
            std::swap(a, b);
        }
        for (int i = 0; i < n; ++i)
            start[i * step] = a[i];
    }
}

}  // namespace

QImage gaussianBlur(const QImage &image, qreal sigmaX, qreal sigmaY)
{
    QImage img = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return img;
    const qreal dpr = img.devicePixelRatio();
    blurAxis(img, sigmaX * dpr, true);
    blurAxis(img, sigmaY * dpr, false);
    return img;
}

void paintBlurred(QPainter &painter, const QRectF &bounds, qreal sigma, const std::function<void(QPainter &)> &draw)
{
    // Room for the blur to spread: 100 by 20 with sigma 4 grows by 12 a side to 124 by 44, which
    // is 248 by 88 pixels at ratio 2.
    const qreal margin = std::ceil(sigma * 3);
    const QRectF area = bounds.adjusted(-margin, -margin, margin, margin);
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage img((area.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return;
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-area.topLeft());
        draw(p);
    }
    painter.drawImage(area.topLeft(), gaussianBlur(img, sigma));
}
