/*
 * Draws a selectable pill whose look is driven by one animated number, t, from 0 for unselected to
 * 1 for selected. A config change sets the target, each step repaints, and paintEvent() blends the
 * colours by t.
 */
#include "core/design/lark_chip.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/tween.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr int kChipInsetH = 14;
constexpr int kChipInsetV = 8;
}  // namespace

LarkChip::LarkChip(LarkChipConfig config, QWidget *parent)
    : Tappable(parent), Configurable(std::move(config)), m_selected(this, kDuration, Curves::linear, [this] { update(); })
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Jumps so that a chip created as selected does not blend in. The parameter of the same name
    // has been moved from, hence this->config().
    m_selected.jumpTo(this->config().selected ? 1.0 : 0.0);
    apply();
}

void LarkChip::configUpdated(const LarkChipConfig &)
{
    m_selected.setTarget(config().selected ? 1.0 : 0.0);
    apply();
}

void LarkChip::apply()
{
    setTappable(bool(config().onTap));
    setAccessibleName(config().label);
    AccessibleControl::setSelected(this, config().selected);
    updateGeometry();
    update();
}

QFont LarkChip::labelFont() const
{
    return larkTextStyle(14, 600).font(font());
}

QSize LarkChip::sizeHint() const
{
    // A strip of chips asks for every chip's size each time it places them: the label is measured
    // once for its text and font.
    const QFont font = labelFont();
    // A label 50.3 wide and 17 high gives 51 + 28 = 79 by 17 + 16 = 33. Anything new that affects
    // the size must join this test, or an old hint is returned.
    if (!m_hint || font != m_hintFont || config().label != m_hintLabel) {
        const QFontMetricsF fm(font);
        m_hint = QSize(int(std::ceil(fm.horizontalAdvance(config().label))) + 2 * kChipInsetH,
                       int(std::ceil(fm.height())) + 2 * kChipInsetV);
        m_hintFont = font;
        m_hintLabel = config().label;
    }
    return *m_hint;
}

void LarkChip::activate()
{
    // The callback may change the config or delete the chip, so a copy is run.
    const auto onTap = config().onTap;
    if (onTap)
        onTap();
}

void LarkChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const double t = m_selected.value();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal r = box.height() / 2;
    QPainterPath pill;
    pill.addRoundedRect(box, r, r);
    QColor fill = c.ink;
    fill.setAlphaF(fill.alphaF() * t);
    p.fillPath(pill, fill);
    if (isTappable() && (isHovered() || isPressed())) {
        // Ink shows on the unfilled chip but would vanish on the ink fill, so the tint moves
        // towards onInk along with the selection.
        QColor tint = lerpColor(c.ink, c.onInk, t);
        tint.setAlphaF(isPressed() ? 0.12 : 0.06);
        p.fillPath(pill, tint);
    }
    p.strokePath(pill, QPen(lerpColor(c.line, c.ink, t), 1));
    p.setFont(labelFont());
    p.setPen(lerpColor(c.ink, c.onInk, t));
    p.drawText(QRectF(rect()).adjusted(kChipInsetH, 0, -kChipInsetH, 0), Qt::AlignCenter | Qt::TextSingleLine, config().label);
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, QRectF(rect()), r, lerpColor(c.ink, c.onInk, t));
}
