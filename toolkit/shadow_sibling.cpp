/*
 * Keeps a mouse-transparent widget beneath its owner, under the same parent, and paints a
 * callback's drawing there. Owner events lead to follow(), which settles parent and stacking
 * before it calls place(), or straight to place() for a move or resize. Both do nothing once the
 * owner is gone.
 */
#include "toolkit/shadow_sibling.h"

#include <QEvent>
#include <QPainter>

ShadowSibling::ShadowSibling(QWidget *owner, Area area, Paint paint)
    : QWidget(owner->parentWidget()), m_owner(owner), m_area(std::move(area)), m_paint(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    owner->installEventFilter(this);
    follow();
}

void ShadowSibling::refresh()
{
    follow();
    update();
}

bool ShadowSibling::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner) {
        switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ZOrderChange:
            follow();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            place();
            break;
        default:
            break;
        }
    }
    return false;
}

void ShadowSibling::follow()
{
    if (!m_owner)
        return;
    QWidget *parent = m_owner->parentWidget();
    // Without a parent it would be a window of its own: it waits, hidden, for the next one.
    if (parentWidget() != parent)
        setParent(parent);
    if (!parent) {
        hide();
        return;
    }
    // setParent() puts a widget above its new siblings and hides it, so the stacking, and place(),
    // which can show it again, come after.
    stackUnder(m_owner);
    place();
}

void ShadowSibling::place()
{
    if (!m_owner || !parentWidget())
        return;
    const QRect area = m_area();
    // With the owner at (50, 40), an area starting at (-8, -8) lands at (42, 32) in the parent.
    const QRect inParent = area.isEmpty() ? QRect() : area.translated(m_owner->pos());
    if (inParent != geometry())
        setGeometry(inParent);
    // A child not yet shown counts as hidden too; only an owner hidden by hand hides its shadow.
    const bool hiddenByHand =
        m_owner->testAttribute(Qt::WA_WState_ExplicitShowHide) && m_owner->testAttribute(Qt::WA_WState_Hidden);
    const bool shown = !hiddenByHand && !inParent.isEmpty();
    if (shown != !isHidden())
        setVisible(shown);
}

void ShadowSibling::paintEvent(QPaintEvent *)
{
    if (!m_owner)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // For that example this shifts by (8, 8), where the owner's top left corner falls in this
    // widget.
    p.translate(m_owner->pos() - pos());
    m_paint(p);
}
