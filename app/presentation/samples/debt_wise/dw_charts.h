#pragma once
// The Debt Wise graphics of a computed loan: the legend, the principal/interest gauge and its card, the
// remaining-balance chart the user scrubs, and the yearly principal and interest bars with a picked year.

#include "presentation/samples/debt_wise/loan_result.h"
#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QPointF>
#include <QRectF>
#include <optional>

class AnimationController;
class DwCard;
class DwText;
class QPainter;

struct DwLegendConfig {
    QColor LoanColors::*color = &LoanColors::principal;
    QString labelText{};
    QString valueText{};
};

// A 14-px disc beside a caption over a figure; as wide as its content.
class DwLegend : public View, public Configurable<DwLegendConfig> {
    Q_OBJECT
public:
    explicit DwLegend(DwLegendConfig config = {}, QWidget *parent = nullptr);

    DwText *label() const { return m_label; }
    DwText *value() const { return m_value; }

protected:
    void configUpdated(const DwLegendConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;

private:
    DwText *m_label;
    DwText *m_value;
};

// What the gauge's ring paints at one moment of its sweep.
struct DwGaugePaint {
    double ratio = 0;     // interest share, 0 .. 1
    double progress = 1;  // sweep, 0 .. 1
    qreal strokeWidth = 18;
    QColor trackColor;
    QColor principalColor;
    QColor interestColor;

    // Track, then the interest arc from 12 o'clock clockwise, then the principal arc; each arc is 20 px of
    // arc length shorter than its share so the rounded caps leave a 2-px gap.
    void paint(QPainter &painter, const QRectF &canvas) const;
};

struct DwGaugeConfig {
    double principalAmount = 0;
    double interestAmount = 0;
};

// A 176 x 176 ring with the interest percentage in its centre. The ring sweeps in once, over 700 ms, when
// the gauge is first shown; a new config repaints without restarting it.
class DwGauge : public View, public Configurable<DwGaugeConfig> {
    Q_OBJECT
public:
    static constexpr int kSize = 176;
    static constexpr qreal kStroke = 18;

    // Interest over the total, 0 when the total is not above 0.
    static double ratioOf(double principalAmount, double interestAmount);

    explicit DwGauge(DwGaugeConfig config = {}, QWidget *parent = nullptr);

    double ratio() const { return ratioOf(config().principalAmount, config().interestAmount); }
    // The sweep as shown now, 0 .. 1.
    double progress() const;
    // The centre figure as shown now ("0%" .. the share).
    QString centreText() const;
    AnimationController *sweep() const { return m_sweep; }

    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void configUpdated(const DwGaugeConfig &previous) override;
    void firstShown() override;
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationController *m_sweep;
};

struct DwGaugeCardConfig {
    std::optional<LoanResult> result{};
};

// "Tỷ lệ gốc / lãi": the gauge beside (or over, when narrow) the principal, interest and fee legends.
class DwGaugeCard : public View, public Configurable<DwGaugeCardConfig> {
    Q_OBJECT
public:
    explicit DwGaugeCard(DwGaugeCardConfig config = {}, QWidget *parent = nullptr);

    DwGauge *gauge() const { return m_gauge; }
    QList<DwLegend *> legends() const;

protected:
    void configUpdated(const DwGaugeCardConfig &previous) override;

private:
    class Wrap;
    DwCard *m_card;
    DwGauge *m_gauge;
    QWidget *m_legends;
};

struct DwBalanceChartConfig {
    std::optional<LoanResult> result{};
    int height = 168;
    // The card's heading: a screen gives its own ("Dư nợ còn lại"), so the chart sits in one card.
    QString heading = QStringLiteral("Dư nợ còn lại theo thời gian");
};

// "Dư nợ còn lại theo thời gian": the remaining balance month by month. Press and drag (mouse or touch)
// set the cursor and its readout bubble; on the focused plot Left and Right move it by one month. The
// cursor is its own state: it stays where it was last set, also for a new result (clamped to its months).
class DwBalanceChart : public View, public Configurable<DwBalanceChartConfig> {
    Q_OBJECT
public:
    static constexpr int kBubbleWidth = 140;

    // The period nearest to x on a plot width wide for n periods, clamped to 0 .. n; none (no change)
    // while the plot has no width.
    static std::optional<int> seek(double x, double width, int n);
    // The balance after period i (the amount at 0), and its point on a plot of the size.
    static double balanceAt(const LoanResult &result, int index);
    static QPointF pointAt(const LoanResult &result, int index, QSizeF plot);
    // The bubble's top-left corner over the plot: above the point, or below it when the point is high.
    static QPointF bubbleOrigin(const LoanResult &result, int cursor, QSizeF plot);
    // The bubble's two lines: "Năm 2,5 · kỳ 30", "Còn 420 tr".
    static std::pair<QString, QString> readout(const LoanResult &result, int cursor);

    explicit DwBalanceChart(DwBalanceChartConfig config = {}, QWidget *parent = nullptr);

    // The cursor as shown, clamped to the result's periods; none until one is set.
    std::optional<int> cursor() const;
    // As a press at x on the plot would.
    void seekTo(double x);
    QWidget *plot() const;
    QString hintText() const;
    QStringList axisLabels() const;
    QString headingText() const;

protected:
    void configUpdated(const DwBalanceChartConfig &previous) override;

private:
    class Plot;
    void setCursor(int cursor);
    void refresh();

    DwCard *m_card;
    DwText *m_hint;
    Plot *m_plot;
    QList<DwText *> m_axis;
    std::optional<int> m_cursor;
};

struct DwPaymentBarsConfig {
    std::optional<LoanResult> result{};
    int height = 140;
    // The card's heading: a screen gives its own ("Gốc và lãi theo năm"), so the chart sits in one card.
    QString heading = QStringLiteral("Trả gốc và lãi theo năm");
};

// "Trả gốc và lãi theo năm": principal and interest per loan year, one picked year summed up under
// them. Press and drag pick a year; on the focused plot Left and Right move by one year. The year is its
// own state: the sixth (or the last) at first, kept for a new result and clamped to its years.
class DwPaymentBars : public View, public Configurable<DwPaymentBarsConfig> {
    Q_OBJECT
public:
    // The 1-based year under x on a plot width wide for count years; none (no change) while the plot has
    // no width or there are no years.
    static std::optional<int> pick(double x, double width, int count);
    // The year a loan of count years starts on: the sixth, or the last when shorter.
    static int firstYear(int count) { return std::min(count, 6); }

    explicit DwPaymentBars(DwPaymentBarsConfig config = {}, QWidget *parent = nullptr);

    // The selected entry's year number (clamped to the result's years); 0 without years.
    int selectedYear() const;
    void pickAt(double x);
    QWidget *plot() const;
    // The summary line as plain text.
    QString summaryText() const;
    QString headingText() const;
    QList<DwLegend *> legends() const;

protected:
    void configUpdated(const DwPaymentBarsConfig &previous) override;

private:
    class Plot;
    class Summary;
    void setYear(int year);
    void refresh();

    DwCard *m_card;
    Plot *m_plot;
    Summary *m_summary;
    DwLegend *m_principal;
    DwLegend *m_interest;
    std::optional<int> m_year;
};
