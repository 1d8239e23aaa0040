/*
 * Shrinks a control while it is pressed, fades it, and draws its shadows and keyboard focus ring.
 * Input events, opacity changes and steps of the scale animation all end in syncEffect(), which
 * puts up a graphics effect while scale or opacity differs from 1 and takes it down again at rest.
 * Resting shadows then belong to one event filter on the parent, which paints them between the
 * parent's own painting and its children. Both painters ask the control for shadows() at the
 * moment of drawing, so a subclass whose answer changes has to call shadowsChanged(). The ring is
 * a separate child widget, created when it is first shown.
 */
#include "et_pressable.h"

#include "ember_tide_theme.h"
#include "et_paint.h"
#include "et_type.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"
#include "core/design/keyboard_focus.h"

#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QMoveEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>

namespace EmberTide {

class PressEffect : public QGraphicsEffect {
public:
    explicit PressEffect(PressFeedback *owner) : QGraphicsEffect(owner), m_owner(owner) {}

    // Qt keeps the effect's bounds until told otherwise, so this must follow a change in what
    // shadows() returns, or a larger shadow would be cut at the old edge.
    void refresh() { updateBoundingRect(); }

    // Grows the source rectangle by the reach of each shadow, moved by its offset. A 100 by 40
    // source with spread 0, blur 12 and offset (0, 4) has a reach of 24, so the result runs from
    // (-24, -20) to (124, 68). Without shadows the source rectangle comes back unchanged.
    QRectF boundingRectFor(const QRectF &rect) const override
    {
        QRectF r = rect;
        for (const BoxShadow &s : m_owner->shadows(et(m_owner))) {
            const qreal reach = s.spreadRadius + s.blurRadius * 2;
            r |= rect.adjusted(-reach, -reach, reach, reach).translated(s.offset);
        }
        return r;
    }

protected:
    void draw(QPainter *painter) override
    {
        const EmberTideColors c = et(m_owner);
        const QList<BoxShadow> shadows = m_owner->shadows(c);
        const double scale = m_owner->scale();
        const double opacity = m_owner->drawOpacity();
        // With nothing to scale, fade or shade, the source is drawn directly, without touching the
        // painter's state.
        if (scale == 1.0 && opacity == 1.0 && shadows.isEmpty()) {
            drawSource(painter);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        QPixmap pixmap;
        QPoint offset;
        QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
        const bool viaPixmap = scale != 1.0 || opacity != 1.0;
        if (viaPixmap) {
            // The control and its children as one picture, so they scale and fade together.
            pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
            box = sourceBoundingRect(Qt::DeviceCoordinates);
            // The pixmap's offset and the box are now in device coordinates, so the painter's own
            // transform has to go; otherwise the widget's position would be applied twice.
            painter->setWorldTransform(QTransform());
        }
        // Kept apart from the control's own opacity, because the backing below is painted at this
        // strength, not at the faded one.
        const qreal outerOpacity = painter->opacity();
        painter->setOpacity(outerOpacity * opacity);
        const QPointF centre = box.center();
        // Moving the centre to the origin and back makes the scale work about the centre: at 0.97
        // a box 200 wide becomes 194, losing 3 on each side. Backing, shadows and picture are all
        // drawn under this transform, so they shrink together.
        painter->translate(centre);
        painter->scale(scale, scale);
        painter->translate(-centre);
        // Half the shorter side is the largest radius that fits, so a control asking for 999 on a
        // 200 by 48 box gets 24, a pill.
        const qreal radius = std::min(m_owner->cornerRadius(), std::min(box.width(), box.height()) / 2);
        // The backing goes down before shadows and face. At opacity 0.4 the face then mixes with
        // 0.6 of this colour instead of the content behind the control.
        if (const QColor backing = opacity < 1.0 ? m_owner->fadeBacking(c) : QColor(); backing.isValid()) {
            painter->save();
            painter->setOpacity(outerOpacity);
            painter->setPen(Qt::NoPen);
            painter->setBrush(backing);
            painter->drawRoundedRect(box, radius, radius);
            painter->restore();
        }
        if (!shadows.isEmpty()) {
            // The clip must end with the shadows; left in place, it would cut away the face drawn
            // next.
            painter->save();
            clipUnderFace(*painter, box, radius, c, viaPixmap);
            paintShadows(*painter, box, radius, shadows);
            painter->restore();
        }
        if (viaPixmap)
            painter->drawPixmap(offset, pixmap);
        else
            drawSource(painter);
        painter->restore();
    }

private:
    // Only the face's rim and what lies outside it show of the shadows.
    void clipUnderFace(QPainter &painter, const QRectF &box, qreal radius, const EmberTideColors &c, bool viaPixmap) const
    {
        // Leaving out the hidden part is right only if the face really hides it. A faded face lets
        // the shadows show through, and a scaled one has its edges off the pixel grid, so both of
        // those cases keep the whole shadow.
        if (!viaPixmap && m_owner->raisedSurface() && c.surface.alpha() == 255)
            clipOutFace(painter, box, radius);
    }

    PressFeedback *m_owner;
};

// The focus ring, above everything the control holds; it takes no input.
class FocusRingOverlay : public QWidget {
public:
    explicit FocusRingOverlay(PressFeedback *owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("_etFocusRing"));
        // The overlay covers the entire control, so without this it would take the clicks meant
        // for what lies below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        // Hidden explicitly, so that showing the control does not show the ring with it;
        // syncFocusRing() decides that.
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        const qreal radius = std::min(m_owner->cornerRadius(), std::min(box.width(), box.height()) / 2);
        m_owner->paintFocusRing(p, box, radius, et(m_owner));
    }

private:
    PressFeedback *m_owner;
};

// The resting shadows of the press-feedback controls among one widget's children, painted right after
// that widget's own painting and before its children: one painter per parent rather than a graphics
// effect on every card and row, whose each repaint would go through the effect.
class ShadowHost : public QObject {
public:
    // The host is found by its object name and cast without a check, so no other direct child of
    // the parent may carry that name. With create false the result is null when the parent has no
    // host yet.
    static ShadowHost *of(QWidget *parent, bool create)
    {
        // Found among the parent's children, so a host deleted with its parent is never reached.
        if (QObject *held = parent->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly))
            return static_cast<ShadowHost *>(held);
        return create ? new ShadowHost(parent) : nullptr;
    }

