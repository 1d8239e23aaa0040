// The fitness onboarding: every step in its phone frame from the catalog's filled profile (the loader
// held half way), the design-system demo, and a frame squeezed into a 250-wide column.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "presentation/preview/device_preview_screen.h"
#include "presentation/samples/fitness/design_system_demo.h"
#include "presentation/samples/fitness/fitness_onboarding_flow.h"
#include "presentation/samples/fitness/fitness_plan_steps.h"
#include "presentation/samples/fitness/fitness_sample_content.h"
#include "presentation/samples/fitness/sample_phone_frame.h"
#include "core/design/text_editing_controller.h"
#include "toolkit/animation_controller.h"
#include "toolkit/screen_metrics.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QWidget *fitnessOnboardingFramed(FitnessStep step, qreal width = 340)
{
    auto *flow = new FitnessOnboardingFlow({.initialStep = step, .profile = sampleProfile()});
    if (step == FitnessStep::building) {
        // Once it has started, the loader stops half way through its run.
        QTimer::singleShot(0, flow, [flow] {
            if (auto *loader = flow->findChild<FitnessBuildingStep *>())
                loader->run()->setValue(0.5);
        });
    }
    auto *frame = new SamplePhoneFrame(flow, width);
    // setFixedWidth takes whole pixels, so a fractional width loses its fraction here, while the
    // frame itself was given the full value.
    frame->setFixedWidth(int(width));
    return galleryColumn({new GalleryCaption(enumName(step)), frame}, 8);
}

// The lifts step refusing a field that reads as no number.
QWidget *refusedLifts()
{
    auto *flow = new FitnessOnboardingFlow({.initialStep = FitnessStep::lifts, .profile = sampleProfile()});
    // Runs on the next turn of the event loop, and only if the flow still exists by then.
    QTimer::singleShot(0, flow, [flow] {
        if (auto *lifts = flow->findChild<FitnessLiftsStep *>()) {
            // Two decimal points make the text no valid number. Only the bench field is changed,
            // and it must be set before save() reads the fields.
            lifts->field(Lift::bench)->setText(QStringLiteral("1.2.3"));
            lifts->save();
        }
    });
    auto *frame = new SamplePhoneFrame(flow, 340);
    frame->setFixedWidth(340);
    return galleryColumn({new GalleryCaption(QStringLiteral("lifts, text that is no number")), frame}, 8);
}

// Shows the steps from one enum value to another, both included. It counts through the integers
// between them, so the enum's values must be consecutive.
QWidget *fitnessOnboardingSteps(int from, int to)
{
    QList<QWidget *> rows;
    QList<QWidget *> row;
    for (int i = from; i <= to; ++i) {
        row.append(fitnessOnboardingFramed(FitnessStep(i)));
        // A row closes at four frames or at the last step, so a short last row is kept. Six steps
        // give rows of 4 and 2; with eight, both conditions hold on the last one and it still
        // closes just one row.
        if (row.size() == 4 || i == to) {
            rows.append(galleryRow(row, 24));
            row.clear();
        }
    }
    return galleryColumn(rows, 24);
}

// This page ends at equipment and the next begins at lifts, so a step added between those two in
// the enum would appear on neither until a range is widened.
const GalleryRegistration questions(QStringLiteral("fitness-onboarding-questions"), 1160, [] {
    return galleryColumn({new GalleryCaption(QStringLiteral("Fitness onboarding: intro to equipment"), true),
                          fitnessOnboardingSteps(int(FitnessStep::intro), int(FitnessStep::equipment))},
                         16);
});

const GalleryRegistration plan(QStringLiteral("fitness-onboarding-plan"), 1161, [] {
    auto *demo = new DesignSystemDemo;
    demo->setFixedWidth(380);
    auto *narrow = new QWidget;
    narrow->setFixedWidth(250);
    auto *column = new QVBoxLayout(narrow);
    column->setContentsMargins(0, 0, 0, 0);
    // No profile is passed, so the flow uses its default one. The frame asks for 340 but gets no
    // fixed width, unlike the frames above, which leaves the 250-wide column free to squeeze it.
    column->addWidget(new SamplePhoneFrame(new FitnessOnboardingFlow({.initialStep = FitnessStep::goal}), 340));
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Fitness onboarding: lifts to paywall"), true),
         fitnessOnboardingSteps(int(FitnessStep::lifts), int(FitnessStep::paywall)),
         galleryRow({galleryColumn({new GalleryCaption(QStringLiteral("Design system demo")), demo}, 8),
                     galleryColumn({new GalleryCaption(QStringLiteral("Default profile, 250-wide column")), narrow}, 8),
                     refusedLifts()},
                    24)},
        16);
});

// As the sidebar opens it: the preview page of a 1280 x 820 window, the flow at its first step.
const GalleryRegistration preview(QStringLiteral("fitness-onboarding-preview"), 1162, [] {
    // The preview receives a function that builds the flow, not a flow. The close callback it
    // supplies becomes the flow's onClose, so closing the flow goes back through the preview.
    auto *screen = new DevicePreviewScreen(
        FitnessOnboardingFlow::kPreviewTitle,
        [](QWidget *, std::function<void()> close) -> QWidget * {
            return new FitnessOnboardingFlow({.initialStep = FitnessStep::intro, .onClose = close});
        },
        std::function<void()>());
    auto *window = new QWidget;
    window->setFixedSize(1280, 820);
    // Attached before the screen is added, so the window carries its 1280 x 820 metrics, with no
    // insets, by the time the screen becomes its child.
    ScreenMetrics::attach(window, ScreenMetrics{QSizeF(1280, 820), {}, {}, {}});
    auto *column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(screen);
    return galleryColumn({new GalleryCaption(QStringLiteral("Fitness onboarding in the device preview"), true), window},
                         16);
});

}  // namespace
