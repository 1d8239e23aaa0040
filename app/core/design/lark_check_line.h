#pragma once
// A line of text after a small selection mark, ticked or not (a checklist of what a plan gives).

#include "toolkit/configurable.h"
#include "toolkit/view.h"

class LarkSelectIndicator;
class LarkText;

struct LarkCheckLineConfig {
    QString text{};
    bool marked = false;
};

class LarkCheckLine : public View, public Configurable<LarkCheckLineConfig> {
    Q_OBJECT
public:
    explicit LarkCheckLine(LarkCheckLineConfig config = {}, QWidget *parent = nullptr);

    LarkSelectIndicator *indicator() const { return m_mark; }
    LarkText *text() const { return m_text; }

protected:
    void configUpdated(const LarkCheckLineConfig &previous) override;

private:
    void apply();

    LarkSelectIndicator *m_mark;
    LarkText *m_text;
};