    void add(PressFeedback *control)
    {
        if (!m_controls.contains(control))
            m_controls.append(control);
    }
    void remove(PressFeedback *control) { m_controls.removeAll(control); }
    bool holds(const PressFeedback *control) const
    {
        for (const QPointer<PressFeedback> &c : m_controls)
            if (c == control)
                return true;
        return false;
    }

protected:
    // Sends the paint event to the parent a second time from inside the filter. m_painting lets
    // that inner delivery pass straight through; without it the filter would call itself without
    // end. Returning true then stops the outer delivery, which would paint the parent again over
    // the shadows.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_painting || watched != m_parent)
            return false;
        // Controls that were deleted leave null pointers behind; they are dropped before the list
        // is tested for being empty.
        m_controls.removeAll(nullptr);
        if (m_controls.isEmpty())
            return false;
        // The parent paints first (its surface lies under the shadows), then the shadows, then Qt
        // paints the children over both.
        m_painting = true;
        QCoreApplication::sendEvent(m_parent, event);
        m_painting = false;
        paint(static_cast<QPaintEvent *>(event)->region());
        return true;
    }

private:
    static inline const QString kName = QStringLiteral("_etShadowHost");

    explicit ShadowHost(QWidget *parent) : QObject(parent), m_parent(parent)
    {
        setObjectName(kName);
        parent->installEventFilter(this);
    }

    void paint(const QRegion &region)
    {
        // The paint event's region clips the painter already.
        QPainter p(m_parent);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // In stacking order, as each control's own effect would have drawn them.
        for (QObject *child : m_parent->children()) {
            auto *c = qobject_cast<PressFeedback *>(child);
            // A control with an effect paints its own shadows there; drawing them here too would
            // double them during a press.
            if (!c || c->isHidden() || c->m_effect || !holds(c))
                continue;
            const EmberTideColors colors = et(c);
            const QList<BoxShadow> shadows = c->shadows(colors);
            // Shadows outside the repainted region are skipped, so a small update does not pay for
            // every card on the page.
            if (shadows.isEmpty() || !region.intersects(c->shadowArea(c->geometry())))
                continue;
            const QRectF box(c->geometry());
            const qreal radius = std::min(c->cornerRadius(), std::min(box.width(), box.height()) / 2);
            p.save();
            // The face covers what lies under it.
            if (c->raisedSurface() && colors.surface.alpha() == 255)
                clipOutFace(p, box, radius);
            paintShadows(p, box, radius, shadows);
            p.restore();
        }
    }

    QWidget *m_parent;
    QList<QPointer<PressFeedback>> m_controls;
    bool m_painting = false;
};

PressFeedback::PressFeedback(QWidget *parent)
    : Tappable(parent), m_scale(this, EtMotion::press, EtMotion::curve(), [this] {
          syncEffect();
          if (m_effect)
              m_effect->update();
      })
{
    // 1 is the resting scale, the value needsEffect() compares against.
    m_scale.setTarget(1.0);
    setTap({});
}

