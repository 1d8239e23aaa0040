#include "presentation/notifications/store_icon.h"

#include "core/design/lark_colors.h"
#include "core/design/lark_theme_x.h"
#include "presentation/notifications/app_icon_image.h"
#include "presentation/notifications/event_format.h"
#include "toolkit/material_icon.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// The tile that stands in until (and unless) the app's own icon loads.
class GlyphTile : public QWidget {
public:
    GlyphTile(QString glyph, QWidget *parent = nullptr) : QWidget(parent), m_glyph(std::move(glyph))
    {
        followTheme(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const LarkColors c = lark(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(tile, c.track);
        MaterialIcons::paint(p, QRectF(rect()), m_glyph, 24, c.ink);
    }

private:
    QString m_glyph;
};

bool containsAny(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (text.contains(QLatin1String(w)))
            return true;
    return false;
}

}  // namespace

QString StoreIcon::glyphFor(const QString &store)
{
    const QString s = store.toLower();
    if (containsAny(s, {"google", "play"}))
        return QStringLiteral("shopping_bag");
    if (containsAny(s, {"app store", "apple"}))
        return QStringLiteral("apple");
    if (containsAny(s, {"zavuz", "paypal", "stripe"}))
        return QStringLiteral("account_balance_wallet");
    return QStringLiteral("receipt");
}

StoreIcon::StoreIcon(const AlertEvent &event, QWidget *parent) : QWidget(parent)
{
    // Child views can't paint outside their parent, so the 2 points the flag reaches beyond the
    // 50 × 50 box are part of this view.
    setFixedSize(52, 52);
    auto *icon = new AppIconImage(event.appIcon, 46, new GlyphTile(glyphFor(event.store)), this);
    icon->move(0, 0);
    const QString flag = countryFlag(event.country);
    if (!flag.isEmpty()) {
        auto *label = new QLabel(flag, this);
        label->setTextFormat(Qt::PlainText);
        QFont f = label->font();
        f.setPixelSize(16);
        label->setFont(f);
        label->adjustSize();
        // Overlaps the box's bottom-right corner, 2 beyond its right and bottom edges.
        label->move(50 + 2 - label->width(), 50 + 2 - label->height());
        label->raise();
    }
}
