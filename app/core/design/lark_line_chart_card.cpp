/*
 * Builds a card on which the config and m_selected decide everything shown, and refresh copies
 * them into the title, change, value and tabs. A tapped tab calls back into the card's select,
 * which moves m_selected, restarts the draw-in and then refreshes. The plot holds no data of its
 * own: at each paint it asks the card for the selected series and the progress. The animation
 * controller is made on the first show, so whatever runs earlier has to cope with m_drawIn being
 * null.
 */
#include "core/design/lark_line_chart_card.h"

#include "core/design/accessible_control.h"
#include "core/design/card_shadow_effect.h"
#include "core/design/chart_drawing.h"
#include "core/design/display_number_style.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tabular_figures.h"
#include "core/design/tappable.h"
#include "toolkit/animated_value.h"
#include "toolkit/animation_controller.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <cmath>

namespace {

constexpr qreal kLineCardRadius = 24;
constexpr int kTabSpacing = 6;
constexpr std::chrono::milliseconds kTabFill{180};

TextStyle valueStyle()
{
    TextStyle s = displayNumberStyle().withSize(30);
    s.letterSpacing = -1.0;
    return s;
}

// The first dot sits this far in from the plot's left edge, so that it shows whole.
constexpr qreal kLeadingInset = 4;

// The chart itself, on a canvas of the given size.
void paintLineChart(QPainter &p, const QFont &base, QSizeF size, const QList<double> &values, double progress,
                    const LarkColors &c, const QStringList &labels)
{
    const qsizetype m = values.size();
    if (m < 2)
        return;
    const qreal W = size.width(), H = size.height();
    // The right 36 pixels are left for the value scale and the bottom 24 for the x labels: at
    // height 150 the grid runs from y 6 to 126. plotPoints works out the same box, f and s on its
    // own, so a change here has to be made there too, or the curve leaves its grid.
    const qreal w = W - 36, top = 6, h = H - 30;
    const auto [loIt, hiIt] = std::minmax_element(values.begin(), values.end());
    const double lo = *loIt, hi = *hiIt;
    // A fifth of the span plus 1 is added above and below. For 80 and 84 that makes f 1.8 and s
    // 7.6, and the scale runs from 85.8 down to 78.2. The 1 keeps s from being zero when all
    // values are equal.
    const double f = (hi - lo) * 0.2 + 1;
    const double s = (hi - lo) + 2 * f;

    ChartDrawing::gridLines(p, w, top, h, 3, c.line);
    // The value scale at the right end of each level line.
    for (int i = 0; i <= 3; ++i)
        ChartDrawing::label(p, base, ChartDrawing::formatValue((hi + f) - i * s / 3), QPointF(W, top + h * i / 3),
                            c.inkSubtle, true);
    ChartDrawing::xLabels(p, base, labels, w, H - 7, c.inkSubtle);

    const QList<QPointF> points = LarkLineChartCard::plotPoints(size, values);
    ChartDrawing::curve(p, points, progress, QPen(c.ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // A dot appears once the draw-in has reached its point: with 5 values and progress 0.6 the
    // product is 2.4, so dots 0 to 2 are drawn. The min keeps the index inside the list should
    // progress pass 1.
    const qsizetype lastDot = std::min<qsizetype>(m - 1, qsizetype(std::floor(progress * (m - 1))));
    for (qsizetype j = 0; j <= lastDot; ++j) {
        // The last value gets the larger ring, and only when progress has reached 1.
        const bool end = j == m - 1;
        ChartDrawing::ringDot(p, points[j], end ? 6 : 3.5, end ? 3 : 1.5, c.ink, c.canvas);
    }
}

}  // namespace

// Spreads the values evenly from kLeadingInset to the grid's right end and turns them upside down,
// since y grows downwards. For 80 and 84 at height 150, b is 126 and h is 120, which puts 80 at
// about y 97.6 and 84 at about 34.4. Fewer than two values give an empty list, which also keeps m
// - 1 from dividing by zero.
QList<QPointF> LarkLineChartCard::plotPoints(QSizeF size, const QList<double> &values)
{
    const qsizetype m = values.size();
    if (m < 2)
        return {};
    const qreal w = size.width() - 36, h = size.height() - 30, b = size.height() - 24;
    const auto [loIt, hiIt] = std::minmax_element(values.begin(), values.end());
    const double lo = *loIt, hi = *hiIt;
    const double f = (hi - lo) * 0.2 + 1;
    const double s = (hi - lo) + 2 * f;
    QList<QPointF> points;
    for (qsizetype j = 0; j < m; ++j)
        points << QPointF(kLeadingInset + j * (w - kLeadingInset) / (m - 1), b - (values[j] - (lo - f)) / s * h);
    return points;
}

namespace {

// Paints from the card's current state, so after a change of series, progress or config a call to
// update is all it needs.
class LineChartPlot : public View {
public:
    explicit LineChartPlot(LarkLineChartCard *card) : View(card), m_card(card)
    {
        setFixedHeight(LarkLineChartCard::kChartHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const int index = m_card->selected();
        const auto &series = m_card->config().series;
        // With an empty series list index 0 is already out of range, and the plot stays blank.
        if (index < 0 || index >= series.size())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintLineChart(p, font(), size(), series[index].values, m_card->progress(), lark(this), m_card->config().labels);
    }

private:
    LarkLineChartCard *m_card;
};

class DisplayValue : public View {
public:
    using View::View;

    void setText(const QString &text)
    {
        m_text = text;
        setAccessibleName(text);
        // The size hint is worked out from the text, so the layout has to ask for it again.
        updateGeometry();
        update();
    }
    QFont valueFont() const { return valueStyle().font(font()); }
    QSize sizeHint() const override
    {
        return QSize(int(std::ceil(TabularFigures::width(valueFont(), m_text))) + 1,
                     int(std::ceil(QFontMetricsF(valueFont()).height())));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(lark(this).ink);
        p.setLayoutDirection(Qt::LeftToRight);
        TabularFigures::draw(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, valueFont(), m_text);
    }

private:
    QString m_text;
};

// A pill that selects series m_index on its card. The index is fixed at creation, which holds
// because rebuildTabs adds and removes tabs only at the end of the list.
class ChartTab : public Tappable {
public:
    ChartTab(LarkLineChartCard *card, int index, QWidget *parent)
        : Tappable(parent), m_card(card), m_index(index), m_fill(this, kTabFill, Curves::linear, [this] { update(); })
    {
        AccessibleControl::setRole(this, QAccessible::PageTab);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void setTab(const QString &name, bool selected)
    {
        m_name = name;
        m_selected = selected;
        setAccessibleName(name);
        AccessibleControl::setSelected(this, selected);
        // A visible tab fades to its new fill over kTabFill; a hidden one takes it at once, so no
        // fade is left to play when it appears.
        if (isVisible())
            m_fill.setTarget(selected ? 1.0 : 0.0);
        else
            m_fill.jumpTo(selected ? 1.0 : 0.0);
        updateGeometry();
        update();
    }

    QFont tabFont() const
    {
        QFont f = font();
        f.setPixelSize(13);
        f.setWeight(QFont::Bold);
        return f;
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(tabFont());
        return QSize(int(std::ceil(fm.horizontalAdvance(m_name))) + 24, int(std::ceil(fm.height())) + 12);
    }

protected:
    void activate() override { m_card->select(m_index); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QRectF box = rect();
        p.setPen(Qt::NoPen);
        // The fill follows the animation, while the text colour below switches at once with
        // m_selected.
        p.setBrush(lerpColor(c.fill, c.ink, m_fill.value()));
        p.drawRoundedRect(box, 20, 20);
        p.setFont(tabFont());
        p.setPen(m_selected ? c.onInk : c.inkMuted);
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_name);
        // The ring's radius is capped at half the height: a tab 28 high gets 14, not 20.
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, box, std::min<qreal>(20, box.height() / 2), c.accent);
    }

private:
    LarkLineChartCard *m_card;
    int m_index;
    QString m_name;
    bool m_selected = false;
    AnimatedValue<double> m_fill;
};

}  // namespace

// Creates the children first and fills them last: refresh writes to all of them, so each has to
// exist by then. The change text starts with one empty span because refresh sets its text and
// colour through spans.first().
LarkLineChartCard::LarkLineChartCard(LarkLineChartCardConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Chart);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setGraphicsEffect(new CardShadowEffect({BoxShadow{QColor(0, 0, 0, 0x0D), {0, 10}, 24, 0}}, kLineCardRadius, this));

    m_title = new LarkText(QString(), larkTextStyle(18, 700, -0.3, 1.25), &LarkColors::ink);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_change = new LarkText({.spans = {LarkTextSpan{.style = larkTextStyle(14, 800)}}, .wrap = false});
    m_change->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_value = new DisplayValue;

    m_tabRow = new QWidget;
    auto *tabLayout = new QHBoxLayout(m_tabRow);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(kTabSpacing);
    // The stretch stays the last item and holds the tabs together at the leading side; rebuildTabs
    // inserts new tabs in front of it.
    tabLayout->addStretch(1);
    m_tabScroll = new QScrollArea;
    m_tabScroll->setFrameShape(QFrame::NoFrame);
    m_tabScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabScroll->setWidgetResizable(true);
    m_tabScroll->setFocusPolicy(Qt::NoFocus);
    m_tabScroll->viewport()->setAutoFillBackground(false);
    m_tabScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_tabScroll->setWidget(m_tabRow);
    m_tabRow->setAutoFillBackground(false);  // setWidget turns it on; the card shows through

    m_plot = new LineChartPlot(this);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(m_title, 1);
    header->addWidget(m_change, 0);

    // The value's line box is 30 high; the glyphs' own box may be taller, so the gaps give that back.
    const qreal excess = std::max<qreal>(0, QFontMetricsF(static_cast<DisplayValue *>(m_value)->valueFont()).height() - 30);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 16, 16);
    column->setSpacing(0);
    column->addLayout(header);
    // With a font box 36 high, excess is 6 and the gaps become 1 and 9, so gaps and value still
    // take 4 + 30 + 12 = 46 pixels.
    column->addSpacing(int(std::lround(4 - excess / 2)));
    column->addWidget(m_value);
    column->addSpacing(int(std::lround(12 - excess / 2)));
    column->addWidget(m_tabScroll);
    column->addSpacing(14);
    column->addWidget(m_plot);
    refresh();
}

