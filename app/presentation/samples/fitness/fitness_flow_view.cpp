/*
 * Shows one step view at a time and animates the change to the next. The view reads its cubit when
 * it is built and then follows stateChanged: on a new step it takes a snapshot of the old view,
 * replaces it with a new one, and lets an overlay blend both snapshots while an animation
 * controller runs. The overlay's visibility is the flag for a running switch, so starting and
 * ending a switch must show and hide it. Back requests arrive through an application-wide event
 * filter and go to the cubit first, then to the close action.
 */
#include "presentation/samples/fitness/fitness_flow_view.h"

#include "core/design/lark_theme_x.h"
#include "presentation/samples/fitness/fitness_plan_steps.h"
#include "presentation/samples/fitness/fitness_question_steps.h"
#include "presentation/samples/fitness/fitness_step_view.h"
#include "toolkit/animation_controller.h"
#include "toolkit/scope.h"
#include "toolkit/overlay_host.h"
#include "toolkit/screen_metrics.h"

#include <QApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Climbs by ScopeTree::parentOf and counts a widget as within itself. A null widget gives false.
bool within(const QWidget *widget, const QWidget *ancestor)
{
    for (const QWidget *w = widget; w; w = ScopeTree::parentOf(w))
        if (w == ancestor)
            return true;
    return false;
}

}  // namespace

// Paints both views of a switch from their snapshots, over the step area, and lets presses through to
// the incoming view beneath.
class StepSwitchOverlay : public QWidget {
public:
    explicit StepSwitchOverlay(FlowView *host) : QWidget(host), m_host(host)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Allowed because paintEvent fills the whole rectangle first; Qt then skips clearing the
        // background.
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

protected:
    // With a width of 400 the slide is 48 pixels. On a forward move, once out has fallen to 0.5
    // the old view is half faded and 24 pixels to the left; when in reaches 0.5 the new one is
    // still 24 pixels right of its place.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), lark(this).canvas);
        const double t = m_host->switchProgress();
        const qreal w = width();
        // The sign mirrors both movements: going back, the new view comes from the left and the
        // old one leaves to the right.
        const qreal inSide = m_host->m_forward ? FlowView::kSlide : -FlowView::kSlide;
        const double out = Curves::easeInCubic.transform(1.0 - t);
        const double in = Curves::easeOutCubic.transform(t);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!m_host->m_outgoing.isNull() && out > 0) {
            p.setOpacity(out);
            p.drawPixmap(QPointF(-inSide * (1.0 - out) * w, 0), m_host->m_outgoing);
        }
        if (!m_host->m_incoming.isNull() && in > 0) {
            p.setOpacity(in);
            p.drawPixmap(QPointF(inSide * (1.0 - in) * w, 0), m_host->m_incoming);
        }
    }

private:
    FlowView *m_host;
};

// The parent must already lie within the flow, since the cubit is looked up from here. The
// callbacks are stored before the first buildScreen call, which hands them to the paywall if the
// flow starts there.
FlowView::FlowView(std::function<void()> onClose, FitnessSubscribe onSubscribe, QWidget *parent)
    : View(parent), m_onClose(std::move(onClose)), m_onSubscribe(std::move(onSubscribe)),
      m_switch(new AnimationController(kSwitchDuration, this)), m_overlay(new StepSwitchOverlay(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    FitnessOnboardingCubit *cubit = FitnessOnboardingFlow::cubitOf(this);
    const FitnessOnboardingState initial = cubit ? cubit->state() : FitnessOnboardingState{};
    m_step = initial.step;
    m_forward = initial.forward;
    m_current = buildScreen(m_step, this);
    if (cubit)
        connect(cubit, &FitnessOnboardingCubit::stateChanged, this, &FlowView::follow);
    connect(m_switch, &AnimationController::valueChanged, this, [this] {
        // The incoming view may animate on its own (charts, the loader): show it as it is now.
        if (m_current)
            m_incoming = m_current->grab();
        m_overlay->update();
    });
    connect(m_switch, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        if (status == AnimationStatus::Completed)
            endSwitch();
    });
    ScreenMetrics::follow(this);
    // The flow's snack bars stay on its screen (the phone's, in a device frame), not the window's.
    OverlayHost::install(this);
    // Installed on the application because keys and presses are delivered to the focused or
    // pressed widget, which may be a step's child or a host around the flow.
    if (m_onClose)
        qApp->installEventFilter(this);
    place();
}

FlowView::~FlowView()
{
    qApp->removeEventFilter(this);
}

bool FlowView::isSwitching() const
{
    return m_overlay->isVisible();
}

// Reads the controller only during a switch, so a value left from an earlier run does not show.
double FlowView::switchProgress() const
{
    return isSwitching() ? m_switch->value() : 1.0;
}

// Insets are rounded one by one to whole pixels: a top inset of 47.4 takes 47, one of 47.5 takes
// 48.
QRect FlowView::stepRect() const
{
    const QMarginsF safe = ScreenMetrics::of(this).padding;
    return rect().marginsRemoved(QMargins(int(std::lround(safe.left())), int(std::lround(safe.top())),
                                          int(std::lround(safe.right())), int(std::lround(safe.bottom()))));
}

