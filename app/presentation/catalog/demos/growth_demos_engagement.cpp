/*
 * Builds five engagement cards on canned content: a star rating prompt, an invite card, release
 * notes, a feedback form and a streak panel. The small widgets in the anonymous namespace paint
 * themselves and fetch the palette on each paint, while the demo constructors assemble them with
 * layouts. Where a card can change, the demo holds the state: an input handler writes the member,
 * then apply() pushes it to the children through setConfig() or update(). The children must
 * therefore exist before apply() runs, so those constructors call it last. Apart from the invite
 * code put on the clipboard, the buttons only show a toast or do nothing.
 */
#include "presentation/catalog/demos/growth_demos_engagement.h"

#include "core/design/surface_token.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_button.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_switch.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_area.h"
#include "core/design/lark_theme_x.h"
#include "core/design/two_tone_heading.h"
#include "presentation/catalog/demos/growth_panel.h"
#include "toolkit/material_icon.h"
#include "toolkit/wrap_layout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Installs the layout on the owner, so call it once per widget: Qt refuses a second layout on the
// same one. The default margins are cleared because the cards set their own padding.
QVBoxLayout *engagementColumn(QWidget *owner, int spacing)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Returns the first name the icon set knows, so the order of the list is the order of preference.
// When none is known it returns the first name anyway, which means the list must hold at least
// one.
QString engagementIconOf(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (MaterialIcons::has(QLatin1String(name)))
            return QLatin1String(name);
    return QLatin1String(*names.begin());
}

// The colour is passed as a palette member, not as a fixed QColor. The label has no parent yet;
// the layout it is added to adopts it.
LarkText *onInkText(const QString &text, const TextStyle &style, qreal opacity = 1)
{
    return new LarkText(LarkTextConfig{.spans = {LarkTextSpan{text, style, &LarkColors::onInk, opacity}}});
}

// Five 36-point star buttons in 52-point cells, scaled down as one row when the width is short.
class StarRow : public View {
public:
    static constexpr int kIcon = 36;
    // 8 points of room on each side of the icon make the tap target 52 wide, and five of them make
    // the natural width 260.
    static constexpr int kCell = kIcon + 16;
    static constexpr int kNatural = 5 * kCell;

    // The row keeps no rating of its own. It reads the value through one callback and reports the
    // wanted one through the other, so whoever changes the rating must also call update() on the
    // row.
    StarRow(std::function<int()> rating, std::function<void(int)> onTap)
        : m_rating(std::move(rating)), m_onTap(std::move(onTap)), m_focus(new KeyboardFocus(this))
    {
        // Without a focus policy the row would get no key events, and the arrow and digit keys
        // below would do nothing.
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(QStringLiteral("Rating"));
    }

    // Stays between 0 and 1: a width of 260 or more gives 1, a width of 130 gives 0.5.
    qreal scale() const { return std::min<qreal>(1.0, std::max(0, width()) / qreal(kNatural)); }
    // Painting and hit testing both use this rectangle, so they can't drift apart. n runs from 1
    // to 5. At width 400 the scale is 1 and left is (400 - 260) / 2 = 70, so star 3 starts at 70 +
    // 2 * 52 = 174.
    QRect starRect(int n) const
    {
        const qreal s = scale();
        const qreal cell = kCell * s;
        const qreal left = (width() - kNatural * s) / 2;
        return QRectF(left + (n - 1) * cell, (height() - cell) / 2, cell, cell).toAlignedRect();
    }

