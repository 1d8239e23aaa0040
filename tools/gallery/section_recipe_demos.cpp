// The payment and module recipe demos at a phone's width and at the detail page's column: the gate
// locked and open, the onboarding on its last page, and the paywall in Arabic.
#include "demo_gallery_support.h"
#include "gallery_section.h"

#include "core/l10n_context.h"
#include "presentation/catalog/demos/recipe_demos_payment_module.h"
#include "toolkit/page_view.h"

#include <QVBoxLayout>

namespace {

using DemoGallery::cell;

PremiumGateRecipeDemo *gateOpen()
{
    auto *demo = new PremiumGateRecipeDemo;
    demo->unlock();
    return demo;
}

OnboardingRecipeDemo *onboardingLast()
{
    auto *demo = new OnboardingRecipeDemo;
    demo->pager()->jumpToPage(2);
    return demo;
}

QWidget *arabicPaywall(int width)
{
    auto *demo = new PaywallRecipeDemo;
    QWidget *c = cell(QStringLiteral("revenuecat-paywall, Arabic"), demo, width);
    L10nContext::attach(c, Locale(QStringLiteral("ar")));
    c->setLayoutDirection(Qt::RightToLeft);
    return c;
}

QWidget *recipeDemosPage(int width, int columns)
{
    const QList<QWidget *> cells = {
        cell(QStringLiteral("revenuecat-paywall"), new PaywallRecipeDemo, width),
        arabicPaywall(width),
        cell(QStringLiteral("vietqr-checkout"), new VietQrRecipeDemo, width),
        cell(QStringLiteral("premium-gate, locked"), new PremiumGateRecipeDemo, width),
        cell(QStringLiteral("premium-gate, open"), gateOpen(), width),
        cell(QStringLiteral("onboarding"), new OnboardingRecipeDemo, width),
        cell(QStringLiteral("onboarding, last page"), onboardingLast(), width),
        cell(QStringLiteral("email-auth"), new AuthRecipeDemo, width),
        cell(QStringLiteral("push-notifications"), new PushRecipeDemo, width),
        cell(QStringLiteral("settings-screen"), new SettingsRecipeDemo, width),
    };
    return DemoGallery::grid(QStringLiteral("Recipe demos, ") + QString::number(width) + QStringLiteral(" wide"), cells,
                             columns);
}

const GalleryRegistration recipeDemos(QStringLiteral("recipe-demos"), 1140, [] {
    return DemoGallery::pageRoot({recipeDemosPage(360, 3), recipeDemosPage(760, 2)});
});

}  // namespace
