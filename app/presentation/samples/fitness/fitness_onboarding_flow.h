#pragma once
// The fitness onboarding sample: a sixteen-step questionnaire that owns its state holder and shows one
// step at a time.

#include "presentation/samples/fitness/fitness_onboarding_cubit.h"
#include "toolkit/view.h"

#include <QPointer>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class FlowView;

// Called with the id of the plan chosen on the paywall ("annual", "monthly").
using FitnessSubscribe = std::function<void(const QString &planId)>;

struct FitnessOnboardingFlowConfig {
    FitnessStep initialStep = FitnessStep::intro;
    std::optional<FitnessProfile> profile{};  // none: a default profile
    // With one, back requests walk the steps and, at the first step, call it.
    std::function<void()> onClose{};
    FitnessSubscribe onSubscribe{};
};

class FitnessOnboardingFlow : public View {
    Q_OBJECT
public:
    static inline const QString kPreviewTitle = QStringLiteral("Fitness onboarding");

    explicit FitnessOnboardingFlow(FitnessOnboardingFlowConfig config = {}, QWidget *parent = nullptr);

    // Opens a fresh flow at the first step in the device preview, above the whole window; completes when
    // the preview closes. Callers that do not wait hand the task to fireAndForget.
    static QCoro::Task<void> open(QWidget *context, FitnessSubscribe onSubscribe = {});

    // The flow's state holder, made on the first read and gone with the flow.
    FitnessOnboardingCubit *cubit();
    // The holder of the nearest flow at or above the widget, or null.
    static FitnessOnboardingCubit *cubitOf(const QWidget *context);

    const FitnessOnboardingFlowConfig &config() const { return m_config; }
    FlowView *flowView() const { return m_view; }

private:
    FitnessOnboardingFlowConfig m_config;
    QPointer<FitnessOnboardingCubit> m_cubit;
    FlowView *m_view;
};
