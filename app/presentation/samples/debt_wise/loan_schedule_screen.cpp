/*
 * Shows a repayment schedule either as a table of one loan year or as charts. Building creates the
 * widgets for both views once; after that, the chosen mode and year are the only state that
 * changes. The setters store a new value and call refresh, which copies the state into the widgets
 * and hides the view not in use. The clock is read once while building, so the row states stay
 * tied to that moment.
 */
#include "presentation/samples/debt_wise/loan_schedule_screen.h"

#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_controller.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "toolkit/navigator.h"

#include <QBoxLayout>
#include <QPointer>

namespace {

// The layout makes w the parent of the children, so they live and die with it. The returned widget
// itself has no parent until the caller places it.
QWidget *scheduleColumnOf(const QList<QWidget *> &children, int spacing)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *c : children)
        l->addWidget(c);
    return w;
}

}  // namespace

LoanScheduleScreen::LoanScheduleScreen(LoanResult result, QWidget *parent) : LoanScreen(parent), m_result(std::move(result))
{
    // m_result has to be set by now, because build may run at once and reads it.
    ensureBuilt();
}

// Comparing with the first of the month keeps a payment made earlier this month current: on 20
// March, one due on 5 March still decides the year. A loan that has not begun gives year 1. The
// fallback to the last row relies on the schedule never being empty.
int LoanScheduleScreen::currentYear(const LoanResult &result, const QDateTime &now)
{
    const QDate firstOfMonth(now.date().year(), now.date().month(), 1);
    const QList<LoanPeriod> &periods = result.periods();
    for (const LoanPeriod &period : periods)
        if (period.dueDate >= firstOfMonth)
            return yearOf(period);
    return yearOf(periods.last());
}

// The month test has to come first, or a payment due earlier this month would count as paid. On 20
// March, a due date of 5 March gives now, 5 February paid and 5 April upcoming.
DwRowState LoanScheduleScreen::state(const LoanPeriod &period, const QDateTime &now)
{
    const QDate today = now.date();
    if (period.dueDate.year() == today.year() && period.dueDate.month() == today.month())
        return DwRowState::now;
    if (QDateTime(period.dueDate, QTime(0, 0)) < now)
        return DwRowState::paid;
    return DwRowState::upcoming;
}

void LoanScheduleScreen::build(LoanController *controller)
{
    m_now = controller->now();
    // Needs m_now from the line above, and replaces any year set before the screen was built.
    m_year = currentYear(m_result, m_now);
    QPointer<LoanScheduleScreen> self(this);

    m_mode = new DwSegmented<bool>({.segments = {{false, QStringLiteral("Bảng")}, {true, QStringLiteral("Biểu đồ")}},
                                    .value = m_charts,
                                    .onChanged = [self](const bool &charts) {
                                        if (self)
                                            self->setCharts(charts);
                                    }});

    m_chartsBox = scheduleColumnOf({new DwPaymentBars({.result = m_result, .height = 140, .heading = QStringLiteral("Gốc và lãi theo năm")}),
                            new DwBalanceChart({.result = m_result, .height = 168, .heading = QStringLiteral("Dư nợ còn lại")})},
                           16);

    QList<QWidget *> chips;
    const int years = int(m_result.years().size());
    for (int y = 1; y <= years; ++y) {
        // y is captured by value and counts from 1, so the chip for year y is m_chips[y - 1];
        // revealYear and refresh depend on that order.
        auto *chip = new DwChip({.labelText = QStringLiteral("Năm %1").arg(y), .onTap = [self, y] {
                                     if (self)
                                         self->setYear(y);
                                 }});
        m_chips << chip;
        chips << chip;
    }
    m_chipRow = new DwChipRow({.chips = chips});

    m_total = new DwText({.style = LoanType::figure, .token = &LoanColors::ink});
    auto *stats = new QWidget;
    auto *sl = new QHBoxLayout(stats);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(8);
    m_stats = {new DwStat({.labelText = QStringLiteral("Gốc"), .compact = true}),
               new DwStat({.labelText = QStringLiteral("Lãi"), .emphasis = true, .compact = true}),
               new DwStat({.labelText = QStringLiteral("Còn nợ"), .compact = true})};
    for (DwStat *s : m_stats) {
        // Ignoring the width hint, together with the equal stretch below, gives the three figures
        // the same width however long their texts are.
        s->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        sl->addWidget(s, 1);
    }
    m_yearCard = new DwCard({.child = stats, .heading = QStringLiteral("Năm"), .trailing = m_total, .variant = DwCardVariant::sunken});

    // A year has at most 12 months: the rows are made once and refilled.
    m_rowsBox = new QWidget;
    auto *rl = new QVBoxLayout(m_rowsBox);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(8);
    for (int i = 0; i < 12; ++i) {
        auto *row = new DwScheduleRow;
        m_rows << row;
        rl->addWidget(row);
    }
    // The chips sit in the page's own column, so that the row scrolls out to the screen's edges rather
    // than stopping at the page's inset.
    m_table = scheduleColumnOf({m_yearCard, m_rowsBox}, 16);

    auto *page = new DwPage({.topBar = new DwTopBar({.heading = QStringLiteral("Bảng trả nợ"),
                                                     .onBack = [self] {
                                                         if (Navigator *nav = self ? Navigator::of(self) : nullptr)
                                                             nav->maybePop();
                                                     }}),
                             .children = {m_mode, m_chartsBox, m_chipRow, m_table, new DwNote({.message = estimateNote()})}});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);
    // Comes after the widgets are made, as refresh uses them without checking each one. The year's
    // chip is marked as selected before it is brought into view.
    refresh();
    revealYear();
}

