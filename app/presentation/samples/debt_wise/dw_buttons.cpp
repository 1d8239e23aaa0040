/*
 * Paints the sample's pill and icon buttons by hand and maps each pill variant to its colours.
 * Each button is driven by its config: configUpdated turns it into the tappable state, the
 * accessible name and the size policy, and paintEvent reads config and theme afresh, so no colour
 * or font is cached here. The presence of a callback alone decides whether a button is live, and
 * activate runs that callback from a copy. Measuring and painting use the same font, icon size,
 * gap and inset; they have to change together, or the label is cut at its natural width.
 */
#include "presentation/samples/debt_wise/dw_buttons.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "presentation/samples/debt_wise/dw_surface.h"
#include "presentation/samples/debt_wise/dw_text.h"
#include "toolkit/material_icon.h"
#include "toolkit/tooltip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr qreal kButtonIconSize = 20;
constexpr qreal kGap = 8;
constexpr qreal kButtonBorder = 1.5;

TextStyle buttonLabelStyle()
{
    // The shared label style at 15 px; measuring and drawing both take it from here, so the two
    // cannot disagree.
    return LoanType::label.withSize(15);
}
}  // namespace

// Resolves a variant against one palette and keeps no state, so a call with the other palette
// gives that theme's look.
DwButtonColors DwButtonColors::of(const LoanColors &c, DwButtonVariant variant)
{
    const QColor none = Qt::transparent;
    DwButtonColors r;
    // No default label: a compiler that checks enum switches can then point out a newly added
    // variant that has no colours yet.
    switch (variant) {
    case DwButtonVariant::primary:
        // The splash is a veil of the label's colour, because the green-based ripple would hardly
        // show on the primary fill.
        r = {c.primary, c.onPrimary, none, 0, dwAlpha(c.onPrimary, 0.16)};
        break;
    case DwButtonVariant::tonal:
        r = {c.surfaceTint, c.onTint, none, 0, c.ripple};
        break;
    case DwButtonVariant::outline:
        r = {none, c.ink, c.lineStrong, kButtonBorder, c.ripple};
        break;
    case DwButtonVariant::text:
        r = {none, c.primary, none, 0, c.ripple};
        break;
    case DwButtonVariant::pro:
        r = {c.accent, c.onAccent, none, 0, c.ripple};
        break;
    case DwButtonVariant::danger:
        r = {none, c.negative, c.negative, kButtonBorder, c.ripple};
        break;
    }
    return r;
}

// A base constructor cannot reach this class's override, so the first config is applied by hand at
// the end; the argument is ignored by configUpdated.
DwButton::DwButton(DwButtonConfig config, QWidget *parent) : Tappable(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setFixedHeight(kHeight);
    configUpdated({});
}

DwButtonColors DwButton::colors() const
{
    return DwButtonColors::of(dw(this), config().variant);
}

