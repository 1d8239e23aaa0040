/*
 * Lays out and paints styled spans as wrapped, elided or scaled-down lines. prepared() turns the
 * config into fonts, a line box and measured words that do not depend on the width; layoutFor()
 * breaks those words into lines for one width, and cachedLayout() keeps the latest results.
 * Painting, lines(), fitScale() and the size queries all read that cache, so what is measured is
 * what is drawn. A change to the text or the font must go through dropCache(), or old lines and
 * sizes would stay in use.
 */
#include "et_text.h"

#include "ember_tide_theme.h"

#include "core/design/shaped_text.h"
#include "core/design/tabular_figures.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <cmath>
#include <limits>

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

// A stretch of one line taken from one span, so it is drawn with one font and colour. Its width is
// the sum of the pieces appended to it until a trim or an elision measures it again as a whole.
struct Run {
    int span = 0;
    QString text;
    qreal width = 0;
};

struct Line {
    QList<Run> runs;
    qreal width = 0;
};

}  // namespace

// The part of a layout that does not depend on the width. fonts, tabular and keys run parallel and
// are indexed by span, as is Word::span.
struct EtText::Prepared {
    QList<QFont> fonts;
    QList<bool> tabular;
    QList<QString> keys;
    struct Word {
        int span = 0;
        QString text;
        bool space = false;
        bool hardBreak = false;
        qreal width = 0;
    };
    QList<Word> words;
    qreal lineBox = 0;
    qreal baseline = 0;
};

// The result for one width. Line widths and the line box are unscaled; scale is applied only by
// the painter.
struct EtText::Layout {
    QList<Line> lines;
    qreal lineBox = 0;
    qreal baseline = 0;  // from the top of each line box
    qreal naturalWidth = 0;
    qreal scale = 1;
};

namespace {

// Widths of words already measured, by font and figures: the same labels come back with every new
// row and every rebuilt page, and shaping them is most of a layout's cost.
QHash<QString, qreal> &measuredWidths()
{
    static QHash<QString, qreal> all;
    return all;
}

struct Measure {
    QList<QFont> fonts;
    QList<bool> tabular;
    QList<QString> keys;  // per span: its font and figures

    qreal width(int span, const QString &s) const
    {
        if (s.isEmpty())
            return 0;
        QHash<QString, qreal> &known = measuredWidths();
        // The span's key ends in a marker for tabular or proportional figures, so the same word in
        // the same font has a separate entry for each kind.
        const QString key = keys[span] + s;
        if (const auto it = known.constFind(key); it != known.constEnd())
            return *it;
        const qreal w = tabular[span] ? TabularFigures::width(fonts[span], s) : QFontMetricsF(fonts[span]).horizontalAdvance(s);
        // Bounds the table, which all text views share for the life of the process. It is emptied
        // whole and fills again as words are measured.
        if (known.size() >= 20000)
            known.clear();
        known.insert(key, w);
        return w;
    }
};

struct Token {
    int span = 0;
    QString text;
    bool space = false;
    bool hardBreak = false;
};

// Splits the spans into words, runs of blanks and hard breaks: "Hi  there\nyou" gives "Hi", two
// blanks as one token, "there", a break and "you". A token never crosses a span, so a word styled
// in two spans is two tokens and a line may break between them.
QList<Token> tokenize(const QList<QString> &texts)
{
    QList<Token> out;
    for (int s = 0; s < texts.size(); ++s) {
        const QString &t = texts[s];
        int i = 0;
        while (i < t.size()) {
            if (t[i] == u'\n') {
                out << Token{s, {}, false, true};
                ++i;
                continue;
            }
            const bool space = t[i].isSpace();
            int j = i;
            while (j < t.size() && t[j] != u'\n' && t[j].isSpace() == space)
                ++j;
            out << Token{s, t.mid(i, j - i), space, false};
            i = j;
        }
    }
    return out;
}

void append(Line &line, int span, const QString &text, qreal width)
{
    // Neighbouring pieces of one span join into a single run, so they are shaped and drawn
    // together.
    if (!line.runs.isEmpty() && line.runs.last().span == span) {
        line.runs.last().text += text;
        line.runs.last().width += width;
    } else {
        line.runs << Run{span, text, width};
    }
    line.width += width;
}

// Drops blanks at the end of a line so they count neither for alignment nor for the natural width.
// It goes on through earlier runs because a run that was all blanks disappears and the one before
// may end in a blank too.
void trimTrailingSpaces(Line &line, const Measure &m)
{
    while (!line.runs.isEmpty()) {
        Run &r = line.runs.last();
        int n = int(r.text.size());
        while (n > 0 && r.text[n - 1].isSpace())
            --n;
        if (n == r.text.size())
            return;
        r.text.truncate(n);
        const qreal w = m.width(r.span, r.text);
        line.width += w - r.width;
        r.width = w;
        if (!r.text.isEmpty())
            return;
        line.runs.removeLast();
    }
}

// The line cut to the width with an ellipsis in the style of its last character.
Line elide(Line line, qreal width, const Measure &m)
{
    trimTrailingSpaces(line, m);
    for (;;) {
        const int span = line.runs.isEmpty() ? 0 : line.runs.last().span;
        const qreal dots = m.width(span, kEllipsis);
        // Characters go one by one until the dots fit: at width 100 with dots 10 wide, the text is
        // cut to 90 or less. When nothing is left the dots are added even if they are too wide,
        // which also ends the loop.
        if (line.width + dots <= width || line.runs.isEmpty()) {
            append(line, span, kEllipsis, dots);
            return line;
        }
        Run &r = line.runs.last();
        r.text.chop(1);
        const qreal w = m.width(r.span, r.text);
        line.width += w - r.width;
        r.width = w;
        // With its run gone, the next pass takes the style of the run before it, and the dots are
        // measured again in that font.
        if (r.text.isEmpty())
            line.runs.removeLast();
    }
}

}  // namespace