// The cast relies on build having put a DwChipRow in m_chipRow, which is declared as a plain
// QWidget.
void LoanScheduleScreen::revealYear()
{
    if (m_year >= 1 && m_year <= m_chips.size())
        static_cast<DwChipRow *>(m_chipRow)->reveal(m_chips[m_year - 1]);
}

void LoanScheduleScreen::setCharts(bool charts)
{
    if (m_charts == charts)
        return;
    m_charts = charts;
    refresh();
}

// Years out of range are pulled in, so 25 on a 20-year loan selects 20; the inner max keeps the
// bounds of clamp in order if there are no years. Before build, the value is only stored.
void LoanScheduleScreen::setYear(int year)
{
    year = std::clamp(year, 1, std::max(1, int(m_result.years().size())));
    if (m_year == year)
        return;
    m_year = year;
    refresh();
    if (m_chipRow)
        revealYear();
}

// isHidden tells whether the row itself was hidden. isVisible would also be false while the charts
// cover for the table or the screen is not shown, and the list would come out empty.
QList<DwScheduleRow *> LoanScheduleScreen::rows() const
{
    QList<DwScheduleRow *> shown;
    for (DwScheduleRow *row : m_rows)
        if (!row->isHidden())
            shown << row;
    return shown;
}

void LoanScheduleScreen::refresh()
{
    // build creates m_mode first, so a null here means there are no widgets to update yet.
    if (!m_mode)
        return;
    auto *mode = static_cast<DwSegmented<bool> *>(m_mode);
    DwSegmentedConfig<bool> mc = mode->config();
    if (mc.value != m_charts) {
        mc.value = m_charts;
        mode->setConfig(mc);
    }
    m_chartsBox->setVisible(m_charts);
    m_chipRow->setVisible(!m_charts);
    m_table->setVisible(!m_charts);

    for (int i = 0; i < m_chips.size(); ++i) {
        const bool selected = i + 1 == m_year;
        // Only chips whose state differs are reconfigured: on a change of year, the old one and
        // the new one.
        if (m_chips[i]->config().selected != selected) {
            DwChipConfig c = m_chips[i]->config();
            c.selected = selected;
            m_chips[i]->setConfig(c);
        }
    }

    const QList<LoanPeriod> &periods = m_result.periods();
    // Year 3 of a 20-year loan starts at index 24 and shows months 25 to 36. A schedule of a
    // single month gives a count of 1, and the loop at the end hides the other eleven rows.
    const qsizetype first = qsizetype(m_year - 1) * 12;
    const qsizetype count = std::clamp<qsizetype>(periods.size() - first, 0, 12);
    const LoanYear sums = m_year - 1 < m_result.years().size() ? m_result.years().at(m_year - 1) : LoanYear{};
    const double remaining = count > 0 ? periods.at(first + count - 1).balance : 0;
    // A loan year can span two calendar years; the heading names the one its first payment falls
    // in. With payments from July 2024 to June 2025, that is 2024.
    const int calendarYear = count > 0 ? periods.at(first).dueDate.year() : 0;

    DwCardConfig card = m_yearCard->config();
    card.heading = QStringLiteral("Năm %1 · %2").arg(m_year).arg(calendarYear);
    m_yearCard->setConfig(card);
    m_total->setText(LoanFormat::compact(sums.principal + sums.interest));
    const double values[] = {sums.principal, sums.interest, remaining};
    for (int i = 0; i < 3; ++i) {
        DwStatConfig c = m_stats[i]->config();
        c.valueText = LoanFormat::compact(values[i]);
        m_stats[i]->setConfig(c);
    }

    for (int i = 0; i < 12; ++i) {
        DwScheduleRow *row = m_rows[i];
        if (i < count) {
            const LoanPeriod &period = periods.at(first + i);
            row->setConfig({.period = period, .state = state(period, m_now)});
            row->show();
        } else {
            row->hide();
        }
    }
}