void DwButton::configUpdated(const DwButtonConfig &)
{
    setTappable(isActive());
    setAccessibleName(config().labelText);
    // Without expand the pill may shrink below its hint but not grow past it; with expand it takes
    // the width the layout offers.
    setSizePolicy(config().expand ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    updateGeometry();
    update();
}

void DwButton::activate()
{
    // The callback may replace or delete this button: keep a copy.
    const std::function<void()> onTap = config().onTap;
    if (onTap)
        onTap();
}

QFont DwButton::labelFont() const
{
    return dwFont(buttonLabelStyle(), this);
}

// Label width plus, when there is an icon, 20 for it and 8 for the gap; the side insets are added
// by the caller.
qreal DwButton::contentWidth() const
{
    qreal w = QFontMetricsF(labelFont()).horizontalAdvance(config().labelText);
    if (!config().icon.isEmpty())
        w += kButtonIconSize + kGap;
    return w;
}

QSize DwButton::sizeHint() const
{
    // Rounded up so that a fractional label width is not cut: a 99.3 label with an icon is 127.3,
    // becomes 128, and with both insets gives 176.
    return QSize(int(std::ceil(contentWidth())) + 2 * kInset, kHeight);
}

QSize DwButton::minimumSizeHint() const
{
    // The label shrinks (ellipsis) before the button does.
    const qreal icon = config().icon.isEmpty() ? 0 : kButtonIconSize + kGap;
    return QSize(int(std::ceil(icon)) + 2 * kInset, kHeight);
}

void DwButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Applies to everything painted after it, so a disabled pill fades as a whole: fill, border,
    // icon and label.
    p.setOpacity(opacity());
    const LoanColors c = dw(this);
    const DwButtonColors col = DwButtonColors::of(c, config().variant);
    const QRectF box = rect();
    const QPainterPath pill = dwRoundedPath(box, LoanRadius::pill);
    if (col.background.alpha() > 0)
        p.fillPath(pill, col.background);
    if (isActive())
        dwPaintInk(p, pill, col.splash, isHovered(), isPressed());
    if (col.borderWidth > 0) {
        // A stroke is centred on its path. Moving the path in by half the width, 0.75 for 1.5,
        // keeps the outer half inside the widget instead of clipped.
        const qreal h = col.borderWidth / 2;
        p.strokePath(dwRoundedPath(box.adjusted(h, h, -h, -h), LoanRadius::pill), QPen(col.border, col.borderWidth));
    }

    // The content centred; the label gives up its tail when the width runs short.
    const QFont f = labelFont();
    const QFontMetricsF fm(f);
    const qreal iconPart = config().icon.isEmpty() ? 0 : kButtonIconSize + kGap;
    // Never negative, even when the pill is narrower than its insets and icon together.
    const qreal room = std::max<qreal>(0, box.width() - 2 * kInset - iconPart);
    const QString label = fm.horizontalAdvance(config().labelText) > room
                              ? fm.elidedText(config().labelText, Qt::ElideRight, room)
                              : config().labelText;
    const qreal labelWidth = fm.horizontalAdvance(label);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Icon and label are centred as one block. In a 176 wide pill with a 100 wide label and an
    // icon, x is 88 - 64 = 24: the icon covers 24 to 44 and the label starts at 52. Right to left,
    // the label starts at 24 and the icon at 132.
    qreal x = box.center().x() - (iconPart + labelWidth) / 2;
    const qreal cy = box.center().y();
    if (!config().icon.isEmpty()) {
        const qreal ix = rtl ? x + labelWidth + kGap : x;
        MaterialIcons::paint(p, QRectF(ix, cy - kButtonIconSize / 2, kButtonIconSize, kButtonIconSize), config().icon, kButtonIconSize,
                             col.foreground);
        if (!rtl)
            x += iconPart;
    }
    // The style's line box is centred, not the glyphs, so labels with and without descenders sit
    // on the same baseline.
    const qreal lineBox = dwLineHeight(buttonLabelStyle(), f);
    dwDrawLine(p, QPointF(x, cy - lineBox / 2 + dwBaseline(buttonLabelStyle(), f)), buttonLabelStyle(), f, label, col.foreground);

    if (showsFocusRing()) {
        if (col.background.alpha() > 0) {
            // A primary ring would vanish on a primary pill: the label's colour, just inside its edge.
            const QRectF inner = box.adjusted(3, 3, -3, -3);
            KeyboardFocus::paintRing(p, inner, inner.height() / 2, col.foreground);
        } else {
            dwPaintFocusRing(p, box, LoanRadius::pill, c);
        }
    }
}

DwIconButton::DwIconButton(DwIconButtonConfig config, QWidget *parent) : Tappable(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setFixedSize(kSize, kSize);
    configUpdated({});
}

void DwIconButton::configUpdated(const DwIconButtonConfig &)
{
    setTappable(bool(config().onPressed));
    setAccessibleName(config().tooltip);
    // Runs on each config change, so the tooltip and the accessible name stay the same text.
    Tooltip::attach(this, config().tooltip);
    update();
}

void DwIconButton::activate()
{
    // Copied for the same reason as in DwButton::activate: the callback may destroy this button
    // while it runs.
    const std::function<void()> onPressed = config().onPressed;
    if (onPressed)
        onPressed();
}

void DwIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LoanColors c = dw(this);
    const QRectF box = rect();
    const QPainterPath circle = dwRoundedPath(box, kSize / 2.0);
    // A live button gets hover and press ink below the icon; a disabled one gets no ink and a
    // faded icon instead.
    if (isTappable())
        dwPaintInk(p, circle, c.ripple, isHovered(), isPressed());
    else
        p.setOpacity(DwButton::kDisabledOpacity);
    MaterialIcons::paint(p, box, config().icon, 24, c.ink);
    if (showsFocusRing())
        dwPaintFocusRing(p, box, kSize / 2.0, c);
}
