/*
 * Draws a rounded button with ink feedback and a child or text on top, and calls onPressed for a
 * left click or for Space, Return or Enter. The shadow comes from a graphics effect, since it
 * falls outside the widget's own rectangle. A parent can switch that effect off with setOwnShadow
 * and call paintShadow itself, using shadowReach to keep enough room.
 */
#include "components/fernkit/src/widgets/button/elevated_button_shadow.h"

#include "core/design/readable_ink.h"
#include "components/fernkit/src/core/fernkit_theme.h"
#include "toolkit/box_shadow.h"
#include "toolkit/ink.h"

#include <QGraphicsEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <cmath>

namespace {
const BoxShadow kShadow{QColor(0x9E, 0x9E, 0x9E, 20), QPointF(0, 0), 20, 10};
constexpr qreal kShadowRadius = 60;

// Paints the shadow into the parent's space around the button, then the button itself.
class ShadowEffect : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

    // Painting of an effect is limited to this rectangle, so without the extra reach the shadow
    // would be cut at the button's edges.
    QRectF boundingRectFor(const QRectF &rect) const override
    {
        const qreal reach = ElevatedButtonShadow::shadowReach();
        return rect.adjusted(-reach, -reach, reach, reach);
    }

protected:
    void draw(QPainter *painter) override
    {
        // The shadow goes first so that the button covers its middle.
        ElevatedButtonShadow::paintShadow(*painter, sourceBoundingRect(Qt::LogicalCoordinates));
        drawSource(painter);
    }
};
}  // namespace

ElevatedButtonShadow::ElevatedButtonShadow(ElevatedButtonShadowConfig config, QWidget *child, QWidget *parent)
    : View(parent), m_config(std::move(config)), m_child(child), m_ink(new Ink(this))
{
    if (m_child) {
        m_child->setParent(this);
        // Clicks on the child must fall through to the button, which does the press handling.
        m_child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_ink->setRadius(radius());
    m_ink->setHoverColor(QColor(255, 255, 255, 20));
    m_ink->setSplashColor(QColor(255, 255, 255, 50));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setGraphicsEffect(new ShadowEffect(this));
}

qreal ElevatedButtonShadow::shadowReach()
{
    return kShadow.spreadRadius + kShadow.blurRadius * 2;
}

void ElevatedButtonShadow::paintShadow(QPainter &painter, const QRectF &box)
{
    paintBoxShadows(painter, box, kShadowRadius, {kShadow});
}

void ElevatedButtonShadow::setOwnShadow(bool on)
{
    // The presence of an effect is the on/off state, so a repeated call changes nothing. Setting
    // another effect, or null, deletes the old one.
    if (on == bool(graphicsEffect()))
        return;
    setGraphicsEffect(on ? new ShadowEffect(this) : nullptr);
}

QColor ElevatedButtonShadow::fillColor() const
{
    return m_config.color.value_or(FernkitTheme::of(this).primary);
}

QRectF ElevatedButtonShadow::contentRect() const
{
    const QMarginsF insets = m_config.insets.value_or(QMarginsF());
    return QRectF(rect()).marginsRemoved(insets);
}

QSize ElevatedButtonShadow::sizeHint() const
{
    return QSize(int(std::ceil(m_config.width)), int(std::ceil(m_config.height)));
}

void ElevatedButtonShadow::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(contentRect().toRect());
}

void ElevatedButtonShadow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // A radius above half the shorter side is cut down: the default 30 on a button 40 high becomes
    // 20.
    const qreal r = std::min(radius(), std::min(box.width(), box.height()) / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, r, r);
    p.fillPath(shape, fillColor());
    // The ink lies over the fill but under the text; a child paints later and so also stays above
    // it.
    m_ink->paint(p, box);
    if (!m_child && m_config.text) {
        // White unless the fill is too light for it (the app's dark primary is near-white).
        p.setPen(ReadableInk::on(fillColor()));
        p.setFont(FernkitTheme::font(14, QFont::Medium));
        p.drawText(contentRect(), Qt::AlignCenter | Qt::TextSingleLine, *m_config.text);
    }
}

void ElevatedButtonShadow::press()
{
    if (m_config.onPressed) {
        // The local copy keeps the callable alive while it runs, even if the handler deletes this
        // button.
        const auto onPressed = m_config.onPressed;
        onPressed();
    }
}

void ElevatedButtonShadow::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ElevatedButtonShadow::mouseReleaseEvent(QMouseEvent *event)
{
    // Any release ends the press, so letting go outside the button cancels it.
    const bool wasPressed = std::exchange(m_pressed, false);
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
}

void ElevatedButtonShadow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        press();
        return;
    }
    View::keyPressEvent(event);
}
