/*
 * Hangs a helper object on the edit that sets a style with a zero-width caret and filters the
 * edit's events to draw its own caret after each paint. A timer switches that caret on and off,
 * and cursor, text, selection and focus changes restart the cycle. The helper is a child of the
 * edit, so a later apply finds it there and it is destroyed with the edit.
 */
#include "toolkit/caret_color.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleHints>
#include <QTimer>

namespace {

// Gives the edit a caret of no width, so only ours shows.
class NoCaretStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

class CaretPainter : public QObject {
public:
    CaretPainter(QLineEdit *edit, QColor color) : QObject(edit), m_edit(edit), m_color(std::move(color))
    {
        m_style = new NoCaretStyle;
        // setStyle does not take ownership, so the painter frees the style as its parent.
        m_style->setParent(this);
        m_edit->setStyle(m_style);
        m_edit->installEventFilter(this);
        connect(&m_blink, &QTimer::timeout, this, [this] {
            m_on = !m_on;
            m_edit->update();
        });
        connect(m_edit, &QLineEdit::cursorPositionChanged, this, &CaretPainter::restart);
        connect(m_edit, &QLineEdit::textChanged, this, &CaretPainter::restart);
        connect(m_edit, &QLineEdit::selectionChanged, this, &CaretPainter::restart);
        restart();
    }

    // Gives the edit its own caret back.
    void detach()
    {
        m_edit->removeEventFilter(this);
        // Must come before the painter is deleted, because the style in use dies with it.
        m_edit->setStyle(nullptr);
        m_edit->update();
    }

    void setColor(const QColor &color)
    {
        m_color = color;
        m_edit->update();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            restart();
            break;
        case QEvent::Paint:
            if (!m_painting) {
                // The edit paints first, then the caret goes on top.
                m_painting = true;
                // A direct event() call bypasses event filters; the cast is needed because
                // QLineEdit declares it protected. Returning true below stops a second paint from
                // covering the caret.
                static_cast<QObject *>(m_edit)->event(event);
                m_painting = false;
                paintCaret();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void restart()
    {
        // Starting lit keeps the caret solid while typing. A flash time of 1000 ms toggles it
        // every 500 ms; 0 leaves it steadily on.
        m_on = true;
        const int flash = QGuiApplication::styleHints()->cursorFlashTime();
        if (m_edit->hasFocus() && flash > 0)
            m_blink.start(flash / 2);
        else
            m_blink.stop();
        m_edit->update();
    }

    void paintCaret()
    {
        if (!m_on || !m_edit->hasFocus() || m_edit->isReadOnly() || m_edit->hasSelectedText())
            return;
        const QRect r = m_edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        if (!r.isValid() && r.height() <= 0)
            return;
        QPainter p(m_edit);
        // Asks the application's style, since the edit's own now answers 0. With left 10, width 9
        // and w 2, x is 10 + 5 - 1 = 14.
        const int w = std::max(1, QApplication::style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, m_edit));
        // The edit reports a rectangle a few pixels wider than its caret, centred on it.
        const int x = r.left() + (r.width() + 1) / 2 - w / 2;
        p.fillRect(QRect(x, r.top(), w, r.height()), m_color);
    }

    QPointer<QLineEdit> m_edit;
    QColor m_color;
    NoCaretStyle *m_style;
    QTimer m_blink;
    bool m_on = true;
    bool m_painting = false;
};

}  // namespace

void CaretColor::apply(QLineEdit *edit, const QColor &color)
{
    CaretPainter *painter = nullptr;
    // A failed cast leaves painter null, so it is set after the loop only when one was found.
    for (QObject *child : edit->children())
        if ((painter = dynamic_cast<CaretPainter *>(child)))
            break;
    if (!color.isValid()) {
        if (painter) {
            painter->detach();
            delete painter;
        }
        return;
    }
    if (painter)
        painter->setColor(color);
    else
        new CaretPainter(edit, color);
}
