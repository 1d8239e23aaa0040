/*
 * Draws a slim rounded handle in place of the stock scroll bar's look. The style sheet set at
 * construction fixes the geometry, handleRect() reads it back from the style, and paintEvent()
 * fills that rectangle with theme ink. install() swaps such bars into a scroll area.
 */
#include "core/design/thin_scroll_bar.h"

#include "core/design/lark_theme_x.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

ThinScrollBar::ThinScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    // The style sheet only shapes the geometry (thin, no arrows), so hit-testing matches the painted handle.
    if (orientation == Qt::Vertical)
        setStyleSheet(
            QStringLiteral("QScrollBar:vertical { width: %1px; margin: 0; background: transparent; border: none; }"
                           "QScrollBar::handle:vertical { min-height: 32px; }"
                           "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }"
                           "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
                .arg(kThickness));
    else
        setStyleSheet(
            QStringLiteral("QScrollBar:horizontal { height: %1px; margin: 0; background: transparent; border: none; }"
                           "QScrollBar::handle:horizontal { min-width: 32px; }"
                           "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; border: none; }"
                           "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }")
                .arg(kThickness));
    // paintEvent() leaves the track unpainted, so Qt must not assume that every pixel gets
    // covered; otherwise stale pixels could stay around the handle.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ThinScrollBar::install(QAbstractScrollArea *area)
{
    if (!area)
        return;
    // Bars already of this type are kept, so a repeated call changes nothing. The area takes
    // ownership of the new bar and deletes the one it replaces.
    if (!qobject_cast<ThinScrollBar *>(area->verticalScrollBar()))
        area->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical));
    if (!qobject_cast<ThinScrollBar *>(area->horizontalScrollBar()))
        area->setHorizontalScrollBar(new ThinScrollBar(Qt::Horizontal));
}

QRect ThinScrollBar::handleRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
}

void ThinScrollBar::paintEvent(QPaintEvent *)
{
    // With an empty range there is nothing to scroll, so no handle shows.
    if (maximum() <= minimum())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor ink = lark(this).inkSubtle;
    // The ink is stronger while the bar is hovered or dragged, 0.9 against 0.55.
    ink.setAlphaF(isSliderDown() || underMouse() ? 0.9 : 0.55);
    // One pixel is trimmed from each long side: a 6 px thick handle is painted 4 px thick, while
    // the full thickness still takes the mouse.
    const QRectF handle = orientation() == Qt::Vertical ? QRectF(handleRect()).adjusted(1, 0, -1, 0)
                                                        : QRectF(handleRect()).adjusted(0, 1, 0, -1);
    // Half the shorter side gives fully round ends, 2 px for a handle 4 px thick.
    const qreal r = std::min(handle.width(), handle.height()) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(handle, r, r);
}

void ThinScrollBar::enterEvent(QEnterEvent *event)
{
    QScrollBar::enterEvent(event);
    // The alpha depends on underMouse(), so entering and leaving both need a repaint.
    update();
}

void ThinScrollBar::leaveEvent(QEvent *event)
{
    QScrollBar::leaveEvent(event);
    update();
}
