/*
 * Turns a config into a pill-shaped button that keeps its label on one line by scaling the content
 * down. A change of config runs apply(), which sets the enabled state, name, height, size policy
 * and spinner; painting then works out colours, metrics and scale afresh. sizeHint(),
 * contentScale() and paintEvent() all rely on contentWidth(), so a new piece of content has to be
 * counted there as well as drawn. Loading counts as inactive, and a spinner then takes the place
 * of the content.
 */
#include "core/design/lark_button.h"

#include "core/design/readable_ink.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_theme_x.h"
#include "core/design/surface_token.h"
#include "toolkit/animation_controller.h"
#include "toolkit/haptics.h"
#include "toolkit/material_icon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <cmath>

namespace {
constexpr qreal kButtonGap = 8;
constexpr qreal kBorderWidth = 1.5;
constexpr qreal kSpinnerStroke = 2.2;
// Below this a secondary button's fill does not tell it from its surface (1.04 for the classic fill on
// white; the adaptive palettes' fills stand at 1.09 and more).
constexpr double kSecondaryEdgeContrast = 1.06;

// Multiplies the alpha the colour already has: 0.5 at an opacity of 0.08 becomes 0.04.
QColor withOpacity(QColor c, qreal opacity)
{
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}
}  // namespace

// The values are height, inset per side, label pixel size and icon size. The return after the
// switch gives the large metrics for a value outside the enumerators.
LarkButtonMetrics LarkButtonMetrics::of(LarkButtonSize size)
{
    switch (size) {
    case LarkButtonSize::large:
        return {56, 24, 17, 20};
    case LarkButtonSize::medium:
        return {48, 20, 16, 18};
    case LarkButtonSize::small:
        return {40, 16, 14, 16};
    }
    return {56, 24, 17, 20};
}

// Picks the enabled colours by variant, then overrides some of them for the disabled state, so
// each case describes only the enabled look.
LarkButtonColors LarkButtonColors::resolve(const LarkColors &c, LarkButtonVariant variant, bool enabled, bool loading)
{
    LarkButtonColors r;
    const QColor none = Qt::transparent;
    switch (variant) {
    case LarkButtonVariant::primary:
        // The dark presets' accents are light: white would not read on them.
        r = {c.accent, ReadableInk::on(c.accent), none, 0, {}};
        break;
    case LarkButtonVariant::secondary:
        r = {c.fill, c.ink, none, 0, {}};
        break;
    case LarkButtonVariant::outline:
        r = {none, c.ink, c.line, kBorderWidth, {}};
        break;
    case LarkButtonVariant::ghost:
        r = {none, c.inkMuted, none, 0, {}};
        break;
    case LarkButtonVariant::danger:
        r = {none, c.danger, c.danger, kBorderWidth, {}};
        break;
    case LarkButtonVariant::inverse:
        r = {c.onInk, c.ink, none, 0, {}};
        break;
    }
    // Taken before the disabled colours replace the foreground; paintEvent() lays it on only while
    // the button is active.
    r.overlay = withOpacity(r.foreground, 0.08);
    if (!enabled) {
        // A variant without a fill has alpha 0 here and stays unfilled when disabled.
        if (r.background.alpha() > 0)
            r.background = c.line;
        // A loading button arrives as not enabled but keeps its variant's foreground, which the
        // spinner is drawn in.
        if (!loading)
            r.foreground = c.inkSubtle;
        if (r.borderWidth > 0)
            r.border = c.line;
    }
    return r;
}

LarkButton::LarkButton(LarkButtonConfig config, QWidget *parent) : Tappable(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Button);
    apply();
}

bool LarkButton::isActive() const
{
    return bool(config().onTap) && !config().loading;
}

LarkButtonColors LarkButton::colors() const
{
    const LarkColors tokens = lark(this);
    LarkButtonColors colors = LarkButtonColors::resolve(tokens, config().variant, isActive(), config().loading);
    // On a fill card the secondary button's own fill would vanish and it would read as plain text:
    // there it takes the page's canvas inside a line.
    if (config().variant == LarkButtonVariant::secondary && isActive()) {
        // A pointer to member names the token and not its colour, so the comparison below holds in
        // any palette, even where two tokens share a value.
        QColor LarkColors::*surface = SurfaceToken::of(this);
        if (surface == &LarkColors::fill) {
            colors.background = tokens.canvas;
            colors.border = tokens.line;
            colors.borderWidth = 1;
        } else if (ReadableInk::contrast(colors.background, tokens.*surface) < kSecondaryEdgeContrast) {
            // A fill barely apart from the page (the classic palette's near-white on white) gets the
            // line as its edge, so the button still reads as one.
            colors.border = tokens.line;
            colors.borderWidth = 1;
        }
    }
    return colors;
}

