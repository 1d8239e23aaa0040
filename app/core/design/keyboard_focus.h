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

    // Focused, and the focus arrived by Tab, Backtab, a shortcut or a program (not by a click).
    bool isVisible() const { return m_visible; }

    // A 2-point ring just inside rect.
    static void paintRing(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_host;
    bool m_visible = false;
};
