/*
 * Shows a computed loan as painted widgets. Configs carry the data: the hero turns one loan result
 * into a run of stat pills, and a schedule row splits one period into texts and a split bar. Text,
 * colour tokens and visibility are pushed into the child widgets in configUpdated, while the views
 * paint just the surface behind them with the palette read at paint time. Shadows are set outside
 * painting, so the hero and the schedule row set them again when a scope changes.
 */
#include "presentation/samples/debt_wise/dw_result.h"

#include "core/design/accessible_control.h"
#include "presentation/samples/debt_wise/dw_selection.h"
#include "presentation/samples/debt_wise/dw_surface.h"
#include "presentation/samples/debt_wise/dw_text.h"
#include "presentation/samples/debt_wise/loan_format.h"

#include <QBoxLayout>
#include <QPainter>
#include <cmath>

namespace {

// Works on a copy, because the LoanType styles are shared and must not change for other views.
TextStyle resultWeighted(const TextStyle &style, int weight)
{
    TextStyle s = style;
    s.weight = weight;
    return s;
}

TextStyle statValueStyle()
{
    TextStyle s = LoanType::figure;
    s.size = 16;
    s.height = 1.375;
    return s;
}

// Empties a layout along with its widgets. Deleting a layout item leaves its widget alive, so the
// widget is deleted first, while the item can still name it; for an item without a widget that
// delete does nothing. The loop ends when takeAt returns null on an empty layout.
void clearResultLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// Fills the card shape and, for a raised card, strokes the palette's edge if it has one. An
// unraised surface gets the fill alone.
void paintRaised(QPainter &p, const QRectF &box, qreal radius, const QColor &fill, const LoanColors &c, bool raised)
{
    p.fillPath(dwRoundedPath(box, radius), fill);
    if (!raised)
        return;
    if (const auto edge = c.edgeCard()) {
        // A stroke is centred on its path, so the path moves in by half the pen width to keep the
        // edge inside the box. A 1 px edge is inset by 0.5 and its radius shrinks by 0.5, which
        // keeps the corners concentric with the fill.
        const qreal h = edge->width / 2;
        p.strokePath(dwRoundedPath(box.adjusted(h, h, -h, -h), radius - h), QPen(edge->color, edge->width));
    }
}

}  // namespace

// ---- DwStat

DwStat::DwStat(DwStatConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_label(new DwText), m_value(new DwText)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The base already holds the config at this point; this call applies it to the two texts. The
    // argument is the previous config, which this override ignores.
    configUpdated({});
}

void DwStat::configUpdated(const DwStatConfig &)
{
    const DwStatConfig &c = config();
    // A widget can hold one layout at a time, so the old one goes before a compact column is
    // installed. Deleting a layout leaves its widgets alive, which lets the same two texts move
    // between the compact and the row form.
    delete layout();
    m_label->setConfig({.text = c.labelText, .style = resultWeighted(LoanType::bodySm, 600),
                        .token = c.emphasis ? &LoanColors::interestText : &LoanColors::inkMuted,
                        .overflow = DwOverflow::ellipsis});
    m_value->setConfig({.text = c.valueText, .style = statValueStyle(), .token = &LoanColors::ink,
                        .overflow = c.compact ? DwOverflow::scaleDown : DwOverflow::ellipsis});
    if (c.compact) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(12, 10, 12, 10);
        column->setSpacing(2);
        column->addWidget(m_label);
        column->addWidget(m_value);
    } else {
        // Laid out by hand in placeRow: the amount keeps its width and the label gives way first.
        m_label->setParent(this);
        m_value->setParent(this);
        // Changing a widget's parent hides it, even when the parent stays the same, so both texts
        // have to be shown again after setParent.
        m_label->show();
        m_value->show();
        placeRow();
    }
    setAccessibleName(c.labelText + QStringLiteral(": ") + c.valueText);
    updateGeometry();
    update();
}

