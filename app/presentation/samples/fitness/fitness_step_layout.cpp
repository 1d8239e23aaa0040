/*
 * Builds the frame in two phases. The constructor creates the widgets and decides once whether
 * there is a header, a scroll area and a secondary button; apply() then writes the texts and
 * callbacks into whatever exists. Later config changes go through apply() alone, so they neither
 * create nor delete widgets of the frame. The back button asks the flow's cubit directly, while
 * the two footer buttons run the callbacks from the config.
 */
#include "presentation/samples/fitness/fitness_step_layout.h"

#include "core/design/lark_primary_button.h"
#include "core/design/lark_skip_button.h"
#include "core/design/lark_step_header.h"
#include "core/design/lark_subtitle.h"
#include "core/design/thin_scroll_bar.h"
#include "core/design/two_tone_heading.h"
#include "presentation/samples/fitness/fitness_onboarding_flow.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A widget rather than layout spacing, because the gap above the subtitle has to be hidden
// together with it. It has no parent until a layout takes it in.
QWidget *stepGap(int height)
{
    auto *w = new QWidget;
    w->setFixedHeight(height);
    return w;
}

}  // namespace

bool StepLayout::hasHeader(FitnessStep step)
{
    // Compares the enum's numeric values with both ends included, so the order of FitnessStep
    // decides which steps get a header.
    const int i = int(step);
    return i >= int(FitnessStep::goal) && i <= int(FitnessStep::summary);
}

double StepLayout::progressOf(FitnessStep step)
{
    // The divisor is a double, which keeps the fraction: a step with value 3 gives 0.25, where
    // integer division would give 0.
    return hasHeader(step) ? int(step) / 12.0 : 0.0;
}

StepLayout::StepLayout(StepLayoutConfig config, QWidget *body, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_heading(new TwoToneHeading), m_subtitleGap(stepGap(12)),
      m_subtitle(new LarkSubtitle), m_body(body ? body : new QWidget), m_footer(new QVBoxLayout)
{
    // The parameter was moved into the base, so from here on only the stored config may be read.
    const StepLayoutConfig &c = this->config();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (hasHeader(c.step)) {
        // The cubit is looked up at the tap and not now, since the layout may be built without a
        // parent and join the flow later.
        m_header = new LarkStepHeader({.progress = progressOf(c.step), .onBack = [this] {
            if (FitnessOnboardingCubit *cubit = FitnessOnboardingFlow::cubitOf(this))
                cubit->back();
        }});
        auto *holder = new QVBoxLayout;
        holder->setContentsMargins(16, 8, 0, 16);
        holder->addWidget(m_header);
        column->addLayout(holder);
    } else {
        column->addWidget(stepGap(32));
    }

    auto *heading = new QVBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(0);
    heading->addWidget(m_heading);
    heading->addWidget(m_subtitleGap);
    heading->addWidget(m_subtitle);
    heading->addWidget(stepGap(28));

    if (c.scrollable) {
        auto *content = new QWidget;
        auto *list = new QVBoxLayout(content);
        list->setContentsMargins(24, 0, 24, 0);
        list->setSpacing(0);
        list->addLayout(heading);
        list->addWidget(m_body);
        list->addWidget(stepGap(16));
        // Takes the spare height, so a short body stays right under the heading.
        list->addStretch(1);
        m_scroll = new QScrollArea;
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setWidget(content);
        m_scroll->setFocusPolicy(Qt::NoFocus);
        ThinScrollBar::install(m_scroll);
        // The flow's canvas shows through.
        m_scroll->viewport()->setAutoFillBackground(false);
        // Has to follow setWidget(), which turns the content's background filling on.
        content->setAutoFillBackground(false);
        column->addWidget(m_scroll, 1);
    } else {
        auto *content = new QVBoxLayout;
        content->setContentsMargins(24, 0, 24, 0);
        content->setSpacing(0);
        content->addLayout(heading);
        // Equal stretches above and below centre the body in the space left under the heading.
        content->addStretch(1);
        content->addWidget(m_body);
        content->addStretch(1);
        column->addLayout(content, 1);
    }

    m_primary = new LarkPrimaryButton;
    m_footer->setSpacing(0);
    m_footer->addWidget(m_primary);
    if (c.secondaryLabel) {
        m_secondary = new LarkSkipButton;
        m_footer->addWidget(m_secondary);
    }
    column->addLayout(m_footer);
    // Comes last because apply() writes to both footer buttons.
    apply();
}

void StepLayout::configUpdated(const StepLayoutConfig &)
{
    apply();
}

void StepLayout::apply()
{
    const StepLayoutConfig &c = config();
    m_heading->setConfig({.lead = c.lead, .strong = c.title, .alignment = Qt::AlignLeading});
    m_subtitleGap->setVisible(c.subtitle.has_value());
    m_subtitle->setVisible(c.subtitle.has_value());
    if (c.subtitle)
        m_subtitle->setConfig({.text = *c.subtitle, .alignment = Qt::AlignLeading});
    m_primary->setConfig({.label = c.primaryLabel, .onTap = c.onPrimary});
    if (m_secondary)
        m_secondary->setConfig({.label = c.secondaryLabel.value_or(QString()), .onTap = c.onSecondary});
    m_footer->setContentsMargins(24, 8, 24, m_secondary ? 4 : 16);
}
