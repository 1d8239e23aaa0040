/*
 * Text, button, slider and avatar widgets that paint themselves with QPainter. The label, button
 * and slider look up the theme in scope each time they measure or paint and store no resolved
 * colour or font, so a repaint is enough to pick up a new colour scheme, while a change of font or
 * text also needs updateGeometry. Input ends in a callback the owner supplied: a button runs it on
 * activation, a slider after it has stored the new value. The avatar looks up no theme and paints
 * the colours it was given.
 */
#include "presentation/catalog/demos/theme_controls.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/theme_data.h"
#include "toolkit/material_icon.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

ThemeLabel::ThemeLabel(Config config, QWidget *parent) : View(parent), m_config(std::move(config))
{
    // The display, headline and large title styles are headings.
    const auto s = m_config.style;
    const bool heading = s == &TextTheme::displayLarge || s == &TextTheme::displayMedium || s == &TextTheme::displaySmall
                         || s == &TextTheme::headlineLarge || s == &TextTheme::headlineMedium
                         || s == &TextTheme::headlineSmall || s == &TextTheme::titleLarge;
    AccessibleControl::setRole(this, heading ? QAccessible::Heading : QAccessible::StaticText);
    setAccessibleName(m_config.text);
}

void ThemeLabel::setText(const QString &text)
{
    // Setting the same text again costs neither a new layout pass nor a repaint.
    if (text == m_config.text)
        return;
    m_config.text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

// Starts from the theme's style, picked by member pointer, and replaces just the parts the config
// sets. Measuring and painting both go through here, so the size asked for matches the text drawn.
QFont ThemeLabel::textFont() const
{
    TextStyle style = themeOf(this).textTheme.*m_config.style;
    if (m_config.weight)
        style.weight = m_config.weight;
    if (m_config.size)
        style.size = m_config.size;
    if (!m_config.family.isEmpty())
        style.family = m_config.family;
    // With a family named in the config, the hint steers Qt to a fixed-width substitute when that
    // family is not installed.
    QFont f = style.font(font());
    if (!m_config.family.isEmpty())
        f.setStyleHint(QFont::Monospace);
    return f;
}

// The first source that is set wins: the fixed colour, then the scheme role, then the style's own
// colour, and last onSurface. A label with both a fixed colour and a role therefore ignores the
// role.
QColor ThemeLabel::textColor() const
{
    if (m_config.color)
        return *m_config.color;
    const ThemeData theme = themeOf(this);
    if (m_config.role)
        return theme.colorScheme.*m_config.role;
    return (theme.textTheme.*m_config.style).color.value_or(theme.colorScheme.onSurface);
}

// Asks for the whole text on one line, even for a wrapping label. Widths are fractional, so they
// are rounded up, and one spare pixel keeps paintEvent from eliding text that just fits: an
// advance of 41.3 gives 42 + 1 = 43.
QSize ThemeLabel::sizeHint() const
{
    const QFontMetricsF fm(textFont());
    return QSize(int(std::ceil(fm.horizontalAdvance(m_config.text))) + 1, int(std::ceil(fm.height())));
}

// A wrapping label lets the layout narrow it freely and gets its height from heightForWidth. Any
// other label gives its full width as the minimum, so it is elided only when something forces it
// narrower.
QSize ThemeLabel::minimumSizeHint() const
{
    if (m_config.wrap)
        return QSize(0, int(std::ceil(QFontMetricsF(textFont()).height())));
    return sizeHint();
}

// Lays the text out in a rectangle of the given width whose height of 100000 only leaves room to
// grow. The width is at least 1, and the result is at least one line, so an empty text keeps its
// height.
int ThemeLabel::heightForWidth(int width) const
{
    const QFontMetricsF fm(textFont());
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, m_config.text);
    return int(std::ceil(std::max(r.height(), fm.height())));
}

void ThemeLabel::scopeChanged(std::type_index scope)
{
    // A new theme brings its own fonts (the classic style's differ): the size asked for changes with them.
    updateGeometry();
    View::scopeChanged(scope);
}

void ThemeLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = textFont();
    p.setFont(f);
    p.setPen(textColor());
    // Mirrors the alignment for right-to-left layouts, so a leading label sits at the right edge
    // there.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), m_config.alignment);
    if (m_config.wrap) {
        p.drawText(rect(), int(align | Qt::TextWordWrap), m_config.text);
        return;
    }
    const QString shown = QFontMetricsF(f).elidedText(m_config.text, Qt::ElideRight, width());
    p.drawText(rect(), int(align | Qt::TextSingleLine), shown);
}

