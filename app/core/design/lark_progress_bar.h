#pragma once
// A rounded linear progress bar: the value (ink unless told) on the track colour, easing to each new value.

#include "core/design/lark_colors.h"
#include "core/design/shown_value.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

struct LarkProgressBarConfig {
    double value = 0;  // clamped to 0..1
    int height = 6;
    QColor LarkColors::*fill = &LarkColors::ink;  // the value's colour token
};

// The first value shows at once; later ones run from the value shown over 350 ms, ease-out cubic.
class LarkProgressBar : public View, public Configurable<LarkProgressBarConfig> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{350};

    explicit LarkProgressBar(LarkProgressBarConfig config = {}, QWidget *parent = nullptr);

    // The fraction drawn now.
    double shownValue() const { return m_shown.value(); }

    QSize sizeHint() const override { return {200, config().height}; }
    QSize minimumSizeHint() const override { return {0, config().height}; }

protected:
    void configUpdated(const LarkProgressBarConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void apply();

    ShownValue<double> m_shown;
};