EtText::EtText(EtTextConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Set here as well as in configUpdated, since a base constructor cannot reach this class's
    // override.
    setAccessibleName(text());
}

EtText::EtText(const QString &text, const TextStyle &style, QColor EmberTideColors::*token, int maxLines,
               QWidget *parent)
    : EtText(EtTextConfig{.spans = {EtTextSpan{text, style, token}}, .maxLines = maxLines}, parent)
{
}

QString EtText::text() const
{
    QString all;
    for (const EtTextSpan &s : config().spans)
        all += s.text;
    return config().upperCase ? all.toUpper() : all;
}

void EtText::configUpdated(const EtTextConfig &)
{
    // The caches go first, so the sizes asked for after updateGeometry come from the new text.
    dropCache();
    setAccessibleName(text());
    updateGeometry();
    update();
}

bool EtText::wraps() const
{
    // With a limit of one line the first line takes everything, and scaled text breaks only at
    // "\n", so in both cases the height does not follow the width.
    return !config().scaleDown && config().maxLines != 1;
}

const EtText::Prepared &EtText::prepared() const
{
    if (m_prepared)
        return *m_prepared;
    auto out = std::make_shared<Prepared>();
    const EtTextConfig &cfg = config();
    QList<QString> texts;
    qreal ascent = 0, descent = 0;
    for (const EtTextSpan &s : cfg.spans) {
        const QFont f = s.style.font(font());
        const QFontMetricsF fm(f);
        out->fonts << f;
        out->tabular << s.style.tabularFigures;
        out->keys << f.key() + (s.style.tabularFigures ? QStringLiteral("|t|") : QStringLiteral("|p|"));
        texts << (cfg.upperCase ? s.text.toUpper() : s.text);
        // Spans share one baseline and one line box, so the tallest style sets the height of the
        // lines, even those it does not appear on.
        ascent = std::max(ascent, fm.ascent());
        descent = std::max(descent, fm.descent());
        out->lineBox = std::max(out->lineBox, s.style.lineHeight(f));
    }
    // Without spans the widget's own font gives the height, so an empty text still takes up one
    // line.
    if (cfg.spans.isEmpty()) {
        const QFontMetricsF fm(font());
        ascent = fm.ascent();
        descent = fm.descent();
        out->lineBox = fm.height();
    }
    // The line height spreads over ascent and descent in their proportion.
    const qreal natural = ascent + descent;
    // With ascent 15, descent 5 and a line box of 30, the baseline lies at 22.5 from the top.
    out->baseline = natural > 0 ? ascent * out->lineBox / natural : ascent;
    const Measure m{out->fonts, out->tabular, out->keys};
    for (const Token &tk : tokenize(texts))
        out->words << Prepared::Word{tk.span, tk.text, tk.space, tk.hardBreak, tk.hardBreak ? 0 : m.width(tk.span, tk.text)};
    m_prepared = out;
    return *m_prepared;
}

