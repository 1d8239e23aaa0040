/*
 * Measures and draws text in the theme's styles, and provides the widget that shows it. The free
 * functions work from a TextStyle and a font, so other controls can draw a label without a DwText.
 * DwText fits its text to the width in the way its overflow setting names: wrapped, scaled down or
 * cut with an ellipsis. Measuring and painting of wrapped text share layOut with the same font,
 * line box and baseline, so the height reported matches the lines drawn; a change to one side must
 * be made to both.
 */
#include "presentation/samples/debt_wise/dw_text.h"

#include "core/design/tabular_figures.h"
#include "toolkit/scope.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

void DwForeground::attach(QWidget *surface, QColor LoanColors::*token)
{
    Scope<DwForeground>::attach(surface, DwForeground{token});
}

QFont dwFont(const TextStyle &style, const QWidget *widget)
{
    // The style starts from the widget's own font, or from the application's default when there is
    // no widget.
    QFont f = style.font(widget ? widget->font() : QFont());
    f.setKerning(true);
    return f;
}

qreal dwLineHeight(const TextStyle &style, const QFont &font)
{
    return style.lineHeight(font);
}

qreal dwBaseline(const TextStyle &style, const QFont &font)
{
    // The line box spreads over ascent and descent in their proportion.
    const QFontMetricsF fm(font);
    const qreal natural = fm.ascent() + fm.descent();
    // With ascent 12, descent 4 and a line height of 24, the baseline lies at 12 * 24 / 16 = 18. A
    // font with no height returns its ascent, which avoids a division by zero.
    return natural > 0 ? fm.ascent() * dwLineHeight(style, font) / natural : fm.ascent();
}

qreal dwTextWidth(const TextStyle &style, const QFont &font, const QString &text)
{
    // Must pick the same branch as dwDrawLine; otherwise centred and right-aligned text would be
    // placed by a width it does not have.
    if (style.tabularFigures)
        return TabularFigures::width(font, text);
    return QFontMetricsF(font).horizontalAdvance(text);
}

void dwDrawLine(QPainter &painter, const QPointF &baseline, const TextStyle &style, const QFont &font,
                const QString &text, const QColor &color)
{
    painter.save();
    painter.setPen(color);
    painter.setFont(font);
    if (style.tabularFigures)
        TabularFigures::draw(painter, baseline, font, text);
    else
        painter.drawText(baseline, text);
    painter.restore();
}

namespace {

struct Wrapped {
    QList<QTextLine> lines;
    qreal height = 0;
};

// Breaks the text into lines of the given width and stacks them one line box apart, whatever
// height the font itself would use. Drawing positions are left at x 0; paintEvent aligns the
// lines.
void layOut(QTextLayout &layout, const QFont &font, qreal width, Qt::LayoutDirection dir, qreal lineBox, qreal baseline)
{
    layout.setFont(font);
    QTextOption option;
    // Breaks between words where it can, and inside a word that is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(dir);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // At least 1 px, so a widget with no width yet still gets a usable line.
        line.setLineWidth(std::max<qreal>(1, width));
        // A line is positioned by its top, so its ascent is taken off to land the baseline where
        // it belongs. With a line box of 20 and a baseline of 15, the second line's baseline is at
        // 35.
        line.setPosition(QPointF(0, y + baseline - line.ascent()));
        y += lineBox;
    }
    layout.endLayout();
}

}  // namespace

DwText::DwText(DwTextConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    // Clicks and hovers go to the control the text sits in.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    configUpdated({});
}

void DwText::setText(const QString &text)
{
    // Works on a copy of the whole config, so style, token, overflow and alignment stay as they
    // were.
    DwTextConfig c = config();
    c.text = text;
    setConfig(c);
}

