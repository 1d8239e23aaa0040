/*
 * Draws two stylised curves, a solid plan and a dashed baseline, with a wrapping legend below. The
 * curves come from fixed formulas; the config supplies only texts. One controller, made at the
 * first show, drives the draw-in: each step repaints the plot, which reads progress() back from
 * the chart. Hiding stops the animation and showing again continues it, while finishDrawIn() works
 * both before and after the first show.
 */
#include "core/design/lark_comparison_chart.h"

#include "core/design/accessible_control.h"
#include "core/design/chart_drawing.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/animation_controller.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr qreal kComparisonRadius = 24;
constexpr int kLegendSpacing = 8;

// Samples 25 points over width W, where b is the y of the bottom line and h the plot height. The
// curve rises from 0.08 h to 0.90 h above b; halfway, 0.5 to the power 0.8 is about 0.574, giving
// about 0.55 h.
QList<QPointF> planPoints(qreal W, qreal b, qreal h)
{
    QList<QPointF> points;
    for (int j = 0; j <= 24; ++j) {
        const double t = j / 24.0;
        const double d = std::pow(t, 0.8);
        points << QPointF(t * W, b - (0.08 + 0.82 * d) * h);
    }
    return points;
}

// Rises quickly and then flattens: from 0.08 h at the left, through about 0.27 h at a third of the
// width, to about 0.365 h at the right, well below the plan.
QList<QPointF> baselinePoints(qreal W, qreal b, qreal h)
{
    QList<QPointF> points;
    for (int j = 0; j <= 24; ++j) {
        const double e = std::exp(-3.0 * j / 24);
        points << QPointF(j / 24.0 * W, b - (0.08 + 0.3 * (1 - e)) * h);
    }
    return points;
}