// m_dying makes syncEffect(), syncShadowHost() and syncFocusRing() return at once, so nothing
// triggered during the teardown can build a new effect, ring or host entry.
PressFeedback::~PressFeedback()
{
    // QWidget's destructor may still repaint (a focused control gives up its focus), and the effect
    // would ask this half-destroyed control for its shadows.
    m_dying = true;
    setGraphicsEffect(nullptr);
    // The subclass is gone, and with it what its shadows were: the whole parent is repainted.
    if (QWidget *p = parentWidget())
        if (ShadowHost *host = ShadowHost::of(p, false); host && host->holds(this)) {
            host->remove(this);
            if (!isHidden())
                p->update();
        }
}

// Looks up without creating, and gives null also when a host exists but this control has not
// joined it. Callers use it as the test for whether the host knows this control.
ShadowHost *PressFeedback::shadowHost() const
{
    QWidget *p = parentWidget();
    ShadowHost *host = p ? ShadowHost::of(p, false) : nullptr;
    return host && host->holds(this) ? host : nullptr;
}

bool PressFeedback::needsEffect() const
{
    // Resting shadows are the shadow host's.
    return m_scale.value() != 1.0 || m_scale.target() != 1.0 || m_opacity != 1.0;
}

QRect PressFeedback::shadowArea(const QRect &box) const
{
    QRect r;
    for (const BoxShadow &s : shadows(et(this))) {
        // Rounded up to whole pixels, plus one for the rounding of the offset and for soft edges:
        // spread 1 and blur 12 give 25 + 1 = 26. Without shadows the result is an empty rectangle,
        // and updating that repaints nothing.
        const int reach = int(std::ceil(s.spreadRadius + s.blurRadius * 2)) + 1;
        r |= box.adjusted(-reach, -reach, reach, reach).translated(s.offset.toPoint());
    }
    return r;
}

void PressFeedback::syncShadowHost(const QRect &previousGeometry)
{
    if (m_dying)
        return;
    QWidget *p = parentWidget();
    if (!p)
        return;
    const bool wanted = !shadows(et(this)).isEmpty();
    // Passing wanted as the create flag means a parent gets a host only once one of its children
    // has shadows; otherwise an existing one is merely looked up so the control can leave it.
    ShadowHost *host = ShadowHost::of(p, wanted);
    if (!host)
        return;
    const bool held = host->holds(this);
    if (wanted && !held)
        host->add(this);
    else if (!wanted && held)
        host->remove(this);
    if ((wanted || held) && !isHidden()) {
        // Old and new places are both repainted, since the shadows lie on the parent, outside the
        // control's own rectangle, and a move would leave a trail there.
        p->update(shadowArea(previousGeometry));
        p->update(shadowArea(geometry()));
    }
}

void PressFeedback::syncEffect()
{
    // A control at rest without shadows draws itself: an effect on every row and card of a page
    // makes each repaint go through an offscreen picture of it.
    if (m_dying)
        return;
    const bool needed = needsEffect();
    if (needed == (m_effect != nullptr)) {
        // No change of effect, but the control may not have joined a host yet: during the base
        // constructor the virtual shadows() cannot reach the subclass, so the first chance comes
        // later, for example at Polish.
        if (!shadowHost() && parentWidget() && !shadows(et(this)).isEmpty())
            syncShadowHost(geometry());
        return;
    }
    if (needed) {
        m_effect = new PressEffect(this);
        setGraphicsEffect(m_effect);
    } else {
        // Cleared before the effect is deleted, so code reached from that call does not find a
        // pointer to it.
        m_effect = nullptr;
        setGraphicsEffect(nullptr);  // deletes it
    }
    // The shadows pass between the effect and the host.
    syncShadowHost(geometry());
}

// Controls that have not shown focus pay for no extra widget. Once made, the ring is kept and only
// hidden, and each showing fits it to the control and raises it over children added meanwhile.
void PressFeedback::syncFocusRing()
{
    if (m_dying)
        return;
    const bool shown = showsFocusRing();
    if (!shown && !m_ring)
        return;
    if (!m_ring)
        m_ring = new FocusRingOverlay(this);
    if (shown) {
        m_ring->setGeometry(rect());
        m_ring->raise();
    }
    m_ring->setVisible(shown);
    m_ring->update();
}

void PressFeedback::paintFocusRing(QPainter &painter, const QRectF &box, qreal radius, const EmberTideColors &c) const
{
    KeyboardFocus::paintRing(painter, box, radius, c.primary);
}

