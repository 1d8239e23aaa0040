#pragma once
// Base of the onboarding's step views: the flow's state holder, the profile, and a refresh on every new
// state for the steps that show the state.

#include "presentation/samples/fitness/fitness_onboarding_cubit.h"
#include "toolkit/view.h"

class StepLayout;

class FitnessStepView : public View {
    Q_OBJECT
public:
    // The step's frame; none for the loader and the paywall.
    StepLayout *stepLayout() const { return m_layout; }
    // Where the keyboard focus goes when the step comes in while the flow holds it: the first control
    // of the body, else the primary button.
    virtual QWidget *initialFocus() const;
    // The first widget under root that Tab would reach, or null.
    static QWidget *firstFocusable(QWidget *root);

protected:
    // The parent must already be inside the flow: the step finds its holder through it.
    explicit FitnessStepView(QWidget *parent);

    FitnessOnboardingCubit *cubit() const { return m_cubit; }
    FitnessProfile profile() const;
    // Puts the view (a step layout or the step's own) as the step's only content.
    void setContent(QWidget *content);
    // refresh() on every new state of the holder.
    void subscribe();
    virtual void refresh() {}
    // Sets fields of the profile through the holder.
    void set(const FitnessProfileChanges &changes);
    void next();

private:
    FitnessOnboardingCubit *m_cubit;
    StepLayout *m_layout = nullptr;
};
