// The eleven colour tokens as swatches, and the display number style with tabular figures.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/display_number_style.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tabular_figures.h"

#include <QPainter>

namespace {

// Paints two samples by hand: a row of named colour swatches and a pair of large numbers. Both
// views read the theme's colours inside paintEvent, so a repaint picks up the colours in force at
// that moment. Each has a fixed size hint that must match the positions used in its painting, and
// the registration stacks the two under captions.
class TokensSwatches : public View {
public:
    // One cell of 72 for each of the twelve tokens gives 864; a token added to the list needs a
    // larger factor here, or its swatch falls outside the hinted width.
    QSize sizeHint() const override { return QSize(12 * 72, 70); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QList<std::pair<const char *, QColor>> tokens = {
            {"canvas", c.canvas}, {"ink", c.ink},     {"onInk", c.onInk},   {"inkMuted", c.inkMuted},
            {"inkSubtle", c.inkSubtle}, {"fill", c.fill}, {"line", c.line}, {"track", c.track},
            {"accent", c.accent}, {"success", c.success}, {"danger", c.danger},
            {"warning", c.warning}};
        QFont f = font();
        f.setPixelSize(11);
        p.setFont(f);
        for (int i = 0; i < tokens.size(); ++i) {
            // A swatch fills 64 of its 72 pixels, leaving a gap of 8: index 3 runs from 216 to
            // 280.
            const QRectF r(i * 72, 0, 64, 44);
            // The outline keeps a swatch visible when its fill is close to the page behind it.
            p.setPen(QPen(c.line, 1));
            p.setBrush(tokens[i].second);
            p.drawRoundedRect(r, 10, 10);
            p.setPen(c.inkMuted);
            p.drawText(QRectF(r.left(), 48, 70, 20), Qt::AlignLeft, QString::fromLatin1(tokens[i].first));
        }
    }
};

class DisplayNumbers : public View {
public:
    QSize sizeHint() const override { return QSize(520, 76); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const TextStyle style = displayNumberStyle();
        const QFont f = style.font(font());
        p.setPen(lark(this).ink);
        // Both numbers take the same width: the digits sit in equal cells.
        TabularFigures::draw(p, QRectF(0, 0, 250, 70), Qt::AlignLeft | Qt::AlignVCenter, f, QStringLiteral("1111"));
        // The first box ends at 250 and this one runs from 260 to 510, inside the hinted width of
        // 520.
        TabularFigures::draw(p, QRectF(260, 0, 250, 70), Qt::AlignLeft | Qt::AlignVCenter, f, QStringLiteral("8808"));
    }
};

const GalleryRegistration tokens(QStringLiteral("tokens"), 0, [] {
    return galleryColumn({new GalleryCaption(QStringLiteral("Colour tokens"), true), new TokensSwatches,
                          new GalleryCaption(QStringLiteral("Display number, tabular figures")), new DisplayNumbers});
});

}  // namespace