    bool hasHeightForWidth() const override { return true; }
    // Must use the same factor as scale(), but for the width offered by the layout instead of the
    // current one. At 130 the row asks for 52 * 0.5 = 26; rounding up keeps a fractional cell from
    // being cut off.
    int heightForWidth(int w) const override
    {
        return int(std::ceil(kCell * std::min<qreal>(1.0, std::max(0, w) / qreal(kNatural))));
    }
    QSize sizeHint() const override { return QSize(kNatural, kCell); }
    // Lets a layout squeeze the row below its natural 260; scale() then shrinks the stars to fit.
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Remembers where the press began, 0 for a press beside the stars. Nothing is reported
        // until the release.
        m_pressed = starAt(event->position());
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int n = starAt(event->position());
        // A tap counts when press and release hit the same star, so sliding off cancels it. The n
        // > 0 test matters because a press and release that both miss the stars would otherwise
        // match as 0 == 0.
        if (n > 0 && n == m_pressed && m_onTap)
            m_onTap(n);
        m_pressed = 0;
        event->accept();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        int step = 0;
        if (event->key() == Qt::Key_Right)
            step = rtl ? -1 : 1;
        else if (event->key() == Qt::Key_Left)
            step = rtl ? 1 : -1;
        if (step != 0) {
            // The clamp keeps arrow keys within 1 to 5. With no rating yet, either arrow gives 1,
            // as both -1 and 1 clamp to 1; the keyboard can't return the rating to 0.
            m_onTap(std::clamp(m_rating() + step, 1, 5));
            event->accept();
            return;
        }
        // Qt numbers the digit keys consecutively, so subtracting Key_0 gives the digit: Key_3
        // becomes 3.
        if (event->key() >= Qt::Key_1 && event->key() <= Qt::Key_5) {
            m_onTap(event->key() - Qt::Key_0);
            event->accept();
            return;
        }
        View::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const qreal s = scale();
        // Read once, so that all five stars of a paint agree on the same value.
        const int rating = m_rating();
        for (int n = 1; n <= 5; ++n) {
            const bool filled = n <= rating;
            MaterialIcons::paint(p, QRectF(starRect(n)), filled ? QStringLiteral("star") : QStringLiteral("star_border"),
                                 kIcon * s, filled ? c.accent : c.inkSubtle);
        }
        // The ring spans the cells from the first star to the last, not the whole widget, which
        // may be much wider.
        if (m_focus->isVisible())
            KeyboardFocus::paintRing(p, QRectF(starRect(1).topLeft(), starRect(5).bottomRight()), 12, c.ink);
    }

private:
    // Returns 0 when no star is hit. Rectangles are rounded outwards and can share a pixel, in
    // which case the lower star wins: at width 265, star 1 covers x 2 to 54 and star 2 starts at
    // 54, so 54 counts as star 1.
    int starAt(const QPointF &at) const
    {
        for (int n = 1; n <= 5; ++n)
            if (starRect(n).contains(at.toPoint()))
                return n;
        return 0;
    }

    std::function<int()> m_rating;
    std::function<void(int)> m_onTap;
    KeyboardFocus *m_focus;
    int m_pressed = 0;
};

// The code box of the referral card: outlined in onInk at 25 %, radius 16.
class CodeBox : public View {
public:
    using View::View;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor outline = lark(this).onInk;
        // Multiplies the alpha instead of replacing it, so a palette colour that is already
        // translucent stays proportionally so.
        outline.setAlphaF(outline.alphaF() * 0.25);
        QPainterPath shape;
        // A pen 1 wide is centred on its path. The half-point inset keeps the whole stroke inside
        // the widget, where it isn't clipped.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        p.strokePath(shape, QPen(outline, 1));
    }
};

// A bar 8 high, radius 4, filled in accent on a track of onInk at 15 %.
class InviteProgress : public View {
public:
    // The value is a fraction from 0 to 1 and is fixed for the life of the bar.
    explicit InviteProgress(double value) : m_value(value)
    {
        setFixedHeight(8);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        QColor track = c.onInk;
        track.setAlphaF(track.alphaF() * 0.15);
        QPainterPath whole;
        whole.addRoundedRect(QRectF(rect()), 4, 4);
        p.fillPath(whole, track);
        QRectF filled(rect());
        // The clamp keeps the bar within its track whatever the value: 0.6 on a 200-wide track
        // fills 120, and 1.4 fills all 200.
        filled.setWidth(filled.width() * std::clamp(m_value, 0.0, 1.0));
        // In right-to-left layouts the bar grows from the right. QRect::right() is the last pixel,
        // one less than the real edge, hence the + 1: a rect 100 wide returns 99, but its edge is
        // at 100.
        if (layoutDirection() == Qt::RightToLeft)
            filled.moveRight(rect().right() + 1);
        QPainterPath bar;
        bar.addRoundedRect(filled, 4, 4);
        p.fillPath(bar, c.accent);
    }

private:
    double m_value;
};

