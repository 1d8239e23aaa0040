/*
 * Lays out a tile and keeps its children in step with the config. Construction and config changes
 * both end in apply, which pushes the values to the icon, indicator and title; the selection state
 * also feeds an animated value between 0 and 1 that paintEvent hands to the shared card look.
 */
#include "core/design/lark_grid_card.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_select_indicator.h"
#include "core/design/selectable_card_look.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/tween.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// The animated value repaints the card as it moves, with the option card's duration so both kinds
// of card blend alike.
LarkGridCard::LarkGridCard(LarkGridCardConfig config, QWidget *parent)
    : Tappable(parent), Configurable(std::move(config)), m_icon(new LarkIcon(QString(), 30, &LarkColors::ink)),
      m_indicator(new LarkSelectIndicator({.selected = false, .size = 22})),
      m_title(new LarkText(QString(), larkTextStyle(16, 700, -0.3, 1.25), &LarkColors::ink)),
      m_selected(this, LarkOptionCard::kDuration, Curves::linear, [this] { update(); })
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Presses on the icon and title fall through to the card, which handles the tap itself.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_icon, 0, Qt::AlignTop);
    top->addStretch(1);
    top->addWidget(m_indicator, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addStretch(1);
    column->addWidget(m_title);
    // Jumps rather than animates, so a card created as selected shows its final look at once;
    // later changes go through setTarget in configUpdated.
    m_selected.jumpTo(this->config().selected ? 1.0 : 0.0);
    apply();
}

void LarkGridCard::configUpdated(const LarkGridCardConfig &)
{
    m_selected.setTarget(config().selected ? 1.0 : 0.0);
    apply();
}

void LarkGridCard::apply()
{
    const LarkGridCardConfig &c = config();
    m_icon->setName(c.icon);
    m_indicator->setConfig({.selected = c.selected, .size = 22});
    m_title->setConfig({.spans = {LarkTextSpan{c.title, larkTextStyle(16, 700, -0.3, 1.25), &LarkColors::ink}}});
    // A card without a handler is not tappable.
    setTappable(bool(c.onTap));
    setAccessibleName(c.title);
    AccessibleControl::setSelected(this, c.selected);
    update();
}

QSize LarkGridCard::sizeHint() const
{
    return QSize(160, 132);
}

void LarkGridCard::activate()
{
    // The copy keeps the handler alive if it sets a new config on this card.
    const auto onTap = config().onTap;
    if (onTap)
        onTap();
}

void LarkGridCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    SelectableCardLook::paint(p, *this, m_selected.value());
}
