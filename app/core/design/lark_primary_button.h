#pragma once
// The full-width large primary button that closes a flow step.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>

class LarkButton;

struct LarkPrimaryButtonConfig {
    QString label{};
    std::function<void()> onTap{};  // none disables it
    QString trailingIcon{};         // icon name; empty for none
    bool loading = false;
};

class LarkPrimaryButton : public View, public Configurable<LarkPrimaryButtonConfig> {
    Q_OBJECT
public:
    explicit LarkPrimaryButton(LarkPrimaryButtonConfig config = {}, QWidget *parent = nullptr);

    LarkButton *button() const { return m_button; }

protected:
    void configUpdated(const LarkPrimaryButtonConfig &previous) override;

private:
    void apply();

    LarkButton *m_button;
};
