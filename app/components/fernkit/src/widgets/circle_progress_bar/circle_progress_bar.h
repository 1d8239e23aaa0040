#pragma once
// A ring that fills to a fraction with an eased animation, painted over a child.

#include "toolkit/configurable.h"
#include "toolkit/tween.h"
#include "toolkit/view.h"

#include <QColor>
#include <QPointer>
#include <optional>

class AnimationController;
class QPainter;

// Paints a track circle and, over it, a clockwise arc from the top with rounded caps.
struct CircleProgressBarPainter {
    double fraction = 0;
    qreal strokeWidth = 12;
    QColor trackColor;
    QColor arcColor;

    void paint(QPainter &painter, const QSizeF &size) const;
    // The circle both are drawn on, for a box of this size.
    QRectF circleRect(const QSizeF &size) const;
    bool shouldRepaint(const CircleProgressBarPainter &old) const;
};

struct CircleProgressBarConfig {
    double value = 0;
    QColor backgroundColor;
    QColor foregroundColor;
    qreal strokeWidth = 12;
};

// A new config with another value animates from the fraction shown to it (colours blend along);
// one with an equal value changes nothing.
class CircleProgressBar : public View, public Configurable<CircleProgressBarConfig> {
    Q_OBJECT
public:
    explicit CircleProgressBar(CircleProgressBarConfig config, QWidget *child = nullptr, QWidget *parent = nullptr);

    // What the painter gets now.
    CircleProgressBarPainter currentPainter() const;
    AnimationController *controller() const { return m_controller; }
    QWidget *child() const { return m_child; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override;

protected:
    void firstShown() override;
    void configUpdated(const CircleProgressBarConfig &previous) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Ring;
    double curve() const;

    QPointer<QWidget> m_child;
    Ring *m_ring;
    AnimationController *m_controller = nullptr;
    Tween<double> m_valueTween;
    std::optional<ColorTween> m_trackTween;
    std::optional<ColorTween> m_arcTween;
    CircleProgressBarPainter m_lastPainted;
};
