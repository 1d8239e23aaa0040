/*
 * Draws the sample's loan figures: a legend entry, the interest gauge with its card, the balance
 * curve with a movable cursor, and the yearly bars with a selected year. A config with a loan
 * result enters through configUpdated, which sets texts and child configs and repaints. In the two
 * interactive charts a private Plot child turns presses, drags and arrow keys into a period or
 * year and passes it to the chart, which alone holds the selection and refreshes texts and plot
 * from it. Positions are mapped by static functions, shared by input, drawing and programmatic
 * selection. Colours are looked up at paint time.
 */
#include "presentation/samples/debt_wise/dw_charts.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "presentation/samples/debt_wise/dw_surface.h"
#include "presentation/samples/debt_wise/dw_surfaces.h"
#include "presentation/samples/debt_wise/dw_text.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "toolkit/animation_controller.h"
#include "toolkit/wrap_layout.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

TextStyle chartWeighted(const TextStyle &style, int weight)
{
    // Works on a copy, so the shared LoanType constant keeps its own weight.
    TextStyle s = style;
    s.weight = weight;
    return s;
}

// Removes and deletes the layout's direct items together with their widgets. takeAt hands over
// only the item, so the widget needs its own delete; for a spacer that pointer is null, which
// delete accepts. Widgets inside a nested layout are not reached.
void clearChartLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Deleted at once, not with deleteLater: DwGaugeCard::legends() searches the children and
        // would otherwise find old entries beside the new ones.
        delete item->widget();
        delete item;
    }
}

// Stacks the children without outer margins. Adding them to the layout makes them children of the
// returned widget, which has no parent yet: the caller must give it one.
QWidget *chartColumnOf(const QList<QWidget *> &children, int spacing)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *c : children)
        l->addWidget(c);
    return w;
}

// The plots take focus from Tab and clicks but show the ring only for the keyboard.
class PlotBase : public QWidget {
public:
    explicit PlotBase(QWidget *parent = nullptr) : QWidget(parent), m_focus(new KeyboardFocus(this))
    {
        setFocusPolicy(Qt::StrongFocus);
        // Width follows the layout; the height is set by the owning chart with setFixedHeight.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    // x is in the widget's own coordinates and can lie left of 0 or right of the width, as a drag
    // goes on outside the plot while the button is held. Implementations have to clamp it.
    virtual void pointerAt(double x) = 0;
    // delta is -1 or 1, one call per key press or key repeat.
    virtual void step(int delta) = 0;

    // Meant to be called last in paintEvent, so that the ring lies over the plot.
    void paintFocus(QPainter &p)
    {
        if (hasFocus() && m_focus->isVisible())
            dwPaintFocusRing(p, QRectF(rect()).adjusted(-2, -2, 2, 2).intersected(rect()), LoanRadius::sm, dw(this));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            // An ignored event goes on to the parent, so other buttons still work for whatever
            // surrounds the chart.
            event->ignore();
            return;
        }
        pointerAt(event->position().x());
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Asks buttons(), the held state: for a move event button() is always NoButton.
        if (!(event->buttons() & Qt::LeftButton)) {
            event->ignore();
            return;
        }
        pointerAt(event->position().x());
        event->accept();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Only the bare arrow keys step. With a modifier they go to QWidget, which ignores them
        // and so leaves them to the parent. Left goes back in time in either layout direction, as
        // the plots are drawn left to right.
        if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
            step(event->key() == Qt::Key_Left ? -1 : 1);
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    KeyboardFocus *m_focus;
};

}  // namespace

// ---- DwLegend

DwLegend::DwLegend(DwLegendConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)),
      m_label(new DwText({.style = LoanType::caption, .token = &LoanColors::inkMuted, .overflow = DwOverflow::ellipsis})),
      m_value(new DwText({.style = LoanType::figure, .token = &LoanColors::ink, .overflow = DwOverflow::ellipsis}))
{
    auto *column = new QVBoxLayout(this);
    // Leaves 22 free on the left for the dot painted there: 14 for the dot and 8 for the gap.
    column->setContentsMargins(14 + 8, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_label, 0, Qt::AlignLeft);
    column->addWidget(m_value, 0, Qt::AlignLeft);
    // The entry never grows past its natural width, but may get narrower; the two texts then end
    // in an ellipsis.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    configUpdated({});
}

void DwLegend::configUpdated(const DwLegendConfig &)
{
    m_label->setText(config().labelText);
    m_value->setText(config().valueText);
    setAccessibleName(config().labelText + QStringLiteral(": ") + config().valueText);
    updateGeometry();
    update();
}

void DwLegend::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The config names a field of LoanColors rather than a colour. It is resolved against the
    // current theme on each paint, so a light or dark switch needs no new config; the pointer must
    // not be null.
    p.setBrush(dw(this).*config().color);
    // Starting at 1 centres the 14 high dot on a 16 high first line, the caption's line height in
    // the design brief.
    p.drawEllipse(QRectF(0, 1, 14, 14));
}

