// The paywall layout: with close button, review and a tagged plan selected; and without them, with a
// plans caption, small print and no action for the call to action.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/lark_paywall_view.h"

namespace {

LarkPaywallViewConfig offer()
{
    return {
        .lead = QStringLiteral("Your plan is ready."),
        .headline = QStringLiteral("Start training today"),
        .review = LarkPaywallReview{QStringLiteral("I finally stuck with a routine. Down 6 kg in three months."),
                                    QStringLiteral("Maya, member since 2024"), 5},
        .benefits = {QStringLiteral("A plan that adapts every week"), QStringLiteral("Guided workouts with video"),
                     QStringLiteral("Meal ideas for your goal"), QStringLiteral("Cancel any time")},
        .plans = {LarkPaywallPlan{QStringLiteral("yearly"), QStringLiteral("Yearly"), QStringLiteral("$59.99"),
                                  QStringLiteral("7-day free trial, then $5.00 / month"), QStringLiteral("Save 58%")},
                  LarkPaywallPlan{QStringLiteral("monthly"), QStringLiteral("Monthly"), QStringLiteral("$11.99"),
                                  QStringLiteral("Billed every month"), std::nullopt}},
        .selectedPlanId = QStringLiteral("yearly"),
        .onSelectPlan = [](const QString &) {},
        .ctaLabel = QStringLiteral("Continue"),
        .onCta = [] {},
        .onRestore = [] {},
        .onTerms = [] {},
        .onPrivacy = [] {},
        .onClose = [] {},
        .restoreLabel = QStringLiteral("Restore"),
        .termsLabel = QStringLiteral("Terms"),
        .privacyLabel = QStringLiteral("Privacy"),
        .closeLabel = QStringLiteral("Close"),
    };
}

const GalleryRegistration paywall(QStringLiteral("paywall"), 80, [] {
    auto *full = new LarkPaywallView(offer());
    full->setFixedSize(390, 780);

    LarkPaywallViewConfig plain = offer();
    plain.review.reset();
    plain.onClose = {};
    plain.onCta = {};
    plain.benefits = plain.benefits.mid(0, 2);
    plain.plansTitle = QStringLiteral("Choose a plan");
    plain.selectedPlanId = QStringLiteral("monthly");
    plain.plans[1].note.reset();
    plain.legalNote = QStringLiteral("Payment is charged to your account at confirmation. The subscription renews "
                                     "unless cancelled at least 24 hours before the end of the period.");
    auto *bare = new LarkPaywallView(plain);
    bare->setFixedSize(390, 780);

    return galleryColumn({new GalleryCaption(QStringLiteral("Paywall"), true),
                          new GalleryCaption(QStringLiteral("Review, tagged plan, close button; "
                                                            "caption, small print, no action")),
                          galleryRow({full, bare}, 16)});
});

}  // namespace
