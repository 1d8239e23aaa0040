#include "presentation/shell/sidebar_brand.h"

#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

Brand::Brand(QWidget *parent) : View(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(40);
    // Decoded at three times its drawn size, sharp on high-density screens without keeping the full image.
    QImageReader reader(kIconAsset);
    const QSize full = reader.size();
    if (full.isValid() && full.width() > 0)
        reader.setScaledSize(QSize(108, qMax(1, full.height() * 108 / full.width())));
    const QImage image = reader.read();
    if (!image.isNull())
        m_icon = QPixmap::fromImage(image);
}

QString Brand::tagline() const
{
    return l10n(this).brandTagline();
}

void Brand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const LarkColors c = lark(this);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal inner = width() - 8;
    auto mirrored = [&](QRectF r) {
        if (rtl)
            r.moveLeft(width() - r.right());
        return r;
    };

    const QRectF icon = mirrored(QRectF(4, (height() - kIconSize) / 2.0, kIconSize, kIconSize));
    if (!m_icon.isNull()) {
        p.drawPixmap(icon, m_icon, QRectF(m_icon.rect()));
    } else {
        // Without the packaged icon: a plain mark in the same place.
        QPainterPath tile;
        tile.addRoundedRect(icon, 9, 9);
        p.fillPath(tile, c.ink);
        QFont mark = font();
        mark.setPixelSize(20);
        mark.setWeight(QFont::ExtraBold);
        p.setFont(mark);
        p.setPen(c.onInk);
        p.drawText(icon, Qt::AlignCenter, QStringLiteral("L"));
    }

    const qreal textLeft = 4 + kIconSize + 10;
    const qreal textWidth = std::max<qreal>(0, inner - kIconSize - 10);
    QFont name = font();
    name.setPixelSize(17);
    name.setWeight(QFont::ExtraBold);
    name.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    QFont tag = font();
    tag.setPixelSize(12);
    const QFontMetricsF nameMetrics(name);
    const QFontMetricsF tagMetrics(tag);
    const qreal total = nameMetrics.height() + tagMetrics.height();
    const qreal top = (height() - total) / 2.0;
    const Qt::Alignment align = Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft);

    p.setFont(name);
    p.setPen(c.ink);
    p.drawText(mirrored(QRectF(textLeft, top, textWidth, nameMetrics.height())), align, QStringLiteral("Larkspan"));
    p.setFont(tag);
    p.setPen(c.inkMuted);
    p.drawText(mirrored(QRectF(textLeft, top + nameMetrics.height(), textWidth, tagMetrics.height())), align,
               tagMetrics.elidedText(tagline(), Qt::ElideRight, textWidth));
}
