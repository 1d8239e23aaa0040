/*
 * Measures, places and paints a list row: a title line over a wrapped subtitle, with a view on
 * either side. setRow takes the contents in, and the layout then asks heightForWidth, which goes
 * through textArea and subtitleHeight to a wrapped line count. Two caches serve this path: one per
 * row with the last few widths, and one for the process with line counts by text, font and width.
 * Whatever changes the text, the line limit or the look has to call forgetMeasures, or the row
 * keeps an old height. LarkListTile supplies only the look and hands its config on.
 */
#include "core/design/lark_list_tile.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_theme_x.h"
#include "core/design/paragraph_direction.h"
#include "core/design/surface_clip.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kOneLineHeight = 56;
constexpr int kTwoLineHeight = 72;
constexpr qreal kTitleLineHeight = 24;

// How many lines a text wraps into at a width. Lists are built again from the same entries (a search
// keystroke, a filter, a page opened again), and wrapping a subtitle is most of a row's layout cost:
// the answers are kept for the process, a bounded number of them.
struct WrapKey {
    QString text;
    QFont font;
    qreal width;
    bool operator==(const WrapKey &) const = default;
};

// Has to cover the same three fields as the comparison above, since keys that compare equal must
// hash alike.
size_t qHash(const WrapKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.text, key.font, key.width);
}

// The table is static and has no lock, so calls have to stay on one thread.
qreal wrappedLines(const QString &text, const QFont &font, qreal width)
{
    static QHash<WrapKey, qreal> known;
    WrapKey key{text, font, width};
    const auto it = known.constFind(key);
    if (it != known.cend())
        return *it;
    const QFontMetricsF fm(font);
    const QRectF b = fm.boundingRect(QRectF(0, 0, std::max<qreal>(1, width), 1e6), Qt::TextWordWrap, text);
    // The measured height need not be an exact multiple of the line spacing, so the quotient is
    // rounded: 46.5 over 16 is 2.9 and counts as 3 lines. The result is at least 1.
    const qreal lines = std::max<qreal>(1, std::round(b.height() / fm.lineSpacing()));
    // The whole table is dropped at 4096 entries, which bounds its size without tracking how old
    // each entry is.
    if (known.size() >= 4096)
        known.clear();
    known.insert(std::move(key), lines);
    return lines;
}
}  // namespace

// look() is still pure virtual while this runs, so nothing may be measured here. The row can't be
// tapped until setRow brings a callback.
TileRow::TileRow(QWidget *parent) : Tappable(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setTappable(false);
}

void TileRow::setRow(const QString &title, QWidget *leading, const QString &subtitle, QWidget *trailing,
                     std::function<void()> onTap)
{
    // The old views are handed over before the members are overwritten below; afterwards the row
    // would no longer know which ones to replace.
    ChildSlot::replace(this, {m_leading.data(), m_trailing.data()}, {leading, trailing});
    m_title = title;
    m_subtitle = subtitle;
    m_leading = leading;
    m_trailing = trailing;
    m_onTap = std::move(onTap);
    // Tests the member, since onTap has just been moved from.
    setTappable(bool(m_onTap));
    AccessibleControl::setRole(this, m_onTap ? QAccessible::Button : QAccessible::ListItem);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    forgetMeasures();
    updateGeometry();
    relayout();
    update();
}

void TileRow::setSubtitleMaxLines(int lines)
{
    if (lines == m_subtitleMaxLines)
        return;
    // A negative limit becomes 0, which means no limit.
    m_subtitleMaxLines = std::max(0, lines);
    forgetMeasures();
    updateGeometry();
    update();
}

void TileRow::activate()
{
    // Runs a copy, because the callback may itself call setRow, or delete the row, and so destroy
    // m_onTap in the middle of the call.
    const std::function<void()> onTap = m_onTap;
    if (onTap)
        onTap();
}

// Gives only the horizontal extent, in left to right terms; paintEvent mirrors it. With w 320 and
// a leading view 24 wide, left is 16 + 24 + 16 = 56 and right is 304, so the text gets 248. When
// the side views leave no room the width is 0, not negative.
QRectF TileRow::textArea(int w) const
{
    qreal left = kInsetH;
    qreal right = w - kInsetH;
    if (m_leading)
        left += m_leading->sizeHint().width() + kGap;
    if (m_trailing)
        right -= m_trailing->sizeHint().width() + kGap;
    return QRectF(left, 0, std::max<qreal>(0, right - left), 0);
}


