/*
 * Builds four chart demos from fixed sample data: bars, a line, a heatmap and a donut. The three
 * that draw themselves in share ChartDemoBase, whose controller runs from 0 on the first showing
 * and calls progressed() at each value change. The demo then compares the new picture with the
 * last one and updates its child canvas only if they differ. The canvas reads the state back
 * through a plain pointer to its demo, which is also its parent and so outlives its painting. The
 * heatmap has no controller and paints from levels generated once in its constructor.
 */
#include "presentation/catalog/demos/chart_recipe_demos.h"

#include "core/design/theme_data.h"
#include "presentation/catalog/demos/theme_controls.h"
#include "toolkit/animation_controller.h"
#include "toolkit/curve.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Uses the secondary colour where a scheme has no tertiary, since an invalid QColor would paint as
// black.
QColor chartTertiaryOf(const ColorScheme &s)
{
    return s.tertiary.isValid() ? s.tertiary : s.secondary;
}

// Returns a label without a parent, so the caller must add it to a layout, which hands it to a
// widget. An omitted weight or colour stays unset in the config.
ThemeLabel *text(const QString &value, ThemeLabel::Style style, std::optional<int> weight = {},
                 std::optional<QColor> color = {})
{
    ThemeLabel::Config c;
    c.text = value;
    c.style = style;
    c.weight = weight;
    c.color = color;
    return new ThemeLabel(c);
}

// The column every chart demo lays out in: aligned to the start, the chart 12 below the headings.
QVBoxLayout *chartColumn(QWidget *demo)
{
    auto *column = new QVBoxLayout(demo);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    return column;
}

}  // namespace

// The connection is made before the derived constructor has created its canvas, which progressed()
// uses. The controller must therefore not change value until the whole demo is built; derived
// constructors only set its curve.
ChartDemoBase::ChartDemoBase(std::chrono::milliseconds duration, QWidget *parent)
    : View(parent), m_controller(new AnimationController(duration, this))
{
    connect(m_controller, &AnimationController::valueChanged, this, [this] { progressed(); });
}

void ChartDemoBase::firstShown()
{
    m_controller->forward(0.0);
}

void ChartDemoBase::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    // Picks the draw-in up where hiding paused it; a finished chart stays finished.
    if (hasBeenShown() && m_controller->status() == AnimationStatus::Forward && !m_controller->isAnimating())
        m_controller->forward();
}

// Pauses a draw-in without resetting it. showEvent() resumes only while the status still reads
// Forward, so the two handlers depend on each other.
void ChartDemoBase::hideEvent(QHideEvent *event)
{
    if (m_controller->isAnimating())
        m_controller->stop();
    View::hideEvent(event);
}

// Seven bars over their day letters, bottom-aligned in a 160-high row.
class RevenueBars : public QWidget {
public:
    explicit RevenueBars(RevenueBarChartDemo *demo) : m_demo(demo) { setFixedHeight(160); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        m_demo->countFrame();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ThemeData theme = themeOf(this);
        const ColorScheme s = theme.colorScheme;
        TextStyle letterStyle = theme.textTheme.labelSmall;
        letterStyle.size = 11;
        const QFont f = letterStyle.font(font());
        const qreal letterHeight = QFontMetricsF(f).height();
        // The baseline leaves the letters' height and a gap of 6 below the bars. The tallest bar
        // is 130, so in 160 it fits as long as the letters are at most 24 high.
        const qreal base = height() - letterHeight - 6;
        const qreal column = width() / 7.0;
        static const QString letters[] = {"M", "T", "W", "T", "F", "S", "S"};
        p.setFont(f);
        for (int i = 0; i < 7; ++i) {
            const qreal h = m_demo->barHeight(i);
            // Each bar is inset by 5 on both sides: at a width of 280 a column is 40 and its bar
            // 30. At 70 or less the bar width is 0 and only the letters are drawn.
            const QRectF bar(i * column + 5, base - h, std::max<qreal>(0, column - 10), h);
            if (h > 0 && bar.width() > 0) {
                QLinearGradient fill(bar.bottomLeft(), bar.topLeft());
                fill.setColorAt(0, s.primary);
                fill.setColorAt(1, chartTertiaryOf(s));
                const qreal r = std::min<qreal>({6, bar.width() / 2, h / 2});
                p.setPen(Qt::NoPen);
                p.setBrush(fill);
                p.drawRoundedRect(bar, r, r);
            }
            p.setPen(letterStyle.color.value_or(s.onSurfaceVariant));
            p.drawText(QRectF(i * column, base + 6, column, letterHeight), Qt::AlignCenter, letters[i]);
        }
    }

private:
    RevenueBarChartDemo *m_demo;
};

