/*
 * Shapes a line into glyph runs whose baseline sits at zero and keeps the result in a table of the
 * calling thread. draw() sets the painter's font, fetches the line through shaped() and passes it
 * to paint(), which only places the runs at the wanted point. The reference shaped() returns
 * points into that table, so use it before the next call to shaped(), which may insert an entry or
 * clear them all.
 */
#include "core/design/shaped_text.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace ShapedText {

namespace {

struct RunKey {
    QFont font;
    QString text;
    int dpi;
    Qt::LayoutDirection direction;
    bool operator==(const RunKey &) const = default;
};

size_t qHash(const RunKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.text, k.dpi, int(k.direction));
}

}  // namespace

const Shaped &shaped(const QFont &font, const QString &text, const QPaintDevice *device, Qt::LayoutDirection direction)
{
    constexpr qsizetype kKept = 2048;
    thread_local QHash<RunKey, Shaped> known;
    // Without a device the resolution counts as 0, which keeps such lines apart from those shaped
    // for a real one.
    const RunKey key{font, text, device ? device->logicalDpiY() : 0, direction};
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    // At 2048 entries the whole table goes, which bounds its size without tracking use; a line
    // still on show is shaped again at its next paint.
    if (known.size() >= kKept)
        known.clear();
    Shaped s;
    // Laid out as QPainter::drawText lays out one line from a point: no wrapping, no alignment.
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(device));
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        const qreal ascent = line.ascent();
        for (QGlyphRun run : layout.glyphRuns()) {
            QList<QPointF> positions = run.positions();
            // The layout measures from the top of the line. With an ascent of 12, a glyph on the
            // baseline has y 12 and moves to 0.
            for (QPointF &p : positions)
                p.ry() -= ascent;
            run.setPositions(positions);
            s.glyphs << run;
        }
    }
    s.advance = QFontMetricsF(font).horizontalAdvance(text);
    return *known.insert(key, std::move(s));
}

void paint(QPainter &painter, const QPointF &baseline, const Shaped &s)
{
    for (const QGlyphRun &run : s.glyphs)
        painter.drawGlyphRun(baseline, run);
}

void draw(QPainter &painter, const QPointF &baseline, const QFont &font, const QString &text)
{
    painter.setFont(font);
    // The painter's font, resolved for its device, is the one the glyphs are shaped in.
    paint(painter, baseline, shaped(painter.font(), text, painter.device(), painter.layoutDirection()));
}

}  // namespace ShapedText
