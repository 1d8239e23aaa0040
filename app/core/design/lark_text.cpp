#include "core/design/lark_text.h"

#include "core/design/accessible_control.h"

#include "core/design/lark_theme_x.h"
#include "core/design/paragraph_direction.h"
#include "core/design/space_breaks.h"
#include "core/design/tabular_figures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <cmath>
#include <memory>

struct LarkText::Laid {
    std::unique_ptr<QTextLayout> layout;
    QList<qreal> baselines;  // per line, from the top
    qreal height = 0;
    qreal naturalWidth = 0;
    // Every line's box and its baseline in it, for laying the lines out again at another width.
    qreal lineBox = 0;
    qreal baseline = 0;
    // No paragraph was broken for the width: at any width it fits, the lines are these.
    bool unbroken = false;
};

namespace {
QString shown(const QString &s, bool spacesOnly)
{
    QString r = spacesOnly ? holdWordsTogether(s) : s;
    r.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return r;
}
}  // namespace

TextStyle larkTextStyle(qreal size, int weight, std::optional<qreal> letterSpacing, std::optional<qreal> height)
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.letterSpacing = letterSpacing;
    s.height = height;
    return s;
}

namespace {

// Headings are told from body text by the look of their first words.
void setRoleFrom(QWidget *w, const LarkTextConfig &config)
{
    TextStyle first;
    for (const LarkTextSpan &s : config.spans)
        if (!s.text.trimmed().isEmpty()) {
            first = s.style;
            break;
        }
    AccessibleControl::setTextRole(w, first.size.value_or(15), first.weight.value_or(400));
}

}  // namespace

LarkText::LarkText(LarkTextConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setRoleFrom(this, this->config());
    setAccessibleName(text());
}

LarkText::LarkText(const QString &text, const TextStyle &style, QColor LarkColors::*token, QWidget *parent)
    : LarkText(LarkTextConfig{.spans = {LarkTextSpan{text, style, token}}}, parent)
{
}

QString LarkText::text() const
{
    QString all;
    for (const LarkTextSpan &s : config().spans)
        all += s.text;
    return all;
}

void LarkText::forget()
{
    m_heightWidth = -1;
    m_cutWidth = -1;
    m_lineValid = false;
    m_kept.reset();
    m_inked.reset();
}

void LarkText::configUpdated(const LarkTextConfig &)
{
    forget();
    setRoleFrom(this, config());
    setAccessibleName(text());
    updateGeometry();
    update();
}

LarkText::Laid LarkText::layoutFor(qreal width, const LarkColors *colors, int cut) const
{
    Laid laid = shaped(colors, cut);
    breakLines(laid, width);
    return laid;
}

LarkText::Laid LarkText::shaped(const LarkColors *colors, int cut) const
{
    Laid laid;
    const QList<LarkTextSpan> &spans = config().spans;
    QString all;
    QList<QTextLayout::FormatRange> formats;
    qreal lineBox = 0, ascent = 0, descent = 0;
    for (const LarkTextSpan &s : spans) {
        const QFont f = s.style.font(font());
        const QFontMetricsF fm(f);
        QString text = shown(s.text, config().breakAtSpacesOnly);
        bool last = false;
        if (cut >= 0 && all.size() + text.size() >= cut) {
            text = text.left(cut - all.size()) + QChar(0x2026);
            last = true;
        }
        QTextLayout::FormatRange r;
        r.start = int(all.size());
        r.length = int(text.size());
        r.format.setFont(f);
        if (colors) {
            QColor ink = colors->*(s.token);
            ink.setAlphaF(ink.alphaF() * s.opacity);
            r.format.setForeground(ink);
        }
        all += text;
        formats << r;
        ascent = std::max(ascent, fm.ascent());
        descent = std::max(descent, fm.descent());
        lineBox = std::max(lineBox, s.style.lineHeight(f));
        if (last)
            break;
    }
    const QFont base = spans.isEmpty() ? font() : spans.first().style.font(font());
    laid.layout = std::make_unique<QTextLayout>(all, base);
    laid.layout->setFormats(formats);
    QTextOption option;
    option.setWrapMode(config().wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // The paragraph reads in its own direction; its lines are placed by the layout's (see paintEvent).
    option.setTextDirection(paragraphDirection(all, layoutDirection()));
    laid.layout->setTextOption(option);
    // The line height spreads over ascent and descent in their proportion.
    const qreal natural = ascent + descent;
    laid.lineBox = lineBox;
    laid.baseline = natural > 0 ? ascent * lineBox / natural : ascent;
    return laid;
}

void LarkText::breakLines(Laid &laid, qreal width) const
{
    // The spans' fonts and formats stay; the lines are laid out anew.
    laid.baselines.clear();
    laid.naturalWidth = 0;
    laid.layout->beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = laid.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(config().wrap ? std::max<qreal>(1, width) : 1e6);
        line.setPosition(QPointF(0, y + laid.baseline - line.ascent()));
        laid.baselines << y + laid.baseline;
        laid.naturalWidth = std::max(laid.naturalWidth, line.naturalTextWidth());
        y += laid.lineBox;
    }
    laid.layout->endLayout();
    laid.height = y;
    laid.unbroken = laid.layout->lineCount() == laid.layout->text().count(QChar::LineSeparator) + 1;
}

