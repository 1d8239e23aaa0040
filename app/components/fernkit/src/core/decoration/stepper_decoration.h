#pragma once
// The chevron of one stepper step: a box decoration that paints only through its own painter.

#include <QColor>
#include <QRectF>

class QPainter;
class QPainterPath;

class StepperDecorationPainter {
public:
    StepperDecorationPainter(QColor color, bool isFirst, bool isLast, bool isSelected, bool isShowItemUnselected,
                             bool showShadown);

    // Draws the step into the box it decorates: the shadow (selected only), then the fill.
    void paint(QPainter &painter, const QRectF &box) const;
    // Adds the step's closed outline to path.
    void paintItem(QPainterPath &path, const QRectF &box) const;

private:
    QColor m_color;
    bool m_isFirst;
    bool m_isLast;
    bool m_isSelected;
    bool m_isShowItemUnselected;
    bool m_showShadown;
};

class StepperDecoration {
public:
    StepperDecoration(QColor color, bool isFirst, bool isLast, bool isSelected, bool isShowItemUnselected = true,
                      bool showShadown = true);

    StepperDecorationPainter createPainter() const;
    // The box gets no fill of its own: everything comes from the painter.
    void paint(QPainter &painter, const QRectF &box) const { createPainter().paint(painter, box); }

    QColor color;
    bool isFirst;
    bool isLast;
    bool isSelected;
    bool isShowItemUnselected;
    bool showShadown;
};