// The compact form asks its layout. The row form adds up label, 12 px gap, value, 32 px of side
// padding and 1 px of rounding reserve: a label of 80 and a value of 60 give 152 + 32 + 1 = 185.
// These numbers have to agree with the insets and the gap in placeRow, or the label is cut at the
// preferred width.
QSize DwStat::sizeHint() const
{
    if (config().compact)
        return View::sizeHint();
    const int w = int(std::ceil(m_label->naturalWidth() + 12 + m_value->naturalWidth())) + 32 + 1;
    const int h = int(std::ceil(std::max(m_label->lineHeight(), m_value->lineHeight()))) + 24;
    return QSize(w, h);
}

QSize DwStat::minimumSizeHint() const
{
    if (config().compact)
        return View::minimumSizeHint();
    // The minimum width covers the side padding alone, so a narrow parent can squeeze the row; the
    // height stays that of the size hint.
    return QSize(32, sizeHint().height());
}

void DwStat::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The row form has no layout to react to the new size, so its texts are placed again here.
    if (!config().compact)
        placeRow();
}

// Places the row form by hand. In a 200 px wide pill the inner width is 168; a value 60.4 px wide
// takes 62, and the label gets 168 - 62 - 12 = 94. When space runs out the label shrinks to 0
// first, and after that the value is capped at the inner width. The two swap sides in a
// right-to-left layout.
void DwStat::placeRow()
{
    const QRect inner = rect().adjusted(16, 12, -16, -12);
    const int valueWidth = std::min(inner.width(), int(std::ceil(m_value->naturalWidth())) + 1);
    const int labelWidth = std::max(0, inner.width() - valueWidth - 12);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // QRect::right() is the last pixel inside the rectangle, not the one after it, hence the + 1
    // when a left edge is worked out from it.
    const QRect label(rtl ? inner.right() - labelWidth + 1 : inner.left(), inner.top(), labelWidth, inner.height());
    const QRect value(rtl ? inner.left() : inner.right() - valueWidth + 1, inner.top(), valueWidth, inner.height());
    m_label->setGeometry(label);
    m_value->setGeometry(value);
}

void DwStat::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LoanColors c = dw(this);
    p.fillPath(dwRoundedPath(rect(), LoanRadius::md), config().emphasis ? c.surfaceInterest : c.surfaceSunken);
}

// ---- DwSplitBar

double DwSplitBar::weight(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    return std::round(amount * 1000);
}

// Shares the width by weight, after taking off the gap when both parts exist. A width of 302 with
// amounts 3 and 1 leaves 300 to share: the principal gets 225, and the interest starts at 227 and
// is 75 wide. If neither part has a positive weight, both segments stay unset. The result is in
// left-to-right order; paintEvent does the mirroring.
DwSplitBar::Segments DwSplitBar::layout(qreal width, double principalAmount, double interestAmount)
{
    const double wp = weight(principalAmount);
    const double wi = weight(interestAmount);
    Segments s;
    // The weight is tested for being finite as well, since a huge finite amount can overflow to
    // infinity when multiplied by 1000. Such a part is dropped instead of turning the shares into
    // NaN.
    const bool hasP = wp > 0 && std::isfinite(wp);
    const bool hasI = wi > 0 && std::isfinite(wi);
    if (!hasP && !hasI)
        return s;
    const double total = (hasP ? wp : 0) + (hasI ? wi : 0);
    // A bar narrower than the gap gives 0 here, not a negative width.
    const qreal room = std::max<qreal>(0, width - (hasP && hasI ? kGap : 0));
    qreal x = 0;
    if (hasP) {
        const qreal w = room * (wp / total);
        s.principal = QRectF(0, 0, w, kHeight);
        x = w + (hasI ? kGap : 0);
    }
    // The interest takes whatever is left instead of its own computed share, so rounding cannot
    // leave it short of the bar's end.
    if (hasI)
        s.interest = QRectF(x, 0, std::max<qreal>(0, width - x), kHeight);
    return s;
}

