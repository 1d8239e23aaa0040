#pragma once
// An illustrative card comparing two fixed curves: a steep solid one with a shaded area (with a plan)
// and a flatter dashed one (without), drawn in once and crowned with a badge.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QStringList>
#include <chrono>

class AnimationController;

struct LarkComparisonChartConfig {
    QString planLabel{};      // legend of the solid curve
    QString baselineLabel{};  // legend of the dashed curve
    QStringList labels{};     // under the x axis
    QString badge{};          // at the end of the solid curve
};

// Draws in once, when first shown; a new config repaints without starting over.
class LarkComparisonChart : public View, public Configurable<LarkComparisonChartConfig> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDrawIn{1200};
    static constexpr int kChartHeight = 180;

    explicit LarkComparisonChart(LarkComparisonChartConfig config = {}, QWidget *parent = nullptr);

    void finishDrawIn();
    double progress() const;
    bool isDrawing() const;
    // The chart's box in this view's coordinates.
    QRect chartRect() const;

protected:
    void configUpdated(const LarkComparisonChartConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
    void firstShown() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool m_finishOnShow = false;
    AnimationController *m_drawIn = nullptr;
    QWidget *m_plot;
    QWidget *m_planLegend;
    QWidget *m_baselineLegend;
};
