#pragma once
// What the Debt Wise controls share: elevation by shadows, the hover and press tint in a splash colour,
// the keyboard focus ring, and a box that centres its child at a maximum width.

#include "presentation/samples/debt_wise/loan_theme.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

class QPainter;

// Puts the shadows around the widget (painted into its parent's space), or removes them when the list is
// empty. The same list again changes nothing.
void dwSetShadows(QWidget *widget, const QList<BoxShadow> &shadows, qreal cornerRadius);
bool dwHasShadows(const QWidget *widget);

// The hover tint (half the splash) and the press tint (the splash), clipped to the shape.
void dwPaintInk(QPainter &painter, const QPainterPath &shape, const QColor &splash, bool hovered, bool pressed);
// A 2-px ring in primary just inside rect.
void dwPaintFocusRing(QPainter &painter, const QRectF &rect, qreal radius, const LoanColors &colors);
// A widget moved under a new parent, polished or shown: for work that waits for its place beyond the
// scopes it reads (those announce the move themselves), such as a first build or the host's navigator.
bool dwEntersTree(const QEvent *event);
// A rounded-rectangle path; a radius past half the height gives a pill.
QPainterPath dwRoundedPath(const QRectF &rect, qreal radius);
// The colour at a share of its own alpha.
QColor dwAlpha(QColor color, qreal factor);

// Holds one child centred at a maximum width (all the width below it), at the child's height.
class DwCentered : public QWidget {
    Q_OBJECT
public:
    DwCentered(QWidget *child, int maxWidth, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_child;
    int m_maxWidth;
};
