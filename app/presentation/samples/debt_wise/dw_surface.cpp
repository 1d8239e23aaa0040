/*
 * Holds the painting and shadow helpers the controls share, and a box that centres one child.
 * Shadows live in a graphics effect that is installed once and then changed or disabled, while the
 * ink, ring and path helpers draw straight into the caller's painter. DwCentered has no layout: it
 * answers size questions from its child and sets the child's geometry itself on a resize or a
 * layout request.
 */
#include "presentation/samples/debt_wise/dw_surface.h"

#include "core/design/card_shadow_effect.h"
#include "core/design/keyboard_focus.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

void dwSetShadows(QWidget *widget, const QList<BoxShadow> &shadows, qreal cornerRadius)
{
    // The effect stays once made and is only changed or switched off: a card sets its host's shadows
    // from its own show and polish events, while Qt is still walking the host's children, and a
    // replaced effect would be deleted under that walk.
    auto *effect = qobject_cast<CardShadowEffect *>(widget->graphicsEffect());
    if (shadows.isEmpty()) {
        if (effect)
            effect->setEnabled(false);
        return;
    }
    if (effect) {
        effect->setShadows(shadows, cornerRadius);
        effect->setEnabled(true);
        return;
    }
    // Reached when the widget has no CardShadowEffect yet. Qt gives the widget ownership of the
    // effect and deletes an effect of another class that was installed before.
    widget->setGraphicsEffect(new CardShadowEffect(shadows, cornerRadius, widget));
}

bool dwHasShadows(const QWidget *widget)
{
    const auto *effect = qobject_cast<const CardShadowEffect *>(widget->graphicsEffect());
    // An effect that is installed but disabled counts as no shadows, since dwSetShadows leaves it
    // in place.
    return effect && effect->isEnabled();
}

void dwPaintInk(QPainter &painter, const QPainterPath &shape, const QColor &splash, bool hovered, bool pressed)
{
    if (!hovered && !pressed)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A press wins over a hover. A splash at alpha 0.24 paints as 0.24 when pressed and 0.12 when
    // hovered.
    painter.fillPath(shape, pressed ? splash : dwAlpha(splash, 0.5));
    painter.restore();
}

void dwPaintFocusRing(QPainter &painter, const QRectF &rect, qreal radius, const LoanColors &colors)
{
    KeyboardFocus::paintRing(painter, rect, std::min(radius, rect.height() / 2), colors.primary);
}

bool dwEntersTree(const QEvent *event)
{
    return event->type() == QEvent::ParentChange || event->type() == QEvent::Polish || event->type() == QEvent::Show;
}

QPainterPath dwRoundedPath(const QRectF &rect, qreal radius)
{
    // The radius is held to half the shorter side: a 100 x 40 rect with radius 999 gets 20.
    const qreal r = std::min({radius, rect.height() / 2, rect.width() / 2});
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    return path;
}

QColor dwAlpha(QColor color, qreal factor)
{
    color.setAlphaF(std::clamp(color.alphaF() * factor, 0.0, 1.0));
    return color;
}

DwCentered::DwCentered(QWidget *child, int maxWidth, QWidget *parent)
    : QWidget(parent), m_child(child), m_maxWidth(maxWidth)
{
    if (child)
        child->setParent(this);
    // The child's vertical policy is passed on, so the box stretches or stays fixed as the child
    // would. The height-for-width flag makes a parent layout ask heightForWidth.
    QSizePolicy policy(QSizePolicy::Preferred, child ? child->sizePolicy().verticalPolicy() : QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

bool DwCentered::hasHeightForWidth() const
{
    return true;
}

int DwCentered::heightForWidth(int width) const
{
    // m_child is a QPointer, so a child destroyed elsewhere reads as null here and the box asks
    // for no height.
    if (!m_child)
        return 0;
    const int w = std::min(width, m_maxWidth);
    // A child's own minimum height (the top bar's 64) holds even where its contents need less.
    if (m_child->hasHeightForWidth())
        return std::max({m_child->heightForWidth(w), m_child->minimumSizeHint().height(), m_child->minimumHeight()});
    return std::max(m_child->sizeHint().height(), m_child->minimumHeight());
}

QSize DwCentered::sizeHint() const
{
    if (!m_child)
        return {};
    const QSize s = m_child->sizeHint();
    // Once the box has a width, the height is worked out for it, so a wrapping child gets the room
    // its lines need.
    return QSize(std::min(s.width(), m_maxWidth),
                 width() > 0 ? heightForWidth(width()) : std::max(s.height(), m_child->minimumHeight()));
}

QSize DwCentered::minimumSizeHint() const
{
    if (!m_child)
        return {};
    return QSize(0, std::max(m_child->minimumSizeHint().height(), m_child->minimumHeight()));
}

void DwCentered::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool DwCentered::event(QEvent *event)
{
    // With no layout installed, a change in the child's size hint arrives here as an event. The
    // box tells its own parent first, then fits the child to the present size.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void DwCentered::place()
{
    if (!m_child)
        return;
    // A box 800 wide with a maximum of 560 puts the child at x 120; one narrower than the maximum
    // gives it the full width at x 0.
    const int w = std::min(width(), m_maxWidth);
    m_child->setGeometry((width() - w) / 2, 0, w, height());
}