DwSplitBar::DwSplitBar(DwSplitBarConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DwSplitBar::configUpdated(const DwSplitBarConfig &)
{
    // Nothing is cached from the config: the segments are worked out at paint time, so a repaint
    // is enough.
    update();
}

DwSplitBar::Segments DwSplitBar::segments() const
{
    return layout(width(), config().principalAmount, config().interestAmount);
}

void DwSplitBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LoanColors c = dw(this);
    const qreal alpha = config().faded ? 0.4 : 1.0;
    Segments s = segments();
    if (layoutDirection() == Qt::RightToLeft) {
        // Mirrors each present segment about the bar's middle. In a bar 302 wide, a principal of 0
        // to 225 moves to 77 to 302, which puts it at the reading start.
        for (std::optional<QRectF> *r : {&s.principal, &s.interest})
            if (*r)
                **r = QRectF(width() - (*r)->right(), 0, (*r)->width(), kHeight);
    }
    if (s.principal)
        p.fillPath(dwRoundedPath(*s.principal, LoanRadius::pill), dwAlpha(c.principal, alpha));
    if (s.interest)
        p.fillPath(dwRoundedPath(*s.interest, LoanRadius::pill), dwAlpha(c.interest, alpha));
}

// ---- DwResultHero

// The monthly figure and "₫" on one baseline, scaled down as one line to fit the width.
class DwResultHero::Figure : public View {
public:
    // The animated value calls update() as it changes, and each repaint formats the value of that
    // moment, so the digits run along with the animation.
    explicit Figure(QWidget *parent)
        : View(parent), m_value(this, LoanMotion::figure, LoanMotion::curve(), [this] { update(); })
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The height is one line of the figure's style and stays fixed when the text is scaled
        // down, so a longer amount does not move the widgets below it.
        setFixedHeight(int(std::ceil(LoanType::displayXl.height.value_or(1) * LoanType::displayXl.size.value_or(44))));
    }

    void setTarget(double value) { m_value.setTarget(value); }
    double value() const { return m_value.value(); }
    QString text() const { return LoanFormat::group(value()); }
    AnimationController *controller() const { return m_value.controller(); }

    // Width of the unscaled line for the value shown now: figure, 6 px gap, currency sign.
    // paintEvent draws the sign at the same 6 px offset, so the two places have to change
    // together.
    qreal naturalWidth() const
    {
        return dwTextWidth(LoanType::displayXl, dwFont(LoanType::displayXl, this), text()) + 6
               + dwTextWidth(LoanType::headline, dwFont(LoanType::headline, this), QStringLiteral("₫"));
    }

    QSize sizeHint() const override { return QSize(int(std::ceil(naturalWidth())), height()); }
    // A minimum width of 0 lets the card become narrower than the figure; paintEvent then shrinks
    // the line to fit.
    QSize minimumSizeHint() const override { return QSize(0, height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const LoanColors c = dw(this);
        const QFont figureFont = dwFont(LoanType::displayXl, this);
        const QFont signFont = dwFont(LoanType::headline, this);
        const QString figure = text();
        const qreal figureWidth = dwTextWidth(LoanType::displayXl, figureFont, figure);
        const qreal natural = naturalWidth();
        // Shrinks but never enlarges: a line of 400 in a width of 300 is drawn at 0.75, and one of
        // 200 stays at 1.
        const qreal scale = natural > width() && natural > 0 ? width() / natural : 1.0;
        const qreal baseline = dwBaseline(LoanType::displayXl, figureFont);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The origin goes to the middle of the height so that scaling keeps the line vertically
        // centred. With a height of 48 and a baseline at 36, y is 12: the baseline lands at 24 +
        // 12 = 36 unscaled and at 24 + 6 = 30 at half size. In a right-to-left layout the line is
        // pushed to the right edge by its scaled width.
        p.translate(rtl ? width() - natural * scale : 0, height() / 2.0);
        p.scale(scale, scale);
        const qreal y = baseline - height() / 2.0;
        dwDrawLine(p, QPointF(0, y), LoanType::displayXl, figureFont, figure, c.ink);
        dwDrawLine(p, QPointF(figureWidth + 6, y), LoanType::headline, signFont, QStringLiteral("₫"), c.inkMuted);
    }

private:
    AnimatedValue<double> m_value;
};

