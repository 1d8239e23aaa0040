#include "toolkit/pull_to_refresh.h"

#include "toolkit/animation_controller.h"
#include "toolkit/route_host.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtMath>

// The disc with the arc: it grows with the pull, then turns while the action runs.
class PullIndicator : public QWidget {
public:
    explicit PullIndicator(PullToRefresh *owner) : QWidget(owner), m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(PullToRefresh::kIndicatorSize, PullToRefresh::kIndicatorSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        QColor shadow(0, 0, 0, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(box.translated(0, 1));
        p.setBrush(m_owner->m_disc);
        p.drawEllipse(box);
        const QRectF ring = box.adjusted(8, 8, -8, -8);
        QPen pen(m_owner->m_arc, m_owner->m_stroke);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (m_owner->m_refreshing) {
            const double t = m_owner->m_spin->value();
            p.drawArc(ring, int(-t * 360 * 16), int(270 * 16));
        } else {
            const double share = std::min(1.0, m_owner->m_pull / PullToRefresh::kTrigger);
            p.drawArc(ring, 90 * 16, int(-share * 320 * 16));
        }
    }

private:
    PullToRefresh *m_owner;
};

PullToRefresh::PullToRefresh(QAbstractScrollArea *content, Action onRefresh, QWidget *parent)
    : QWidget(parent), m_content(content), m_onRefresh(std::move(onRefresh))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    m_indicator = new PullIndicator(this);
    m_indicator->hide();
    m_spin = new AnimationController(std::chrono::milliseconds(900), this);
    connect(m_spin, &AnimationController::valueChanged, m_indicator, qOverload<>(&QWidget::update));
    m_wheelIdle = new QTimer(this);
    m_wheelIdle->setSingleShot(true);
    m_wheelIdle->setInterval(220);
    connect(m_wheelIdle, &QTimer::timeout, this, [this] {
        if (!m_refreshing)
            setPull(0);
    });
    content->viewport()->installEventFilter(this);
    // A click in the list brings the keys here even when no row takes the focus.
    setFocusPolicy(Qt::ClickFocus);
}

PullToRefresh::~PullToRefresh()
{
    qApp->removeEventFilter(this);
    for (const QPointer<QShortcut> &shortcut : m_keys)
        delete shortcut.data();
}

QWidget *PullToRefresh::keyScope() const
{
    // The page this list is on (the view a navigator route shows), so the keys work from its bar too.
    for (QWidget *w = const_cast<PullToRefresh *>(this); w; w = w->parentWidget()) {
        QWidget *up = w->parentWidget();
        if (!up || w->isWindow() || qobject_cast<RouteHost *>(up))
            return w;
    }
    return const_cast<PullToRefresh *>(this);
}

void PullToRefresh::bindKeys()
{
    QWidget *scope = keyScope();
    if (scope != m_keyScope || m_keys.isEmpty()) {
        for (const QPointer<QShortcut> &shortcut : m_keys)
            delete shortcut.data();
        m_keys.clear();
        m_keyScope = scope;
        for (const QKeySequence &keys : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
            auto *shortcut = new QShortcut(keys, scope);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            connect(shortcut, &QShortcut::activated, this, [this] {
                if (!isVisible())
                    return;
                QCoro::Task<void> running = refresh();
                Q_UNUSED(running);
            });
            m_keys.append(shortcut);
        }
    }
    // Only the shown list of a page answers (kept tabs share the shell's page).
    for (const QPointer<QShortcut> &shortcut : m_keys)
        if (shortcut)
            shortcut->setEnabled(isVisible());
}

bool PullToRefresh::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        bindKeys();
        // Rows take the presses on the list, so a drag is watched wherever it starts on it.
        qApp->installEventFilter(this);
        break;
    case QEvent::Hide:
        bindKeys();
        qApp->removeEventFilter(this);
        m_pressed = false;
        m_dragging = false;
        break;
    case QEvent::ParentChange:
        if (isVisible())
            bindKeys();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void PullToRefresh::setColors(const QColor &arc, const QColor &disc)
{
    m_arc = arc;
    m_disc = disc;
    m_indicator->update();
}

void PullToRefresh::setStrokeWidth(qreal width)
{
    // A zero or negative pen would draw a hairline, not a thinner arc.
    m_stroke = width > 0 ? width : kDefaultStroke;
    m_indicator->update();
}

