#pragma once
// A small upper-cased label in the faint ink, above a block of content.

#include "core/design/text_style.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

class LarkText;

struct LarkOverlineConfig {
    QString text{};
};

class LarkOverline : public View, public Configurable<LarkOverlineConfig> {
    Q_OBJECT
public:
    // Size 12, weight 700, letter spacing 0.8, line height 1.3; SectionHeader shares it.
    static TextStyle style();

    explicit LarkOverline(LarkOverlineConfig config = {}, QWidget *parent = nullptr);

    LarkText *text() const { return m_text; }

protected:
    void configUpdated(const LarkOverlineConfig &previous) override;

private:
    void apply();

    LarkText *m_text;
};