// Null when m_selected is outside the list, so callers have to check. The pointer leads into the
// config and must not be kept across a change of config.
const LarkChartSeries *LarkLineChartCard::shown() const
{
    const auto &series = config().series;
    return m_selected >= 0 && m_selected < series.size() ? &series[m_selected] : nullptr;
}

void LarkLineChartCard::configUpdated(const LarkLineChartCardConfig &)
{
    // A shorter list can no longer show the old tab: fall back to the first one, drawn in afresh.
    if (m_selected >= config().series.size() && m_selected != 0) {
        // The fallback emits no selectedChanged; that signal comes from select alone.
        m_selected = 0;
        restartDrawIn();
    }
    refresh();
}

// Expects config and m_selected to be final, as every text and tab is derived from them here. It
// doesn't touch the draw-in, so callers that want it to run again call restartDrawIn themselves.
void LarkLineChartCard::refresh()
{
    LarkTextConfig title = m_title->config();
    title.spans.first().text = config().title;
    m_title->setConfig(title);
    // No series counts as up, like a change of exactly zero. changeText picks its arrow by the
    // same rule, so arrow and colour agree.
    const bool up = !shown() || shown()->changePercent() >= 0;
    LarkTextConfig change = m_change->config();
    change.spans.first().text = changeText();
    change.spans.first().token = up ? &LarkColors::success : &LarkColors::accent;
    m_change->setConfig(change);
    static_cast<DisplayValue *>(m_value)->setText(valueText());
    setAccessibleName(config().title);
    rebuildTabs();
    m_plot->update();
}

