/*
 * A view driven by its config that fills itself with a single LarkText.
 */
#pragma once
// The muted paragraph under a step's heading.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

class LarkText;

struct LarkSubtitleConfig {
    QString text{};
    // Leading follows the layout direction: left in left-to-right, right in right-to-left.
    Qt::Alignment alignment = Qt::AlignLeading;
};

class LarkSubtitle : public View, public Configurable<LarkSubtitleConfig> {
    Q_OBJECT
public:
    explicit LarkSubtitle(LarkSubtitleConfig config = {}, QWidget *parent = nullptr);

    LarkText *text() const { return m_text; }

protected:
    void configUpdated(const LarkSubtitleConfig &previous) override;

private:
    // Carries the current config into m_text, at construction and after each change.
    void apply();

    LarkText *m_text;
};
