/*
 * Stacks up to three child widgets over a plain canvas and swaps them when the config changes.
 * adopt takes over the new widgets, removes those they replace, restores the stacking order and
 * calls relayout, which also runs on resizes and layout requests. The slots are guarded pointers,
 * so a widget deleted elsewhere reads as null and is skipped.
 */
#include "core/design/lark_scaffold.h"

#include "core/design/accessible_control.h"
#include "core/design/lark_backdrop.h"
#include "core/design/lark_theme_x.h"
#include "core/design/theme_data.h"

#include <QEvent>
#include <QPainter>

LarkScaffold::LarkScaffold(LarkScaffoldConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Pane);
    adopt();
}

StatusBarContent LarkScaffold::statusBarContent() const
{
    return themeOf(this).colorScheme.brightness == Brightness::dark ? StatusBarContent::light
                                                                     : StatusBarContent::dark;
}

void LarkScaffold::configUpdated(const LarkScaffoldConfig &)
{
    adopt();
}

void LarkScaffold::adopt()
{
    auto swap = [this](QPointer<QWidget> &slot, QWidget *next) {
        // A widget passed again must stay untouched, or it would be hidden and deleted while still
        // in use.
        if (slot == next)
            return;
        if (slot) {
            slot->hide();
            slot->deleteLater();
        }
        slot = next;
        if (next) {
            next->setParent(this);
            next->show();
        }
    };
    QWidget *background = config().background;
    // The flag still describes the previous config here, so an own backdrop is reused while a
    // caller's earlier background is not mistaken for one.
    if (!background)
        background = m_ownBackdrop && m_background ? m_background.data() : new LarkBackdrop;
    m_ownBackdrop = !config().background;
    swap(m_background, background);
    swap(m_body, config().body);
    swap(m_topBar, config().topBar);
    if (m_background)
        m_background->lower();
    if (m_body)
        m_body->raise();
    if (m_topBar)
        m_topBar->raise();
    relayout();
}

void LarkScaffold::relayout()
{
    if (m_background)
        m_background->setGeometry(rect());
    if (m_body)
        m_body->setGeometry(rect());
    if (m_topBar) {
        const int h = m_topBar->hasHeightForWidth() ? m_topBar->heightForWidth(width()) : m_topBar->sizeHint().height();
        m_topBar->setGeometry(0, 0, width(), h);
    }
}

void LarkScaffold::resizeEvent(QResizeEvent *)
{
    relayout();
}

bool LarkScaffold::event(QEvent *event)
{
    // The bar's height can change with the safe insets or its content.
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return View::event(event);
}

void LarkScaffold::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), lark(this).canvas);
}
