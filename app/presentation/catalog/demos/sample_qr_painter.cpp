#include "presentation/catalog/demos/sample_qr_painter.h"

#include <QPainter>
#include <random>

namespace {

// Dark on the 7-by-7 pattern's outer ring and in its 3-by-3 centre; offsets outside it stay light.
bool finderDark(int dr, int dc)
{
    if (dr < 0 || dr > 6 || dc < 0 || dc > 6)
        return false;
    const bool ring = dr == 0 || dr == 6 || dc == 0 || dc == 6;
    const bool centre = dr >= 2 && dr <= 4 && dc >= 2 && dc <= 4;
    return ring || centre;
}

}  // namespace

bool SampleQrPainter::inFinderZone(int r, int c)
{
    return (c <= 7 && r <= 7) || (c >= 17 && r <= 7) || (c <= 7 && r >= 17);
}

QVector<bool> SampleQrPainter::modules()
{
    // A standard engine, read one raw output per module: no distribution, so every build agrees.
    std::mt19937 generator(kSeed);
    QVector<bool> dark(kModules * kModules, false);
    for (int r = 0; r < kModules; ++r) {
        for (int c = 0; c < kModules; ++c) {
            bool on = false;
            if (c <= 7 && r <= 7)
                on = finderDark(r, c);
            else if (c >= 17 && r <= 7)
                on = finderDark(r, c - 18);
            else if (c <= 7 && r >= 17)
                on = finderDark(r - 18, c);
            else
                on = (generator() & 1u) == 0;
            dark[r * kModules + c] = on;
        }
    }
    return dark;
}

void SampleQrPainter::paint(QPainter &painter, const QSizeF &size)
{
    const qreal side = size.width() / kModules;
    const QVector<bool> dark = modules();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int r = 0; r < kModules; ++r)
        for (int c = 0; c < kModules; ++c)
            if (dark[r * kModules + c])
                painter.drawRect(QRectF(c * side, r * side, side, side));
    painter.restore();
}