DwResultHero::DwResultHero(DwResultHeroConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)),
      m_overline(new DwText({.style = LoanType::overline, .token = &LoanColors::inkSubtle, .overflow = DwOverflow::ellipsis})),
      m_estimate(new DwStatusChip({.labelText = QStringLiteral("Ước tính"), .isPro = false})),
      m_figure(new Figure(this)),
      m_summary(new DwText({.style = LoanType::bodySm, .token = &LoanColors::inkMuted, .overflow = DwOverflow::ellipsis})),
      m_stats(new QWidget)
{
    AccessibleControl::setRole(this, QAccessible::Grouping);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(m_overline, 1, Qt::AlignVCenter);
    head->addWidget(m_estimate, 0, Qt::AlignVCenter);
    // The stats have a container with its own layout, so configUpdated can empty and refill it
    // without touching the rest of the card.
    auto *stats = new QVBoxLayout(m_stats);
    stats->setContentsMargins(0, 0, 0, 0);
    stats->setSpacing(8);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 20);
    column->setSpacing(0);
    column->addLayout(head);
    column->addSpacing(8);
    column->addWidget(m_figure);
    column->addSpacing(4);
    column->addWidget(m_summary);
    column->addSpacing(20);
    column->addWidget(m_stats);
    dwSetShadows(this, dw(this).shadowCard(), kRadius);
    configUpdated({});
}

QString DwResultHero::overlineText() const
{
    return m_overline->text();
}

QString DwResultHero::figureText() const
{
    return m_figure->text();
}

double DwResultHero::figureValue() const
{
    return m_figure->value();
}

AnimationController *DwResultHero::figureAnimation() const
{
    return m_figure->controller();
}

// Reads the texts back from the stat widgets rather than from the result. They come in child
// order, which is the order configUpdated creates them in.
QList<std::pair<QString, QString>> DwResultHero::stats() const
{
    QList<std::pair<QString, QString>> out;
    for (DwStat *s : m_stats->findChildren<DwStat *>(QString(), Qt::FindDirectChildrenOnly))
        out.append({s->config().labelText, s->config().valueText});
    return out;
}

void DwResultHero::configUpdated(const DwResultHeroConfig &)
{
    // The number of stats depends on the loan, as grace and fee may be absent, so they are rebuilt
    // for each config instead of being updated in place.
    clearResultLayout(m_stats->layout());
    if (!config().result) {
        m_overline->setText(QString());
        m_summary->setText(QString());
        return;
    }
    const LoanResult &r = *config().result;
    const LoanInput &in = r.input();
    // With equal principal the interest part falls along with the balance, so one monthly amount
    // holds for the first period alone and is labelled that way.
    m_overline->setText((in.method() == LoanMethod::equalPrincipal ? QStringLiteral("Kỳ đầu tiên")
                                                                   : QStringLiteral("Trả mỗi tháng"))
                            .toUpper());
    // Sets the end of the run, not the shown number; figureText and figureValue keep reporting the
    // moving value until the animation ends.
    m_figure->setTarget(r.monthly());
    m_summary->setText(in.summary());

    QList<DwStatConfig> stats;
    if (const std::optional<double> grace = r.gracePayment())
        stats << DwStatConfig{QStringLiteral("Trong %1 tháng ân hạn").arg(in.graceMonths()), LoanFormat::vnd(*grace)};
    stats << DwStatConfig{QStringLiteral("Tổng tiền lãi"), LoanFormat::vnd(r.totalInterest()), true};
    // The fee is a percentage of the amount borrowed: 200,000,000 at 1.5 % gives 3,000,000. A fee
    // of 0 gets no stat.
    if (const double fee = in.amount() * in.feePct() / 100; fee > 0)
        stats << DwStatConfig{QStringLiteral("Phí & bảo hiểm"), LoanFormat::vnd(fee)};
    stats << DwStatConfig{QStringLiteral("Tổng phải trả"), LoanFormat::vnd(r.totalPaid())};
    stats << DwStatConfig{QStringLiteral("Ngày trả hết"), LoanFormat::monthYear(r.endDate())};
    for (const DwStatConfig &s : stats) {
        auto *stat = new DwStat(s, m_stats);
        m_stats->layout()->addWidget(stat);
    }
    // The name takes the final amount from the result, not the running figure, so a screen reader
    // does not announce a number from the middle of the animation.
    setAccessibleName(m_overline->text() + QStringLiteral(" ") + LoanFormat::vnd(r.monthly()));
    updateGeometry();
}

