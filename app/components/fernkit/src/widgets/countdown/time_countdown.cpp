/*
 * Paints a fixed span of time as two rounded tiles, hours then minutes, on one translucent
 * backing. sizeHint and tileRect both work from the config and the same gap constants, so a change
 * to one layout sum needs the matching change in the other. paintEvent sizes the backing from
 * sizeHint, then draws each tile as shadow, white shape and clipped text.
 */
#include "components/fernkit/src/widgets/countdown/time_countdown.h"

#include "components/fernkit/src/core/fernkit_theme.h"
#include "toolkit/box_shadow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr qreal kRowGap = 3;
constexpr qreal kTileSideMargin = 3;
constexpr qreal kRadius = 10;
const BoxShadow kTileShadow{QColor(0, 0, 0, 26), QPointF(2, 4), 2, 2};

// A line of text whose box is height * font size tall, the glyphs centred in it.
qreal lineBox(const QFont &font, qreal height)
{
    // Needs a font sized in pixels, since pixelSize() is -1 for one sized in points; 10 pixels at
    // 1.14 gives 11.4.
    return font.pixelSize() * height;
}
}  // namespace

TimeCountDown::TimeCountDown(TimeCountDownConfig config, QWidget *parent) : QWidget(parent), m_config(config)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TimeCountDown::setConfig(TimeCountDownConfig config)
{
    m_config = config;
    // The fixed size policy holds the widget to its hint, so the layout must hear that the hint
    // may have changed.
    updateGeometry();
    update();
}

QString TimeCountDown::hoursText() const
{
    // Hours are not wrapped at a day: 1500 minutes gives "25".
    return QString::number(m_config.minutes / 60);
}

QString TimeCountDown::minutesText() const
{
    // No zero padding: 125 minutes gives "5".
    return QString::number(m_config.minutes % 60);
}

QRectF TimeCountDown::tileRect(int index) const
{
    // A slot is a tile plus both side margins: an item size of 76 makes it 82, so the tiles start
    // at x = 6 and x = 88.
    const qreal slot = kTileSideMargin * 2 + m_config.itemSize;
    const qreal x = kRowGap + index * slot + kTileSideMargin;
    return QRectF(x, m_config.marginTop, m_config.itemSize, m_config.itemSize);
}

QSize TimeCountDown::sizeHint() const
{
    // The default config gives 170 by 90.
    const qreal w = 2 * kRowGap + 2 * (2 * kTileSideMargin + m_config.itemSize);
    const qreal h = m_config.marginTop + m_config.itemSize + m_config.marginBottom;
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

void TimeCountDown::paintEvent(QPaintEvent *)
{
    const FernkitTheme theme = FernkitTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath backing;
    backing.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(sizeHint())), kRadius, kRadius);
    p.fillPath(backing, QColor(0, 0, 0, 26));

    const QFont numberFont = FernkitTheme::font(38, QFont::Normal);
    const QFont labelFont = theme.labelSmall;
    const qreal numberBox = lineBox(numberFont, 1.16);
    const qreal labelBox = lineBox(labelFont, 1.14);
    const QString numbers[2] = {hoursText(), minutesText()};
    const QString labels[2] = {QStringLiteral("hours"), QStringLiteral("minutes")};
    for (int i = 0; i < 2; ++i) {
        const QRectF tile = tileRect(i);
        // Drawn before the clip is set, which would cut the shadow off at the tile's edge.
        paintBoxShadows(p, tile, kRadius, {kTileShadow});
        QPainterPath shape;
        shape.addRoundedRect(tile, kRadius, kRadius);
        p.fillPath(shape, Qt::white);
        p.save();
        // Content taller than the tile is cut at its edges.
        p.setClipPath(shape);
        // Centres number and label as one block; if it is taller than the tile, the overhang is
        // split evenly between top and bottom.
        const qreal top = tile.center().y() - (numberBox + labelBox) / 2;
        p.setFont(numberFont);
        p.setPen(Qt::black);
        p.drawText(QRectF(tile.left(), top, tile.width(), numberBox), Qt::AlignCenter, numbers[i]);
        p.setFont(labelFont);
        p.setPen(QColor(0, 0, 0, 102));
        p.drawText(QRectF(tile.left(), top + numberBox, tile.width(), labelBox), Qt::AlignCenter, labels[i]);
        p.restore();
    }
}
