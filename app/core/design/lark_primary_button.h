#pragma once
// The full-width large primary button that closes a flow step.

#include "core/design/lark_step_button.h"
#include "toolkit/configurable.h"

#include <functional>

struct LarkPrimaryButtonConfig {
    QString label{};
    std::function<void()> onTap{};  // none disables it
    QString trailingIcon{};         // icon name; empty for none
    bool loading = false;
};

class LarkPrimaryButton : public LarkStepButton, public Configurable<LarkPrimaryButtonConfig> {
    Q_OBJECT
public:
    explicit LarkPrimaryButton(LarkPrimaryButtonConfig config = {}, QWidget *parent = nullptr);

protected:
    void configUpdated(const LarkPrimaryButtonConfig &previous) override;

private:
    void apply();
};
