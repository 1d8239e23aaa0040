/*
 * Draws the app icon directly on the widget and leaves the product name and tagline to two child
 * text widgets, so painting and child layout must agree on the same margins. A change of tagline
 * goes through applyTexts, which ends in relayout, while resizes and direction changes call
 * relayout themselves. The name is fixed text; the tagline is read again when the localization
 * scope changes.
 */
#include "presentation/shell/sidebar_brand.h"

#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "toolkit/scope.h"

#include <QEvent>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kInset = 4;
constexpr qreal kGap = 10;
}  // namespace

Brand::Brand(QWidget *parent) : View(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(40);
    // Stored at three times its drawn size, sharp on high-density screens; decoding the full icon
    // and scaling it down took a tenth of a start.
    // Named, the format is read by Qt's own decoder: guessing would load every image plugin first.
    QImageReader reader(kIconAsset, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull())
        m_icon = QPixmap::fromImage(image);

    m_name = new LarkText(QStringLiteral("Larkspan"), larkTextStyle(17, 800, -0.3), &LarkColors::ink, this);
    LarkTextConfig tag{{LarkTextSpan{QString(), larkTextStyle(12), &LarkColors::inkMuted}}};
    tag.wrap = false;
    tag.elide = true;
    m_tagline = new LarkText(tag, this);
    applyTexts();
}

QString Brand::tagline() const
{
    return l10n(this).brandTagline();
}

void Brand::applyTexts()
{
    // The configuration is copied, changed in its one span and set again, so the style, wrap and
    // elide choices survive a language change.
    LarkTextConfig c = m_tagline->config();
    if (c.spans.first().text == tagline())
        return;
    c.spans.first().text = tagline();
    m_tagline->setConfig(c);
    relayout();
}

QRectF Brand::iconRect() const
{
    // At the fixed height of 40 the icon sits 2 from the top and spans x 4 to 40. In right-to-left
    // text at width 200 its left edge moves to 160, leaving the same 4 at the right.
    QRectF r(kInset, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    if (layoutDirection() == Qt::RightToLeft)
        r.moveLeft(width() - r.right());
    return r;
}

void Brand::relayout()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int textStart = int(kInset + kIconSize + kGap);
    // The text starts at 4 + 36 + 10 = 50, so a width of 200 leaves 146 for it. The minimum width
    // is 0, hence the clamp against a negative width.
    const int textWidth = std::max(0, width() - textStart - int(kInset));
    const int nameHeight = m_name->sizeHint().height();
    const int tagHeight = m_tagline->sizeHint().height();
    const int top = (height() - nameHeight - tagHeight) / 2;
    const int x = rtl ? width() - textStart - textWidth : textStart;
    m_name->setGeometry(x, top, textWidth, nameHeight);
    m_tagline->setGeometry(x, top + nameHeight, textWidth, tagHeight);
}

void Brand::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    relayout();
}

void Brand::scopeChanged(std::type_index scope)
{
    if (Scope<L10nContext>::concerns(scope))
        applyTexts();
    View::scopeChanged(scope);
}

bool Brand::event(QEvent *event)
{
    // The children have explicit geometry and no layout to mirror them, so a direction change must
    // place them again.
    if (event->type() == QEvent::LayoutDirectionChange)
        relayout();
    return View::event(event);
}

void Brand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const LarkColors c = lark(this);
    const QRectF icon = iconRect();
    if (!m_icon.isNull()) {
        p.drawPixmap(icon, m_icon, QRectF(m_icon.rect()));
        return;
    }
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