ThemeButton::ThemeButton(QString label, ThemeButtonKind kind, std::function<void()> onPressed, QWidget *parent)
    : Tappable(parent), m_label(std::move(label)), m_kind(kind), m_onPressed(std::move(onPressed))
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setAccessibleName(m_label);
    // The tappable state has to agree with isActive, which looks only at the callback;
    // setOnPressed updates both for the same reason.
    setTappable(bool(m_onPressed));
}

void ThemeButton::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

// Passing an empty function disables the button. The repaint is needed because background and
// foreground switch to their inactive colours.
void ThemeButton::setOnPressed(std::function<void()> onPressed)
{
    m_onPressed = std::move(onPressed);
    setTappable(bool(m_onPressed));
    update();
}

// The inactive state is settled before the kind: filled and tonal buttons then share a 12%
// onSurface fill, while a text button stays without one. In the active state only a filled button
// takes the theme's own button background, with primary as the fallback.
QColor ThemeButton::background() const
{
    const ThemeData theme = themeOf(this);
    const ColorScheme &s = theme.colorScheme;
    if (!isActive()) {
        if (m_kind == ThemeButtonKind::text)
            return Qt::transparent;
        QColor c = s.onSurface;
        c.setAlphaF(0.12f);
        return c;
    }
    switch (m_kind) {
    case ThemeButtonKind::filled:
        return theme.filledButton.background.value_or(s.primary);
    case ThemeButtonKind::tonal: {
        QColor c = s.primary;
        c.setAlphaF(0.14f);
        return c;
    }
    case ThemeButtonKind::text:
        break;
    }
    return Qt::transparent;
}

// Also supplies the hover and press overlay in paintEvent, so a filled button is tinted with its
// label colour and the other kinds with primary.
QColor ThemeButton::foreground() const
{
    const ThemeData theme = themeOf(this);
    const ColorScheme &s = theme.colorScheme;
    if (!isActive()) {
        QColor c = s.onSurface;
        c.setAlphaF(0.38f);
        return c;
    }
    if (m_kind == ThemeButtonKind::filled)
        return theme.filledButton.foreground.value_or(s.onPrimary);
    return s.primary;
}

QFont ThemeButton::labelFont() const
{
    TextStyle style = themeOf(this).textTheme.labelLarge;
    style.weight = 600;
    return style.font(font());
}

// The extra width is the side padding, 12 at each end for a text button and 24 for the others. A
// filled label 61.2 wide gives 62 + 48 = 110 by 40.
QSize ThemeButton::sizeHint() const
{
    const qreal text = QFontMetricsF(labelFont()).horizontalAdvance(m_label);
    return QSize(int(std::ceil(text)) + (m_kind == ThemeButtonKind::text ? 24 : 48), 40);
}

void ThemeButton::activate()
{
    if (m_onPressed) {
        // Runs a copy because the callback may call setOnPressed, which would otherwise replace
        // the function object while it is still executing.
        const auto onPressed = m_onPressed;
        onPressed();
    }
}

void ThemeButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off each side, so a button 40 high paints a box 39 high with a radius
    // of 19.5, which makes both ends half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(background());
    p.drawRoundedRect(box, radius, radius);
    if (isActive() && (isPressed() || isHovered())) {
        QColor overlay = foreground();
        // Pressed is tested first, so a button both hovered and pressed gets the stronger tint.
        overlay.setAlphaF(isPressed() ? 0.12f : 0.08f);
        p.setBrush(overlay);
        p.drawRoundedRect(box, radius, radius);
    }
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, box, radius, themeOf(this).colorScheme.primary);
    p.setFont(labelFont());
    p.setPen(foreground());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_label);
}

