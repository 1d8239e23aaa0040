/*
 * Measures and draws text with each digit centred in a cell of one width, while the text between
 * digits is shaped as whole runs. width and draw split the string the same way and share
 * cellWidth, so the rect overload can align by the measured width before it hands a baseline point
 * to the other draw.
 */
#include "core/design/tabular_figures.h"

#include "core/design/shaped_text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace {
// Only ASCII digits get cells; digits of other scripts stay in the runs.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

using ShapedText::Shaped;
using ShapedText::paint;
using ShapedText::shaped;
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
    // One list per thread, so no lock is needed. The most recently used font comes first.
    thread_local QList<Known> known;
    for (qsizetype i = 0; i < known.size(); ++i) {
        if (known[i].font == font) {
            // Read before the move, which puts another entry at index i.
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
    // Hits move to the front, so the last entry is the one unused for longest.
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
    // With a cell of 9 and a colon 4 wide, "12:30" measures 9 + 9 + 4 + 9 + 9 = 40, and so does
    // any other time in that form.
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
    // Draws the text gathered so far and moves x past it. It must run before each digit and once
    // after the loop, or text would land out of place or be lost.
    auto flush = [&] {
        if (run.isEmpty())
            return;
        const Shaped &s = shaped(used, run, device, painter.layoutDirection());
        paint(painter, QPointF(x, baseline.y()), s);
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
        // A digit 6 wide in a cell of 10 starts 2 in, yet x still moves on by the full 10.
        paint(painter, QPointF(x + (cell - s.advance) / 2, baseline.y()), s);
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
    // y is the baseline, not the top of the text. Centred on 20 with ascent 12 and descent 4, it
    // is 20 - 8 + 12 = 24.
    qreal y = rect.top() + fm.ascent();
    if (alignment & Qt::AlignBottom)
        y = rect.bottom() - fm.descent();
    else if (alignment & Qt::AlignVCenter)
        y = rect.center().y() - fm.height() / 2 + fm.ascent();
    draw(painter, QPointF(x, y), font, text);
}