void PressFeedback::setTap(std::function<void()> onTap, const QString &semanticLabel)
{
    m_onTap = std::move(onTap);
    const bool tappable = bool(m_onTap);
    setTappable(tappable);
    if (tappable) {
        AccessibleControl::setRole(this, QAccessible::Button);
        setAccessibleName(semanticLabel);
    } else {
        // A plain view: no button node, so screen readers go straight to the content.
        AccessibleControl::setRole(this, QAccessible::Grouping);
        setAccessibleName(QString());
    }
    // Taking the action away in the middle of a press has to let the control grow back, since
    // hasTap() is now false.
    syncPressed();
}

void PressFeedback::setDrawOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    // This settles first whether an effect exists, which decides what is repainted. From 0.4 to
    // 0.6 the effect stays and must redraw; from 0.4 to 1 it is gone and the widget itself is
    // updated.
    syncEffect();
    if (m_effect)
        m_effect->update();
    else
        update();
}

QList<BoxShadow> PressFeedback::shadows(const EmberTideColors &) const
{
    return {};
}

// The effect's presence is settled first, then the host's entry, and only then are the bounds of
// an effect that is still there renewed.
void PressFeedback::shadowsChanged()
{
    syncEffect();
    syncShadowHost(geometry());
    if (m_effect) {
        m_effect->refresh();
        m_effect->update();
    }
}

void PressFeedback::activate()
{
    // Runs a copy, because the action may lead to setTap(), for example through a new config,
    // which would replace the function while it is running.
    const std::function<void()> onTap = m_onTap;
    if (onTap)
        onTap();
}

bool PressFeedback::event(QEvent *e)
{
    // The base class goes first, so that isPressed() and showsFocusRing() already reflect this
    // event when the calls below read them.
    const bool handled = Tappable::event(e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
    case QEvent::Hide:
        syncPressed();
        syncEffect();
        syncFocusRing();
        if (shadowHost())
            parentWidget()->update(shadowArea(geometry()));
        break;
    case QEvent::ParentAboutToChange:
        // The last moment at which parentWidget() is still the old parent. The control leaves that
        // host here and joins the new parent's on ParentChange.
        if (ShadowHost *host = shadowHost()) {
            host->remove(this);
            if (!isHidden())
                parentWidget()->update(shadowArea(geometry()));
        }
        break;
    case QEvent::FocusIn:
        syncEffect();
        syncFocusRing();
        break;
    case QEvent::Polish:
        syncEffect();
        break;
    case QEvent::ChildAdded:
        // A child added later would land above the ring. When the ring itself is being added,
        // m_ring is still null and nothing happens.
        if (m_ring && m_ring->isVisible())
            m_ring->raise();
        break;
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
        // A new stacking order also changes the order in which the host paints overlapping
        // shadows.
        syncShadowHost(geometry());
        break;
    case QEvent::Move:
        if (shadowHost())
            syncShadowHost(QRect(static_cast<QMoveEvent *>(e)->oldPos(), size()));
        break;
    case QEvent::Resize:
        if (m_ring)
            m_ring->setGeometry(rect());
        if (shadowHost())
            syncShadowHost(QRect(pos(), static_cast<QResizeEvent *>(e)->oldSize()));
        break;
    default:
        break;
    }
    return handled;
}

void PressFeedback::syncPressed()
{
    // Only a control with an action ever shrinks.
    const bool pressed = isPressed() && hasTap() && isVisible();
    // Mouse moves arrive here in numbers; only a real change of state may set a new target.
    if (pressed == m_pressedShown)
        return;
    m_pressedShown = pressed;
    // A control hidden during a press jumps back to full size, so it does not come back shrunk
    // when shown again.
    if (isVisible())
        m_scale.setTarget(pressed ? EtMotion::pressScale : 1.0);
    else
        m_scale.jumpTo(1.0);
}

void PressFeedback::scopeChanged(std::type_index scope)
{
    Tappable::scopeChanged(scope);
    // shadows() receives the palette, so a theme change can alter the shadows without any call
    // from the subclass.
    shadowsChanged();
}

}  // namespace EmberTide

EtPressable::EtPressable(EtPressableConfig config, QWidget *parent) : PressFeedback(parent), Configurable(std::move(config))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // An empty previous config makes the child count as new, so the first build and later updates
    // share one path.
    configUpdated({});
}

void EtPressable::configUpdated(const EtPressableConfig &previous)
{
    ChildSlot::replace(this, {previous.child}, {config().child});
    // Skips a child that is already in the layout, as when a new config changes only the action or
    // the label.
    if (config().child && layout()->indexOf(config().child) < 0)
        layout()->addWidget(config().child);
    setTap(config().onTap, config().semanticLabel);
}
