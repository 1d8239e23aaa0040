/*
 * Wraps a FlowView in a widget that owns the config and the cubit. The cubit is made when first
 * asked for, which happens while the FlowView is being constructed, and the steps below find it by
 * climbing to the nearest flow.
 */
#include "presentation/samples/fitness/fitness_onboarding_flow.h"

#include "presentation/preview/device_preview.h"
#include "presentation/samples/fitness/fitness_flow_view.h"
#include "toolkit/scope.h"

#include <QVBoxLayout>

FitnessOnboardingFlow::FitnessOnboardingFlow(FitnessOnboardingFlowConfig config, QWidget *parent)
    : View(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("fitnessOnboardingFlow"));
    setAccessibleName(kPreviewTitle);
    // The sample is written in English and lays out left to right in every app language.
    setLayoutDirection(Qt::LeftToRight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Needs m_config to be set and this as parent: the FlowView's constructor calls cubitOf, which
    // reaches this flow and creates the cubit.
    m_view = new FlowView(m_config.onClose, m_config.onSubscribe, this);
    layout->addWidget(m_view);
}

QCoro::Task<void> FitnessOnboardingFlow::open(QWidget *context, FitnessSubscribe onSubscribe)
{
    return DevicePreview::open(
        context,
        [onSubscribe](QWidget *, std::function<void()> close) -> QWidget * {
            return new FitnessOnboardingFlow({.initialStep = FitnessStep::intro, .onClose = close,
                                              .onSubscribe = onSubscribe});
        },
        kPreviewTitle);
}

FitnessOnboardingCubit *FitnessOnboardingFlow::cubit()
{
    if (!m_cubit)
        m_cubit = new FitnessOnboardingCubit(m_config.initialStep, m_config.profile, this);
    return m_cubit;
}

FitnessOnboardingCubit *FitnessOnboardingFlow::cubitOf(const QWidget *context)
{
    // Starts at the widget itself, so a flow passed in finds its own cubit.
    for (const QWidget *w = context; w; w = ScopeTree::parentOf(w))
        if (auto *flow = qobject_cast<const FitnessOnboardingFlow *>(w))
            return const_cast<FitnessOnboardingFlow *>(flow)->cubit();
    return nullptr;
}
