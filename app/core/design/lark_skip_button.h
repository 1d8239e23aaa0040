#pragma once
// The full-width quiet button under a step's primary button ("Skip" and the like).

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>

class LarkButton;

struct LarkSkipButtonConfig {
    QString label{};
    std::function<void()> onTap{};
};

class LarkSkipButton : public View, public Configurable<LarkSkipButtonConfig> {
    Q_OBJECT
public:
    explicit LarkSkipButton(LarkSkipButtonConfig config = {}, QWidget *parent = nullptr);

    LarkButton *button() const { return m_button; }

protected:
    void configUpdated(const LarkSkipButtonConfig &previous) override;

private:
    void apply();

    LarkButton *m_button;
};
