#pragma once
// The round selection mark: an ink disc with a tick when selected, an empty line ring otherwise.

#include "core/design/shown_value.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

struct LarkSelectIndicatorConfig {
    bool selected = false;
    qreal size = 26;
};

// Changes of the selected flag blend over 180 ms.
class LarkSelectIndicator : public View, public Configurable<LarkSelectIndicatorConfig> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{180};

    explicit LarkSelectIndicator(LarkSelectIndicatorConfig config = {}, QWidget *parent = nullptr);

    // 0 unselected, 1 selected, between while it blends.
    double selectedness() const { return m_selected.value(); }

protected:
    void configUpdated(const LarkSelectIndicatorConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ShownValue<double> m_selected;
};
