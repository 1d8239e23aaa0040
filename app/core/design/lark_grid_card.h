#pragma once
// A selectable tile of a choice grid: icon and selection mark on top, the title at the bottom.

#include "core/design/shown_value.h"
#include "core/design/tappable.h"
#include "toolkit/configurable.h"

#include <functional>

class LarkIcon;
class LarkSelectIndicator;
class LarkText;

struct LarkGridCardConfig {
    QString icon{};
    QString title{};
    bool selected = false;
    std::function<void()> onTap{};
};

// Stretches to the height its parent gives; the border blends over 180 ms like the option card's.
class LarkGridCard : public Tappable, public Configurable<LarkGridCardConfig> {
    Q_OBJECT
public:
    explicit LarkGridCard(LarkGridCardConfig config = {}, QWidget *parent = nullptr);

    LarkSelectIndicator *indicator() const { return m_indicator; }
    QSize sizeHint() const override;

protected:
    void configUpdated(const LarkGridCardConfig &previous) override;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void apply();

    LarkIcon *m_icon;
    LarkSelectIndicator *m_indicator;
    LarkText *m_title;
    ShownValue<double> m_selected;
};
