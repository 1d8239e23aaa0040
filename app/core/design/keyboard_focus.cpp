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

    bool keyboard = false;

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
                keyboard = true;
                break;
            default:
                break;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            keyboard = false;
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
    return InputModality::instance().keyboard;
}

void KeyboardFocus::setKeyboardNavigating(bool keyboard)
{
    InputModality::instance().keyboard = keyboard;
}

bool KeyboardFocus::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            m_visible = true;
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