QWidget *FlowView::buildScreen(FitnessStep step, QWidget *parent) const
{
    // Has no default case, so a compiler can warn when a new step lacks a view. The empty widget
    // below covers values outside the enum.
    switch (step) {
    case FitnessStep::intro: return new FitnessIntroStep(parent);
    case FitnessStep::goal: return new FitnessGoalStep(parent);
    case FitnessStep::insight: return new FitnessInsightStep(parent);
    case FitnessStep::gender: return new FitnessGenderStep(parent);
    case FitnessStep::age: return new FitnessAgeStep(parent);
    case FitnessStep::weight: return new FitnessWeightStep(parent);
    case FitnessStep::days: return new FitnessDaysStep(parent);
    case FitnessStep::session: return new FitnessSessionStep(parent);
    case FitnessStep::split: return new FitnessSplitStep(parent);
    case FitnessStep::equipment: return new FitnessEquipmentStep(parent);
    case FitnessStep::lifts: return new FitnessLiftsStep(parent);
    case FitnessStep::name: return new FitnessNameStep(parent);
    case FitnessStep::summary: return new FitnessSummaryStep(parent);
    case FitnessStep::building: return new FitnessBuildingStep(parent);
    case FitnessStep::ready: return new FitnessReadyStep(parent);
    case FitnessStep::paywall: return new FitnessPaywallStep(m_onSubscribe, m_onClose, parent);
    }
    return new QWidget(parent);
}

// Runs on every state change, but an edit of the answers returns at once: rebuilding the view then
// would lose its focus and scroll position.
void FlowView::follow(const FitnessOnboardingState &state)
{
    if (state.step == m_step && state.forward == m_forward)
        return;
    const bool changedStep = state.step != m_step;
    m_step = state.step;
    m_forward = state.forward;
    if (!changedStep)
        return;
    const bool animate = isVisible() && !stepRect().isEmpty();
    // A step that held the keyboard focus hands it to the next one, so keys keep working.
    QWidget *focused = m_current ? m_current->window()->focusWidget() : nullptr;
    // Worked out before the old view is hidden, because hiding it moves the focus away.
    const bool hadFocus = focused && within(focused, m_current);
    if (m_current) {
        if (animate)
            m_outgoing = m_current->grab();
        // The step may be inside its own handler (a button's tap): it goes once that returns.
        m_current->hide();
        m_current->deleteLater();
    }
    m_current = buildScreen(m_step, this);
    place();
    m_current->show();
    if (hadFocus) {
        auto *stepView = qobject_cast<FitnessStepView *>(m_current);
        QWidget *target = stepView ? stepView->initialFocus() : nullptr;
        (target ? target : static_cast<QWidget *>(this))->setFocus(Qt::OtherFocusReason);
    }
    if (!animate) {
        endSwitch();
        return;
    }
    // Counts animated switches; a change made while hidden or without room is not counted.
    ++m_switches;
    // Taken after place(), so that the snapshot has the final size.
    m_incoming = m_current->grab();
    m_overlay->setGeometry(stepRect());
    // The new step view was created after the overlay and so lies above it until this call.
    m_overlay->raise();
    m_overlay->show();
    // Restarts from 0 even in the middle of a switch: the view that was coming in has become the
    // outgoing snapshot.
    m_switch->forward(0.0);
    m_overlay->update();
}

// Also called when no switch runs, to stop an earlier one and release its pixmaps.
void FlowView::endSwitch()
{
    m_switch->stop();
    m_overlay->hide();
    m_outgoing = QPixmap();
    m_incoming = QPixmap();
}

void FlowView::place()
{
    const QRect area = stepRect();
    if (m_current)
        m_current->setGeometry(area);
    m_overlay->setGeometry(area);
}

void FlowView::requestBack()
{
    FitnessOnboardingCubit *cubit = FitnessOnboardingFlow::cubitOf(this);
    // back() returns false at the first step, and only then, or without a cubit, does the close
    // action run.
    if (cubit && cubit->back())
        return;
    if (m_onClose)
        m_onClose();
}

void FlowView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), lark(this).canvas);
}

void FlowView::resizeEvent(QResizeEvent *)
{
    place();
}

void FlowView::scopeChanged(std::type_index scope)
{
    if (Scope<ScreenMetrics>::concerns(scope))
        place();
    View::scopeChanged(scope);
}

bool FlowView::takesKeyFrom(const QObject *receiver) const
{
    // The focused view inside the flow, or a host around it that holds the focus itself.
    const auto *w = qobject_cast<const QWidget *>(receiver);
    return w && (within(w, this) || within(this, w));
}

bool FlowView::takesPressFrom(const QObject *receiver, const QPointF &globalPos) const
{
    const auto *w = qobject_cast<const QWidget *>(receiver);
    if (!w)
        return false;
    if (within(w, this))
        return true;
    // A scaled host around the flow sees the press on its viewport before the flow does.
    const auto *view = qobject_cast<const QGraphicsView *>(w->parentWidget());
    // Accepts the view's viewport alone, not its scroll bars, and only presses that land inside
    // the flow once mapped to its coordinates.
    return view && view->viewport() == w && within(this, view) && rect().contains(mapFromGlobal(globalPos).toPoint());
}

bool FlowView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_onClose && isVisible()) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Escape with a modifier, such as Shift, passes through untouched.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && takesKeyFrom(watched)) {
                requestBack();
                // Consumes the event, so that a host outside does not act on the same Escape as
                // well.
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto *press = static_cast<QMouseEvent *>(event);
            if (press->button() == Qt::BackButton && takesPressFrom(watched, press->globalPosition())) {
                requestBack();
                return true;
            }
        }
    }
    return View::eventFilter(watched, event);
}
