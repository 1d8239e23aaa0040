#pragma once
// Tracks whether a control's focus came from the keyboard, so it shows a focus ring only then.

#include <QColor>
#include <QObject>
#include <QRectF>

class QPainter;
class QWidget;

class KeyboardFocus : public QObject {
    Q_OBJECT
public:
    explicit KeyboardFocus(QWidget *host);

    // Focused by Tab or Backtab; or by a shortcut or the program (a page coming back, a row kept
    // after its activation) while the user is moving around with the keyboard. A click never shows it.
    bool isVisible() const { return m_visible; }

    // Whether the last navigation was by keys (Tab, arrows) rather than by the pointer.
    static bool keyboardNavigating();
    // Tests: as if the user had last pressed Tab (true) or clicked (false).
    static void setKeyboardNavigating(bool keyboard);

    // A 2-point ring just inside rect.
    static void paintRing(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_host;
    bool m_visible = false;
};
