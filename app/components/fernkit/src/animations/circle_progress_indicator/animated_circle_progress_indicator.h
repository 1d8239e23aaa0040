#pragma once
// A progress ring that animates from its previous value to a new one, with a child centred over it.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QColor>
#include <QPointer>
#include <chrono>
#include <optional>

class AnimationController;

struct AnimatedCircleProgressIndicatorConfig {
    double value = 0;
    // Absent: the theme's progress colour for the arc, and no track.
    std::optional<QColor> valueColor;
    std::optional<QColor> backgroundColor;
    qreal strokeWidth = 4;
    qreal size = 48;
    std::chrono::milliseconds duration{250};
};

// A new config with another value animates from the old value to the new one, cutting off a run.
class AnimatedCircleProgressIndicator : public View, public Configurable<AnimatedCircleProgressIndicatorConfig> {
    Q_OBJECT
public:
    explicit AnimatedCircleProgressIndicator(AnimatedCircleProgressIndicatorConfig config, QWidget *child = nullptr,
                                             QWidget *parent = nullptr);

    // The progress drawn now: start + t * (end - start).
    double shownProgress() const;
    double startValue() const { return m_start; }
    double endValue() const { return m_end; }
    AnimationController *controller() const { return m_controller; }
    QWidget *child() const { return m_child; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void firstShown() override;
    void configUpdated(const AnimatedCircleProgressIndicatorConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF ringRect() const;
    void placeChild();

    QPointer<QWidget> m_child;
    AnimationController *m_controller = nullptr;
    double m_start = 0;
    double m_end = 0;
};