// Matches the number of tabs to the series and reuses those that exist, so a refresh leaves them
// their focus and a running fade.
void LarkLineChartCard::rebuildTabs()
{
    auto *layout = static_cast<QHBoxLayout *>(m_tabRow->layout());
    const auto &series = config().series;
    while (m_tabs.size() > series.size()) {
        // The tab may be the one whose tap led here: let it finish first.
        QWidget *tab = m_tabs.takeLast();
        tab->hide();
        tab->deleteLater();
    }
    while (m_tabs.size() < series.size()) {
        auto *tab = new ChartTab(this, int(m_tabs.size()), m_tabRow);
        layout->insertWidget(layout->count() - 1, tab);
        m_tabs.append(tab);
    }
    // Ends as the height of the tallest tab, or 0 without series, which folds the tab strip away.
    int height = 0;
    for (int i = 0; i < m_tabs.size(); ++i) {
        auto *tab = static_cast<ChartTab *>(m_tabs[i]);
        tab->setTab(series[i].name, i == m_selected);
        height = std::max(height, tab->sizeHint().height());
    }
    m_tabScroll->setFixedHeight(height);
}

// A repeated or unknown index returns early, so it neither restarts the draw-in nor emits. The
// signal goes out last, when progress, texts and tabs already belong to the new series.
void LarkLineChartCard::select(int index)
{
    if (index == m_selected || index < 0 || index >= config().series.size())
        return;
    m_selected = index;
    restartDrawIn();
    refresh();
    emit selectedChanged(index);
}

