/*
 * Counts whole seconds down and rebuilds its content through a caller's builder whenever the state
 * changes. The controller holds the running flag and the remaining seconds; its changed signal
 * reaches a handler that starts a timer if the run has none and then rebuilds. Each timer tick
 * feeds updateTime, which emits changed again, until the last tick stops the controller and drops
 * the timer. Replay goes back through run, and only once the controller is idle.
 */
#include "components/fernkit/src/widgets/countdown/count_down_widget.h"

#include "toolkit/frame_callbacks.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

// Off unless asked for (QT_LOGGING_RULES="fernkit.countdown.debug=true"): opening the demo prints nothing.
Q_LOGGING_CATEGORY(lcCountDown, "fernkit.countdown", QtInfoMsg)

void CountDownController::init(int seconds)
{
    m_total = seconds;
    m_remaining = seconds;
    qCDebug(lcCountDown) << "count-down set to" << seconds << "s";
}

void CountDownController::run()
{
    if (m_running)
        return;
    // Both fields are set before changed goes out, because the listener reads them at once to
    // rebuild.
    m_remaining = m_total;
    m_running = true;
    emit changed();
}

void CountDownController::stop()
{
    if (!m_running)
        return;
    m_running = false;
    emit changed();
}

void CountDownController::updateTime(int n)
{
    if (!m_running)
        return;
    m_remaining = n < 1 ? 0 : n;
    emit changed();
}

CountDownWidget::CountDownWidget(CountDownConfig config, QWidget *parent)
    : View(parent), m_config(std::move(config)), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

CountDownWidget::~CountDownWidget()
{
    if (m_controller) {
        // Cuts the connection before stop(), whose changed signal would otherwise call the builder
        // for a widget being destroyed.
        disconnect(m_controller, nullptr, this, nullptr);
        m_controller->stop();
        delete m_controller;
        m_controller = nullptr;
    }
    cancelTimer();
}

void CountDownWidget::firstShown()
{
    m_controller = new CountDownController(this);
    m_controller->init(m_config.seconds);
    connect(m_controller, &CountDownController::changed, this, [this] {
        listenerController();
        rebuild();
    });
    // Shows the full count before the run begins; the builder gets done = true here, as the
    // controller is still idle.
    rebuild();
    QPointer<CountDownController> controller = m_controller;
    afterNextPaint(this, [controller] {
        if (controller)
            controller->run();
    });
}

void CountDownWidget::listenerController()
{
    // Every tick also arrives here through changed, so a live timer must be left alone.
    if (!m_controller->isRunning() || m_timer)
        return;
    m_ticks = 0;
    m_timer = new QTimer(this);
    m_timer->setInterval(m_config.tick);
    connect(m_timer, &QTimer::timeout, this, [this] { onTick(); });
    m_timer->start();
}

void CountDownWidget::onTick()
{
    ++m_ticks;
    // With seconds = 3, ticks 1 to 3 show 2, 1 and 0, and tick 4 ends the run.
    if (m_ticks > m_config.seconds) {
        m_controller->stop();
        cancelTimer();
        return;
    }
    m_controller->updateTime(m_config.seconds - m_ticks);
}

void CountDownWidget::cancelTimer()
{
    if (!m_timer)
        return;
    m_timer->stop();
    // Deletion is deferred because onTick gets here from inside this timer's own timeout signal.
    m_timer->deleteLater();
    m_timer = nullptr;
}

bool CountDownWidget::replay()
{
    if (!m_controller || m_controller->isRunning())
        return false;
    onReplay();
    return true;
}

void CountDownWidget::onReplay()
{
    // Forget the old timer first, so that the listener starts exactly one new one.
    cancelTimer();
    m_controller->run();
}

void CountDownWidget::rebuild()
{
    if (!m_config.builder || !m_controller)
        return;
    QPointer<CountDownWidget> self(this);
    // The built view may hold this function after the widget is gone; it then just returns false.
    auto replayFn = [self]() -> bool { return self ? self->replay() : false; };
    QWidget *next = m_config.builder(std::chrono::seconds(m_controller->remainingSeconds()),
                                     !m_controller->isRunning(), replayFn);
    // The old view may be the one whose click got us here: let it finish its event first.
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = next;
    if (m_content) {
        m_layout->addWidget(m_content);
        m_content->show();
    }
}
