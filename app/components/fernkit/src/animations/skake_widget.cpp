/*
 * Moves a child sideways along a sine wave by drawing the whole widget through a graphics effect,
 * so its geometry stays as it is. The first show creates the state object and publishes it through
 * the key's shared slot, where callers reach shake(). From there each controller value becomes an
 * offset that the state hands to the widget, which creates, moves or removes the effect.
 */
#include "components/fernkit/src/animations/skake_widget.h"

#include "toolkit/animation_controller.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>
#include <numbers>

// Defined here because destroying the unique_ptr needs the full AnimationController type, which
// the header only declares.
AnimationControllerState::~AnimationControllerState() = default;

AnimationController *AnimationControllerState::animationController()
{
    // Creation waits for the first call because animationDuration() is pure virtual and could not
    // be called from the base constructor. The duration is read once, at that moment.
    if (!m_controller)
        m_controller = std::make_unique<AnimationController>(animationDuration());
    return m_controller.get();
}

// m_widget must be set before the body runs, since creating the controller reads the duration from
// the widget's config.
ShakeWidgetState::ShakeWidgetState(ShakeWidget *widget) : QObject(widget), m_widget(widget)
{
    AnimationController *c = animationController();
    m_statusConnection = connect(c, &AnimationController::statusChanged, this, [this] { updateStatus(); });
    connect(c, &AnimationController::valueChanged, this, [this] { m_widget->applyOffset(offset()); });
}

ShakeWidgetState::~ShakeWidgetState()
{
    // The listener goes first; the base then disposes the controller.
    disconnect(m_statusConnection);
}

std::chrono::milliseconds ShakeWidgetState::animationDuration() const
{
    return m_widget->config().duration;
}

void ShakeWidgetState::updateStatus()
{
    // Back to rest after each shake, so that the next one plays in full.
    if (animationController()->status() == AnimationStatus::Completed)
        animationController()->reset();
}

void ShakeWidgetState::shake()
{
    animationController()->forward();
}

qreal ShakeWidgetState::offset()
{
    const double v = animationController()->value();
    const ShakeConfig &c = m_widget->config();
    // With 3 cycles and an amplitude of 12, v = 1/12 gives sin(pi / 2) * 12 = 12, the first peak.
    // At v = 1 rounding can leave a tiny remainder, while v = 0 gives the exact 0 that
    // applyOffset() tests for.
    return std::sin(v * c.cycles * 2 * std::numbers::pi) * c.amplitude;
}

ShakeKey::ShakeKey() : m_slot(std::make_shared<Slot>()) {}

ShakeWidgetState *ShakeKey::currentState() const
{
    return m_slot->state.data();
}

// Draws the widget moved sideways, into the parent's space beyond its own edges.
class ShakeWidget::OffsetEffect : public QGraphicsEffect {
public:
    OffsetEffect(qreal reach, QObject *parent) : QGraphicsEffect(parent), m_reach(reach) {}

    void setOffset(qreal dx)
    {
        m_dx = dx;
        update();
    }

    // The area grows on both sides because the sine swings both ways; without it the shifted
    // drawing could be cut off. An amplitude of 12 gives a reach of 13.
    QRectF boundingRectFor(const QRectF &rect) const override { return rect.adjusted(-m_reach, 0, m_reach, 0); }

protected:
    void draw(QPainter *painter) override
    {
        painter->save();
        painter->translate(m_dx, 0);
        drawSource(painter);
        painter->restore();
    }

private:
    qreal m_reach;
    qreal m_dx = 0;
};

ShakeWidget::ShakeWidget(QWidget *child, ShakeKey key, ShakeConfig config, QWidget *parent)
    : View(parent), m_child(child), m_key(std::move(key)), m_config(config)
{
    if (m_child)
        m_child->setParent(this);
    setFocusProxy(m_child);
    setSizePolicy(m_child ? m_child->sizePolicy() : QSizePolicy());
}

QSize ShakeWidget::sizeHint() const
{
    return m_child ? m_child->sizeHint() : QSize();
}

QSize ShakeWidget::minimumSizeHint() const
{
    return m_child ? m_child->minimumSizeHint() : QSize();
}

void ShakeWidget::firstShown()
{
    m_state = new ShakeWidgetState(this);
    m_key.m_slot->state = m_state;
}

void ShakeWidget::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
}

void ShakeWidget::applyOffset(qreal offset)
{
    m_offset = offset;
    // At rest the child draws directly; the effect only exists while it moves.
    if (offset == 0) {
        if (m_effect) {
            // The widget owns the installed effect and deletes it when given null, so the pointer
            // is dropped along with it.
            m_effect = nullptr;
            setGraphicsEffect(nullptr);
        }
        return;
    }
    if (!m_effect) {
        m_effect = new OffsetEffect(std::abs(m_config.amplitude) + 1, this);
        setGraphicsEffect(m_effect);
    }
    m_effect->setOffset(offset);
}
