#pragma once
// The onboarding's step host: the current step's view on the canvas, inside the safe area, switched with
// a fade and a short slide in the direction of the move, and the back requests of the flow.

#include "presentation/samples/fitness/fitness_onboarding_flow.h"
#include "toolkit/view.h"

#include <QPixmap>
#include <QPointer>
#include <chrono>

class AnimationController;
class StepSwitchOverlay;

// Follows only the step and the direction of the state: a change of the profile alone keeps the step's
// view. With onClose it takes the back requests inside it (Escape, the mouse's Back button): each one
// goes a step back, and at the first step calls onClose. Without, it leaves them to its host.
class FlowView : public View {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSwitchDuration{320};
    // Of the view's width: where the incoming view starts and the outgoing one ends.
    static constexpr qreal kSlide = 0.12;

    FlowView(std::function<void()> onClose, FitnessSubscribe onSubscribe, QWidget *parent);
    ~FlowView() override;

    FitnessStep step() const { return m_step; }
    bool forward() const { return m_forward; }
    // The view of the current step.
    QWidget *currentView() const { return m_current; }
    bool isSwitching() const;
    // The switch's linear progress, 0 to 1 (1 when none runs).
    double switchProgress() const;
    // How many switches started since the view was made.
    int switchCount() const { return m_switches; }
    // The area the steps fill: the view less the screen's safe insets.
    QRect stepRect() const;

    // Goes a step back, or closes at the first step; what Escape and the Back button do with onClose.
    void requestBack();

    // The view of a step, as the host builds it.
    QWidget *buildScreen(FitnessStep step, QWidget *parent) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scopeChanged(std::type_index scope) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class StepSwitchOverlay;
    void follow(const FitnessOnboardingState &state);
    void place();
    void endSwitch();
    bool takesKeyFrom(const QObject *receiver) const;
    bool takesPressFrom(const QObject *receiver, const QPointF &globalPos) const;

    std::function<void()> m_onClose;
    FitnessSubscribe m_onSubscribe;
    FitnessStep m_step;
    bool m_forward = true;
    QPointer<QWidget> m_current;
    QPixmap m_outgoing;
    QPixmap m_incoming;
    AnimationController *m_switch;
    StepSwitchOverlay *m_overlay;
    int m_switches = 0;
};