const QList<qreal> &RevenueBarChartDemo::values()
{
    static const QList<qreal> all = {320, 540, 410, 780, 650, 920, 700};
    return all;
}

RevenueBarChartDemo::RevenueBarChartDemo(QWidget *parent)
    : ChartDemoBase(kDuration, parent), m_shown(QList<qreal>(7, 0))
{
    QVBoxLayout *column = chartColumn(this);
    column->addWidget(text(QStringLiteral("Revenue \u00b7 last 7 days"), &TextTheme::labelLarge));
    column->addWidget(text(QStringLiteral("$4,240"), &TextTheme::headlineMedium));
    column->addSpacing(12);
    m_bars = new RevenueBars(this);
    column->addWidget(m_bars);
    column->addStretch(1);
}

// Later bars take longer, which gives the staggered finish: bar 0 needs 500 ms and bar 6 needs 980
// ms. At 250 ms bar 0 is halfway through its time and bar 6 about a quarter. The clamp holds a
// finished bar at its full height.
qreal RevenueBarChartDemo::barProgress(int i, qreal ms)
{
    const qreal duration = 500 + 80 * i;
    return Curves::easeOutCubic(std::clamp(ms / duration, 0.0, 1.0));
}

qreal RevenueBarChartDemo::barHeight(int i) const
{
    return m_shown.value(i);
}

// Turns the controller's value back into milliseconds, so kDuration must cover the last bar's 980
// ms for it to finish. The 920 is the largest entry in values() and maps to 130; 320 maps to about
// 45. A larger entry would need a new divisor. The heights are stored so that a tick which moves
// no bar causes no repaint.
void RevenueBarChartDemo::progressed()
{
    const qreal ms = controller()->value() * qreal(kDuration.count());
    bool changed = false;
    for (int i = 0; i < 7; ++i) {
        const qreal h = 130 * values()[i] / 920 * barProgress(i, ms);
        if (h != m_shown[i]) {
            m_shown[i] = h;
            changed = true;
        }
    }
    if (changed)
        m_bars->update();
}

// The line chart's canvas: the demo's width, 150 high.
class LineCanvas : public QWidget {
public:
    explicit LineCanvas(MrrLineChartDemo *demo) : m_demo(demo) { setFixedHeight(150); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        m_demo->countFrame();
        QPainter p(this);
        // Keeps what is being painted as the baseline for the next shouldRepaint() check, so
        // changes are judged against the last painted frame and not the last tick.
        m_demo->m_painted = m_demo->painter();
        m_demo->m_painted.paint(p, QSizeF(size()));
    }

private:
    MrrLineChartDemo *m_demo;
};

const QList<qreal> &MrrLineChartDemo::values()
{
    static const QList<qreal> all = {1.2, 1.4, 1.35, 1.8, 2.1, 2.05, 2.6, 2.9, 3.4, 3.3, 3.9, 4.4};
    return all;
}

MrrLineChartDemo::MrrLineChartDemo(QWidget *parent) : ChartDemoBase(kDuration, parent)
{
    controller()->setCurve(Curves::easeInOut);
    QVBoxLayout *column = chartColumn(this);
    column->addWidget(text(QStringLiteral("MRR \u00b7 12 months"), &TextTheme::labelLarge));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(text(QStringLiteral("$4.4k"), &TextTheme::headlineMedium));
    // The headline and this percentage are fixed text that matches values(): from 1.2 to 4.4 is a
    // rise of 3.2 / 1.2, or 267%. They must be changed together with the data.
    row->addWidget(text(QStringLiteral("\u25B2 267%"), &TextTheme::bodyMedium, 600, QColor(0xFF2E9E5B)), 0,
                   Qt::AlignVCenter);
    row->addStretch(1);
    column->addLayout(row);
    column->addSpacing(12);
    m_canvas = new LineCanvas(this);
    column->addWidget(m_canvas);
    column->addStretch(1);
    m_painted = painter();
}