const LarkText::Laid &LarkText::kept(qreal width, int cut) const
{
    // Unwrapped text is laid out on one endless line whatever the width.
    const qreal key = config().wrap ? std::max<qreal>(1, width) : 1e6;
    if (m_kept && m_keptCut == cut && m_keptWidth != key) {
        // Another width only. Paragraphs that were not broken and fit it keep their lines (they are
        // drawn from their own left edge, whatever the line's width); others are laid out again.
        if (!(m_kept->unbroken && key >= std::ceil(m_kept->naturalWidth) + 1))
            breakLines(*m_kept, key);
        m_keptWidth = key;
    } else if (!m_kept || m_keptWidth != key || m_keptCut != cut) {
        m_kept = std::make_shared<Laid>(layoutFor(key, nullptr, cut));
        m_keptWidth = key;
        m_keptCut = cut;
    }
    return *m_kept;
}

const LarkText::Laid &LarkText::inkedLayout(qreal width, const LarkColors &colors, int cut)
{
    if (m_inked && width != m_inkedWidth && cut == m_inkedCut && m_inkedColors == colors) {
        breakLines(*m_inked, width);
        m_inkedWidth = width;
    } else if (!m_inked || width != m_inkedWidth || cut != m_inkedCut || m_inkedColors != colors) {
        m_inked = std::make_shared<Laid>(layoutFor(width, &colors, cut));
        m_inkedWidth = width;
        m_inkedCut = cut;
        m_inkedColors = colors;
    }
    return *m_inked;
}

int LarkText::elidedCut(qreal width) const
{
    if (width == m_cutWidth)
        return m_cut;
    m_cut = computeCut(width);
    m_cutWidth = width;
    return m_cut;
}

int LarkText::computeCut(qreal width) const
{
    if (config().wrap) {
        const int maxLines = config().maxLines;
        if (maxLines <= 0 || kept(width).layout->lineCount() <= maxLines)
            return -1;
        return longestCut(width, [maxLines](const Laid &laid) { return laid.layout->lineCount() <= maxLines; });
    }
    if (!config().elide)
        return -1;
    if (kept(width).naturalWidth <= width + 0.5)
        return -1;
    return longestCut(width, [width](const Laid &laid) { return laid.naturalWidth <= width + 0.5; });
}

int LarkText::longestCut(qreal width, const std::function<bool(const Laid &)> &fits) const
{
    // Whole characters only (never half of a surrogate pair or of a cluster): the longest start that
    // fits with its ellipsis.
    QString all;
    for (const LarkTextSpan &s : config().spans)
        all += shown(s.text, config().breakAtSpacesOnly);
    QList<int> stops{0};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, all);
    while (graphemes.toNextBoundary() > 0)
        stops << graphemes.position();
    int lo = 0, hi = int(stops.size()) - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(layoutFor(width, nullptr, stops[mid])))
            lo = mid;
        else
            hi = mid - 1;
    }
    // A cut that ends in blanks shows them before the ellipsis: drop them.
    int keep = stops[lo];
    while (keep > 0 && all.at(keep - 1).isSpace())
        --keep;
    return keep;
}

