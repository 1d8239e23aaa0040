#pragma once
// The state holder that walks the onboarding's steps and holds its answers.

#include "presentation/samples/fitness/fitness_profile.h"

#include <QObject>
#include <functional>
#include <optional>

struct FitnessOnboardingState {
    FitnessStep step = FitnessStep::intro;
    FitnessProfile profile{};
    // The direction of the last move: true at the start and after next, false after back.
    bool forward = true;

    bool operator==(const FitnessOnboardingState &) const = default;
};

class FitnessOnboardingCubit : public QObject {
    Q_OBJECT
public:
    explicit FitnessOnboardingCubit(FitnessStep initialStep, std::optional<FitnessProfile> profile = {},
                                    QObject *parent = nullptr);

    const FitnessOnboardingState &state() const { return m_state; }

    // One step on; nothing at the last step.
    void next();
    // One step back, over the loader; false (and no change) at the first step.
    bool back();
    // Replaces the profile by transform(profile) and stays on the step.
    void update(const std::function<FitnessProfile(const FitnessProfile &)> &transform);

signals:
    // Only for a state that differs from the one before.
    void stateChanged(const FitnessOnboardingState &state);

private:
    void emitState(FitnessOnboardingState state);

    FitnessOnboardingState m_state;
};
