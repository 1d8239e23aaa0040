/*
 * Draws fractions as pill bars and rows of coloured, captioned figures. The configurable widgets
 * apply their config in configUpdated, which their constructors also call once, so the first
 * config takes the same path as later ones. The macro bar turns value and target into a fraction
 * and hands it to its progress bar, which clamps it and paints the animated value held by
 * RevealValue. The legend keeps one column widget per item and reuses the columns between updates.
 */
#include "et_bars.h"

#include "ember_tide_theme.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_type.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

using EmberTide::LineLayout;
using EmberTide::LineSpan;

EtProgressBar::EtProgressBar(EtProgressBarConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_value(new EmberTide::RevealValue(this, [this] { update(); }))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Mouse events go to whatever lies under the bar, so a pressable parent still reacts when the
    // pointer is over it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    configUpdated({});
}

void EtProgressBar::configUpdated(const EtProgressBarConfig &previous)
{
    m_value->setTarget(std::clamp(config().value, 0.0, 1.0));
    const int h = int(std::ceil(config().height));
    // The constructor passes a default config as previous, so for the default height of 6 the
    // first comparison finds no change. The minimumHeight check is what fixes the height on that
    // first call.
    if (previous.height != config().height || minimumHeight() != h)
        setFixedHeight(h);
    update();
}

void EtProgressBar::firstShown()
{
    m_value->start();
}

double EtProgressBar::drawnFraction() const
{
    return m_value->value();
}

QRectF EtProgressBar::fillRect() const
{
    // At width 200 and fraction 0.25 the fill is 50 wide: it starts at 0 left-to-right and at 150
    // right-to-left, so it grows from the reading edge.
    const qreal w = width() * std::clamp(drawnFraction(), 0.0, 1.0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    return QRectF(rtl ? width() - w : 0, 0, w, height());
}

QColor EtProgressBar::fillColor() const
{
    return config().color.of(et(this));
}

QSize EtProgressBar::sizeHint() const
{
    return QSize(120, int(std::ceil(config().height)));
}

QSize EtProgressBar::minimumSizeHint() const
{
    return QSize(0, int(std::ceil(config().height)));
}

void EtProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EmberTideColors c = et(this);
    const QRectF track(rect());
    EmberTide::paintBox(p, track, EtRadius::pill, c.surfaceSunken);
    const QRectF fill = fillRect();
    if (fill.width() <= 0)
        return;
    // The fill's own pill ends, inside the track's pill.
    QPainterPath clip;
    // The radius is half the track's height, 3 for a bar 6 high. A fill narrower than that rounded
    // end could reach past the track's curve without the clip.
    clip.addRoundedRect(track, track.height() / 2, track.height() / 2);
    p.setClipPath(clip);
    EmberTide::paintBox(p, fill, EtRadius::pill, fillColor());
}

// ---- EtMacroBar

EtMacroBar::EtMacroBar(EtMacroBarConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_label(new EtText), m_value(new EtText), m_bar(new EtProgressBar)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(m_label, 1);
    row->addWidget(m_value, 0);
    // Fixed keeps the figures at their natural width, so the label with stretch 1 takes the rest
    // of the row and is the one that gives way.
    m_value->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The label and value were created without a parent. Adding the row to the installed column
    // layout makes them children of this widget, which then owns them.
    column->addLayout(row);
    column->addSpacing(8);
    column->addWidget(m_bar);
    configUpdated({});
}