// A 44-point tile in fill, radius 14, with an ink icon.
class IconTile : public View {
public:
    explicit IconTile(const QString &icon) : m_icon(icon) { setFixedSize(44, 44); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        QPainterPath shape;
        // On a fill card the tile would melt into it: there it takes the canvas inside a line.
        if (SurfaceToken::of(this) == &LarkColors::fill) {
            // With the line's path inset by half a point, a radius of 13.5 gives its outer edge a
            // radius of 14, the same as the plain tile below.
            shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 13.5, 13.5);
            p.fillPath(shape, c.canvas);
            p.strokePath(shape, QPen(c.line, 1));
        } else {
            shape.addRoundedRect(QRectF(rect()), 14, 14);
            p.fillPath(shape, c.fill);
        }
        MaterialIcons::paint(p, QRectF(rect()), m_icon, 22, c.ink);
    }

private:
    QString m_icon;
};

// One check-in day of the streak: a 30-point circle above its letter.
class StreakDay : public View {
public:
    static constexpr int kCircle = 30;

    // The state is kept twice. Painting uses m_done, while the "done" property lets
    // StreakDemo::isDone() read it from a plain QWidget, since this class can't be named outside
    // this file. Both are set once here; changing the property later would not repaint the day.
    StreakDay(const QString &letter, bool done) : m_letter(letter), m_done(done)
    {
        setProperty("done", done);
        setAccessibleName(letter);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // Circle, a gap of 6 and the letter's line, rounded up so the letter isn't cut: a line
        // height of 14.2 would give 30 + 6 + 15 = 51. paintEvent() uses the same gap, so change
        // both together.
        return QSize(kCircle, kCircle + 6 + int(std::ceil(QFontMetricsF(letterFont()).height())));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QRectF circle((width() - kCircle) / 2.0, 0, kCircle, kCircle);
        p.setPen(Qt::NoPen);
        p.setBrush(m_done ? c.ink : c.track);
        p.drawEllipse(circle);
        if (m_done)
            MaterialIcons::paint(p, circle, QStringLiteral("check"), 16, c.onInk);
        p.setFont(letterFont());
        // The circle was drawn with no pen, and text needs one to show, so it is set again here.
        p.setPen(c.inkMuted);
        p.drawText(QRectF(0, kCircle + 6, width(), height() - kCircle - 6), Qt::AlignHCenter | Qt::AlignTop, m_letter);
    }

private:
    QFont letterFont() const { return larkTextStyle(12).font(font()); }

    QString m_letter;
    bool m_done;
};

// A small badge chip: fill, radius 12, 13-point ink text.
class BadgeChip : public View {
public:
    explicit BadgeChip(const QString &text) : m_text(text)
    {
        setAccessibleName(text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QString text() const { return m_text; }

    QSize sizeHint() const override
    {
        const QFontMetricsF fm(textFont());
        // Leaves 12 of padding at each side and 6 above and below. paintEvent() adds no padding
        // itself; it centres the text in this size. An advance of 70.3 gives 71 + 24 = 95.
        return QSize(int(std::ceil(fm.horizontalAdvance(m_text))) + 24, int(std::ceil(fm.height())) + 12);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(shape, c.fill);
        p.setFont(textFont());
        p.setPen(c.ink);
        p.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextSingleLine, m_text);
    }

private:
    QFont textFont() const { return larkTextStyle(13, 500).font(font()); }

    QString m_text;
};

// Keeps the items in list order. The returned box has no parent, so the caller must put it in a
// layout.
QWidget *engagementWrapOf(const QList<QWidget *> &items, int spacing = 8)
{
    auto *box = new QWidget;
    auto *wrap = new WrapLayout(box, spacing, spacing);
    for (QWidget *item : items)
        wrap->addWidget(item);
    return box;
}

}  // namespace

// ---- RateAppDemo ----