bool PullToRefresh::atTop() const
{
    const QScrollBar *bar = m_content->verticalScrollBar();
    return !bar || bar->value() <= bar->minimum();
}

void PullToRefresh::setPull(qreal pull)
{
    m_pull = std::max<qreal>(0, pull);
    m_indicator->setVisible(m_refreshing || m_pull > 0);
    place();
    m_indicator->raise();
    m_indicator->update();
}

void PullToRefresh::place()
{
    // It comes down with the pull, and rests 16 below the top while refreshing.
    const qreal travel = m_refreshing ? 16 : std::min(m_pull, kTrigger) / kTrigger * 16 + (m_pull > 0 ? 0 : -kIndicatorSize);
    const qreal top = m_topInset ? m_topInset() : 0;
    m_indicator->move((width() - kIndicatorSize) / 2, int(top + travel));
}

void PullToRefresh::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void PullToRefresh::release()
{
    const bool far = m_pull >= kTrigger;
    setPull(0);
    if (far) {
        QCoro::Task<void> running = refresh();
        Q_UNUSED(running);
    }
}

QCoro::Task<void> PullToRefresh::refresh()
{
    if (m_refreshing || !m_onRefresh)
        co_return;
    QPointer<PullToRefresh> self(this);
    m_refreshing = true;
    m_pull = 0;
    m_spin->repeat();
    setPull(0);
    emit refreshingChanged(true);
    try {
        QCoro::Task<void> running = m_onRefresh();
        co_await std::move(running);
    } catch (const std::exception &e) {
        qWarning() << "Refresh failed:" << e.what();
    } catch (...) {
        qWarning() << "Refresh failed";
    }
    if (!self)
        co_return;
    m_refreshing = false;
    m_spin->stop();
    setPull(0);
    emit refreshingChanged(false);
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *viewport = m_content->viewport();
    switch (event->type()) {
    case QEvent::Wheel: {
        if (watched != viewport)
            return QWidget::eventFilter(watched, event);
        auto *wheel = static_cast<QWheelEvent *>(event);
        const qreal up = !wheel->pixelDelta().isNull() ? wheel->pixelDelta().y() : wheel->angleDelta().y() / 4.0;
        if (m_refreshing || up <= 0 || !atTop()) {
            if (m_pull > 0 && up < 0)
                setPull(0);
            return false;
        }
        // Past the top: the list has nothing to scroll, the pull takes the wheel.
        setPull(m_pull + up);
        if (m_pull >= kTrigger) {
            m_wheelIdle->stop();
            release();
        } else {
            m_wheelIdle->start();
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    auto *target = qobject_cast<QWidget *>(watched);
    // The release that lets the pressed row go is ours, not the end of the drag.
    if (m_cancelling || !target || !(target == viewport || viewport->isAncestorOf(target)))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The same press reaches the filter again for each parent it bubbles to: the first one counts.
        if (m_pressed && mouse->timestamp() == m_pressStamp)
            return false;
        m_pressStamp = mouse->timestamp();
        // Text that selects with the mouse keeps its drag.
        const bool selectsText = target->cursor().shape() == Qt::IBeamCursor;
        m_pressed = mouse->button() == Qt::LeftButton && atTop() && !m_refreshing && !selectsText;
        m_dragging = false;
        m_pressAt = mouse->globalPosition();
        m_pressTarget = target;
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const qreal dy = mouse->globalPosition().y() - m_pressAt.y();
        if (!m_dragging && dy > 8 && atTop()) {
            m_dragging = true;
            cancelPress();
        }
        if (!m_dragging)
            return false;
        // Half the drag: the pull resists a little, as it does on a touch screen.
        setPull((dy - 8) * 0.5);
        return true;
    }
    default: {
        const bool dragging = m_dragging;
        m_pressed = false;
        m_dragging = false;
        if (dragging) {
            release();
            return true;
        }
        return false;
    }
    }
}

void PullToRefresh::cancelPress()
{
    // The row under the press lets it go without a tap: a release far outside it.
    QWidget *target = m_pressTarget;
    m_pressTarget = nullptr;
    if (!target)
        return;
    const QPointF away(-100000, -100000);
    QMouseEvent up(QEvent::MouseButtonRelease, away, target->mapToGlobal(away), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    m_cancelling = true;
    QCoreApplication::sendEvent(target, &up);
    m_cancelling = false;
}
