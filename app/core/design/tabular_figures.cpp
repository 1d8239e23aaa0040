#include "core/design/tabular_figures.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// One run of text shaped once: its glyphs with the baseline at zero, and its advance. Numbers are
// painted on every frame of a count-up and every repaint of a page, from a handful of fonts and
// pieces (each digit, the separators, the units): shaping them anew each time was most of the cost.
struct Shaped {
    QList<QGlyphRun> glyphs;
    qreal advance = 0;
};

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

// The advance is the font's own (as measured without a device); the glyphs are shaped for the device
// and the direction the painter draws in, as QPainter::drawText would shape them.
const Shaped &shaped(const QFont &font, const QString &text, const QPaintDevice *device,
                     Qt::LayoutDirection direction = Qt::LeftToRight)
{
    constexpr qsizetype kKept = 512;
    thread_local QHash<RunKey, Shaped> known;
    const RunKey key{font, text, device ? device->logicalDpiY() : 0, direction};
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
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
            for (QPointF &p : positions)
                p.ry() -= ascent;
            run.setPositions(positions);
            s.glyphs << run;
        }
    }
    s.advance = QFontMetricsF(font).horizontalAdvance(text);
    return *known.insert(key, std::move(s));
}

void paintShaped(QPainter &painter, const QPointF &baseline, const Shaped &s)
{
    for (const QGlyphRun &run : s.glyphs)
        painter.drawGlyphRun(baseline, run);
}
}  // namespace

qreal TabularFigures::cellWidth(const QFont &font)
{
    // Asked for at every measure and paint of a number, with a handful of fonts: the last few are
    // kept rather than measuring ten digits each time.
    struct Known {
        QFont font;
        qreal cell;
    };
    constexpr qsizetype kKept = 8;
    thread_local QList<Known> known;
    for (qsizetype i = 0; i < known.size(); ++i) {
        if (known[i].font == font) {
            const qreal cell = known[i].cell;
            if (i > 0)
                known.move(i, 0);
            return cell;
        }
    }
    const QFontMetricsF fm(font);
    qreal widest = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        widest = std::max(widest, fm.horizontalAdvance(QChar(d)));
    if (known.size() == kKept)
        known.removeLast();
    known.prepend({font, widest});
    return widest;
}

qreal TabularFigures::width(const QFont &font, const QString &text)
{
    const qreal cell = cellWidth(font);
    qreal w = 0;
    QString run;
    for (QChar c : text) {
        if (isDigit(c)) {
            if (!run.isEmpty())
                w += shaped(font, run, nullptr).advance;
            w += cell;
            run.clear();
        } else {
            run.append(c);
        }
    }
    return run.isEmpty() ? w : w + shaped(font, run, nullptr).advance;
}

void TabularFigures::draw(QPainter &painter, const QPointF &baseline, const QFont &font, const QString &text)
{
    const qreal cell = cellWidth(font);
    painter.save();
    painter.setFont(font);
    // The painter's font, resolved for its device, is the one the glyphs are shaped in.
    const QFont used = painter.font();
    const QPaintDevice *device = painter.device();
    qreal x = baseline.x();
    QString run;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        const Shaped &s = shaped(used, run, device, painter.layoutDirection());
        paintShaped(painter, QPointF(x, baseline.y()), s);
        x += s.advance;
        run.clear();
    };
    for (QChar c : text) {
        if (!isDigit(c)) {
            run.append(c);
            continue;
        }
        flush();
        const Shaped &s = shaped(used, QString(c), device, painter.layoutDirection());
        paintShaped(painter, QPointF(x + (cell - s.advance) / 2, baseline.y()), s);
        x += cell;
    }
    flush();
    painter.restore();
}

void TabularFigures::draw(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QFont &font,
                          const QString &text)
{
    const QFontMetricsF fm(font);
    const qreal w = width(font, text);
    qreal x = rect.left();
    if (alignment & Qt::AlignRight)
        x = rect.right() - w;
    else if (alignment & Qt::AlignHCenter)
        x = rect.center().x() - w / 2;
    qreal y = rect.top() + fm.ascent();
    if (alignment & Qt::AlignBottom)
        y = rect.bottom() - fm.descent();
    else if (alignment & Qt::AlignVCenter)
        y = rect.center().y() - fm.height() / 2 + fm.ascent();
    draw(painter, QPointF(x, y), font, text);
}
