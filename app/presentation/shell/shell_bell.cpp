/*
 * Draws a bell icon with an unread badge fed by the push notification service. The constructor
 * reads the current count and then follows unreadCountChanged; setCount stores a changed value and
 * asks for a repaint. paintEvent draws the icon first and the badge over it, placed by badgeRect,
 * which is empty when badgeText has nothing to show.
 */
#include "presentation/shell/shell_bell.h"

#include "core/design/lark_theme_x.h"
#include "data/services/push_notification_service.h"
#include "core/design/desktop_chrome.h"
#include "toolkit/material_icon.h"

#include <QPainter>

BellIcon::BellIcon(qreal size, bool outlined, QWidget *parent) : View(parent), m_size(size), m_outlined(outlined)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    PushNotificationService &push = PushNotificationService::instance();
    m_count = push.unreadCount();
    // With this as the context object the connection ends with the icon, so the service does not
    // call into a deleted one.
    connect(&push, &PushNotificationService::unreadCountChanged, this, [this](int count) { setCount(count); });
}

QString BellIcon::badgeText(int count)
{
    if (count <= 0)
        return QString();
    return count < 10 ? QString::number(count) : QStringLiteral("9+");
}

void BellIcon::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    update();
}

QSize BellIcon::sizeHint() const
{
    // The extra 14 leaves 7 on each side of the centred icon for the overhanging badge: a size of
    // 24 asks for 38 by 38.
    const int side = int(std::ceil(m_size)) + 14;
    return QSize(side, side);
}

QRectF BellIcon::iconRect() const
{
    QRectF r(0, 0, m_size, m_size);
    r.moveCenter(QRectF(rect()).center());
    return r;
}

QFont BellIcon::badgeFont() const
{
    QFont f = font();
    f.setPixelSize(10);
    f.setWeight(QFont::Bold);
    return f;
}

QRectF BellIcon::badgeRect() const
{
    const QString text = badgeText();
    if (text.isEmpty())
        return QRectF();
    const qreal h = 14;
    // At least as wide as high: text up to 6 wide gives a 14 by 14 circle, text 11 wide a pill of
    // 19.
    const qreal w = std::max(h, QFontMetricsF(badgeFont()).horizontalAdvance(text) + 8);
    const QRectF icon = iconRect();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The badge's usual place is centred just inside the icon's top end corner; it sits 6 further out
    // and 4 higher, kept inside the view so the button does not cut it off.
    QRectF badge(0, 0, w, h);
    badge.moveCenter(rtl ? QPointF(icon.left() + 4 - 6, icon.top() + 4 - 4)
                         : QPointF(icon.right() - 4 + 6, icon.top() + 4 - 4));
    // A 24 icon in a 38 view spans 7 to 31, so a 14 wide badge centred at 33 would end at 40 and
    // is moved back to end at 38.
    if (badge.right() > width())
        badge.moveRight(width());
    // Checked after the right edge, so in a view narrower than the badge the left edge wins.
    if (badge.left() < 0)
        badge.moveLeft(0);
    if (badge.top() < 0)
        badge.moveTop(0);
    return badge;
}

void BellIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    MaterialIcons::paint(p, iconRect(), m_outlined ? QStringLiteral("notifications_none") : QStringLiteral("notifications"),
                         m_size, DesktopChrome::iconColorOf(this));
    const QRectF badge = badgeRect();
    if (badge.isEmpty())
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(c.danger);
    p.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    p.setFont(badgeFont());
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, badgeText());
}