// ---- DwGauge

void DwGaugePaint::paint(QPainter &p, const QRectF &canvas) const
{
    const qreal s = std::min(canvas.width(), canvas.height());
    // Radius of the stroke's middle line, so that the outer half of the stroke still fits the
    // canvas: 176 with stroke 18 gives 79.
    const qreal r = (s - strokeWidth) / 2;
    // A canvas no larger than the stroke has no ring; this also keeps the division by r below
    // valid.
    if (r <= 0)
        return;
    const QRectF ring(canvas.center().x() - r, canvas.center().y() - r, 2 * r, 2 * r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(trackColor, strokeWidth, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(ring);

    // Angles run clockwise from 3 o'clock, as on screen; Qt's run counter-clockwise in degrees.
    const auto arc = [&](double start, double sweep, const QColor &color) {
        // Qt counts degrees counter-clockwise, hence both minus signs: a start of -pi/2 becomes 90
        // degrees, which is 12 o'clock, and a positive sweep becomes a negative length, which runs
        // clockwise.
        const qreal from = -start * 180 / std::numbers::pi;
        const qreal length = -sweep * 180 / std::numbers::pi;
        QPainterPath path;
        path.arcMoveTo(ring, from);
        path.arcTo(ring, from, length);
        p.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
    };
    // The animation scales the whole turn, and interest takes its share of that, so both arcs grow
    // together and keep their proportion at every step.
    const double total = std::clamp(progress, 0.0, 1.0) * 2 * std::numbers::pi;
    const double interest = std::clamp(ratio, 0.0, 1.0) * total;
    // 20 px along the middle line, as an angle: 20 / 79 is about 0.253 rad. The round caps reach
    // half a stroke past each arc end, so with stroke 18 they use up 18 of it and 2 px stay
    // visible. Another stroke width changes that remainder.
    const double gap = 20 / r;
    const double top = -std::numbers::pi / 2;
    // Each arc gives up half a gap at both ends. A share no longer than the gap is not drawn,
    // which at radius 79 means below about 4 % of the full ring. With a quarter interest, the
    // interest arc sweeps 1.571 - 0.253 = 1.318 rad from just after 12 o'clock.
    if (interest > gap)
        arc(top + gap / 2, interest - gap, interestColor);
    if (total - interest > gap)
        arc(top + interest + gap / 2, total - interest - gap, principalColor);
    p.restore();
}

double DwGauge::ratioOf(double principalAmount, double interestAmount)
{
    const double sum = principalAmount + interestAmount;
    // Written as a negation so that NaN is caught along with zero and negative sums; an infinite
    // sum also gives 0.
    if (!(sum > 0) || !std::isfinite(sum))
        return 0;
    // The clamp matters when one part is negative: -10 and 30 would give 1.5.
    return std::clamp(interestAmount / sum, 0.0, 1.0);
}

DwGauge::DwGauge(DwGaugeConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_sweep(new AnimationController(LoanMotion::gauge, this))
{
    m_sweep->setCurve(LoanMotion::curve());
    // Each animation step only repaints; paintEvent asks for the progress itself.
    connect(m_sweep, &AnimationController::valueChanged, this, [this] { update(); });
    AccessibleControl::setRole(this, QAccessible::Graphic);
    setFixedSize(kSize, kSize);
    configUpdated({});
}

double DwGauge::progress() const
{
    return m_sweep->curvedValue();
}

QString DwGauge::centreText() const
{
    // The figure counts up with the arcs: a ratio of 0.4 at half progress reads 20 per cent.
    return LoanFormat::pct(ratio() * 100 * progress(), 0);
}

void DwGauge::configUpdated(const DwGaugeConfig &)
{
    // Uses the final ratio without the progress, so assistive technology hears the settled value
    // and not a number in mid-sweep.
    setAccessibleName(QStringLiteral("Lãi chiếm ") + LoanFormat::pct(ratio() * 100, 0) + QStringLiteral(" tổng phải trả"));
    update();
}

void DwGauge::firstShown()
{
    // The only place that starts the sweep. A later config is drawn at the progress already
    // reached, so changing the loan does not replay it.
    m_sweep->forward();
}

void DwGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const LoanColors c = dw(this);
    // The values are positional: ratio, progress, stroke, then track, principal and interest. The
    // last three are all colours, so a swapped pair would still compile.
    DwGaugePaint{ratio(), progress(), kStroke, c.surfaceSunken, c.principal, c.interest}.paint(p, rect());

    const TextStyle figure = chartWeighted(LoanType::display, 800);
    const QFont figureFont = dwFont(figure, this);
    const QFont overFont = dwFont(LoanType::overline, this);
    const QString value = centreText();
    const QString over = QStringLiteral("LÀ LÃI");
    const qreal h1 = dwLineHeight(figure, figureFont);
    const qreal h2 = dwLineHeight(LoanType::overline, overFont);
    // The two lines are centred as one block: with line boxes of 38 and 16 in 176, the figure
    // starts at 61 and the overline at 99.
    const qreal top = (height() - h1 - h2) / 2;
    const qreal w1 = dwTextWidth(figure, figureFont, value);
    const qreal w2 = dwTextWidth(LoanType::overline, overFont, over);
    dwDrawLine(p, QPointF((width() - w1) / 2, top + dwBaseline(figure, figureFont)), figure, figureFont, value, c.ink);
    dwDrawLine(p, QPointF((width() - w2) / 2, top + h1 + dwBaseline(LoanType::overline, overFont)), LoanType::overline,
               overFont, over, c.inkSubtle);
}

// ---- DwGaugeCard

// Runs of items, each run centred, its items centred on the run's middle; 20 apart both ways.
class DwGaugeCard::Wrap : public QWidget {
public:
    static constexpr int kGap = 20;

    explicit Wrap(QWidget *parent = nullptr) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    void setItems(const QList<QWidget *> &items)
    {
        m_items = items;
        for (QWidget *w : items) {
            w->setParent(this);
            // setParent hides a widget, so each item has to be shown again.
            w->show();
        }
        updateGeometry();
        place();
    }

    bool hasHeightForWidth() const override { return true; }
    // Measures with the same code that places the items, so the height promised to the layout is
    // the height used.
    int heightForWidth(int width) const override { return run(width, false); }
    // The natural size is all items in one row: 176 and 140 wide make 336 with the gap.
    QSize sizeHint() const override
    {
        int w = 0;
        for (QWidget *item : m_items)
            w += item->sizeHint().width() + (w ? kGap : 0);
        return QSize(w, run(w, false));
    }
    // The narrowest useful width is that of the widest single item, with the rows stacked as that
    // width requires.
    QSize minimumSizeHint() const override
    {
        int w = 0;
        for (QWidget *item : m_items)
            w = std::max(w, item->minimumSizeHint().width());
        return QSize(w, run(w, false));
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    bool event(QEvent *event) override
    {
        // There is no QLayout here, so a child whose size hint changed, such as the legend column
        // after a new result, reports it with this event. Both steps are needed: the parent learns
        // the new height and the items are placed anew.
        if (event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            place();
        }
        return QWidget::event(event);
    }

private:
    static QSize itemSize(QWidget *w, int room)
    {
        QSize s = w->sizeHint();
        // An item wider than the row is squeezed to it, and its height is then taken for the width
        // it really gets.
        s.setWidth(std::min(s.width(), room));
        if (w->hasHeightForWidth())
            s.setHeight(w->heightForWidth(s.width()));
        return s;
    }

    void place() { run(width(), true); }

    // Breaks the items into rows and returns the total height; geometry is set only when apply is
    // true. Items of 176 and 140 take one row from a width of 336 on; at 320 the second one starts
    // a new row 20 below the first.
    int run(int width, bool apply) const
    {
        int y = 0;
        int i = 0;
        const int room = std::max(width, 1);
        while (i < m_items.size()) {
            QList<std::pair<QWidget *, QSize>> row;
            int used = 0;
            for (; i < m_items.size(); ++i) {
                const QSize s = itemSize(m_items[i], room);
                const int next = used + (row.isEmpty() ? 0 : kGap) + s.width();
                // The first item of a row is accepted without this test. Otherwise an item that
                // does not fit would leave the row empty and the outer loop would never end.
                if (!row.isEmpty() && next > room)
                    break;
                row.append({m_items[i], s});
                used = next;
            }
            int h = 0;
            for (const auto &[w, s] : row)
                h = std::max(h, s.height());
            if (apply) {
                // The row's leftover is split evenly: 336 used of 400 starts at 32. Lower items
                // are centred on the tallest one.
                int x = (width - used) / 2;
                for (const auto &[w, s] : row) {
                    w->setGeometry(x, y + (h - s.height()) / 2, s.width(), s.height());
                    x += s.width() + kGap;
                }
            }
            y += h + kGap;
        }
        // Takes off the gap added after the last row; with no items it would be -20, hence the
        // floor at 0.
        return std::max(0, y - kGap);
    }

    QList<QWidget *> m_items;
};

DwGaugeCard::DwGaugeCard(DwGaugeCardConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_gauge(new DwGauge), m_legends(new QWidget)
{
    auto *legends = new QVBoxLayout(m_legends);
    legends->setContentsMargins(0, 0, 0, 0);
    legends->setSpacing(16);
    auto *wrap = new Wrap;
    // Hands both widgets to the wrap; they stay the same objects across configs, and only the
    // entries inside m_legends are rebuilt.
    wrap->setItems({m_gauge, m_legends});
    m_card = new DwCard({.child = wrap, .heading = QStringLiteral("Tỷ lệ gốc / lãi")});
    m_card->setElevationHost(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    configUpdated({});
}

QList<DwLegend *> DwGaugeCard::legends() const
{
    return m_legends->findChildren<DwLegend *>(QString(), Qt::FindDirectChildrenOnly);
}

void DwGaugeCard::configUpdated(const DwGaugeCardConfig &)
{
    // Comes first on both paths, so a config without a result leaves no entries of the previous
    // loan behind.
    clearChartLayout(m_legends->layout());
    if (!config().result) {
        m_gauge->setConfig({});
        return;
    }
    const LoanResult &r = *config().result;
    const double amount = r.input().amount();
    const double fee = r.input().fee();
    // The gauge counts the fee as a cost next to interest: 500 principal, 300 interest and 20 fee
    // give 320 / 820, about 39 per cent. The legends below list interest and fee apart, both in
    // the interest colour, so the interest entry alone does not explain the percentage.
    m_gauge->setConfig({.principalAmount = amount, .interestAmount = r.totalInterest() + fee});
    auto *l = static_cast<QVBoxLayout *>(m_legends->layout());
    l->addWidget(new DwLegend({&LoanColors::principal, QStringLiteral("Tiền gốc"), LoanFormat::vnd(amount)}), 0, Qt::AlignLeft);
    l->addWidget(new DwLegend({&LoanColors::interest, QStringLiteral("Tiền lãi"), LoanFormat::vnd(r.totalInterest())}), 0,
                 Qt::AlignLeft);
    // A loan without a fee gets two entries, not a third one showing zero.
    if (fee > 0)
        l->addWidget(new DwLegend({&LoanColors::interest, QStringLiteral("Phí & bảo hiểm"), LoanFormat::vnd(fee)}), 0,
                     Qt::AlignLeft);
    m_legends->updateGeometry();
}

// ---- DwBalanceChart

std::optional<int> DwBalanceChart::seek(double x, double width, int n)
{
    if (!(width > 0) || !std::isfinite(x) || n < 0)
        return std::nullopt;
    // Rounds to the nearest of n + 1 stops, where 0 is the start of the loan and n the last
    // period: x 100 of 300 with 240 periods is period 80.
    const double at = std::round(x / width * n);
    // Clamped while still a double, since converting an out-of-range double to int is undefined. A
    // drag past either edge sticks to the first or last stop.
    return int(std::clamp(at, 0.0, double(n)));
}

double DwBalanceChart::balanceAt(const LoanResult &result, int index)
{
    const QList<LoanPeriod> &periods = result.periods();
    // Index 0 is the moment before the first payment, with the full amount owed. Index k is the
    // balance after payment k, stored at k - 1; anything past the end reads the last period.
    if (index <= 0 || periods.isEmpty())
        return result.input().amount();
    return periods[std::min<qsizetype>(index, periods.size()) - 1].balance;
}

QPointF DwBalanceChart::pointAt(const LoanResult &result, int index, QSizeF plot)
{
    const int n = int(result.periods().size());
    const double amount = result.input().amount();
    const double share = amount > 0 ? balanceAt(result, index) / amount : 0;
    const double x = n > 0 ? double(index) / n * plot.width() : 0;
    // Keeps 4 px free above and below so that the line is not clipped. In a 168 high plot the full
    // amount lies at 4, half of it at 84 and zero at 164.
    return QPointF(x, (1 - share) * (plot.height() - 8) + 4);
}

QPointF DwBalanceChart::bubbleOrigin(const LoanResult &result, int cursor, QSizeF plot)
{
    // At least 1, so a result without periods does not divide by zero.
    const int n = std::max<int>(1, int(result.periods().size()));
    const double w = plot.width();
    // Centred over the cursor but held inside the plot. The inner max keeps the upper bound from
    // falling below 0 in a plot narrower than the bubble, which std::clamp does not allow.
    const double left = std::clamp(double(cursor) / n * w - kBubbleWidth / 2.0, 0.0, std::max(w - kBubbleWidth, 0.0));
    const double y = pointAt(result, cursor, plot).y();
    // The bubble goes above the point when there is room, else below: a point at 56 puts its top
    // at 4, a point at 55 puts it at 67.
    return QPointF(left, y >= 56 ? y - 52 : y + 12);
}

std::pair<QString, QString> DwBalanceChart::readout(const LoanResult &result, int cursor)
{
    // Borrows the percentage format for a number with one decimal, then drops the sign at its end.
    // Cursor 18 is year 1.5.
    QString year = LoanFormat::pct(cursor / 12.0, 1);
    year.chop(1);
    return {QStringLiteral("Năm %1 · kỳ %2").arg(year).arg(cursor),
            QStringLiteral("Còn ") + LoanFormat::compact(balanceAt(result, cursor))};
}

class DwBalanceChart::Plot : public PlotBase {
public:
    explicit Plot(DwBalanceChart *chart) : m_chart(chart) {}

    // Must be called when the result changes: the cache compares colours and pixel ratio only and
    // would go on showing the old loan.
    void invalidate()
    {
        m_cache = QPixmap();
        update();
    }

protected:
    void pointerAt(double x) override
    {
        if (const std::optional<int> at = seek(x, width(), periodCount()))
            m_chart->setCursor(*at);
    }
    void step(int delta) override
    {
        // Without a result there is nothing to step through and the cursor stays as it is.
        if (!m_chart->config().result)
            return;
        const std::optional<int> now = m_chart->cursor();
        // The first key press places the cursor at the start of the loan, whichever arrow it was;
        // later ones move it by one period within 0 to the last.
        m_chart->setCursor(now ? std::clamp(*now + delta, 0, periodCount()) : 0);
    }

    // The size is not part of the cache key, so a resize has to drop the pixmap itself.
    void resizeEvent(QResizeEvent *) override { m_cache = QPixmap(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LoanColors c = dw(this);
        const std::optional<LoanResult> &result = m_chart->config().result;
        // Grid, area and line first; the cursor, its dot and the bubble go on top, so moving them
        // does not touch the cached picture.
        p.drawPixmap(0, 0, background(c));
        if (result) {
            if (const std::optional<int> cursor = m_chart->cursor()) {
                const QPointF at = pointAt(*result, *cursor, size());
                p.setPen(QPen(c.lineStrong, 1));
                p.drawLine(QPointF(at.x(), 0), QPointF(at.x(), height()));
                p.setPen(Qt::NoPen);
                p.setBrush(c.surface);
                // A 7 px disc in the surface colour under the 5 px dot leaves a 2 px rim that sets
                // the dot off from the line.
                p.drawEllipse(at, 7, 7);
                p.setBrush(c.primary);
                p.drawEllipse(at, 5, 5);
                paintBubble(p, *result, *cursor, c);
            }
        }
        paintFocus(p);
    }

private:
    int periodCount() const
    {
        const std::optional<LoanResult> &r = m_chart->config().result;
        return r ? int(r->periods().size()) : 0;
    }

    // The grid, the area and the line stay until the result, the size or the colours change: a drag step
    // only moves the cursor over them.
    const QPixmap &background(const LoanColors &c)
    {
        const qreal dpr = devicePixelRatioF();
        // The theme colours used in the picture; after a light or dark switch they differ and the
        // picture is redrawn.
        const QList<QColor> key{c.line, c.chartArea, c.primary};
        if (!m_cache.isNull() && m_cacheKey == key && m_cache.devicePixelRatio() == dpr)
            return m_cache;
        m_cacheKey = key;
        // Sized in device pixels: 300 x 168 at a ratio of 1.5 is 450 x 252. Setting the ratio on
        // the pixmap before the painter opens lets the drawing below use logical coordinates.
        m_cache = QPixmap((QSizeF(size()) * dpr).toSize());
        m_cache.setDevicePixelRatio(dpr);
        // A new pixmap has undefined content, and the card behind the plot has to show through.
        m_cache.fill(Qt::transparent);
        QPainter p(&m_cache);
        p.setRenderHint(QPainter::Antialiasing);
        const QSizeF plot = size();
        p.setPen(QPen(c.line, 1));
        for (double f : {0.0, 0.5, 1.0}) {
            // The same mapping as in pointAt; the three lines mark the full amount, half of it and
            // zero, and both formulas must change together.
            const qreal y = f * (plot.height() - 8) + 4;
            p.drawLine(QPointF(0, y), QPointF(plot.width(), y));
        }
        if (const std::optional<LoanResult> &result = m_chart->config().result) {
            const int n = int(result->periods().size());
            QPainterPath line;
            line.moveTo(pointAt(*result, 0, plot));
            for (int i = 1; i <= n; ++i)
                line.lineTo(pointAt(*result, i, plot));
            // The area is the curve closed along the bottom edge. It is filled before the line is
            // stroked, so the fill does not tint the line.
            QPainterPath area = line;
            area.lineTo(plot.width(), plot.height());
            area.lineTo(0, plot.height());
            area.closeSubpath();
            p.fillPath(area, c.chartArea);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(c.primary, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(line);
        }
        return m_cache;
    }

    void paintBubble(QPainter &p, const LoanResult &result, int cursor, const LoanColors &c)
    {
        const QFont first = dwFont(LoanType::caption, this);
        const QFont second = dwFont(LoanType::label, this);
        const qreal h1 = dwLineHeight(LoanType::caption, first);
        const qreal h2 = dwLineHeight(LoanType::label, second);
        const QPointF origin = bubbleOrigin(result, cursor, size());
        // Line boxes of 16 and 20 make the box 48 high. bubbleOrigin lifts it by 52, which then
        // leaves 4 between box and point; that distance is fixed there and does not follow the
        // fonts.
        const QRectF box(origin, QSizeF(kBubbleWidth, 6 + h1 + h2 + 6));
        p.fillPath(dwRoundedPath(box, LoanRadius::sm), c.ink);
        const auto [top, bottom] = readout(result, cursor);
        // 10 px of padding on either side; a text that is longer ends in an ellipsis, as the
        // bubble does not widen.
        const qreal room = kBubbleWidth - 20;
        const QString a = QFontMetricsF(first).elidedText(top, Qt::ElideRight, room);
        const QString b = QFontMetricsF(second).elidedText(bottom, Qt::ElideRight, room);
        dwDrawLine(p, QPointF(box.left() + 10, box.top() + 6 + dwBaseline(LoanType::caption, first)), LoanType::caption,
                   first, a, dwAlpha(c.surface, 0.75));
        dwDrawLine(p, QPointF(box.left() + 10, box.top() + 6 + h1 + dwBaseline(LoanType::label, second)), LoanType::label,
                   second, b, c.surface);
    }

    DwBalanceChart *m_chart;
    QPixmap m_cache;
    QList<QColor> m_cacheKey;
};

DwBalanceChart::DwBalanceChart(DwBalanceChartConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)),
      m_hint(new DwText({.style = LoanType::caption, .token = &LoanColors::inkSubtle, .overflow = DwOverflow::ellipsis})),
      m_plot(new Plot(this))
{
    m_plot->setAccessibleName(QStringLiteral("Dư nợ còn lại theo thời gian"));
    AccessibleControl::setRole(m_plot, QAccessible::Chart);
    auto *axis = new QWidget;
    auto *row = new QHBoxLayout(axis);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Three labels with equal stretch, aligned left, centre and right, so they stand under the
    // start, middle and end of the curve. Their order is the index used in configUpdated.
    for (Qt::Alignment a : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
        auto *label = new DwText({.style = LoanType::caption, .token = &LoanColors::inkSubtle,
                                  .overflow = DwOverflow::ellipsis, .alignment = a});
        m_axis << label;
        row->addWidget(label, 1);
    }
    m_card = new DwCard({.child = chartColumnOf({m_plot, axis}, 8), .heading = QStringLiteral("Dư nợ còn lại theo thời gian"),
                         .trailing = m_hint});
    m_card->setElevationHost(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    configUpdated({});
}

QString DwBalanceChart::headingText() const
{
    return m_card->config().heading;
}

// Limits the stored cursor to the current result on reading and leaves the stored one alone: 300
// reads as 240 for a 240-period loan and as 300 again once a longer loan is set.
std::optional<int> DwBalanceChart::cursor() const
{
    if (!m_cursor || !config().result)
        return m_cursor;
    return std::min(*m_cursor, int(config().result->periods().size()));
}

// The same path as a press in the plot, with x in the plot's coordinates, so code can set the
// cursor without a mouse event.
void DwBalanceChart::seekTo(double x)
{
    const int n = config().result ? int(config().result->periods().size()) : 0;
    if (const std::optional<int> at = seek(x, m_plot->width(), n))
        setCursor(*at);
}

QWidget *DwBalanceChart::plot() const
{
    return m_plot;
}

QString DwBalanceChart::hintText() const
{
    return m_hint->text();
}

QStringList DwBalanceChart::axisLabels() const
{
    QStringList out;
    for (DwText *t : m_axis)
        out << t->text();
    return out;
}

void DwBalanceChart::configUpdated(const DwBalanceChartConfig &)
{
    if (m_card->config().heading != config().heading) {
        // Starts from the card's present config so that its child and trailing hint are kept; only
        // the heading changes.
        DwCardConfig card = m_card->config();
        card.heading = config().heading;
        m_card->setConfig(card);
    }
    m_plot->setFixedHeight(std::max(0, config().height));
    const int years = config().result ? config().result->input().years() : 0;
    m_axis[0]->setText(QStringLiteral("Năm 0"));
    // The middle label rounds up in whole years: 20 gives 10 and 25 gives 13, although the label
    // itself stays at the centre.
    m_axis[1]->setText(QStringLiteral("Năm %1").arg((years + 1) / 2));
    m_axis[2]->setText(QStringLiteral("Năm %1").arg(years));
    // Before refresh, which merely schedules a repaint and would otherwise leave the former curve
    // in place.
    m_plot->invalidate();
    refresh();
}

void DwBalanceChart::setCursor(int cursor)
{
    // A drag sends many moves within one period; these end here without a repaint. An unset cursor
    // differs from every number, so the first pick always passes.
    if (m_cursor == cursor)
        return;
    m_cursor = cursor;
    refresh();
}

void DwBalanceChart::refresh()
{
    const std::optional<int> c = cursor();
    // The invitation to drag goes away once there is a cursor, and nothing in this class unsets it
    // again.
    m_hint->setText(c ? QString() : QStringLiteral("Kéo để xem"));
    if (c && config().result) {
        const auto [top, bottom] = readout(*config().result, *c);
        // The bubble is only painted, so its two texts are also given as the description for
        // assistive technology.
        m_plot->setAccessibleDescription(top + QStringLiteral(", ") + bottom);
    } else {
        m_plot->setAccessibleDescription(QStringLiteral("Kéo để xem"));
    }
    m_plot->update();
}

// ---- DwPaymentBars

std::optional<int> DwPaymentBars::pick(double x, double width, int count)
{
    if (!(width > 0) || count < 1 || !std::isfinite(x))
        return std::nullopt;
    // Bars fill slots, so this rounds down where DwBalanceChart::seek rounds to the nearest stop.
    // With 300 px and 20 years a slot is 15 wide: x 100 is slot 6, year 7.
    const double slot = std::floor(x / width * count);
    // Clamping in slots makes the right edge the last year, not one past it; the result counts
    // from 1.
    return int(std::clamp(slot, 0.0, double(count - 1))) + 1;
}

class DwPaymentBars::Plot : public PlotBase {
public:
    explicit Plot(DwPaymentBars *bars) : m_bars(bars) {}

protected:
    void pointerAt(double x) override
    {
        if (const std::optional<int> year = pick(x, width(), count()))
            m_bars->setYear(*year);
    }
    void step(int delta) override
    {
        // The check keeps std::clamp valid, as its upper bound must not be below 1. Stepping
        // starts from the year shown, not from the stored one.
        if (count() > 0)
            m_bars->setYear(std::clamp(m_bars->selectedYear() + delta, 1, count()));
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LoanColors c = dw(this);
        if (m_bars->config().result) {
            const QList<LoanYear> &years = m_bars->config().result->years();
            const int selected = m_bars->selectedYear();
            const qreal w = width();
            const qreal h = height();
            const qreal slot = years.isEmpty() ? 0 : w / years.size();
            // 60 % of the slot but at most 10: 300 px give 9 wide bars for 20 years and 10 wide
            // ones for 10 years.
            const qreal bar = std::min(0.6 * slot, 10.0);
            double max = 0;
            for (const LoanYear &y : years)
                max = std::max(max, y.principal + y.interest);
            // With nothing paid, or an infinite total, no bars are drawn, as the divisions below
            // need a finite, positive maximum.
            if (max > 0 && std::isfinite(max)) {
                const qreal base = h - 6;
                // 6 px stay free at each end: 140 high gives a base at 134 and 128 for the highest
                // year. The 2 px between the two parts come on top, so that year reaches up to 4.
                const qreal usable = h - 12;
                for (int i = 0; i < years.size(); ++i) {
                    const qreal cx = (i + 0.5) * slot;
                    // Compares the entry's own year number, while refresh finds the entry by
                    // position. The two agree as long as the years are numbered from 1 without
                    // gaps.
                    if (years[i].year == selected) {
                        // Painted before the bars so that it lies behind them, and never wider
                        // than its slot, so it does not run under the neighbours.
                        const qreal bw = std::min(slot, bar + 10);
                        p.fillPath(dwRoundedPath(QRectF(cx - bw / 2, 0, bw, h), LoanRadius::sm), c.surfaceSunken);
                    }
                    const qreal pr = years[i].principal / max * usable;
                    const qreal in = years[i].interest / max * usable;
                    if (pr > 0)
                        p.fillPath(dwRoundedPath(QRectF(cx - bar / 2, base - pr, bar, pr), bar / 2), c.principal);
                    if (in > 0)
                        p.fillPath(dwRoundedPath(QRectF(cx - bar / 2, base - pr - 2 - in, bar, in), bar / 2), c.interest);
                }
            }
        }
        paintFocus(p);
    }

private:
    int count() const
    {
        const std::optional<LoanResult> &r = m_bars->config().result;
        return r ? int(r->years().size()) : 0;
    }

    DwPaymentBars *m_bars;
};

// One line in several styles on a common baseline.
class DwPaymentBars::Summary : public QWidget {
public:
    struct Span {
        QString text;
        TextStyle style;
        // A field of LoanColors, looked up when painting, so the spans stay valid across a theme
        // change.
        QColor LoanColors::*token;
    };

    Summary()
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // High enough for the taller of the two styles used in the line, so the height stays the
        // same whatever the spans say, even when there are none.
        setFixedHeight(int(std::ceil(std::max(dwLineHeight(LoanType::label, dwFont(LoanType::label, this)),
                                              dwLineHeight(LoanType::bodySm, dwFont(LoanType::bodySm, this))))));
    }

    void setSpans(QList<Span> spans)
    {
        m_spans = std::move(spans);
        update();
    }
    // The line without its styles, also used as the plot's description.
    QString text() const
    {
        QString out;
        for (const Span &s : m_spans)
            out += s.text;
        return out;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        const LoanColors c = dw(this);
        qreal baseline = 0;
        for (const Span &s : m_spans)
            baseline = std::max(baseline, dwBaseline(s.style, dwFont(s.style, this)) + (height() - dwLineHeight(s.style, dwFont(s.style, this))) / 2);
        qreal x = 0;
        for (const Span &s : m_spans) {
            const QFont f = dwFont(s.style, this);
            QString shown = s.text;
            // Each span gets what the earlier ones left. The one that overflows is cut with an
            // ellipsis, and the loop stops once no width remains.
            const qreal room = width() - x;
            if (room <= 0)
                break;
            if (dwTextWidth(s.style, f, shown) > room)
                shown = QFontMetricsF(f).elidedText(shown, Qt::ElideRight, room);
            dwDrawLine(p, QPointF(x, baseline), s.style, f, shown, c.*s.token);
            x += dwTextWidth(s.style, f, shown);
        }
    }

private:
    QList<Span> m_spans;
};

DwPaymentBars::DwPaymentBars(DwPaymentBarsConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_plot(new Plot(this)), m_summary(new Summary),
      m_principal(new DwLegend({.color = &LoanColors::principal})), m_interest(new DwLegend({.color = &LoanColors::interest}))
{
    // The plot was built without a parent; the layout below adopts it. The pointer passed to its
    // constructor only tells it which chart to report to.
    m_plot->setAccessibleName(QStringLiteral("Trả gốc và lãi theo năm"));
    AccessibleControl::setRole(m_plot, QAccessible::Chart);
    auto *legends = new QWidget;
    auto *wrap = new WrapLayout(legends, 16, 0);
    wrap->setContentsMargins(0, 0, 0, 0);
    wrap->addWidget(m_principal);
    wrap->addWidget(m_interest);
    auto *column = new QWidget;
    auto *l = new QVBoxLayout(column);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_plot);
    l->addSpacing(12);
    l->addWidget(m_summary);
    l->addSpacing(12);
    l->addWidget(legends);
    m_card = new DwCard({.child = column, .heading = QStringLiteral("Trả gốc và lãi theo năm")});
    m_card->setElevationHost(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    configUpdated({});
}

int DwPaymentBars::selectedYear() const
{
    const int count = config().result ? int(config().result->years().size()) : 0;
    // 0 means that there is no year to show; refresh relies on it to skip the lookup.
    if (count < 1)
        return 0;
    // Like the balance cursor, the pick is limited on reading only: year 25 shows as 20 for a
    // 20-year loan and comes back with a longer one.
    return std::clamp(m_year.value_or(firstYear(count)), 1, count);
}

void DwPaymentBars::pickAt(double x)
{
    const int count = config().result ? int(config().result->years().size()) : 0;
    if (const std::optional<int> year = pick(x, m_plot->width(), count))
        setYear(*year);
}

QWidget *DwPaymentBars::plot() const
{
    return m_plot;
}

QString DwPaymentBars::headingText() const
{
    return m_card->config().heading;
}

QString DwPaymentBars::summaryText() const
{
    return m_summary->text();
}

QList<DwLegend *> DwPaymentBars::legends() const
{
    return {m_principal, m_interest};
}

void DwPaymentBars::configUpdated(const DwPaymentBarsConfig &)
{
    if (m_card->config().heading != config().heading) {
        DwCardConfig card = m_card->config();
        card.heading = config().heading;
        m_card->setConfig(card);
    }
    // A negative configured height is treated as 0.
    m_plot->setFixedHeight(std::max(0, config().height));
    // The year is set on first use and then only by picking.
    if (!m_year && config().result && !config().result->years().isEmpty())
        m_year = firstYear(int(config().result->years().size()));
    refresh();
}

void DwPaymentBars::setYear(int year)
{
    // Moves within one bar's slot end here, without rebuilding texts.
    if (m_year == year)
        return;
    m_year = year;
    refresh();
}

void DwPaymentBars::refresh()
{
    const int year = selectedYear();
    if (year < 1) {
        // Clears the line, the legend values and the description together, so nothing of an
        // earlier loan remains on screen or for assistive technology.
        m_summary->setSpans({});
        m_principal->setConfig({.color = &LoanColors::principal, .labelText = QStringLiteral("Gốc")});
        m_interest->setConfig({.color = &LoanColors::interest, .labelText = QStringLiteral("Lãi")});
        m_plot->setAccessibleDescription(QString());
        m_plot->update();
        return;
    }
    // The index is valid because selectedYear returned a number from 1 to the count of years.
    const LoanYear &entry = config().result->years()[year - 1];
    const TextStyle text = chartWeighted(LoanType::bodySm, 600);
    m_summary->setSpans({{QStringLiteral("Năm "), text, &LoanColors::inkMuted},
                         {QString::number(entry.year), LoanType::label, &LoanColors::ink},
                         {QStringLiteral(" · gốc ") + LoanFormat::compact(entry.principal), text, &LoanColors::inkMuted},
                         {QStringLiteral(" · lãi ") + LoanFormat::compact(entry.interest), text, &LoanColors::interestText}});
    m_principal->setConfig({&LoanColors::principal, QStringLiteral("Gốc"), LoanFormat::compact(entry.principal)});
    m_interest->setConfig({&LoanColors::interest, QStringLiteral("Lãi"), LoanFormat::compact(entry.interest)});
    // Has to follow setSpans, as it reads back the text just set.
    m_plot->setAccessibleDescription(m_summary->text());
    m_plot->update();
}
