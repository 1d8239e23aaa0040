#pragma once
// The top of a flow step: a back button, then a progress bar across the rest of the width.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>

class LarkBackButton;
class LarkProgressBar;

struct LarkStepHeaderConfig {
    double progress = 0;
    std::function<void()> onBack{};
};

class LarkStepHeader : public View, public Configurable<LarkStepHeaderConfig> {
    Q_OBJECT
public:
    explicit LarkStepHeader(LarkStepHeaderConfig config = {}, QWidget *parent = nullptr);

    LarkBackButton *backButton() const { return m_back; }
    LarkProgressBar *progressBar() const { return m_bar; }

protected:
    void configUpdated(const LarkStepHeaderConfig &previous) override;

private:
    LarkBackButton *m_back;
    LarkProgressBar *m_bar;
};