LinePainter MrrLineChartDemo::painter() const
{
    return LinePainter{values(), controller()->curvedValue(), themeOf(this).colorScheme.primary};
}

void MrrLineChartDemo::progressed()
{
    if (painter().shouldRepaint(m_painted))
        m_canvas->update();
}

// A theme change can alter the line's colour while no animation is running, so the comparison made
// in progressed() is repeated here.
void MrrLineChartDemo::scopeChanged(std::type_index scope)
{
    ChartDemoBase::scopeChanged(scope);
    if (painter().shouldRepaint(m_painted))
        m_canvas->update();
}

// Twenty weeks of seven square cells, laid out for its own width.
class HeatmapGrid : public QWidget {
public:
    explicit HeatmapGrid(const ActivityHeatmapDemo *demo) : m_demo(demo)
    {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // The cell side follows from the width, and the height from the cell side, so layouts must ask
    // for it per width. The sum includes a gap after the last row, and rounding up keeps that row
    // from being cut. A width too small for any cell gives 0.
    int heightForWidth(int width) const override
    {
        const qreal s = ActivityHeatmapDemo::cellSide(width);
        return s > 0 ? int(std::ceil(ActivityHeatmapDemo::kDays * (s + ActivityHeatmapDemo::kGap))) : 0;
    }
    QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal s = ActivityHeatmapDemo::cellSide(width());
        if (s <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QColor primary = themeOf(this).colorScheme.primary;
        const QList<int> &levels = m_demo->levels();
        for (int w = 0; w < ActivityHeatmapDemo::kWeeks; ++w) {
            for (int d = 0; d < ActivityHeatmapDemo::kDays; ++d) {
                QColor c = primary;
                // The index runs week by week, in the order generateLevels() fills the list, and
                // the shade scales the theme colour's own alpha.
                c.setAlphaF(float(c.alphaF() * ActivityHeatmapDemo::shade(levels.value(w * ActivityHeatmapDemo::kDays + d))));
                p.setBrush(c);
                const qreal step = s + ActivityHeatmapDemo::kGap;
                p.drawRoundedRect(QRectF(w * step, d * step, s, s), 2, 2);
            }
        }
    }

private:
    const ActivityHeatmapDemo *m_demo;
};

ActivityHeatmapDemo::ActivityHeatmapDemo(QWidget *parent) : View(parent), m_levels(generateLevels())
{
    QVBoxLayout *column = chartColumn(this);
    column->addWidget(text(QStringLiteral("Purchases \u00b7 20 weeks"), &TextTheme::labelLarge));
    column->addSpacing(12);
    m_grid = new HeatmapGrid(this);
    column->addWidget(m_grid);
    column->addStretch(1);
}

QList<int> ActivityHeatmapDemo::generateLevels()
{
    // The engine's raw output, scaled by hand: standard distributions differ between libraries.
    std::mt19937 generator(7);
    QList<int> levels;
    levels.reserve(kWeeks * kDays);
    for (int w = 0; w < kWeeks; ++w) {
        for (int d = 0; d < kDays; ++d) {
            const double r = double(generator()) / 4294967296.0;
            // r lies from 0 up to but not including 1, and the week term lifts the range over
            // time: week 0 gives 0 to 2, week 8 gives 1 to 3 and week 16 gives 2 to 4. In week 19
            // an r of 0.9 gives 5.075, which is cut to 4. The fixed seed repeats the same levels
            // on every run.
            levels.append(std::min(4, int(std::floor(3 * r + w / 8.0))));
        }
    }
    return levels;
}

// Level 0 keeps a faint tint, so empty days still show the grid. Levels outside 0 to 4 take the
// nearest shade.
qreal ActivityHeatmapDemo::shade(int level)
{
    static const qreal shades[] = {0.08, 0.3, 0.55, 0.8, 1.0};
    return shades[std::clamp(level, 0, 4)];
}

// Solves for the side at which kWeeks cells and the gaps between them fill the width exactly; 0
// means the gaps alone use it up.
qreal ActivityHeatmapDemo::cellSide(qreal width)
{
    return std::max<qreal>(0, (width - (kWeeks - 1) * kGap) / kWeeks);
}

// The donut with its centre figure.
class DonutCanvas : public QWidget {
public:
    explicit DonutCanvas(PlanDonutDemo *demo) : m_demo(demo) { setFixedSize(130, 130); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        m_demo->countFrame();
        QPainter p(this);
        m_demo->m_painted = m_demo->painter();
        m_demo->m_painted.paint(p, QSizeF(size()));
        const ThemeData theme = themeOf(this);
        TextStyle figure = theme.textTheme.titleLarge;
        figure.weight = 700;
        TextStyle caption = theme.textTheme.bodySmall;
        caption.weight = 700;
        const QFont ff = figure.font(font());
        const QFont cf = caption.font(font());
        const qreal fh = QFontMetricsF(ff).height();
        const qreal ch = QFontMetricsF(cf).height();
        // Centres the figure and the caption as one block: with heights of 28 and 16 it starts at
        // 43 in the 130 canvas.
        const qreal top = (height() - fh - ch) / 2;
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(ff);
        p.setPen(figure.color.value_or(theme.colorScheme.onSurface));
        p.drawText(QRectF(0, top, width(), fh), Qt::AlignCenter, QStringLiteral("1,284"));
        p.setFont(cf);
        p.setPen(caption.color.value_or(theme.colorScheme.onSurfaceVariant));
        p.drawText(QRectF(0, top + fh, width(), ch), Qt::AlignCenter, QStringLiteral("active"));
    }

private:
    PlanDonutDemo *m_demo;
};

namespace {

class LegendDot : public QWidget {
public:
    explicit LegendDot(QColor color) : m_color(color) { setFixedSize(10, 10); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

}  // namespace

const QList<PlanDonutDemo::Plan> &PlanDonutDemo::plans()
{
    static const QList<Plan> all = {{QStringLiteral("Yearly"), 0.56, QColor(0xFF5C6BC0)},
                                    {QStringLiteral("Monthly"), 0.31, QColor(0xFF26A69A)},
                                    {QStringLiteral("Lifetime"), 0.13, QColor(0xFFFFB300)}};
    return all;
}

PlanDonutDemo::PlanDonutDemo(QWidget *parent) : ChartDemoBase(kDuration, parent)
{
    controller()->setCurve(Curves::easeOutCubic);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(20);
    m_canvas = new DonutCanvas(this);
    row->addWidget(m_canvas, 0, Qt::AlignVCenter);
    auto *legend = new QVBoxLayout;
    legend->setSpacing(0);
    legend->addStretch(1);
    for (const Plan &plan : plans()) {
        auto *line = new QHBoxLayout;
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(0);
        line->addWidget(new LegendDot(plan.color), 0, Qt::AlignVCenter);
        line->addSpacing(8);
        line->addWidget(text(plan.name, &TextTheme::bodyMedium), 1);
        // At its narrowest (the demo centred at its own size) the share still stands apart from the name.
        line->addSpacing(12);
        line->addWidget(text(percentText(plan.share), &TextTheme::bodyMedium, 600));
        legend->addLayout(line);
    }
    legend->addStretch(1);
    // Beside the donut at a capped width, so each share stays near its name on a wide page.
    auto *legendBox = new QWidget;
    // The legend was built without a parent; this hands its dots and labels to legendBox, which
    // the row then places in the demo.
    legendBox->setLayout(legend);
    legend->setContentsMargins(0, 0, 0, 0);
    legendBox->setMaximumWidth(kLegendMaxWidth);
    row->addWidget(legendBox, 1);
    row->addStretch(0);
    m_painted = painter();
}

// Built afresh from the plans and the eased progress for both painting and comparing, so the two
// cannot drift apart.
DonutPainter PlanDonutDemo::painter() const
{
    DonutPainter painter;
    for (const Plan &plan : plans())
        painter.segments.append(DonutSegment{plan.share, plan.color});
    painter.progress = controller()->curvedValue();
    return painter;
}

// Rounds because a product such as 0.29 * 100 can land just under 29 and would otherwise print
// 28%. Each share is rounded alone, so other data might not add up to 100%.
QString PlanDonutDemo::percentText(qreal share)
{
    return QString::number(std::lround(share * 100)) + QLatin1Char('%');
}

void PlanDonutDemo::progressed()
{
    if (painter().shouldRepaint(m_painted))
        m_canvas->update();
}
