#pragma once
// A label and its value on one row of a summary, with an optional line under it.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

class LarkText;

struct LarkSummaryRowConfig {
    QString label{};
    QString value{};
    bool divider = false;
};

class LarkSummaryRow : public View, public Configurable<LarkSummaryRowConfig> {
    Q_OBJECT
public:
    explicit LarkSummaryRow(LarkSummaryRowConfig config = {}, QWidget *parent = nullptr);

    LarkText *labelText() const { return m_label; }
    LarkText *valueText() const { return m_value; }

protected:
    void configUpdated(const LarkSummaryRowConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void apply();

    LarkText *m_label;
    LarkText *m_value;
};