ThemeSlider::ThemeSlider(double value, std::function<void(double)> onChanged, QWidget *parent)
    : View(parent), m_value(std::clamp(value, 0.0, 1.0)), m_onChanged(std::move(onChanged))
{
    setFocusPolicy(Qt::StrongFocus);
    AccessibleControl::setRole(this, QAccessible::Slider);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Changes the value without calling the callback, so an owner may set it from inside its own
// handler without starting a loop.
void ThemeSlider::setValue(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    if (value == m_value)
        return;
    m_value = value;
    update();
}

// The margin of 12 at each end leaves room for the thumb, radius 10, at 0 and at 1. A widget
// narrower than 24 gets a track of zero width, not a negative one.
QRectF ThemeSlider::track() const
{
    return QRectF(12, height() / 2.0 - 2, std::max(0, width() - 24), 4);
}

// Maps a widget x to a value, the inverse of the thumb position in paintEvent. At width 200 the
// track runs from 12 to 188, so x = 56 gives 44 / 176 = 0.25, or 0.75 in a right-to-left layout.
// Points in the margins clamp to 0 or 1.
double ThemeSlider::valueAt(qreal x) const
{
    // Guards the division below when the widget is too narrow to have a track.
    const QRectF t = track();
    if (t.width() <= 0)
        return 0;
    double v = (x - t.left()) / t.width();
    if (layoutDirection() == Qt::RightToLeft)
        v = 1 - v;
    return std::clamp(v, 0.0, 1.0);
}

// The common end of mouse and key input. The value is stored first, so the callback receives it
// clamped and value() already agrees. It is called even when nothing changed, as with another step
// up at 1.
void ThemeSlider::report(double value)
{
    setValue(value);
    if (m_onChanged)
        m_onChanged(m_value);
}

void ThemeSlider::mousePressEvent(QMouseEvent *event)
{
    // Ignoring the event lets Qt offer it to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    report(valueAt(event->position().x()));
}

// Qt keeps sending moves to the pressed widget, so a drag may leave the slider; valueAt then holds
// the value at the nearer end.
void ThemeSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        report(valueAt(event->position().x()));
}

// The arrows move the thumb the way they point, so in a right-to-left layout Left raises the
// value. Each step is 0.05 and setValue clamps it: 0.98 plus a step gives 1.
void ThemeSlider::keyPressEvent(QKeyEvent *event)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Left:
        report(m_value + (rtl ? 0.05 : -0.05));
        return;
    case Qt::Key_Right:
        report(m_value + (rtl ? -0.05 : 0.05));
        return;
    default:
        View::keyPressEvent(event);
    }
}

void ThemeSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorScheme s = themeOf(this).colorScheme;
    const QRectF t = track();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // At width 200 a value of 0.25 puts the thumb at 12 + 44 = 56, or at 188 - 44 = 144 from right
    // to left. The solid part of the track runs from the starting edge to this point.
    const qreal x = rtl ? t.right() - t.width() * m_value : t.left() + t.width() * m_value;
    QColor inactive = s.primary;
    inactive.setAlphaF(0.24f);
    p.setPen(Qt::NoPen);
    p.setBrush(inactive);
    p.drawRoundedRect(t, 2, 2);
    p.setBrush(s.primary);
    p.drawRoundedRect(rtl ? QRectF(x, t.top(), t.right() - x, t.height()) : QRectF(t.left(), t.top(), x - t.left(), t.height()),
                      2, 2);
    const QPointF thumb(x, t.center().y());
    // Painted before the thumb so that the halo lies beneath it.
    if (hasFocus()) {
        QColor halo = s.primary;
        halo.setAlphaF(0.16f);
        p.setBrush(halo);
        p.drawEllipse(thumb, 18, 18);
    }
    p.setBrush(s.primary);
    p.drawEllipse(thumb, 10, 10);
}

ThemeAvatar::ThemeAvatar(qreal radius, QColor fill, QString icon, qreal iconSize, QColor iconColor, QWidget *parent)
    : QWidget(parent), m_radius(radius), m_fill(fill), m_icon(std::move(icon)), m_iconSize(iconSize),
      m_iconColor(iconColor)
{
    // Needs m_radius, which the initialiser list has set by now. The side is the diameter rounded
    // up: a radius of 18.3 gives 37.
    setFixedSize(sizeHint());
}

// The owner has to call this after a theme change if the colours came from the theme, since the
// avatar keeps what it was given.
void ThemeAvatar::setColors(QColor fill, QColor iconColor)
{
    m_fill = fill;
    m_iconColor = iconColor;
    update();
}

QSize ThemeAvatar::sizeHint() const
{
    const int side = int(std::ceil(2 * m_radius));
    return QSize(side, side);
}

void ThemeAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawEllipse(QRectF(rect()));
    MaterialIcons::paint(p, QRectF(rect()), m_icon, m_iconSize, m_iconColor);
}