void paintComparison(QPainter &p, const QFont &base, QSizeF size, double progress, const LarkColors &c,
                     const QStringList &labels, const QString &badge)
{
    const qreal W = size.width(), H = size.height();
    // The plot runs from top to b, since 8 + (H - 30) = H - 22. The 22 points below it hold the x
    // labels.
    const qreal top = 8, h = H - 30, b = H - 22;

    ChartDrawing::gridLines(p, W, top, h, 4, c.line);
    ChartDrawing::xLabels(p, base, labels, W, H - 8, c.inkSubtle);

    const QList<QPointF> plan = planPoints(W, b, h);
    const QList<QPointF> baseline = baselinePoints(W, b, h);

    // The area uncovers left to right in step with x, while the lines grow along their length.
    QPolygonF area(plan.begin(), plan.end());
    // Two bottom corners close the curve into an area that reaches down to b.
    area << QPointF(W, b) << QPointF(0, b);
    QLinearGradient shade(QPointF(0, top), QPointF(0, b));
    QColor from = c.ink, to = c.ink;
    from.setAlphaF(0.12);
    to.setAlphaF(0);
    shade.setColorAt(0, from);
    shade.setColorAt(1, to);
    p.save();
    // The clip sits inside save() and restore(), so it does not cut the curves drawn afterwards.
    p.setClipRect(QRectF(0, 0, progress * W, H));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPolygon(area);
    p.restore();

    ChartDrawing::dashedCurve(p, baseline, progress, QPen(c.inkSubtle, 3, Qt::SolidLine, Qt::RoundCap), 5, 10);
    ChartDrawing::curve(p, plan, progress, QPen(c.ink, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // The end marker and badge appear only once the lines have all but reached the right edge.
    if (progress <= 0.98)
        return;
    // The plan's last point, where t = 1 gives 0.08 + 0.82 = 0.9; a change to that formula must be
    // repeated here.
    const QPointF end(W, b - 0.9 * h);
    ChartDrawing::ringDot(p, end, 7, 3, c.ink, c.canvas);

    QFont f = base;
    f.setPixelSize(12);
    f.setWeight(QFont::ExtraBold);
    const QFontMetricsF fm(f);
    const qreal tw = fm.horizontalAdvance(badge), th = fm.height();
    // The pill's right edge lies 10 left of the end point and its top 10 below it. The extra 16
    // and 8 are the text's padding of 8 and 4 on each side.
    const QRectF pill(end.x() - tw - 26, end.y() + 10, tw + 16, th + 8);
    p.setBrush(c.ink);
    p.drawRoundedRect(pill, 12, 12);
    p.setFont(f);
    p.setPen(c.onInk);
    p.drawText(QPointF(pill.left() + 8, pill.top() + 4 + fm.ascent()), badge);
}

// The end marker is centred on the plot's right edge: the view reaches that far into the card's
// padding, so the marker's outer half is not cut off.
constexpr int kMarkerOverhang = 8;

class ComparePlot : public View {
public:
    explicit ComparePlot(LarkComparisonChart *chart) : View(chart), m_chart(chart)
    {
        setFixedHeight(LarkComparisonChart::kChartHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Mouse events over the plot go to the chart beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setLayoutDirection(Qt::LeftToRight);
        // The drawing is narrower than the view by the overhang, which leaves room for the right
        // half of the marker.
        paintComparison(p, font(), QSize(width() - kMarkerOverhang, height()), m_chart->progress(), lark(this),
                        m_chart->config().labels, m_chart->config().badge);
    }

private:
    // Not owned: the chart is this view's parent.
    LarkComparisonChart *m_chart;
};

// A stadium chip with a swatch of the curve and its name.
class Legend : public View {
public:
    explicit Legend(bool dashed, QWidget *parent = nullptr) : View(parent), m_dashed(dashed)
    {
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

    void setLabel(const QString &label)
    {
        m_label = label;
        setAccessibleName(label);
        updateGeometry();
        update();
    }
    QColor color() const { return m_dashed ? lark(this).inkSubtle : lark(this).ink; }

    QFont labelFont() const
    {
        QFont f = font();
        f.setPixelSize(13);
        f.setWeight(QFont::DemiBold);
        return f;
    }
    // Inset 12, swatch 14, gap 8, the label and inset 12: a label 60 wide gives 106. paintEvent()
    // uses the same numbers, so they have to change together.
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(labelFont());
        return QSize(int(std::ceil(12 + 14 + 8 + fm.horizontalAdvance(m_label) + 12)),
                     int(std::ceil(fm.height() + 14)));
    }
    QSize minimumSizeHint() const override { return QSize(12 + 14 + 8 + 12, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(c.line, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const qreal cy = height() / 2.0;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF swatch(rtl ? width() - 12 - 14 : 12, cy - 1.5, 14, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(color());
        if (m_dashed)
            p.drawRect(swatch);  // a top border as deep as the swatch itself
        else
            p.drawRoundedRect(swatch, 2, 2);
        const QFont f = labelFont();
        const QFontMetricsF fm(f);
        const qreal textLeft = 12 + 14 + 8;
        const qreal avail = std::max<qreal>(0, width() - textLeft - 12);
        // Right to left, the label ends at width - 34, which leaves the same gap of 8 before the
        // swatch at width - 26.
        const QRectF text(rtl ? 12 : textLeft, 0, avail, height());
        p.setFont(f);
        p.setPen(c.ink);
        p.drawText(text, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                   fm.elidedText(m_label, Qt::ElideRight, avail));
    }

private:
    bool m_dashed;
    QString m_label;
};

// Lays the chips out in runs that wrap, 8 points apart both ways.
class LegendWrap : public QWidget {
public:
    explicit LegendWrap(QWidget *parent = nullptr) : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void add(QWidget *chip) { chip->setParent(this); m_chips << chip; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override
    {
        int w = 0;
        for (QWidget *c : m_chips)
            w += c->sizeHint().width() + (w ? kLegendSpacing : 0);
        // The preferred width puts all chips in one run; the minimum of 1 keeps the width passed
        // on above zero when there are no chips.
        return QSize(w, place(std::max(w, 1), false));
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(width(), true); }

private:
    // Measures and positions with the same loop, so the reported height matches the placement;
    // only apply moves the chips. Chips 106 and 120 wide and 31 high do not fit together in 200,
    // as 106 + 8 + 120 = 234: the second goes to y = 39 and the height is 70. Without chips it is
    // 0.
    int place(int width, bool apply) const
    {
        int x = 0, y = 0, runHeight = 0;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (QWidget *c : m_chips) {
            const QSize s = c->sizeHint();
            // A chip wider than the whole row is cut to the row, and its label is then elided.
            int w = std::min(s.width(), width);
            // The first chip of a run never wraps, or an overwide one would leave an empty run
            // above it.
            if (x > 0 && x + w > width) {
                x = 0;
                y += runHeight + kLegendSpacing;
                runHeight = 0;
            }
            if (apply)
                c->setGeometry(rtl ? width - x - w : x, y, w, s.height());
            x += w + kLegendSpacing;
            runHeight = std::max(runHeight, s.height());
        }
        return y + runHeight;
    }

    QList<QWidget *> m_chips;
};

}  // namespace

LarkComparisonChart::LarkComparisonChart(LarkComparisonChartConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Chart);
    m_plot = new ComparePlot(this);
    auto *legend = new LegendWrap;
    m_planLegend = new Legend(false);
    m_baselineLegend = new Legend(true);
    legend->add(m_planLegend);
    legend->add(m_baselineLegend);
    auto *column = new QVBoxLayout(this);
    // The right margin is smaller by the overhang, so the plot itself still ends 18 from the
    // card's edge.
    column->setContentsMargins(18, 18, 18 - kMarkerOverhang, 14);
    column->setSpacing(0);
    column->addWidget(m_plot);
    column->addSpacing(14);
    column->addWidget(legend);
    configUpdated(config);
}

void LarkComparisonChart::configUpdated(const LarkComparisonChartConfig &)
{
    // The casts hold because the constructor puts nothing but Legend objects in these members.
    static_cast<Legend *>(m_planLegend)->setLabel(config().planLabel);
    static_cast<Legend *>(m_baselineLegend)->setLabel(config().baselineLabel);
    setAccessibleName(config().planLabel + QStringLiteral(" / ") + config().baselineLabel);
    setAccessibleDescription(config().badge);
    m_plot->update();
}

// The controller does not exist before this point, which is why the other methods test m_drawIn. A
// finishDrawIn() made earlier shows the finished chart at once.
void LarkComparisonChart::firstShown()
{
    m_drawIn = new AnimationController(kDrawIn, this);
    m_drawIn->setCurve(Curves::easeInOutCubic);
    connect(m_drawIn, &AnimationController::valueChanged, m_plot, [this] { m_plot->update(); });
    if (m_finishOnShow)
        m_drawIn->setValue(1.0);
    else
        m_drawIn->forward(0.0);
}

void LarkComparisonChart::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    // Picks up a draw-in that hideEvent() stopped midway; a finished one no longer has the status
    // Forward and stays as it is.
    if (m_drawIn && m_drawIn->status() == AnimationStatus::Forward && !m_drawIn->isAnimating())
        m_drawIn->forward();
}

void LarkComparisonChart::hideEvent(QHideEvent *event)
{
    View::hideEvent(event);
    if (m_drawIn)
        m_drawIn->stop();
}

void LarkComparisonChart::finishDrawIn()
{
    if (m_drawIn)
        m_drawIn->setValue(1.0);
    else
        m_finishOnShow = true;
    m_plot->update();
}

// Before the first show there is no controller, so the answer is 0, or 1 if finishDrawIn() was
// called.
double LarkComparisonChart::progress() const
{
    if (m_drawIn)
        return m_drawIn->curvedValue();
    return m_finishOnShow ? 1.0 : 0.0;
}

bool LarkComparisonChart::isDrawing() const
{
    return m_drawIn && m_drawIn->isAnimating();
}

// The plot's area in the chart's coordinates, without the strip kept for the marker.
QRect LarkComparisonChart::chartRect() const
{
    return m_plot->geometry().adjusted(0, 0, -kMarkerOverhang, 0);
}

void LarkComparisonChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    QPainterPath shape;
    // The half-point inset keeps the 1-point line inside the widget, and the smaller radius leaves
    // its outer edge at the full 24.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kComparisonRadius - 0.5, kComparisonRadius - 0.5);
    p.fillPath(shape, c.canvas);
    p.strokePath(shape, QPen(c.line, 1));
}
