#pragma once
// The frame every question step shares: the step header (or a space), the two-tone heading with an
// optional subtitle over the step's body, and the primary button with an optional quiet one under it.

#include "presentation/samples/fitness/fitness_profile.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>
#include <optional>

class LarkPrimaryButton;
class LarkSkipButton;
class LarkStepHeader;
class LarkSubtitle;
class QScrollArea;
class QVBoxLayout;
class TwoToneHeading;

struct StepLayoutConfig {
    FitnessStep step = FitnessStep::intro;
    std::optional<QString> lead{};
    QString title{};
    std::optional<QString> subtitle{};
    QString primaryLabel{};
    std::function<void()> onPrimary{};  // none disables the primary button
    std::optional<QString> secondaryLabel{};
    std::function<void()> onSecondary{};
    bool scrollable = true;
};

// The step and scrollable flag are fixed at construction; the texts and actions follow setConfig in
// place, so focus stays where it is.
class StepLayout : public View, public Configurable<StepLayoutConfig> {
    Q_OBJECT
public:
    // Header progress of a step: its index over 12, for goal to summary.
    static bool hasHeader(FitnessStep step);
    static double progressOf(FitnessStep step);

    // Takes ownership of body.
    StepLayout(StepLayoutConfig config, QWidget *body, QWidget *parent = nullptr);

    LarkStepHeader *header() const { return m_header; }
    TwoToneHeading *heading() const { return m_heading; }
    LarkSubtitle *subtitleView() const { return m_subtitle; }
    QWidget *body() const { return m_body; }
    LarkPrimaryButton *primary() const { return m_primary; }
    // None without a secondary label.
    LarkSkipButton *secondary() const { return m_secondary; }
    // None when not scrollable.
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void configUpdated(const StepLayoutConfig &previous) override;

private:
    void apply();

    LarkStepHeader *m_header = nullptr;
    TwoToneHeading *m_heading;
    QWidget *m_subtitleGap;
    LarkSubtitle *m_subtitle;
    QWidget *m_body;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_footer;
    LarkPrimaryButton *m_primary;
    LarkSkipButton *m_secondary = nullptr;
};