// Fills lines greedily: a word goes on the current line if it fits, otherwise on a new one, and is
// split between characters only when it is wider than a whole line. Ellipsis and scale are worked
// out after the lines are known.
EtText::Layout EtText::layoutFor(qreal width) const
{
    Layout laid;
    const EtTextConfig &cfg = config();
    const Prepared &prep = prepared();
    const Measure m{prep.fonts, prep.tabular, prep.keys};
    laid.lineBox = prep.lineBox;
    laid.baseline = prep.baseline;

    const QList<Prepared::Word> &tokens = prep.words;
    const bool wrap = !cfg.scaleDown;
    // A width of 0 means no limit; sizeHint relies on this to get the natural width.
    const qreal limit = width > 0 ? width : std::numeric_limits<qreal>::infinity();
    const int maxLines = cfg.scaleDown ? 0 : cfg.maxLines;
    // Starts with one empty line, so there is always a last line and an empty text keeps its
    // height.
    QList<Line> lines{Line{}};
    bool truncated = false;
    auto lastAllowed = [&] { return maxLines > 0 && lines.size() == maxLines; };
    for (int i = 0; i < tokens.size(); ++i) {
        const Prepared::Word &tk = tokens[i];
        if (tk.hardBreak) {
            if (lastAllowed()) {
                // More text follows the break but no line is left for it: "A\nB" with a limit of
                // one line becomes "A…", although "A" itself fits.
                truncated = true;
                break;
            }
            lines << Line{};
            continue;
        }
        Line &line = lines.last();
        const qreal w = tk.width;
        // The last allowed line takes everything left; the ellipsis cuts it afterwards.
        if (!wrap || lastAllowed() || line.width + w <= limit || tk.space) {
            if (tk.space && line.runs.isEmpty() && lines.size() > 1 && wrap)
                continue;  // no leading blank on a wrapped line
            append(line, tk.span, tk.text, w);
            continue;
        }
        trimTrailingSpaces(line, m);
        // If the line held only blanks, the trim has emptied it and the word stays on it instead
        // of leaving an empty line above.
        if (!line.runs.isEmpty()) {
            // Adding to the list may move its elements, so the reference taken above must not be
            // used from here on; later code asks for lines.last() again.
            lines << Line{};
            if (lastAllowed()) {
                append(lines.last(), tk.span, tk.text, w);
                continue;
            }
        }
        // A word wider than the line breaks between characters.
        QString rest = tk.text;
        while (!rest.isEmpty()) {
            Line &cur = lines.last();
            const qreal rw = m.width(tk.span, rest);
            if (cur.width + rw <= limit || lastAllowed()) {
                append(cur, tk.span, rest, rw);
                break;
            }
            // At least one character is taken per line, however narrow, so the loop always ends.
            // With characters 10 wide and a limit of 30, "abcdefgh" becomes "abc", "def" and "gh",
            // and the next word continues after "gh".
            int n = 1;
            while (n < rest.size() && cur.width + m.width(tk.span, rest.left(n + 1)) <= limit)
                ++n;
            append(cur, tk.span, rest.left(n), m.width(tk.span, rest.left(n)));
            rest.remove(0, n);
            if (!rest.isEmpty())
                lines << Line{};
        }
    }
    for (Line &line : lines)
        trimTrailingSpaces(line, m);
    // Only the last line can need the dots for lack of lines, because it has taken all the text
    // that was left.
    if (maxLines > 0 && (truncated || lines.last().width > limit))
        lines.last() = elide(lines.last(), limit, m);
    for (const Line &line : lines)
        laid.naturalWidth = std::max(laid.naturalWidth, line.width);
    // A natural width of 200 in a width of 150 gives 0.75; text that fits keeps 1.
    if (cfg.scaleDown && width > 0 && laid.naturalWidth > width)
        laid.scale = width / laid.naturalWidth;
    laid.lines = lines;
    return laid;
}

