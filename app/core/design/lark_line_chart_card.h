#pragma once
// A card with a title, the change and latest value of the selected series, one tab per series, and a
// smoothed line chart of that series that draws itself in.

#include "core/design/lark_chart_series.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QStringList>
#include <chrono>

class AnimationController;
class QScrollArea;
class LarkText;

struct LarkLineChartCardConfig {
    QString title{};
    QList<LarkChartSeries> series{};  // at least one
    QStringList labels{};             // under the x axis
};

// The draw-in starts when the card is first shown and again on every change of tab; a new config with
// the same tab keeps the drawn state. Tabs take Tab focus and Space/Enter.
class LarkLineChartCard : public View, public Configurable<LarkLineChartCardConfig> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDrawIn{900};
    static constexpr int kChartHeight = 150;

    explicit LarkLineChartCard(LarkLineChartCardConfig config = {}, QWidget *parent = nullptr);

    int selected() const { return m_selected; }
    // As a tap on tab index: the selected tab changes nothing.
    void select(int index);
    // Shows the draw-in at its end at once (stills of a finished chart).
    void finishDrawIn();

    // The eased draw-in of the shown series, 0 to 1.
    double progress() const;
    bool isDrawing() const;
    // "▲16.67 %", and "84 kg".
    QString changeText() const;
    QString valueText() const;
    QList<QWidget *> tabViews() const { return m_tabs; }
    // The chart's box in card coordinates.
    QRect chartRect() const;
    // The series' points on a chart canvas of the given size (card coordinates less chartRect's corner).
    static QList<QPointF> plotPoints(QSizeF canvas, const QList<double> &values);

signals:
    void selectedChanged(int index);

protected:
    void configUpdated(const LarkLineChartCardConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
    void firstShown() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    const LarkChartSeries *shown() const;
    void rebuildTabs();
    void refresh();
    void ensureController();
    void restartDrawIn();

    int m_selected = 0;
    bool m_finishOnShow = false;
    AnimationController *m_drawIn = nullptr;
    LarkText *m_title;
    LarkText *m_change;
    QWidget *m_value;
    QScrollArea *m_tabScroll;
    QWidget *m_tabRow;
    QList<QWidget *> m_tabs;
    QWidget *m_plot;
};
