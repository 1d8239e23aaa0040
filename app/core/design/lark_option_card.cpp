/*
 * Lays out a selectable card and reports taps through onTap; the selected state changes only when
 * the owner passes a new config. Both the constructor and configUpdated() go through apply(),
 * which swaps the caller's views, rebuilds the row and refreshes the texts, margins, opacity and
 * accessible state. The selection value animates separately and feeds only the painting. Because
 * the height is fixed but the text may wrap, sizeHint() and resizeEvent() cooperate to renew the
 * height when the width changes.
 */
#include "core/design/lark_option_card.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_recommended_tag.h"
#include "core/design/lark_select_indicator.h"
#include "core/design/selectable_card_look.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/tween.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
// Lets mouse events fall through the label to the card, so a press on the text counts as a press
// on the card.
LarkText *passive(LarkText *t)
{
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    return t;
}
}  // namespace

LarkOptionCard::LarkOptionCard(LarkOptionCardConfig config, QWidget *parent)
    : Tappable(parent), Configurable(std::move(config)), m_row(new QHBoxLayout(this)), m_column(new QVBoxLayout),
      m_title(passive(new LarkText(QString(), larkTextStyle(18, 700, -0.3, 1.25), &LarkColors::ink))),
      m_subtitle(passive(new LarkText(QString(), larkTextStyle(14, 400, {}, 1.35), &LarkColors::inkMuted))),
      m_tag(new LarkRecommendedTag), m_selected(this, kDuration, Curves::linear, [this] { update(); })
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_tag->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_row->setSpacing(0);
    m_column->setSpacing(0);
    m_column->setContentsMargins(0, 0, 0, 0);
    // Stretches above and below: a column shorter than the icon (a title alone) sits on the card's
    // centre line with the icon and the mark.
    m_column->addStretch(1);
    m_column->addWidget(m_title);
    m_column->addSpacing(3);
    m_column->addWidget(m_subtitle);
    m_column->addSpacing(8);
    m_column->addWidget(m_tag, 0, Qt::AlignLeading);
    m_column->addStretch(1);
    // Jumps rather than animates, so a card created selected appears that way at once.
    m_selected.jumpTo(this->config().selected ? 1.0 : 0.0);
    apply(nullptr);
}

void LarkOptionCard::configUpdated(const LarkOptionCardConfig &previous)
{
    m_selected.setTarget(config().selected ? 1.0 : 0.0);
    apply(&previous);
}

// previous is null on the first call, when there are no earlier caller views to replace.
// Afterwards it names the old leading and trailing views, so that ChildSlot can compare them with
// the new ones.
void LarkOptionCard::apply(const LarkOptionCardConfig *previous)
{
    const LarkOptionCardConfig &c = config();
    ChildSlot::replace(this, previous ? QList<QWidget *>{previous->leading, previous->trailing} : QList<QWidget *>{},
                       {c.leading, c.trailing});
    // Rebuild the row: [leading, 14] column [12, trailing or mark].
    while (QLayoutItem *item = m_row->takeAt(0)) {
        // takeAt() hands the item over, so spacers and widget wrappers are deleted here; the
        // widgets themselves are not. m_column is a layout item too, but it is a kept member that
        // goes back into the row below.
        if (item != m_column)
            delete item;
    }
    if (c.leading) {
        m_row->addWidget(c.leading, 0, Qt::AlignVCenter);
        m_row->addSpacing(14);
    }
    m_row->addLayout(m_column, 1);
    m_row->addSpacing(12);
    if (c.trailing) {
        if (m_indicator) {
            m_indicator->deleteLater();
            // deleteLater() waits for the event loop, so the mark is hidden now to keep it from
            // showing beside the trailing view.
            m_indicator->hide();
            m_indicator = nullptr;
        }
        m_row->addWidget(c.trailing, 0, Qt::AlignVCenter);
    } else {
        if (!m_indicator)
            m_indicator = new LarkSelectIndicator({.selected = c.selected, .size = 26}, this);
        else
            m_indicator->setConfig({.selected = c.selected, .size = 26});
        m_row->addWidget(m_indicator, 0, Qt::AlignVCenter);
    }

    m_title->setConfig({.spans = {LarkTextSpan{c.title, larkTextStyle(18, 700, -0.3, 1.25), &LarkColors::ink}}});
    m_subtitle->setConfig(
        {.spans = {LarkTextSpan{c.subtitle.value_or(QString()), larkTextStyle(14, 400, {}, 1.35), &LarkColors::inkMuted}}});
    m_subtitle->setVisible(c.subtitle.has_value());
    // Items 2 and 4 are the gaps before the subtitle and the tag, counted in the order the
    // constructor adds them, with the top stretch as item 0. Adding an item above them shifts
    // these indexes. Each gap collapses with its hidden neighbour, and the invalidate() below is
    // what makes the layout notice the new sizes.
    m_column->itemAt(2)->spacerItem()->changeSize(0, c.subtitle ? 3 : 0);
    m_tag->setVisible(c.recommended);
    m_column->itemAt(4)->spacerItem()->changeSize(0, c.recommended ? 8 : 0);
    m_column->invalidate();

    // The border is part of the padding, so the content keeps its place as it thickens.
    const int border = c.selected ? 2 : 1;
    // The bottom margin comes to 20 either way: 19 + 1 unselected, 18 + 2 selected.
    m_row->setContentsMargins(20 + border, 18 + border, 18 + border, (c.selected ? 18 : 19) + border);

    setEnabled(c.enabled);
    // A card without onTap is not tappable, yet it stays enabled and at full opacity.
    setTappable(c.enabled && bool(c.onTap));
    if (!c.enabled) {
        // An effect left from an earlier disabled state is reused. Enabling the card removes it,
        // and the widget deletes it then.
        auto *fade = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
        if (!fade) {
            fade = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(fade);
        }
        fade->setOpacity(0.4);
    } else if (graphicsEffect()) {
        setGraphicsEffect(nullptr);
    }
    setAccessibleName(c.subtitle ? c.title + QStringLiteral(", ") + *c.subtitle : c.title);
    AccessibleControl::setSelected(this, c.selected);
    updateGeometry();
    update();
}

// Reads the live effect, so it gives 0.4 while disabled and 1.0 when no effect is set.
qreal LarkOptionCard::opacity() const
{
    auto *fade = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    return fade ? fade->opacity() : 1.0;
}

// Before the widget is created or has a width, this is the plain layout hint.
QSize LarkOptionCard::sizeHint() const
{
    QSize s = Tappable::sizeHint();
    // The card keeps a fixed height, so the hint carries the wrapped height once the width is known.
    if (width() > 0 && testAttribute(Qt::WA_WState_Created) && hasHeightForWidth())
        s.setHeight(heightForWidth(width()));
    return s;
}

void LarkOptionCard::resizeEvent(QResizeEvent *event)
{
    Tappable::resizeEvent(event);
    // Only a width change can rewrap the text. Asking for a new layout on height changes too would
    // answer the card's own height adjustment with another request.
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}

void LarkOptionCard::activate()
{
    // Works on a copy, since the callback may replace the config that holds it.
    const auto onTap = config().onTap;
    if (config().enabled && onTap)
        onTap();
}

void LarkOptionCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Passes the animated value, between 0 and 1, rather than the config's flag, so the look
    // blends during a change.
    SelectableCardLook::paint(p, *this, m_selected.value());
}
