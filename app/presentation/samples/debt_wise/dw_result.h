#pragma once
// The Debt Wise views of a computed loan: the stat pill, the principal/interest split bar, the result
// hero with its animated monthly figure, and one row of the repayment schedule.

#include "presentation/samples/debt_wise/loan_period.h"
#include "presentation/samples/debt_wise/loan_result.h"
#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/animated_value.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QRectF>
#include <optional>

class DwStatusChip;
class DwText;

enum class DwRowState { paid, now, upcoming };

struct DwStatConfig {
    QString labelText{};
    QString valueText{};
    bool emphasis = false;  // the interest look
    bool compact = false;   // label stacked over the value
};

class DwStat : public View, public Configurable<DwStatConfig> {
    Q_OBJECT
public:
    explicit DwStat(DwStatConfig config = {}, QWidget *parent = nullptr);

    DwText *label() const { return m_label; }
    DwText *value() const { return m_value; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const DwStatConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeRow();

    DwText *m_label;
    DwText *m_value;
};

struct DwSplitBarConfig {
    double principalAmount = 0;
    double interestAmount = 0;
    bool faded = false;  // both colours at 40 % alpha
};

// A 6-high row of a principal pill and an interest pill, 2 px apart, sized by their amounts.
class DwSplitBar : public View, public Configurable<DwSplitBarConfig> {
    Q_OBJECT
public:
    static constexpr int kHeight = 6;
    static constexpr qreal kGap = 2;

    struct Segments {
        std::optional<QRectF> principal;
        std::optional<QRectF> interest;
    };

    // An amount's weight: amount x 1000 rounded half away from zero, kept as a double (amounts up to
    // 10^15 would overflow an integer); 0 for a non-finite amount.
    static double weight(double amount);
    // Where the segments go in a bar of the width; a weight of 0 or below gets none.
    static Segments layout(qreal width, double principalAmount, double interestAmount);

    explicit DwSplitBar(DwSplitBarConfig config = {}, QWidget *parent = nullptr);

    Segments segments() const;

protected:
    void configUpdated(const DwSplitBarConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
};

struct DwResultHeroConfig {
    std::optional<LoanResult> result{};
};

// The card at the top of the result screen. Its figure is an implicit animation of the monthly amount:
// shown at once the first time, then running from what it shows to each new result's amount (500 ms,
// ease-out cubic); setConfig with another result starts the run.
class DwResultHero : public View, public Configurable<DwResultHeroConfig> {
    Q_OBJECT
public:
    static constexpr qreal kRadius = LoanRadius::xl;

    explicit DwResultHero(DwResultHeroConfig config = {}, QWidget *parent = nullptr);

    QString overlineText() const;
    // The figure as drawn now, grouped with ".".
    QString figureText() const;
    double figureValue() const;
    AnimationController *figureAnimation() const;
    // The stats in order, as (label, value).
    QList<std::pair<QString, QString>> stats() const;

protected:
    void configUpdated(const DwResultHeroConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class Figure;

    DwText *m_overline;
    DwStatusChip *m_estimate;
    Figure *m_figure;
    DwText *m_summary;
    QWidget *m_stats;
};

struct DwScheduleRowConfig {
    LoanPeriod period{};
    DwRowState state = DwRowState::upcoming;
};

class DwScheduleRow : public View, public Configurable<DwScheduleRowConfig> {
    Q_OBJECT
public:
    static constexpr qreal kRadius = LoanRadius::md;

    explicit DwScheduleRow(DwScheduleRowConfig config = {}, QWidget *parent = nullptr);

    // The three colours of the row's state.
    QColor headColor() const;
    QColor subColor() const;
    QColor amountColor() const;
    bool showsPaidChip() const;
    bool showsNowMark() const;
    DwSplitBar *splitBar() const { return m_bar; }

protected:
    void configUpdated(const DwScheduleRowConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyColors();

    DwText *m_title;
    DwStatusChip *m_paid;
    DwText *m_nowMark;
    DwText *m_date;
    DwText *m_payment;
    DwSplitBar *m_bar;
    QList<std::pair<DwText *, DwText *>> m_columns;
};