QStringList LarkText::lines() const
{
    const int cut = elidedCut(width());
    const Laid &laid = kept(width(), cut);
    const QString all = laid.layout->text();
    QStringList out;
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        out << releaseWords(all.mid(line.textStart(), line.textLength()).trimmed().remove(QChar::LineSeparator));
    }
    return out;
}

int LarkText::heightForWidth(int w) const
{
    if (w != m_heightWidth) {
        // At its own width or wider the text is laid out as on one endless line.
        if (m_lineValid && w >= std::ceil(m_lineWidth) + 1)
            return int(std::ceil(m_lineHeight));
        const Laid &laid = kept(w);
        qreal height = laid.height;
        // Every line has the same box: a cut text is as tall as the lines it keeps.
        const int lines = laid.layout->lineCount();
        if (config().wrap && config().maxLines > 0 && lines > config().maxLines)
            height = laid.height * config().maxLines / lines;
        m_height = int(std::ceil(height));
        m_heightWidth = w;
    }
    return m_height;
}

QSize LarkText::sizeHint() const
{
    if (!m_lineValid) {
        const Laid &one = kept(1e6);
        m_lineWidth = one.naturalWidth;
        m_lineHeight = one.height;
        m_lineValid = true;
    }
    qreal w = m_lineWidth;
    const QList<LarkTextSpan> &spans = config().spans;
    if (spans.size() == 1 && spans.first().style.tabularFigures)
        w = std::max(w, TabularFigures::width(spans.first().style.font(font()), spans.first().text));
    qreal h = m_lineHeight;
    // Once laid out, the height the text needs at its own width.
    if (config().wrap && width() > 0 && testAttribute(Qt::WA_WState_Created))
        h = std::max(h, qreal(heightForWidth(width())));
    return QSize(int(std::ceil(w)) + 1, int(std::ceil(h)));
}

QSize LarkText::minimumSizeHint() const
{
    // Wrapped text is at least one line: layouts ask heightForWidth for the height at the width they
    // give, and a minimum taken at some earlier, narrower width (which layouts keep) would hold the
    // whole page that tall.
    if (config().wrap) {
        sizeHint();  // measures the one line
        return QSize(0, int(std::ceil(m_lineHeight)));
    }
    if (config().elide)
        return QSize(0, sizeHint().height());
    return sizeHint();
}

void LarkText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        forget();
    View::changeEvent(event);
}

void LarkText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const LarkColors c = lark(this);
    const QList<LarkTextSpan> &spans = config().spans;
    if (spans.size() == 1 && spans.first().style.tabularFigures && !spans.first().text.contains(QLatin1Char('\n'))) {
        // Digits in equal cells: drawn by hand, on one line.
        const LarkTextSpan &s = spans.first();
        const QFont f = s.style.font(font());
        QColor ink = c.*(s.token);
        ink.setAlphaF(ink.alphaF() * s.opacity);
        p.setPen(ink);
        const Laid &laid = kept(1e6);
        const qreal w = TabularFigures::width(f, s.text);
        const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), config().alignment);
        qreal x = 0;
        if (a & Qt::AlignRight)
            x = width() - w;
        else if (a & Qt::AlignHCenter)
            x = (width() - w) / 2;
        TabularFigures::draw(p, QPointF(x, laid.baselines.value(0)), f, s.text);
        return;
    }
    // Spans of one ink draw in the pen's colour, from the layout measuring made; others carry theirs.
    bool oneInk = true;
    for (const LarkTextSpan &s : spans)
        oneInk = oneInk && s.token == spans.first().token && s.opacity == spans.first().opacity;
    const int cut = elidedCut(width());
    const bool pen = oneInk && !spans.isEmpty();
    if (pen) {
        QColor ink = c.*(spans.first().token);
        ink.setAlphaF(ink.alphaF() * spans.first().opacity);
        p.setPen(ink);
    }
    const Laid &laid = pen ? kept(width(), cut) : inkedLayout(width(), c, cut);
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), config().alignment);
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        QTextLine line = laid.layout->lineAt(i);
        qreal x = 0;
        const qreal w = line.naturalTextWidth();
        if (a & Qt::AlignRight)
            x = width() - w;
        else if (a & Qt::AlignHCenter)
            x = (width() - w) / 2;
        line.draw(&p, QPointF(x - line.naturalTextRect().left(), 0));
    }
}