void DwResultHero::scopeChanged(std::type_index scope)
{
    // paintEvent reads the palette afresh, but the shadows were handed over earlier and would keep
    // the old palette's look without this call.
    dwSetShadows(this, dw(this).shadowCard(), kRadius);
    View::scopeChanged(scope);
}

void DwResultHero::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LoanColors c = dw(this);
    paintRaised(p, rect(), kRadius, c.surface, c, true);
}

// ---- DwScheduleRow

DwScheduleRow::DwScheduleRow(DwScheduleRowConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)),
      m_title(new DwText({.overflow = DwOverflow::ellipsis})), m_paid(new DwStatusChip({.labelText = QStringLiteral("Đã trả")})),
      m_nowMark(new DwText({.text = QStringLiteral("· Kỳ này"), .style = LoanType::caption, .token = &LoanColors::onTint,
                            .overflow = DwOverflow::ellipsis})),
      m_date(new DwText({.style = LoanType::bodySm, .overflow = DwOverflow::ellipsis})),
      m_payment(new DwText({.style = LoanType::figure, .overflow = DwOverflow::ellipsis, .alignment = Qt::AlignTrailing})),
      m_bar(new DwSplitBar)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(m_title, 0, Qt::AlignVCenter);
    titleRow->addWidget(m_paid, 0, Qt::AlignVCenter);
    titleRow->addWidget(m_nowMark, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, which keeps title, chip and mark together at the leading
    // edge.
    titleRow->addStretch(1);
    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    left->addLayout(titleRow);
    left->addWidget(m_date);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addLayout(left, 1);
    head->addWidget(m_payment, 0, Qt::AlignVCenter);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(8);
    // The order of these columns is tied to the amounts array in configUpdated, which fills them
    // by index.
    for (const QString &label : {QStringLiteral("Gốc"), QStringLiteral("Lãi"), QStringLiteral("Còn nợ")}) {
        auto *name = new DwText({.text = label, .style = LoanType::caption, .overflow = DwOverflow::ellipsis});
        TextStyle amount = resultWeighted(LoanType::bodySm, 700);
        amount.tabularFigures = true;
        auto *value = new DwText({.style = amount, .overflow = DwOverflow::scaleDown});
        auto *cell = new QVBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(name);
        cell->addWidget(value);
        columns->addLayout(cell, 1);
        m_columns.append(std::make_pair(name, value));
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    column->addLayout(head);
    column->addWidget(m_bar);
    column->addLayout(columns);
    configUpdated({});
}

QColor DwScheduleRow::headColor() const
{
    const LoanColors c = dw(this);
    return config().state == DwRowState::now ? c.onTint : c.ink;
}

QColor DwScheduleRow::subColor() const
{
    const LoanColors c = dw(this);
    return config().state == DwRowState::now ? c.onTint : c.inkMuted;
}

QColor DwScheduleRow::amountColor() const
{
    // Paid periods mute their amounts while the title keeps its normal ink; in the other two
    // states the amounts follow the title. configUpdated picks its tokens by the same rule, so
    // both have to change together.
    return config().state == DwRowState::paid ? dw(this).inkMuted : headColor();
}

bool DwScheduleRow::showsPaidChip() const
{
    // Asks whether the chip was hidden explicitly, not whether it is on screen, so the answer is
    // right even before the row is shown.
    return !m_paid->isHidden();
}

bool DwScheduleRow::showsNowMark() const
{
    return !m_nowMark->isHidden();
}

void DwScheduleRow::configUpdated(const DwScheduleRowConfig &)
{
    const LoanPeriod &period = config().period;
    const DwRowState state = config().state;
    const bool now = state == DwRowState::now;
    const bool paid = state == DwRowState::paid;
    // These are pointers to palette members, not colours, so the choice depends on the row's state
    // and not on the palette in scope.
    QColor LoanColors::*head = now ? &LoanColors::onTint : &LoanColors::ink;
    QColor LoanColors::*sub = now ? &LoanColors::onTint : &LoanColors::inkMuted;
    QColor LoanColors::*amount = paid ? &LoanColors::inkMuted : head;

    TextStyle titleStyle = LoanType::figure;
    titleStyle.tabularFigures = false;
    m_title->setConfig({.text = QStringLiteral("Kỳ %1").arg(period.index), .style = titleStyle, .token = head,
                        .overflow = DwOverflow::ellipsis});
    // The title keeps its full width, so in a narrow row other texts are elided before the period
    // number.
    m_title->setMinimumWidth(int(std::ceil(m_title->naturalWidth())));
    m_paid->setVisible(paid);
    m_nowMark->setVisible(now);
    m_date->setConfig({.text = LoanFormat::date(period.dueDate), .style = LoanType::bodySm, .token = sub,
                       .overflow = DwOverflow::ellipsis});
    // The payment is principal plus interest: 4,000,000 and 1,500,000 are shown as 5.500.000.
    m_payment->setConfig({.text = LoanFormat::group(period.principal + period.interest), .style = LoanType::figure,
                          .token = amount, .overflow = DwOverflow::ellipsis, .alignment = Qt::AlignTrailing});
    // Reserves the full amount, with 1 px against rounding, so the payment is not elided when the
    // left side is long.
    m_payment->setMinimumWidth(int(std::ceil(m_payment->naturalWidth())) + 1);
    m_bar->setConfig({.principalAmount = period.principal, .interestAmount = period.interest, .faded = paid});
    // Same order as the labels made in the constructor. A fourth column needs a fourth amount
    // here, as the loop runs over the columns.
    const double amounts[3] = {period.principal, period.interest, period.balance};
    for (int i = 0; i < m_columns.size(); ++i) {
        DwText *name = m_columns[i].first;
        DwText *value = m_columns[i].second;
        // Starts from the current config so that the label's text, style and overflow set in the
        // constructor survive; just the colour token changes with the state.
        DwTextConfig n = name->config();
        n.token = sub;
        name->setConfig(n);
        DwTextConfig v = value->config();
        v.text = LoanFormat::group(amounts[i]);
        v.token = amount;
        value->setConfig(v);
    }
    // Built from the child texts, so it has to come after they have been set.
    setAccessibleName(m_title->text() + QStringLiteral(", ") + m_date->text() + QStringLiteral(", ") + m_payment->text());
    applyColors();
    update();
}

void DwScheduleRow::applyColors()
{
    const bool raised = config().state != DwRowState::now;
    // The current period lies flat on its tint. The empty list removes the shadow left over from a
    // state in which the row was raised.
    dwSetShadows(this, raised ? dw(this).shadowCard() : QList<BoxShadow>{}, kRadius);
}

void DwScheduleRow::scopeChanged(std::type_index scope)
{
    applyColors();
    View::scopeChanged(scope);
}

void DwScheduleRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LoanColors c = dw(this);
    const bool now = config().state == DwRowState::now;
    paintRaised(p, rect(), kRadius, now ? c.surfaceTint : c.surface, c, !now);
}