// Makes the controller once, as a child of the card. Each value it reports repaints only the plot,
// not the whole card.
void LarkLineChartCard::ensureController()
{
    if (m_drawIn)
        return;
    m_drawIn = new AnimationController(kDrawIn, this);
    m_drawIn->setCurve(Curves::easeOutCubic);
    connect(m_drawIn, &AnimationController::valueChanged, m_plot, [this] { m_plot->update(); });
}

void LarkLineChartCard::restartDrawIn()
{
    // A finish asked for earlier was meant for the old series: without this line a tab chosen
    // before the first show would appear fully drawn.
    m_finishOnShow = false;
    if (!m_drawIn)
        return;  // the first show starts it
    m_drawIn->reset();
    if (isVisible())
        m_drawIn->forward();
}

// Before the first show there is no controller to set, so the wish is kept in m_finishOnShow.
// firstShown acts on it later, and progress answers 1 from now on.
void LarkLineChartCard::finishDrawIn()
{
    if (m_drawIn)
        m_drawIn->setValue(1.0);
    else
        m_finishOnShow = true;
    m_plot->update();
}

void LarkLineChartCard::firstShown()
{
    ensureController();
    if (m_finishOnShow)
        m_drawIn->setValue(1.0);
    else
        m_drawIn->forward(0.0);
}

// The status test leaves a finished draw-in alone, and the isAnimating test one that is already
// running.
void LarkLineChartCard::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    // Hidden mid-way: carry on from where it stopped.
    if (m_drawIn && m_drawIn->status() == AnimationStatus::Forward && !m_drawIn->isAnimating())
        m_drawIn->forward();
}

// Stops without a reset, so the value reached is still there for showEvent to continue from.
void LarkLineChartCard::hideEvent(QHideEvent *event)
{
    View::hideEvent(event);
    if (m_drawIn)
        m_drawIn->stop();
}

double LarkLineChartCard::progress() const
{
    if (m_drawIn)
        return m_drawIn->curvedValue();
    return m_finishOnShow ? 1.0 : 0.0;
}

bool LarkLineChartCard::isDrawing() const
{
    return m_drawIn && m_drawIn->isAnimating();
}

// The arrow carries the sign, so the number is printed without one: -3.456 gives "▼3.46 %".
// Without a series the text is "▲0.00 %".
QString LarkLineChartCard::changeText() const
{
    const double p = shown() ? shown()->changePercent() : 0;
    return (p >= 0 ? QStringLiteral("▲") : QStringLiteral("▼")) + QString::number(std::abs(p), 'f', 2)
           + QStringLiteral(" %");
}

QString LarkLineChartCard::valueText() const
{
    const LarkChartSeries *s = shown();
    // last() must not be called on an empty list, so a series without values gives an empty text,
    // as no series does.
    if (!s || s->values.isEmpty())
        return {};
    QString text = ChartDrawing::formatValue(s->values.last());
    if (!s->unit.isEmpty())
        text += QLatin1Char(' ') + s->unit;
    return text;
}

QRect LarkLineChartCard::chartRect() const
{
    return m_plot->geometry();
}

void LarkLineChartCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    QPainterPath shape;
    // The half pixel inset keeps the 1 pixel outline wholly inside the widget, and the radius
    // shrinks by the same half so that the corners stay parallel to the edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kLineCardRadius - 0.5, kLineCardRadius - 0.5);
    p.fillPath(shape, c.canvas);
    p.strokePath(shape, QPen(c.line, 1));
}