void DwText::configUpdated(const DwTextConfig &)
{
    setAccessibleName(config().text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Wrapped text alone has a height that depends on its width; the other modes keep the fixed
    // height of one line.
    if (config().overflow == DwOverflow::wrap) {
        policy.setVerticalPolicy(QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
    }
    setSizePolicy(policy);
    updateGeometry();
    update();
}

QColor DwText::color() const
{
    const LoanColors c = dw(this);
    QColor LoanColors::*token = config().token;
    // With no token of its own, the text takes the foreground that the surface around it attached.
    if (!token)
        token = Scope<DwForeground>::of(this).token;
    return c.*token;
}

QFont DwText::textFont() const
{
    return dwFont(config().style, this);
}

qreal DwText::lineHeight() const
{
    return dwLineHeight(config().style, textFont());
}

qreal DwText::firstBaseline() const
{
    return dwBaseline(config().style, textFont());
}

qreal DwText::naturalWidth() const
{
    return dwTextWidth(config().style, textFont(), config().text);
}

qreal DwText::shownScale() const
{
    if (config().overflow != DwOverflow::scaleDown)
        return 1.0;
    const qreal natural = naturalWidth();
    if (natural <= width() || natural <= 0)
        return 1.0;
    // Text 200 wide in a widget of 150 is drawn at 0.75. The floor of 0.01 keeps the scale above
    // zero when the widget has no width.
    return std::max<qreal>(0.01, width() / natural);
}

QString DwText::shownText() const
{
    if (config().overflow != DwOverflow::ellipsis || naturalWidth() <= width())
        return config().text;
    return QFontMetricsF(textFont()).elidedText(config().text, Qt::ElideRight, width());
}

int DwText::heightForWidth(int w) const
{
    if (config().overflow != DwOverflow::wrap || config().text.isEmpty())
        return int(std::ceil(lineHeight()));
    QTextLayout layout(config().text);
    layOut(layout, textFont(), w, layoutDirection(), lineHeight(), firstBaseline());
    // The line height is multiplied before rounding: three lines of 19.5 give 58.5 and so 59,
    // where rounding first would give 60.
    return int(std::ceil(std::max(1, layout.lineCount()) * lineHeight()));
}

QSize DwText::sizeHint() const
{
    const int w = int(std::ceil(naturalWidth())) + 1;
    // A widget not yet created may still have Qt's default width, so the wrapped height is used
    // once it exists and one line's height until then.
    if (config().overflow == DwOverflow::wrap && width() > 0 && testAttribute(Qt::WA_WState_Created))
        return QSize(w, std::max(heightForWidth(width()), int(std::ceil(lineHeight()))));
    return QSize(w, int(std::ceil(lineHeight())));
}

QSize DwText::minimumSizeHint() const
{
    // No minimum width, so a layout may make the widget narrower than its text and the overflow
    // setting takes effect.
    return QSize(0, int(std::ceil(lineHeight())));
}

void DwText::paintEvent(QPaintEvent *)
{
    if (config().text.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = textFont();
    const QColor ink = color();
    // Swaps left and right for right-to-left layouts, so the tests below deal with the visual
    // side.
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), config().alignment);
    const qreal lineBox = lineHeight();
    const qreal baseline = firstBaseline();

    if (config().overflow == DwOverflow::wrap) {
        QTextLayout layout(config().text);
        layOut(layout, f, width(), layoutDirection(), lineBox, baseline);
        const bool oneLine = layout.lineCount() == 1;
        // A single line can go through dwDrawLine and keep its tabular figures; several lines are
        // drawn by QTextLayout.
        if (oneLine && config().style.tabularFigures) {
            const qreal w = naturalWidth();
            const qreal x = (a & Qt::AlignRight) ? width() - w : (a & Qt::AlignHCenter) ? (width() - w) / 2 : 0;
            dwDrawLine(p, QPointF(x, baseline), config().style, f, config().text, ink);
            return;
        }
        p.setPen(ink);
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            const qreal w = line.naturalTextWidth();
            const qreal x = (a & Qt::AlignRight) ? width() - w : (a & Qt::AlignHCenter) ? (width() - w) / 2 : 0;
            // layOut has already set the vertical positions, so the offset here is horizontal.
            // Taking off the natural rect's left edge matters for lines that do not start at 0,
            // such as right-to-left ones.
            line.draw(&p, QPointF(x - line.naturalTextRect().left(), 0));
        }
        return;
    }

    // One line, centred vertically in the widget.
    const qreal top = (height() - lineBox) / 2;
    if (config().overflow == DwOverflow::scaleDown) {
        const qreal scale = shownScale();
        const qreal w = naturalWidth() * scale;
        const qreal x = (a & Qt::AlignRight) ? width() - w : (a & Qt::AlignHCenter) ? (width() - w) / 2 : 0;
        // The origin moves to the middle of the line box before scaling, so the shrunken text
        // stays centred vertically. With a line box of 20 and a baseline of 15, the text is then
        // drawn at y 5.
        p.translate(x, top + lineBox / 2);
        p.scale(scale, scale);
        dwDrawLine(p, QPointF(0, baseline - lineBox / 2), config().style, f, config().text, ink);
        return;
    }
    const QString shown = shownText();
    // A shortened string is measured again, since the full text's width would misplace it when
    // centred or right-aligned.
    const qreal w = shown == config().text ? naturalWidth() : QFontMetricsF(f).horizontalAdvance(shown);
    const qreal x = (a & Qt::AlignRight) ? width() - w : (a & Qt::AlignHCenter) ? (width() - w) / 2 : 0;
    if (shown == config().text)
        dwDrawLine(p, QPointF(x, top + baseline), config().style, f, shown, ink);
    else
        dwDrawLine(p, QPointF(x, top + baseline), TextStyle{}, f, shown, ink);
}