void LarkButton::configUpdated(const LarkButtonConfig &)
{
    apply();
}

void LarkButton::apply()
{
    const LarkButtonConfig &c = config();
    // Loading disables the widget too, so Qt withholds mouse and key input from it until a config
    // makes it active again.
    setEnabled(isActive());
    setAccessibleName(c.loading ? c.label + QStringLiteral(", loading") : c.label);
    const LarkButtonMetrics m = LarkButtonMetrics::of(c.size);
    setFixedHeight(m.height);
    // Maximum lets a layout squeeze the button below its size hint but not stretch it past that.
    setSizePolicy(c.expand ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    updateSpinner();
    // The hint depends on the label, icons, size and loading state, so the layout has to ask for
    // it again.
    updateGeometry();
    update();
}

void LarkButton::activate()
{
    // Keeps an empty onTap from being invoked, whichever way the call got here.
    if (!isActive())
        return;
    // The callback may replace or delete this button: keep a copy.
    const std::function<void()> onTap = config().onTap;
    Haptics::selectionClick();
    onTap();
}

QFont LarkButton::labelFont() const
{
    QFont f = font();
    f.setPixelSize(int(LarkButtonMetrics::of(config().size).fontSize));
    f.setWeight(QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    return f;
}

// The unscaled width. At size large, a 100-point label with both icons takes 100 + 28 + 28 = 156,
// while loading counts just the spinner's 20. A leading icon and a leading glyph share one slot,
// so they are counted once.
qreal LarkButton::contentWidth() const
{
    const LarkButtonMetrics m = LarkButtonMetrics::of(config().size);
    if (config().loading)
        return m.iconSize;
    qreal w = QFontMetricsF(labelFont()).horizontalAdvance(config().label);
    if (!config().leadingIcon.isEmpty() || !config().leadingGlyph.isEmpty())
        w += m.iconSize + kButtonGap;
    if (!config().trailingIcon.isEmpty())
        w += m.iconSize + kButtonGap;
    return w;
}

// A large button 148 wide has 148 - 2 x 24 = 100 left for content; content 200 wide is drawn at
// 0.5. When the button is narrower than its insets the room is negative, and the clamp to 0 keeps
// the content from being drawn mirrored.
qreal LarkButton::contentScale() const
{
    const LarkButtonMetrics m = LarkButtonMetrics::of(config().size);
    const qreal available = width() - 2.0 * m.horizontalInsets;
    const qreal natural = contentWidth();
    if (natural <= 0 || natural <= available)
        return 1.0;
    return std::max<qreal>(0.0, available / natural);
}

QSize LarkButton::sizeHint() const
{
    const LarkButtonMetrics m = LarkButtonMetrics::of(config().size);
    return QSize(int(std::ceil(contentWidth())) + 2 * m.horizontalInsets, m.height);
}

// A width of 0 allows a layout to go below the label's width; contentScale() then makes the
// content fit.
QSize LarkButton::minimumSizeHint() const
{
    return QSize(0, LarkButtonMetrics::of(config().size).height);
}

void LarkButton::firstShown()
{
    updateSpinner();
}

void LarkButton::showEvent(QShowEvent *event)
{
    Tappable::showEvent(event);
    updateSpinner();
}

void LarkButton::hideEvent(QHideEvent *event)
{
    Tappable::hideEvent(event);
    updateSpinner();
}

// Brings the spinner in line with the loading flag and visibility. It can be called at any time
// and any number of times: the controller is made at the first need, owned by the button, and
// stopped while hidden so that it causes no repaints.
void LarkButton::updateSpinner()
{
    const bool spin = config().loading && isVisible();
    if (spin && !m_spinner) {
        m_spinner = new AnimationController(std::chrono::milliseconds(1333), this);
        connect(m_spinner, &AnimationController::valueChanged, this, [this] { update(); });
    }
    if (!m_spinner)
        return;
    // Without the isAnimating() test each config change during loading would restart the turn.
    if (spin && !m_spinner->isAnimating())
        m_spinner->repeat();
    else if (!spin)
        m_spinner->stop();
}

void LarkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const LarkButtonConfig &c = config();
    const LarkButtonMetrics m = LarkButtonMetrics::of(c.size);
    const LarkButtonColors col = colors();
    const QRectF box = rect();
    const qreal radius = box.height() / 2;

    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    if (col.background.alpha() > 0)
        p.fillPath(shape, col.background);
    if (isActive() && (isHovered() || isPressed() || showsFocusRing()))
        p.fillPath(shape, col.overlay);
    if (col.borderWidth > 0) {
        // A stroke is centred on its path, so the path moves in by half the width (0.75 for 1.5)
        // to keep the whole border inside the widget.
        QPainterPath inner;
        const qreal h = col.borderWidth / 2;
        inner.addRoundedRect(box.adjusted(h, h, -h, -h), radius - h, radius - h);
        p.strokePath(inner, QPen(col.border, col.borderWidth));
    }

    const QPointF centre = box.center();
    if (c.loading) {
        // One stroke less than the icon size, so the outer edge of the arc measures exactly the
        // icon size.
        const qreal d = m.iconSize - kSpinnerStroke;
        const QRectF arc(centre.x() - d / 2, centre.y() - d / 2, d, d);
        const double v = m_spinner ? m_spinner->value() : 0.0;
        // drawArc() counts in sixteenths of a degree, and negative angles run clockwise. The arc
        // makes two turns per cycle: v = 0.25 gives -2880, or -180 degrees, and v = 0 and v = 1
        // both give 0, so the repeat shows no jump.
        const int start = int(-v * 360 * 16 * 2) % (360 * 16);
        // The arc grows from 60 degrees at v = 0 to 270 at v = 0.5 and shrinks back to 60 at v =
        // 1.
        const int span = int((60 + 210 * std::sin(v * M_PI)) * 16);
        p.setPen(QPen(col.foreground, kSpinnerStroke, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(arc, start, span);
    } else {
        const qreal scale = contentScale();
        const qreal natural = contentWidth();
        p.save();
        // With the origin at the centre, scaling keeps the content centred, and the positions
        // below are in unscaled units.
        p.translate(centre);
        p.scale(scale, scale);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // With a leading icon of 20 and a label of 100, natural is 128: the icon starts at -64 and
        // the label at -36, ending at 64.
        qreal x = -natural / 2;
        const QFont f = labelFont();
        const QFontMetricsF fm(f);
        const bool hasLeading = !c.leadingIcon.isEmpty() || !c.leadingGlyph.isEmpty();
        const auto paintLeading = [&](const QRectF &r) {
            if (!c.leadingIcon.isEmpty()) {
                MaterialIcons::paint(p, r, c.leadingIcon, m.iconSize, col.foreground);
                return;
            }
            QFont glyph = f;
            glyph.setPixelSize(int(std::lround(m.iconSize)));
            glyph.setWeight(QFont::Black);
            glyph.setLetterSpacing(QFont::AbsoluteSpacing, 0);
            p.setFont(glyph);
            p.setPen(col.foreground);
            p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, c.leadingGlyph);
        };
        // Right to left, the two ends swap: the trailing icon comes first from the left, and the
        // leading icon or glyph follows the label.
        const QString first = rtl ? c.trailingIcon : QString();
        const QString last = rtl ? QString() : c.trailingIcon;
        if (!rtl && hasLeading) {
            paintLeading(QRectF(x, -m.iconSize / 2, m.iconSize, m.iconSize));
            x += m.iconSize + kButtonGap;
        } else if (!first.isEmpty()) {
            MaterialIcons::paint(p, QRectF(x, -m.iconSize / 2, m.iconSize, m.iconSize), first, m.iconSize,
                                 col.foreground);
            x += m.iconSize + kButtonGap;
        }
        const qreal textWidth = fm.horizontalAdvance(c.label);
        p.setFont(f);
        p.setPen(col.foreground);
        p.drawText(QRectF(x, -fm.height() / 2, textWidth + 1, fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, c.label);
        x += textWidth;
        if (rtl && hasLeading)
            paintLeading(QRectF(x + kButtonGap, -m.iconSize / 2, m.iconSize, m.iconSize));
        else if (!last.isEmpty())
            MaterialIcons::paint(p, QRectF(x + kButtonGap, -m.iconSize / 2, m.iconSize, m.iconSize), last, m.iconSize,
                                 col.foreground);
        p.restore();
    }
    // Drawn after restore(), so the ring follows the widget's box and not the content's scale.
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, box, radius, lark(this).ink);
}
