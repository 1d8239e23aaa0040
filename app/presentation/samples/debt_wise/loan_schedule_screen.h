#pragma once
// A loan's repayment schedule, year by year as a table (chips for the years, the year's sums, one row per
// month) or as the two charts. Keeps its mode and year while it stays on the stack; a new visit opens the
// table at the current year.

#include "presentation/samples/debt_wise/dw_result.h"
#include "presentation/samples/debt_wise/loan_result.h"
#include "presentation/samples/debt_wise/loan_screen.h"

#include <QDateTime>
#include <QList>

class DwCard;
class DwChip;
class DwSegmentedBase;
class DwStat;
class DwText;

class LoanScheduleScreen : public LoanScreen {
    Q_OBJECT
public:
    explicit LoanScheduleScreen(LoanResult result, QWidget *parent = nullptr);

    // The loan year of the first month due on or after the first day of now's month; the last year for a
    // loan that has ended.
    static int currentYear(const LoanResult &result, const QDateTime &now);
    // now: due this month; paid: due before now; otherwise upcoming.
    static DwRowState state(const LoanPeriod &period, const QDateTime &now);
    // The loan year a month falls in.
    static int yearOf(const LoanPeriod &period) { return (period.index - 1) / 12 + 1; }

    const LoanResult &result() const { return m_result; }
    bool showsCharts() const { return m_charts; }
    int year() const { return m_year; }
    void setCharts(bool charts);
    void setYear(int year);

    DwSegmentedBase *modeControl() const { return m_mode; }
    QList<DwChip *> yearChips() const { return m_chips; }
    DwCard *yearCard() const { return m_yearCard; }
    QList<DwStat *> yearStats() const { return m_stats; }
    DwText *yearTotal() const { return m_total; }
    // The rows of the selected year, in month order.
    QList<DwScheduleRow *> rows() const;
    QWidget *table() const { return m_table; }
    QWidget *charts() const { return m_chartsBox; }

protected:
    void build(LoanController *controller) override;

private:
    void refresh();
    void revealYear();

    LoanResult m_result;
    QDateTime m_now;
    bool m_charts = false;
    int m_year = 1;
    DwSegmentedBase *m_mode = nullptr;
    QWidget *m_table = nullptr;
    QWidget *m_chartsBox = nullptr;
    QWidget *m_chipRow = nullptr;
    QList<DwChip *> m_chips;
    DwCard *m_yearCard = nullptr;
    DwText *m_total = nullptr;
    QList<DwStat *> m_stats;
    QWidget *m_rowsBox = nullptr;
    QList<DwScheduleRow *> m_rows;
};