qreal TileRow::subtitleHeight(qreal width) const
{
    if (m_subtitle.isEmpty())
        return 0;
    // Exact comparison works here, as equal row widths give the same arithmetic. Unused entries
    // hold -1, which no width from textArea can match.
    for (const Measure &m : m_measures)
        if (m.width == width)
            return m.height;
    const qreal height = measureSubtitle(width);
    m_measures[m_nextMeasure] = Measure{width, height};
    // The slots are reused in turn, so a fourth width pushes out the oldest.
    m_nextMeasure = (m_nextMeasure + 1) % m_measures.size();
    return height;
}

void TileRow::forgetMeasures()
{
    m_measures.fill(Measure{});
    m_nextMeasure = 0;
}

// Also notes the font and line height it measured in, which scopeChanged compares with the current
// look to tell whether the cached heights still hold.
qreal TileRow::measureSubtitle(qreal width) const
{
    const TileLook l = look();
    m_measuredFont = l.subtitleFont;
    m_measuredLineHeight = l.subtitleLineHeight;
    qreal lines = wrappedLines(m_subtitle, l.subtitleFont, width);
    if (m_subtitleMaxLines > 0)
        lines = std::min<qreal>(lines, m_subtitleMaxLines);
    const qreal lineHeight = l.subtitleLineHeight > 0 ? l.subtitleLineHeight : QFontMetricsF(l.subtitleFont).lineSpacing();
    return lines * lineHeight;
}

// Takes the largest of text, side views and the minimum for the row. With lines of 16.9, two
// subtitle lines make 24 + 33.8, rounded up to 58, plus 4 for the insets: 62, so the minimum of 72
// wins. A third line makes 79 and the row grows.
int TileRow::heightForWidth(int w) const
{
    const qreal text = kTitleLineHeight + subtitleHeight(textArea(w).width());
    int h = int(std::ceil(text)) + 2 * kInsetV;
    int sides = 0;
    if (m_leading)
        sides = std::max(sides, m_leading->sizeHint().height());
    if (m_trailing)
        sides = std::max(sides, m_trailing->sizeHint().height());
    h = std::max(h, sides + 2 * kInsetV);
    return std::max(h, m_subtitle.isEmpty() ? kOneLineHeight : kTwoLineHeight);
}

QSize TileRow::sizeHint() const
{
    return QSize(320, heightForWidth(320));
}

QSize TileRow::minimumSizeHint() const
{
    return QSize(0, m_subtitle.isEmpty() ? kOneLineHeight : kTwoLineHeight);
}

void TileRow::resizeEvent(QResizeEvent *)
{
    relayout();
}

void TileRow::scopeChanged(std::type_index scope)
{
    // Theme, style or texts above, or a move: the look may be another. A row carried over to a new
    // parent mostly keeps its look, and with it what its subtitle measured.
    const TileLook l = look();
    if (l.subtitleFont != m_measuredFont || l.subtitleLineHeight != m_measuredLineHeight)
        forgetMeasures();
    updateGeometry();
    Tappable::scopeChanged(scope);
}

void TileRow::changeEvent(QEvent *event)
{
    // The look may be built on font(), as LarkListTile's is, so heights measured in the old font
    // no longer hold.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forgetMeasures();
    Tappable::changeEvent(event);
}

void TileRow::lookChanged()
{
    forgetMeasures();
    updateGeometry();
    update();
}

void TileRow::relayout()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto place = [&](QWidget *w, bool atStart) {
        if (!w)
            return;
        const QSize s = w->sizeHint();
        // The leading view goes left in a left to right layout and right otherwise; the trailing
        // view does the opposite.
        const bool left = atStart != rtl;
        const int x = left ? kInsetH : width() - kInsetH - s.width();
        w->setGeometry(x, (height() - s.height()) / 2, s.width(), s.height());
    };
    place(m_leading, true);
    place(m_trailing, false);
}

void TileRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TileLook l = look();
    if (isTappable() && (isHovered() || isPressed())) {
        p.save();
        p.setClipPath(SurfaceClip::pathFor(this));
        QColor overlay = l.overlay;
        // A press deepens the tint by a quarter: an alpha of 0.08 becomes 0.10, with 1.0 as the
        // ceiling.
        if (isPressed())
            overlay.setAlphaF(std::min(1.0, overlay.alphaF() * 1.25));
        p.fillRect(rect(), overlay);
        p.restore();
    }

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF area = textArea(width());
    // Mirrors the area: 56 to 304 in a row 320 wide becomes 16 to 264, which leaves the room for
    // the leading view on the right.
    if (rtl)
        area.moveLeft(width() - area.right());
    const qreal sub = subtitleHeight(area.width());
    const qreal block = kTitleLineHeight + sub;
    qreal y = (height() - block) / 2;
    // Lines sit at the layout's leading edge; each text reads in its own direction.
    const Qt::Alignment align = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);

    p.setFont(l.titleFont);
    p.setPen(l.titleColor);
    const QFontMetricsF tfm(l.titleFont);
    p.setLayoutDirection(paragraphDirection(m_title, layoutDirection()));
    p.drawText(QRectF(area.left(), y, area.width(), kTitleLineHeight), align | Qt::AlignVCenter | Qt::TextSingleLine,
               tfm.elidedText(m_title, Qt::ElideRight, area.width()));
    y += kTitleLineHeight;
    if (!m_subtitle.isEmpty()) {
        p.setFont(l.subtitleFont);
        p.setPen(l.subtitleColor);
        const QFontMetricsF sfm(l.subtitleFont);
        const qreal lineHeight = l.subtitleLineHeight > 0 ? l.subtitleLineHeight : sfm.lineSpacing();
        // One line box per wrapped line keeps the given line height.
        QTextLayout layout(m_subtitle, l.subtitleFont);
        QTextOption option(align);
        option.setWrapMode(QTextOption::WordWrap);
        option.setTextDirection(paragraphDirection(m_subtitle, layoutDirection()));
        p.setLayoutDirection(option.textDirection());
        layout.setTextOption(option);
        layout.beginLayout();
        qreal ly = 0;
        int count = 0;
        int cutAt = -1;  // where the last allowed line starts when more text follows
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(area.width());
            // Centres the font's own height in the line box. The offset turns negative when the
            // font is taller than the box, and the line then sticks out equally above and below.
            line.setPosition(QPointF(0, ly + (lineHeight - sfm.height()) / 2));
            ly += lineHeight;
            ++count;
            if (m_subtitleMaxLines > 0 && count == m_subtitleMaxLines) {
                // Text is left over only if the last allowed line ends before the subtitle does.
                // With a limit of 2, a second line from 30 to 58 and 90 characters in all, cutAt
                // becomes 30, and everything from there on is elided into that line.
                if (line.textStart() + line.textLength() < m_subtitle.size())
                    cutAt = line.textStart();
                break;
            }
        }
        layout.endLayout();
        if (cutAt < 0) {
            layout.draw(&p, QPointF(area.left(), y));
        } else {
            // Every line but the last as laid out; the rest of the text on the last one, elided.
            for (int i = 0; i < layout.lineCount() - 1; ++i)
                layout.lineAt(i).draw(&p, QPointF(area.left(), y));
            const qreal lastY = y + (m_subtitleMaxLines - 1) * lineHeight;
            p.drawText(QRectF(area.left(), lastY, area.width(), lineHeight),
                       align | Qt::AlignVCenter | Qt::TextSingleLine,
                       sfm.elidedText(m_subtitle.mid(cutAt), Qt::ElideRight, area.width()));
        }
    }
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, rect(), 8, l.focusRing);
}

// The base constructor only stores the config, so it is applied by hand here; the argument is
// ignored.
LarkListTile::LarkListTile(LarkListTileConfig config, QWidget *parent)
    : TileRow(parent), Configurable(std::move(config))
{
    configUpdated(LarkListTileConfig{});
}

void LarkListTile::configUpdated(const LarkListTileConfig &)
{
    const LarkListTileConfig &c = config();
    setRow(c.title, c.leading, c.subtitle, c.trailing, c.onTap);
}

// Built afresh on each call from font() and the theme, so it is current without being stored.
TileLook LarkListTile::look() const
{
    const LarkColors c = lark(this);
    TileLook l;
    l.titleFont = font();
    l.titleFont.setPixelSize(16);
    l.titleColor = c.ink;
    l.subtitleFont = font();
    l.subtitleFont.setPixelSize(13);
    l.subtitleLineHeight = 13 * 1.3;
    l.subtitleColor = c.inkMuted;
    l.overlay = c.ink;
    l.overlay.setAlphaF(0.08);
    l.focusRing = c.ink;
    return l;
}
