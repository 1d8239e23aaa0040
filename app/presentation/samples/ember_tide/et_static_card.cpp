/*
 * Paints a raised surface around one child and leaves the shadow to a separate sibling widget,
 * which calls back into the card for its area and its painting.
 */
#include "et_static_card.h"

#include "ember_tide_theme.h"
#include "et_paint.h"
#include "et_surface.h"

#include "toolkit/box_shadow.h"
#include "toolkit/shadow_sibling.h"

#include <QPainter>
#include <QVBoxLayout>

namespace EmberTide {

namespace {

// How far the shadows reach past the card's edges.
int shadowReach(const QList<BoxShadow> &shadows)
{
    // A shadow with spread 0, blur 12 and offset (0, 4) reaches 0 + 24 + 4 = 28. The larger offset
    // is applied to all four sides.
    int r = 0;
    for (const BoxShadow &s : shadows)
        r = std::max(r, int(std::ceil(s.spreadRadius + s.blurRadius * 2 + std::max(std::abs(s.offset.x()), std::abs(s.offset.y())))));
    return r;
}

}  // namespace

StaticCard::StaticCard(QWidget *child, QMargins inset, qreal radius, QWidget *parent)
    : View(parent), m_child(child), m_inset(inset), m_radius(radius)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    // Its e1 shadows, painted from outside the card by a sibling behind it.
    m_caster = new ShadowSibling(
        this,
        [this] {
            const int r = shadowReach(et(this).e1());
            return r > 0 ? rect().adjusted(-r, -r, r, r) : QRect();
        },
        [this](QPainter &p) {
            const QList<BoxShadow> shadows = et(this).e1();
            if (!shadows.isEmpty())
                EmberTide::paintShadows(p, QRectF(rect()), m_radius, shadows);
        });
}

StaticCard::~StaticCard()
{
    // The callbacks capture this card, so the caster must not outlive it. If it is already gone,
    // the QPointer is null and the delete does nothing.
    delete m_caster;
}

void StaticCard::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    if (m_caster)
        m_caster->refresh();
}

void StaticCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintRaisedSurface(p, QRectF(rect()), m_radius, et(this));
}

}  // namespace EmberTide
