#pragma once
// Small shared pieces of the tracker's charts and tiles: a colour that follows the palette, a screen
// reader node that hides its inner texts, a one-line run of styled text, and the 900 ms reveal value.

#include "ember_tide_colors.h"
#include "et_tone.h"

#include "core/design/text_style.h"
#include "toolkit/box_shadow.h"

#include <QAccessible>
#include <QGraphicsEffect>
#include <QList>
#include <QObject>
#include <functional>

class AnimationController;
class QPainter;
class QWidget;

// A palette token (so it follows theme changes) or a fixed colour.
struct EtColor {
    QColor EmberTideColors::*token = &EmberTideColors::ink;
    QColor fixed{};  // wins when valid

    EtColor() = default;
    EtColor(QColor EmberTideColors::*t) : token(t) {}
    EtColor(const QColor &c) : fixed(c) {}

    QColor of(const EmberTideColors &colors) const { return fixed.isValid() ? fixed : colors.*token; }
    bool operator==(const EtColor &) const = default;
};

// The token of a tone's colour (neutral is inkMuted).
QColor EmberTideColors::*etToneToken(EtTone tone);

namespace EmberTide {

// One node for assistive technology: the role and label, with the widget's inner views left out.
void setSemanticLeaf(QWidget *widget, QAccessible::Role role, const QString &label);

struct LineSpan {
    QString text;
    TextStyle style;
    QColor color;
};

// One line of spans: its natural width, line box and baseline (from the top of the box).
struct LineLayout {
    qreal width = 0;
    qreal lineBox = 0;
    qreal baseline = 0;
};

LineLayout measureLine(const QList<LineSpan> &spans, const QFont &base);

// paintBoxShadows with the blurred pixmaps kept by shape, blur and colour in a table of the kit's
// own: the same pixels, without building a text key for every shadow of every frame.
void paintShadows(QPainter &painter, const QRectF &box, qreal cornerRadius, const QList<BoxShadow> &shadows);
// Clips away the inside of an opaque rounded face at box (the bands between the corners and the
// square within the arcs, a pixel in from every edge): blending blurred pixmaps there changes no
// pixel once the face is drawn over them. Nothing under a transform other than whole-pixel moves.
void clipOutFace(QPainter &painter, const QRectF &box, qreal cornerRadius);

// The view's shadows, then the view; with opaqueFace (the view fills its rounded box opaquely) the
// shadows' part under it is left out.
class FaceShadowEffect : public QGraphicsEffect {
public:
    FaceShadowEffect(QList<BoxShadow> shadows, qreal cornerRadius, bool opaqueFace, QObject *parent = nullptr);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    QList<BoxShadow> m_shadows;
    qreal m_radius;
    bool m_opaqueFace;
};
// Draws the line with its box's top-left at topLeft.
void paintLine(QPainter &painter, QPointF topLeft, const QList<LineSpan> &spans, const QFont &base,
               const LineLayout &layout);

// A number that reveals from 0 to its target over 900 ms (ease-out cubic) once start() is called, and
// then runs from what it shows to each new target. The controller is made by start().
class RevealValue : public QObject {
    Q_OBJECT
public:
    RevealValue(QObject *owner, std::function<void()> onChange);

    // Before start: only remembered. After: runs from the shown value; an equal target changes nothing.
    void setTarget(double target);
    // The first show: runs from 0 to the target.
    void start();
    bool started() const { return m_controller != nullptr; }

    double value() const;
    double target() const { return m_to; }
    // The other end of the current run (for sizing to the wider figure).
    double from() const { return m_from; }
    bool isAnimating() const;
    AnimationController *controller() const { return m_controller; }

private:
    AnimationController *m_controller = nullptr;
    std::function<void()> m_onChange;
    double m_from = 0;
    double m_to = 0;
};

}  // namespace EmberTide
