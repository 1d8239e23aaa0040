/*
 * Ties a step to the onboarding flow. The cubit is looked up once, from the parent, at
 * construction; profile reads, edits and next() go through it, and subscribe() turns its state
 * signal into refresh() calls. Without a cubit, reads give a default profile and the other calls
 * do nothing.
 */
#include "presentation/samples/fitness/fitness_step_view.h"

#include "presentation/samples/fitness/fitness_onboarding_flow.h"
#include "presentation/samples/fitness/fitness_step_layout.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_button.h"

#include <QVBoxLayout>

FitnessStepView::FitnessStepView(QWidget *parent)
    : View(parent), m_cubit(FitnessOnboardingFlow::cubitOf(parent))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFocusPolicy(Qt::NoFocus);
}

QWidget *FitnessStepView::firstFocusable(QWidget *root)
{
    if (!root)
        return nullptr;
    QWidget *w = root;
    // The chain runs through the whole window: stop once it leaves and comes back.
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == root)
            return nullptr;
        // Visibility is judged relative to root, so a control counts even while the window or an
        // outer page is still hidden.
        if (root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(root))
            return w;
    }
    return nullptr;
}

QWidget *FitnessStepView::initialFocus() const
{
    if (!m_layout)
        return firstFocusable(const_cast<FitnessStepView *>(this));
    if (QWidget *control = firstFocusable(m_layout->body()))
        return control;
    LarkButton *primary = m_layout->primary()->button();
    // An inactive primary button gives null, leaving the caller without a focus target.
    return primary->isActive() ? primary : nullptr;
}

FitnessProfile FitnessStepView::profile() const
{
    return m_cubit ? m_cubit->state().profile : FitnessProfile{};
}

void FitnessStepView::setContent(QWidget *content)
{
    // Null for content that is not a StepLayout; initialFocus() then searches the whole step.
    m_layout = qobject_cast<StepLayout *>(content);
    layout()->addWidget(content);
}

void FitnessStepView::subscribe()
{
    if (m_cubit)
        connect(m_cubit, &FitnessOnboardingCubit::stateChanged, this, [this] { refresh(); });
}

void FitnessStepView::set(const FitnessProfileChanges &changes)
{
    if (m_cubit)
        m_cubit->update([changes](const FitnessProfile &p) { return p.copyWith(changes); });
}

void FitnessStepView::next()
{
    if (m_cubit)
        m_cubit->next();
}
