#include "core/design/keyboard_focus.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

// Watches the whole application: keys that move focus make it keyboard navigation, a press of the
// pointer ends it. Focus that a program sets (a popped page handing focus back, a rebuilt row)
// shows a ring only while the user navigates by keys, as focus-visible does on the web.
class InputModality : public QObject {
public:
    static InputModality &instance()
    {
        static InputModality *self = [] {
            auto *m = new InputModality;
            if (QCoreApplication *app = QCoreApplication::instance()) {
                m->setParent(app);
                app->installEventFilter(m);
            }
            return m;
        }();
        return *self;
    }

    // What the user moved with last; none before the first key or press.
    enum class Last { none, keys, pointer };
    Last last = Last::none;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
                last = Last::keys;
                break;
            default:
                break;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            last = Last::pointer;
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

KeyboardFocus::KeyboardFocus(QWidget *host) : QObject(host), m_host(host)
{
    InputModality::instance();
    host->installEventFilter(this);
}

bool KeyboardFocus::keyboardNavigating()
{
    return InputModality::instance().last == InputModality::Last::keys;
}

void KeyboardFocus::setKeyboardNavigating(bool keyboard)
{
    InputModality::instance().last = keyboard ? InputModality::Last::keys : InputModality::Last::pointer;
}

bool KeyboardFocus::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            // Qt also passes focus on with this reason when the focused control hides or is disabled
            // (a button replaced by its result after a click): no ring then for a pointer user.
            m_visible = InputModality::instance().last != InputModality::Last::pointer;
            break;
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            m_visible = keyboardNavigating();
            break;
        default:
            m_visible = false;
            break;
        }
        m_host->update();
    } else if (event->type() == QEvent::FocusOut) {
        m_visible = false;
        m_host->update();
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A click hides the ring again, like the platform does.
        if (m_visible) {
            m_visible = false;
            m_host->update();
        }
    }
    return false;
}

void KeyboardFocus::paintRing(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 2));
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    const qreal rr = std::max<qreal>(0, radius - 1);
    painter.drawRoundedRect(r, rr, rr);
    painter.restore();
}
