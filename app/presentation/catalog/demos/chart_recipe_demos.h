#pragma once
// The live demos of the four chart recipes: daily revenue bars, a recurring-revenue line, a purchase
// heatmap and a plan donut. Canned data; colours and text styles from the app's theme in scope. Each
// draw-in runs once, from the first show, on the view's one controller.

#include "presentation/catalog/demos/donut_painter.h"
#include "presentation/catalog/demos/line_painter.h"
#include "toolkit/view.h"

#include <QList>

class AnimationController;

// Shared by the chart demos: the draw-in controller, started at the first show, paused while hidden.
class ChartDemoBase : public View {
    Q_OBJECT
public:
    AnimationController *controller() const { return m_controller; }
    // Paint events of the chart itself, for checking that finished charts stay still.
    int chartFrames() const { return m_frames; }

protected:
    ChartDemoBase(std::chrono::milliseconds duration, QWidget *parent);
    void firstShown() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // The controller moved: repaint what depends on it, if anything changed.
    virtual void progressed() = 0;
    void countFrame() { ++m_frames; }

private:
    AnimationController *m_controller;
    int m_frames = 0;
};

class RevenueBarChartDemo : public ChartDemoBase {
    Q_OBJECT
public:
    static const QList<qreal> &values();
    static constexpr std::chrono::milliseconds kDuration{980};

    explicit RevenueBarChartDemo(QWidget *parent = nullptr);

    // Bar i's eased growth at time ms since the start: over 500 + 80 i ms.
    static qreal barProgress(int i, qreal ms);
    // Bar i's height now.
    qreal barHeight(int i) const;
    QWidget *bars() const { return m_bars; }

protected:
    void progressed() override;

private:
    friend class RevenueBars;
    QWidget *m_bars;
    QList<qreal> m_shown;
};

class MrrLineChartDemo : public ChartDemoBase {
    Q_OBJECT
public:
    static const QList<qreal> &values();
    static constexpr std::chrono::milliseconds kDuration{1200};

    explicit MrrLineChartDemo(QWidget *parent = nullptr);

    LinePainter painter() const;
    QWidget *canvas() const { return m_canvas; }

protected:
    void progressed() override;
    void scopeChanged(std::type_index scope) override;

private:
    friend class LineCanvas;
    QWidget *m_canvas;
    LinePainter m_painted;
};

class ActivityHeatmapDemo : public View {
    Q_OBJECT
public:
    static constexpr int kWeeks = 20;
    static constexpr int kDays = 7;
    static constexpr qreal kGap = 3;

    explicit ActivityHeatmapDemo(QWidget *parent = nullptr);

    // Levels 0 to 4, week by week, day by day, from a generator seeded with 7.
    const QList<int> &levels() const { return m_levels; }
    static QList<int> generateLevels();
    static qreal shade(int level);
    // The cell side for a grid width: (W - 57) / 20, none at 57 or less.
    static qreal cellSide(qreal width);
    QWidget *grid() const { return m_grid; }

private:
    QList<int> m_levels;
    QWidget *m_grid;
};

class PlanDonutDemo : public ChartDemoBase {
    Q_OBJECT
public:
    struct Plan {
        QString name;
        qreal share;
        QColor color;
    };
    static const QList<Plan> &plans();
    static constexpr std::chrono::milliseconds kDuration{900};
    static constexpr int kLegendMaxWidth = 240;

    explicit PlanDonutDemo(QWidget *parent = nullptr);

    DonutPainter painter() const;
    // "56%": the share as a whole percentage.
    static QString percentText(qreal share);
    QWidget *canvas() const { return m_canvas; }

protected:
    void progressed() override;

private:
    friend class DonutCanvas;
    QWidget *m_canvas;
    DonutPainter m_painted;
};
