/*
 * Turns a catalog entry into a list row whose tap opens the entry's detail page. The base class
 * starts with an empty config and gets the real one in the constructor's body, because the tap
 * handler needs the tile itself as its context.
 */
#include "presentation/catalog/catalog_tile.h"

#include "core/design/lark_icon.h"
#include "core/design/lark_theme_x.h"
#include "presentation/catalog/catalog_detail_screen.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/material_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The leading square: fill, radius 10, the icon in ink, painted in one view (lists hold many).
class IconSquare : public View {
public:
    explicit IconSquare(const QString &icon) : m_icon(icon) { setFixedSize(36, 36); }
    QSize sizeHint() const override { return QSize(36, 36); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        QPainterPath box;
        // Drawn in by half a pixel so that the outline, 1 wide and centred on its path, stays
        // inside the view: the box runs from 0.5 to 35.5 of 36.
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        p.fillPath(box, c.fill);
        p.strokePath(box, QPen(c.line, 1));
        MaterialIcons::paint(p, QRectF(rect()), m_icon, 20, c.ink);
    }

private:
    QString m_icon;
};

LarkListTileConfig tileConfig(QWidget *self, const CatalogItem &item)
{
    LarkListTileConfig c;
    c.title = item.title;
    c.subtitle = item.summary;
    c.leading = new IconSquare(item.icon);
    c.trailing = new LarkIcon(QStringLiteral("chevron_right"), 20, &LarkColors::inkSubtle);
    // The handler captures a pointer to the entry, not a copy, so the entry must still exist when
    // the tap comes.
    const CatalogItem *entry = &item;
    c.onTap = [self, entry] { fireAndForget(CatalogDetailScreen::open(self, *entry), QStringLiteral("Catalog tile")); };
    return c;
}

}  // namespace

CatalogTile::CatalogTile(const CatalogItem &item, QWidget *parent) : LarkListTile({}, parent), m_item(&item)
{
    setObjectName(QStringLiteral("catalogTile"));
    setConfig(tileConfig(this, item));
    setSubtitleMaxLines(2);
}
