/*
 * Puts an onboarding flow in a shown, phone-sized window and gives tests short ways to read its
 * state and press its widgets. The constructor attaches metrics, theme and overlay host to the
 * root before it creates the flow, so the flow finds them in place. The accessors look up the
 * current step on each call; a widget pointer kept from one step should not be used after a switch
 * to another. Input helpers send events straight to a widget, and the root counts the Escape
 * presses that nothing below it took.
 */
#pragma once
// Hosts an onboarding flow on a 390 x 800 phone screen (12 and 8 safe insets) in the light monochrome
// theme, with an overlay host, and finds its steps and buttons.

#include "core/design/lark_button.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_skip_button.h"
#include "core/design/lark_theme.h"
#include "core/design/theme_data.h"
#include "presentation/samples/fitness/fitness_flow_view.h"
#include "presentation/samples/fitness/fitness_onboarding_flow.h"
#include "presentation/samples/fitness/fitness_step_layout.h"
#include "presentation/samples/fitness/fitness_step_view.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// A window root that counts the Escape presses that reach it.
class Root : public QWidget {
public:
    int escapes = 0;

protected:
    // Qt hands a key press on to the parent when a widget ignores it, so a count of 0 means that
    // something inside the window accepted the key.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            ++escapes;
        QWidget::keyPressEvent(event);
    }
};

struct FlowHost {
    explicit FlowHost(FitnessOnboardingFlowConfig config = {}, Brightness brightness = Brightness::light)
    {
        root = std::make_unique<Root>();
        root->resize(390, 800);
        ScreenMetrics::attach(root.get(), ScreenMetrics{QSizeF(390, 800), QMarginsF(0, 12, 0, 8),
                                                        QMarginsF(0, 12, 0, 8), {}});
        Scope<ThemeData>::attach(root.get(), LarkTheme::of(brightness));
        OverlayHost::install(root.get());
        auto *column = new QVBoxLayout(root.get());
        column->setContentsMargins(0, 0, 0, 0);
        flow = new FitnessOnboardingFlow(std::move(config));
        column->addWidget(flow);
        root->show();
        // A constructor cannot end the calling test, so a failed wait only leaves a warning in the
        // log.
        if (!QTest::qWaitForWindowExposed(root.get()))
            qWarning("the flow's window was not exposed");
    }

    FitnessOnboardingCubit *cubit() const { return flow->cubit(); }
    const FitnessProfile &profile() const { return flow->cubit()->state().profile; }
    FitnessStep step() const { return flow->cubit()->state().step; }
    QWidget *current() const { return flow->flowView()->currentView(); }
    template <typename T>
    T *step() const
    {
        // Null when another kind of step is showing, so the call doubles as a check of the step's
        // type.
        return qobject_cast<T *>(current());
    }
    StepLayout *layout() const
    {
        auto *view = qobject_cast<FitnessStepView *>(current());
        return view ? view->stepLayout() : nullptr;
    }
    // Only for steps built on FitnessStepView, as layout() is null for others.
    LarkButton *primary() const { return layout()->primary()->button(); }
    LarkButton *secondary() const { return layout()->secondary() ? layout()->secondary()->button() : nullptr; }

    // Owns the flow too, through the layout's parenting; the pointer below is only a shortcut to
    // it.
    std::unique_ptr<Root> root;
    FitnessOnboardingFlow *flow = nullptr;
};

inline void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

inline void pressMouseBack(QWidget *w)
{
    const QPointF at(w->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::BackButton, Qt::BackButton,
                      Qt::NoModifier);
    // Sends the press without a release. Delivery is synchronous, and an ignored press moves on to
    // the parent widgets as a real one would.
    QApplication::sendEvent(w, &press);
}

}  // namespace