void EtMacroBar::configUpdated(const EtMacroBarConfig &)
{
    const EtMacroBarConfig &c = config();
    m_label->setConfig(EtTextConfig{.spans = {EtTextSpan{c.label, EtType::label(), &EmberTideColors::inkMuted}},
                                    .maxLines = 1});
    m_value->setConfig(EtTextConfig{
        .spans = {EtTextSpan{QString::number(c.value), etWeight(EtType::label(), 600), &EmberTideColors::ink},
                  EtTextSpan{QStringLiteral(" / ") + QString::number(c.target) + c.unit, EtType::label(),
                             &EmberTideColors::inkSubtle}},
        .maxLines = 1});
    // The zero check avoids a division by zero, and the cast avoids integer division: 45 of 120
    // gives 0.375 instead of 0. A value over target, such as 150 of 120, gives 1.25, which the bar
    // clamps to full.
    m_bar->setConfig({c.target == 0 ? 0.0 : double(c.value) / c.target, c.color, 6});
    EmberTide::setSemanticLeaf(this, QAccessible::Indicator,
                               QStringLiteral("%1 %2 of %3 %4").arg(c.label).arg(c.value).arg(c.target).arg(c.unit));
}

// ---- EtMacroLegend

namespace EmberTide {

namespace {
constexpr QSizeF kPill(36, 4);

TextStyle valueStyle()
{
    return etWeight(EtType::label(), 600);
}
}  // namespace

LegendColumn::LegendColumn(QWidget *parent) : View(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LegendColumn::setItem(const EtLegendItem &item)
{
    // An equal item returns early, so a legend update costs a new layout pass and a repaint just
    // in the columns whose content differs.
    if (item == m_item)
        return;
    m_item = item;
    setSemanticLeaf(this, QAccessible::StaticText, item.label + QLatin1Char(' ') + item.value);
    updateGeometry();
    update();
}

QSize LegendColumn::sizeHint() const
{
    // The colours stay empty because the spans are only measured here. Text, style and
    // upper-casing must match paintEvent, or the reserved size won't fit what is drawn.
    const LineLayout v = measureLine({LineSpan{m_item.value, valueStyle(), {}}}, font());
    const LineLayout l = measureLine({LineSpan{m_item.label.toUpper(), EtType::micro(), {}}}, font());
    const qreal w = std::max({kPill.width(), v.width, l.width});
    return QSize(int(std::ceil(w)), int(std::ceil(kPill.height() + 8 + v.lineBox + 2 + l.lineBox)));
}

QSize LegendColumn::minimumSizeHint() const
{
    return QSize(int(kPill.width()), sizeHint().height());
}

void LegendColumn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EmberTideColors c = et(this);
    const qreal cx = width() / 2.0;
    paintBox(p, QRectF(cx - kPill.width() / 2, 0, kPill.width(), kPill.height()), EtRadius::pill, m_item.color.of(c));
    const QList<LineSpan> value{LineSpan{m_item.value, valueStyle(), c.ink}};
    const LineLayout v = measureLine(value, font());
    // These offsets repeat the sum in sizeHint: pill 4, gap 8, value line, gap 2, label line.
    // Change both together, or the label is cut off at the fixed height.
    qreal y = kPill.height() + 8;
    paintLine(p, QPointF(cx - v.width / 2, y), value, font(), v);
    y += v.lineBox + 2;
    const QList<LineSpan> label{LineSpan{m_item.label.toUpper(), EtType::micro(), c.inkSubtle}};
    const LineLayout l = measureLine(label, font());
    paintLine(p, QPointF(cx - l.width / 2, y), label, font(), l);
}

}  // namespace EmberTide

EtMacroLegend::EtMacroLegend(EtMacroLegendConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    configUpdated({});
}

void EtMacroLegend::configUpdated(const EtMacroLegendConfig &)
{
    // The cast relies on the constructor installing a QHBoxLayout before it calls configUpdated.
    auto *row = static_cast<QHBoxLayout *>(layout());
    const QList<EtLegendItem> &items = config().items;
    // Surplus columns go from the end and missing ones are appended, so column i always shows item
    // i. Going from four items to three deletes the last widget, which also leaves the layout, and
    // the first three just get their new items.
    while (m_columns.size() > items.size())
        delete m_columns.takeLast();
    while (m_columns.size() < items.size()) {
        auto *col = new EmberTide::LegendColumn(this);
        row->addWidget(col, 1);
        m_columns << col;
    }
    for (int i = 0; i < items.size(); ++i)
        m_columns[i]->setItem(items[i]);
}
