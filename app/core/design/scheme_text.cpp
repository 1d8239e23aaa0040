/*
 * Lays out and paints wrapped plain text with a line height of its own. One routine, layoutHeight,
 * serves both measuring, with no painter, and painting, so the height reported for a width matches
 * what is drawn at it. Colour and font are worked out on each use from the config and the theme,
 * so nothing is cached that a change could leave stale.
 */
#include "core/design/scheme_text.h"

#include "core/design/accessible_control.h"
#include "core/design/paragraph_direction.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

SchemeText::SchemeText(SchemeTextConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    AccessibleControl::setTextRole(this, this->config().style.size.value_or(15), this->config().style.weight.value_or(400));
    setAccessibleName(this->config().text);
}

QColor SchemeText::onSurfaceVariant(const ThemeData &theme)
{
    const QColor variant = theme.colorScheme.onSurfaceVariant;
    return variant.isValid() ? variant : theme.colorScheme.onSurface;
}

QColor SchemeText::color() const
{
    const ThemeData theme = themeOf(this);
    if (config().color)
        return config().color(theme);
    if (config().style.color)
        return *config().style.color;
    return theme.colorScheme.onSurface;
}

QFont SchemeText::textFont() const
{
    return config().style.font(font());
}

void SchemeText::configUpdated(const SchemeTextConfig &)
{
    // Repeats the constructor's accessibility setup with the same fallbacks, 15 and 400; the two
    // places need to stay alike.
    AccessibleControl::setTextRole(this, config().style.size.value_or(15), config().style.weight.value_or(400));
    setAccessibleName(config().text);
    updateGeometry();
    update();
}

void SchemeText::scopeChanged(std::type_index scope)
{
    // The height depends on the font and the layout direction, so the size hints are announced as
    // changed before the base class reacts.
    updateGeometry();
    View::scopeChanged(scope);
}

// Lays the text out line by line at the style's line height; draws it when given a painter.
qreal SchemeText::layoutHeight(qreal width, QPainter *painter) const
{
    const QFont f = textFont();
    const QFontMetricsF fm(f);
    const qreal lineBox = config().style.lineHeight(f);
    QString shown = config().text;
    // QTextLayout does not break at a newline character; a line separator breaks the line while
    // keeping everything in one layout.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The reading direction comes from the letters, but the alignment further down follows the
    // widget: Arabic text in a left-to-right layout runs right to left and still sits at the left.
    option.setTextDirection(paragraphDirection(shown, layoutDirection()));
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    const qreal natural = fm.ascent() + fm.descent();
    // Extra or missing line height is shared between ascent and descent in proportion. With ascent
    // 12, descent 4 and a line box of 20, the baseline falls at 12 * 20 / 16 = 15.
    const qreal baseline = natural > 0 ? fm.ascent() * lineBox / natural : fm.ascent();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, width));
        // Subtracting the line's own ascent keeps baselines evenly spaced, even where a fallback
        // font makes one line taller.
        line.setPosition(QPointF(0, y + baseline - line.ascent()));
        y += lineBox;
    }
    layout.endLayout();
    if (painter) {
        painter->setPen(color());
        const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), config().alignment);
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            const qreal w = line.naturalTextWidth();
            qreal x = 0;
            if (a & Qt::AlignRight)
                x = width - w;
            else if (a & Qt::AlignHCenter)
                x = (width - w) / 2;
            // A right-to-left line may already be shifted inside its width; taking off its natural
            // left edge stops that shift being added to x.
            line.draw(painter, QPointF(x - line.naturalTextRect().left(), 0));
        }
    }
    return y;
}

int SchemeText::heightForWidth(int width) const
{
    return int(std::ceil(layoutHeight(width, nullptr)));
}

QSize SchemeText::sizeHint() const
{
    const QFontMetricsF fm(textFont());
    qreal w = 0;
    for (const QString &line : config().text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    // Before the widget is created its width is only a default, so the height is then taken at the
    // text's natural width. The extra 1 keeps rounding from wrapping the widest line.
    const int h = width() > 0 && testAttribute(Qt::WA_WState_Created) ? heightForWidth(width())
                                                                       : heightForWidth(int(std::ceil(w)) + 1);
    return QSize(int(std::ceil(w)) + 1, h);
}

QSize SchemeText::minimumSizeHint() const
{
    // Narrower is fine: the text wraps.
    return QSize(0, int(std::ceil(config().style.lineHeight(textFont()))));
}

void SchemeText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(textFont());
    layoutHeight(width(), &p);
}