const EtText::Layout &EtText::cachedLayout(qreal width) const
{
    // The most recently used width moves to the front, so the one dropped at the back is the one
    // unused for longest. The returned reference lasts only while its entry does: a call for
    // another width or dropCache() can end it.
    for (qsizetype i = 0; i < m_layouts.size(); ++i) {
        if (m_layouts[i].first == width) {
            if (i > 0)
                m_layouts.move(i, 0);
            return *m_layouts.first().second;
        }
    }
    constexpr qsizetype kKept = 4;
    if (m_layouts.size() == kKept)
        m_layouts.removeLast();
    m_layouts.prepend({width, std::make_shared<const Layout>(layoutFor(width))});
    return *m_layouts.first().second;
}

void EtText::dropCache()
{
    m_prepared.reset();
    m_layouts.clear();
}

void EtText::changeEvent(QEvent *event)
{
    // The spans' fonts derive from the widget's.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        dropCache();
        updateGeometry();
    }
    View::changeEvent(event);
}

QStringList EtText::lines() const
{
    QStringList out;
    for (const Line &line : cachedLayout(width()).lines) {
        QString s;
        for (const Run &r : line.runs)
            s += r.text;
        out << s;
    }
    return out;
}

qreal EtText::fitScale() const
{
    return cachedLayout(width()).scale;
}

bool EtText::hasHeightForWidth() const
{
    return wraps();
}

int EtText::heightForWidth(int w) const
{
    const Layout &laid = cachedLayout(w);
    // Rounded up so that the last line is not cut: three lines of 19.6 need 59.
    return int(std::ceil(laid.lineBox * laid.lines.size()));
}

QSize EtText::sizeHint() const
{
    const Layout &one = cachedLayout(0);
    // The spare pixel leaves some slack between the text and the limit when the view is laid out
    // at its own hint.
    return QSize(int(std::ceil(one.naturalWidth)) + 1, int(std::ceil(one.lineBox * one.lines.size())));
}

QSize EtText::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // The width may shrink to nothing because the text can wrap, be cut or be scaled; one line box
    // of height is still asked for.
    if (config().scaleDown || config().maxLines > 0 || wraps())
        return QSize(0, int(std::ceil(prepared().lineBox)));
    return hint;
}

void EtText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const EmberTideColors c = et(this);
    const Layout &laid = cachedLayout(width());
    const Prepared &prep = prepared();
    // Turns leading and trailing into left and right for the layout direction, so the tests below
    // need only the physical sides.
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), config().alignment);
    const qreal total = laid.lineBox * laid.lines.size();
    if (laid.scale < 1) {
        // Scaled about the aligned edge and the vertical centre.
        qreal ax = 0;
        if (a & Qt::AlignRight)
            ax = width();
        else if (a & Qt::AlignHCenter)
            ax = width() / 2.0;
        const qreal ay = height() / 2.0;
        p.translate(ax, ay);
        p.scale(laid.scale, laid.scale);
        // Line positions below are unscaled, and this pivot brings them back inside. Centred text
        // 200 wide in a width of 150 starts at -25; scaled by 0.75 about 75 it starts at 0.
        p.translate(-ax, -ay);
    }
    qreal top = 0;
    // Scaled text is centred vertically whatever the alignment says, to match the pivot at half
    // the height.
    if (laid.scale < 1 || (config().alignment & Qt::AlignVCenter))
        top = (height() - total) / 2.0;
    else if (config().alignment & Qt::AlignBottom)
        top = height() - total;
    for (const Line &line : laid.lines) {
        qreal x = 0;
        if (a & Qt::AlignRight)
            x = width() - line.width;
        else if (a & Qt::AlignHCenter)
            x = (width() - line.width) / 2.0;
        const qreal baseline = top + laid.baseline;
        for (const Run &r : line.runs) {
            const EtTextSpan &s = config().spans[r.span];
            const QFont &f = prep.fonts[r.span];
            p.setPen(s.color ? *s.color : c.*(s.token));
            if (s.style.tabularFigures) {
                TabularFigures::draw(p, QPointF(x, baseline), f, r.text);
            } else {
                ShapedText::draw(p, QPointF(x, baseline), f, r.text);
            }
            // Moves on by the width used in the layout, so the runs together fill exactly the line
            // width that placed x.
            x += r.width;
        }
        top += laid.lineBox;
    }
}
