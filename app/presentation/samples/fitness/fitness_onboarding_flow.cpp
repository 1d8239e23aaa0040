#include "presentation/samples/fitness/fitness_onboarding_flow.h"

#include "core/design/lark_theme_x.h"
#include "presentation/preview/device_preview.h"
#include "toolkit/fire_and_forget.h"

#include <QPainter>

FitnessOnboardingFlow::FitnessOnboardingFlow(Subscribe onSubscribe, QWidget *parent)
    : QWidget(parent), m_onSubscribe(std::move(onSubscribe))
{
    setAccessibleName(kPreviewTitle);
}

void FitnessOnboardingFlow::open(QWidget *context, Subscribe onSubscribe)
{
    if (!context)
        return;
    fireAndForget([](QWidget *context, Subscribe onSubscribe) -> QCoro::Task<> {
        QCoro::Task<void> opening = DevicePreview::open(
            context, [onSubscribe](QWidget *, std::function<void()>) { return new FitnessOnboardingFlow(onSubscribe); },
            kPreviewTitle);
        co_await std::move(opening);
    }(context, std::move(onSubscribe)), QStringLiteral("fitness onboarding"));
}

void FitnessOnboardingFlow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const LarkColors c = lark(this);
    p.fillRect(rect(), c.canvas);
    QFont f = font();
    f.setPixelSize(20);
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(c.ink);
    p.drawText(rect(), Qt::AlignCenter, kPreviewTitle);
}
