#pragma once
// The round back button of a step header: a left chevron on a fill circle, named "Back".

#include "core/design/lark_round_button.h"
#include "toolkit/configurable.h"

#include <functional>

struct LarkBackButtonConfig {
    std::function<void()> onTap{};
};

class LarkBackButton : public LarkRoundButton, public Configurable<LarkBackButtonConfig> {
    Q_OBJECT
public:
    static constexpr int kSize = 56;

    explicit LarkBackButton(LarkBackButtonConfig config = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void configUpdated(const LarkBackButtonConfig &previous) override;
    std::function<void()> tapAction() const override { return config().onTap; }
    Look look(const LarkColors &colors) const override;
};
