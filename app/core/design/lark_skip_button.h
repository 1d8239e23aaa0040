#pragma once
// The full-width quiet button under a step's primary button ("Skip" and the like).

#include "core/design/lark_step_button.h"
#include "toolkit/configurable.h"

#include <functional>

struct LarkSkipButtonConfig {
    QString label{};
    std::function<void()> onTap{};
};

class LarkSkipButton : public LarkStepButton, public Configurable<LarkSkipButtonConfig> {
    Q_OBJECT
public:
    explicit LarkSkipButton(LarkSkipButtonConfig config = {}, QWidget *parent = nullptr);

protected:
    void configUpdated(const LarkSkipButtonConfig &previous) override;

private:
    void apply();
};
