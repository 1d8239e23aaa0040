/*
 * Holds the step, answers and direction as one value and sends every change through emitState,
 * which drops equal states and announces the others.
 */
#include "presentation/samples/fitness/fitness_onboarding_cubit.h"

FitnessOnboardingCubit::FitnessOnboardingCubit(FitnessStep initialStep, std::optional<FitnessProfile> profile,
                                               QObject *parent)
    : QObject(parent), m_state{initialStep, profile.value_or(FitnessProfile{}), true}
{
}

void FitnessOnboardingCubit::next()
{
    if (m_state.step == FitnessStep::paywall)
        return;
    emitState({FitnessStep(int(m_state.step) + 1), m_state.profile, true});
}

bool FitnessOnboardingCubit::back()
{
    if (m_state.step == FitnessStep::intro)
        return false;
    auto target = FitnessStep(int(m_state.step) - 1);
    // The loader is never returned to.
    if (target == FitnessStep::building)
        target = FitnessStep(int(target) - 1);
    emitState({target, m_state.profile, false});
    return true;
}

void FitnessOnboardingCubit::update(const std::function<FitnessProfile(const FitnessProfile &)> &transform)
{
    if (!transform)
        return;
    emitState({m_state.step, transform(m_state.profile), m_state.forward});
}

void FitnessOnboardingCubit::emitState(FitnessOnboardingState state)
{
    if (state == m_state)
        return;
    // Stored before the signal, so a slot that calls state() already reads the new value.
    m_state = std::move(state);
    emit stateChanged(m_state);
}
