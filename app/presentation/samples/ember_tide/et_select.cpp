/*
 * Shows the current option on a chip and runs the menu that changes it. A subclass feeds labels
 * and the matching index through setEntries; a tap reaches activate, which starts the openMenu
 * coroutine, and the picked index goes back to the subclass through choose. The widget is at least
 * 44 high for tapping, while the chip painted inside it may be lower, so painting, label and menu
 * all take their place from chipRect.
 */
#include "et_select.h"

#include "ember_tide_theme.h"
#include "et_menu.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_type.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/material_icon.h"
#include "toolkit/overlay_host.h"
#include "toolkit/tooltip.h"

#include <QPainter>
#include <cmath>

namespace EmberTide {

namespace {

constexpr int kInsetLeft = 12;
constexpr int kInsetTop = 7;
constexpr int kInsetRight = 8;
constexpr int kGap = 2;
constexpr qreal kArrow = 18;
constexpr int kMinHeight = 44;

TextStyle selectChipStyle()
{
    return etWeight(EtType::label().withSize(12), 600);
}

}  // namespace

SelectChip::SelectChip(QWidget *parent) : Tappable(parent), m_label(new EtText(EtTextConfig{}, this))
{
    AccessibleControl::setRole(this, QAccessible::ButtonMenu);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Tooltip::attach(this, QStringLiteral("Range"));
}

void SelectChip::setEntries(QStringList labels, int highlighted)
{
    m_labels = std::move(labels);
    m_highlighted = highlighted;
    // The label must have its new text before the steps below, since the chip's size and the
    // label's position both come from its size hint.
    m_label->setConfig(EtTextConfig{.spans = {EtTextSpan{shownLabel(), selectChipStyle(), &EmberTideColors::ink}},
                                    .maxLines = 1});
    setAccessibleName(shownLabel());
    placeLabel();
    updateGeometry();
    update();
}

QString SelectChip::shownLabel() const
{
    // With no match (-1) the chip shows the first option. value() yields an empty string when the
    // index is out of range, so an empty list is fine.
    if (m_highlighted >= 0)
        return m_labels.value(m_highlighted);
    return m_labels.value(0);
}

QSize SelectChip::sizeHint() const
{
    const QSize label = m_label->sizeHint();
    // A label of 40 x 15 gives a width of 12 + 40 + 2 + 18 + 8 = 80. Its chip needs only 7 + 18 +
    // 7 = 32 in height, so the widget takes the minimum of 44.
    const int w = kInsetLeft + label.width() + kGap + int(kArrow) + kInsetRight;
    const int h = std::max(kMinHeight, kInsetTop * 2 + std::max(label.height(), int(kArrow)));
    return QSize(w, h);
}

QRectF SelectChip::chipRect() const
{
    const QSize label = m_label->sizeHint();
    const qreal h = kInsetTop * 2 + std::max<qreal>(label.height(), kArrow);
    // Centred in the widget's height: a 32 high chip in a 44 high widget starts at y = 6.
    return QRectF(0, (height() - h) / 2.0, width(), h);
}

void SelectChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EmberTideColors c = et(this);
    const QRectF chip = chipRect();
    EmberTide::paintBox(p, chip, EtRadius::xs, c.surfaceSunken);
    if (isHovered() || isPressed()) {
        QColor tint = c.ink;
        tint.setAlphaF(isPressed() ? 0.08 : 0.04);
        EmberTide::paintBox(p, chip, EtRadius::xs, tint);
    }
    const QSize label = m_label->sizeHint();
    const QRectF arrow(kInsetLeft + label.width() + kGap, chip.center().y() - kArrow / 2, kArrow, kArrow);
    MaterialIcons::paint(p, arrow, QStringLiteral("keyboard_arrow_down_rounded"), kArrow, c.inkMuted);
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, chip, EtRadius::xs, c.primary);
}

void SelectChip::placeLabel()
{
    const QSize label = m_label->sizeHint();
    const QRectF chip = chipRect();
    m_label->setGeometry(QRect(QPoint(kInsetLeft, int(std::round(chip.center().y() - label.height() / 2.0))), label));
}

void SelectChip::resizeEvent(QResizeEvent *event)
{
    Tappable::resizeEvent(event);
    placeLabel();
}

void SelectChip::activate()
{
    // activate cannot wait for the menu, so the task is let go and finishes when the menu closes.
    fireAndForget(openMenu(), QStringLiteral("range menu"));
}

QWidget *SelectChip::menu() const
{
    if (!m_open)
        return nullptr;
    OverlayHost *host = OverlayHost::of(this);
    return host ? host->currentPopup() : nullptr;
}

QCoro::Task<> SelectChip::openMenu()
{
    if (!OverlayHost::of(this) || m_labels.isEmpty())
        co_return;
    // The chip may be destroyed while the menu is open, and the coroutine outlives that wait.
    QPointer<SelectChip> self(this);
    m_open = true;
    const QRect chip = chipRect().toAlignedRect();
    // Proportional figures, the label centred on its glyphs, current one in primary.
    TextStyle style = etWeight(EtType::label(), 600);
    style.tabularFigures = false;
    const PopupListConfig list{.labels = m_labels,
                               .checkable = true,
                               .current = m_highlighted,
                               .name = QStringLiteral("etSelect"),
                               .style = style,
                               .inset = 12,
                               .lineBox = false,
                               .minimumWidth = std::max(112, width())};
    // No temporaries in the awaited expression: this compiler destroys them twice.
    QCoro::Task<int> showing = showPopupList(this, chip, list);
    const int chosen = co_await std::move(showing);
    // Must come before any member is touched, m_open included.
    if (!self)
        co_return;
    m_open = false;
    // A negative index means nothing was picked, so choose is not called.
    if (chosen >= 0)
        choose(chosen);
}

}  // namespace EmberTide