RateAppDemo::RateAppDemo(QWidget *parent) : View(parent)
{
    auto *box = new QWidget;
    auto *inner = engagementColumn(box, 0);
    inner->addWidget(GrowthDemo::text(QStringLiteral("Enjoying the app?"), GrowthDemo::titleStyle(), &LarkColors::ink,
                                      Qt::AlignHCenter));
    inner->addSpacing(4);
    inner->addWidget(
        GrowthDemo::text(QStringLiteral("Tap a star to rate"), larkTextStyle(14), &LarkColors::inkMuted, Qt::AlignHCenter));
    inner->addSpacing(8);
    // The stars read m_rating through the first callback, and a tap returns through setRating(),
    // which repaints them by way of apply(). Both callbacks capture this, which holds because the
    // row is a child of the demo.
    m_stars = new StarRow([this] { return m_rating; }, [this](int n) { setRating(n); });
    inner->addWidget(m_stars);
    inner->addSpacing(8);
    m_button = new LarkPrimaryButton;
    inner->addWidget(m_button);
    auto *layout = engagementColumn(this, 0);
    layout->addWidget(new Panel(box, {16, 20, 16, 20}, false));
    apply();
}

// The result is in the coordinates of the star row, not of the demo. The cast relies on m_stars
// being the StarRow made in the constructor.
QRect RateAppDemo::starRect(int n) const
{
    return static_cast<StarRow *>(m_stars)->starRect(n);
}

// Values out of range are pulled in, so 7 becomes 5. Unlike the keys and taps, a caller may pass
// 0, which empties the stars and hides the button.
void RateAppDemo::setRating(int rating)
{
    m_rating = std::clamp(rating, 0, 5);
    apply();
}

// Brings the view in line with m_rating. Ratings 4 and 5 lead to the store, 1 to 3 to feedback,
// and 0 hides the button.
void RateAppDemo::apply()
{
    m_stars->update();
    const bool high = m_rating >= 4;
    // The label and the handler are replaced together, and the handler captures high by value, so
    // the toast matches the label shown.
    m_button->setConfig(LarkPrimaryButtonConfig{
        .label = high ? QStringLiteral("Rate on the store") : QStringLiteral("Tell us what to improve"),
        .onTap = [this, high] {
            GrowthDemo::toast(this, high ? QStringLiteral("Opening in-app review…") : QStringLiteral("Opening feedback…"));
        }});
    m_button->setVisible(m_rating > 0);
}

// ---- ReferralDemo ----

ReferralDemo::ReferralDemo(QWidget *parent) : View(parent)
{
    auto *layout = engagementColumn(this, 0);
    // Overrides the zero margins of engagementColumn(): this card has no Panel around it and
    // paints its own background up to the edge.
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(onInkText(QStringLiteral("INVITE FRIENDS"), larkTextStyle(12, 700, 0.8), 0.55));
    layout->addSpacing(6);
    layout->addWidget(onInkText(QStringLiteral("Get 1 month of Premium free"), larkTextStyle(22, 700, -0.3, 1.2)));
    layout->addSpacing(6);
    layout->addWidget(
        onInkText(QStringLiteral("For every 5 friends who join with your code."), larkTextStyle(14, 400, {}, 1.4), 0.7));
    layout->addSpacing(16);

    auto *codeBox = new CodeBox;
    auto *codeRow = new QHBoxLayout(codeBox);
    codeRow->setContentsMargins(16, 10, 10, 10);
    codeRow->setSpacing(8);
    auto *code = new LarkText(LarkTextConfig{
        .spans = {LarkTextSpan{QLatin1String(kCode), larkTextStyle(18, 800, 2), &LarkColors::onInk}}, .wrap = false});
    codeRow->addWidget(code, 1, Qt::AlignVCenter);
    m_copy = new LarkButton(LarkButtonConfig{.label = QStringLiteral("Copy"),
                                             .onTap =
                                                 [this] {
                                                     // Copies the same constant that the label shows, so
                                                     // the two can't differ.
                                                     QGuiApplication::clipboard()->setText(QLatin1String(kCode));
                                                     GrowthDemo::toast(this, QStringLiteral("Invite code copied"));
                                                 },
                                             .variant = LarkButtonVariant::inverse,
                                             .size = LarkButtonSize::small});
    codeRow->addWidget(m_copy, 0, Qt::AlignVCenter);
    layout->addWidget(codeBox);
    layout->addSpacing(16);

    auto *progressRow = new QHBoxLayout;
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressRow->setSpacing(12);
    progressRow->addWidget(new InviteProgress(kProgress), 1, Qt::AlignVCenter);
    // The figure is literal text, not derived from kProgress. Change it together with that
    // constant and with the "5 friends" line above.
    auto *count = new LarkText(LarkTextConfig{
        .spans = {LarkTextSpan{QStringLiteral("3 / 5"), larkTextStyle(14, 700), &LarkColors::onInk}}, .wrap = false});
    progressRow->addWidget(count, 0, Qt::AlignVCenter);
    layout->addLayout(progressRow);
}

// Paints before the children, which lie on top. Their text, outline and bar use onInk and need
// this ink fill for contrast.
void ReferralDemo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 24, 24);
    p.fillPath(shape, lark(this).ink);
}

// ---- WhatsNewDemo ----

const QList<WhatsNewDemo::Row> &WhatsNewDemo::rows()
{
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // The icon fallback is also resolved just that once.
    static const QList<Row> list = {
        {engagementIconOf({"dark_mode", "nights_stay", "brightness_2"}), QStringLiteral("Dark mode"),
         QStringLiteral("Follows your system or pick your own.")},
        {QStringLiteral("search"), QStringLiteral("Search everywhere"), QStringLiteral("Find any feature from the tab bar.")},
        {QStringLiteral("auto_awesome"), QStringLiteral("AI skills"), QStringLiteral("Copy-ready prompts for Claude Code.")},
    };
    return list;
}

WhatsNewDemo::WhatsNewDemo(QWidget *parent) : View(parent)
{
    auto *layout = engagementColumn(this, 0);
    layout->addWidget(new TwoToneHeading(TwoToneHeadingConfig{.lead = QStringLiteral("What's new"),
                                                              .strong = QStringLiteral("in 2.0"),
                                                              .alignment = Qt::AlignLeading,
                                                              .fontSize = 28}));
    layout->addSpacing(20);
    for (int i = 0; i < rows().size(); ++i) {
        const Row &r = rows()[i];
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        // Keeps the tile beside the title when the text wraps to more lines than the tile is high.
        row->addWidget(new IconTile(r.icon), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setContentsMargins(0, 2, 0, 0);
        texts->setSpacing(2);
        texts->addWidget(GrowthDemo::text(r.title, larkTextStyle(15, 700)));
        texts->addWidget(GrowthDemo::text(r.line, larkTextStyle(14, 400, {}, 1.35), &LarkColors::inkMuted));
        row->addLayout(texts, 1);
        layout->addLayout(row);
        // Gaps of 14 separate the rows, and the last row gets 20 before the button: with three
        // rows that makes 14, 14, 20.
        layout->addSpacing(i + 1 < rows().size() ? 14 : 20);
    }
    layout->addWidget(new LarkPrimaryButton(LarkPrimaryButtonConfig{.label = QStringLiteral("Continue"), .onTap = [] {}}));
}

// ---- FeedbackDemo ----

const QStringList &FeedbackDemo::categories()
{
    // The position in this list is the value kept in m_category and the index into m_chips, so all
    // three must keep the same order.
    static const QStringList list = {QStringLiteral("Bug"), QStringLiteral("Idea"), QStringLiteral("Question")};
    return list;
}

FeedbackDemo::FeedbackDemo(QWidget *parent) : View(parent)
{
    auto *layout = engagementColumn(this, 12);
    // The same chips are kept in two lists because a QList<LarkChip *> doesn't convert to the
    // QList<QWidget *> that engagementWrapOf() takes.
    QList<QWidget *> chipViews;
    for (int i = 0; i < categories().size(); ++i) {
        auto *chip = new LarkChip(LarkChipConfig{.label = categories()[i], .onTap = [this, i] {
                                                     // Tapping the selected chip selects it again, so a
                                                     // choice can be changed but not cleared.
                                                     m_category = i;
                                                     apply();
                                                 }});
        m_chips << chip;
        chipViews << chip;
    }
    layout->addWidget(engagementWrapOf(chipViews));
    // Its content is never read.
    m_message = new LarkTextArea(LarkTextAreaConfig{.hint = QStringLiteral("Tell us what happened…"), .maxLines = 4});
    layout->addWidget(m_message);

    auto *attachRow = new QHBoxLayout;
    attachRow->setContentsMargins(0, 0, 0, 0);
    attachRow->setSpacing(12);
    attachRow->addWidget(GrowthDemo::text(QStringLiteral("Attach screenshot & device info"), larkTextStyle(15)), 1,
                         Qt::AlignVCenter);
    // Created without a value or handler; apply() supplies both at the end of the constructor.
    m_switch = new LarkSwitch;
    attachRow->addWidget(m_switch, 0, Qt::AlignVCenter);
    layout->addLayout(attachRow);

    m_send = new LarkPrimaryButton(LarkPrimaryButtonConfig{
        .label = QStringLiteral("Send feedback"),
        // Nothing is sent, and the form keeps what it holds.
        .onTap = [this] { GrowthDemo::toast(this, QStringLiteral("Thanks! We read every message.")); },
        .trailingIcon = QStringLiteral("send")});
    layout->addWidget(m_send);
    apply();
}

// Pushes m_category and m_attach to the controls.
void FeedbackDemo::apply()
{
    for (int i = 0; i < m_chips.size(); ++i) {
        // Starts from the chip's current config so that its label and onTap survive; a fresh
        // config would lose them.
        LarkChipConfig c = m_chips[i]->config();
        c.selected = i == m_category;
        m_chips[i]->setConfig(c);
    }
    // The switch shows what m_attach holds. A change is stored there first, then comes back to the
    // switch through apply().
    m_switch->setConfig(LarkSwitchConfig{.value = m_attach, .onChanged = [this](bool on) {
                                             m_attach = on;
                                             apply();
                                         }});
}

// ---- StreakDemo ----

const QStringList &StreakDemo::badges()
{
    static const QStringList list = {QStringLiteral("🥇 First week"), QStringLiteral("⚡ 10 sessions"),
                                     QStringLiteral("🌙 Night owl")};
    return list;
}

// Answers false for null and for a widget that lacks the property, since an invalid QVariant
// converts to false.
bool StreakDemo::isDone(const QWidget *day)
{
    return day && day->property("done").toBool();
}

StreakDemo::StreakDemo(QWidget *parent) : View(parent)
{
    auto *box = new QWidget;
    auto *inner = engagementColumn(box, 0);

    auto *head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(12);
    head->addWidget(new LarkIcon(engagementIconOf({"local_fire_department", "whatshot"}), 44, &LarkColors::accent), 0,
                    Qt::AlignVCenter);
    auto *figures = new QVBoxLayout;
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(2);
    TextStyle countStyle = larkTextStyle(40, 800, -2.5, 1.0);
    // Digits of equal width keep the figure from changing width when one digit replaces another.
    countStyle.tabularFigures = true;
    // The count is fixed text and isn't tied to kDoneDays.
    m_count = new LarkText(LarkTextConfig{.spans = {LarkTextSpan{QStringLiteral("12"), countStyle, &LarkColors::ink}},
                                          .wrap = false});
    figures->addWidget(m_count);
    figures->addWidget(GrowthDemo::text(QStringLiteral("day streak"), larkTextStyle(14), &LarkColors::inkMuted));
    head->addLayout(figures, 1);
    inner->addLayout(head);
    inner->addSpacing(16);

    // Canned: the first four days are done whatever today is.
    const QStringList letters = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("T"),
                                 QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("S")};
    auto *week = new QHBoxLayout;
    week->setContentsMargins(0, 0, 0, 0);
    week->setSpacing(0);
    for (int i = 0; i < letters.size(); ++i) {
        auto *day = new StreakDay(letters[i], i < kDoneDays);
        m_days << day;
        // A stretch goes before each day except the first, so the outer circles touch the edges
        // and the spare width is shared equally. At 300 wide, seven circles of 30 leave 90, or 15
        // for each of the six gaps.
        if (i > 0)
            week->addStretch(1);
        week->addWidget(day);
    }
    inner->addLayout(week);
    inner->addSpacing(16);

    QList<QWidget *> chips;
    for (const QString &badge : badges())
        chips << new BadgeChip(badge);
    inner->addWidget(engagementWrapOf(chips));

    auto *layout = engagementColumn(this, 0);
    layout->addWidget(new Panel(box, {16, 16, 16, 16}, false));
}
