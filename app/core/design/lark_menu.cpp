/*
 * Shows a popup menu over an anchor and returns the chosen index to a waiting coroutine.
 * showLarkMenu builds the menu, hands it to the anchor's overlay host and suspends. An activated
 * entry closes the popup with its own index, and that value travels back through the host to the
 * coroutine. The menu itself only stacks the entries, moves focus with the arrow keys and paints
 * the box, while the look decides sizes, colours and who paints the labels.
 */
#include "core/design/lark_menu.h"

#include "core/design/accessible_control.h"
#include "core/design/card_shadow_effect.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tappable.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// One row of the menu. It keeps its own copy of the look, as it needs the colours and callbacks at
// each paint, long after the constructor's reference may be gone.
class MenuEntryView : public Tappable {
public:
    MenuEntryView(const LarkMenuEntry &entry, int index, const LarkMenuLook &look, QWidget *parent)
        : Tappable(parent), m_label(entry.label), m_index(index), m_current(index == look.current), m_look(look)
    {
        AccessibleControl::setRole(this, QAccessible::MenuItem);
        if (look.checkable)
            AccessibleControl::setChecked(this, m_current);
        setAccessibleName(entry.label);
        setObjectName(look.entryName + QLatin1Char('-') + QString::number(index));
        setFixedHeight(look.entryHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // With a paintLabel callback the row gets no text child, since paintEvent would otherwise
        // draw the label a second time.
        if (look.paintLabel)
            return;
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        auto *label = new LarkText(entry.label, larkTextStyle(14), entry.token, this);
        LarkTextConfig c = label->config();
        c.wrap = false;
        c.elide = true;
        label->setConfig(c);
        // Lets presses on the text through to the row, which handles the tap.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Its own height, centred in the row: given the whole row, the text sat at the row's top.
        row->addWidget(label, 0, Qt::AlignVCenter);
    }

    // The callback's width is rounded up so that a fraction of a pixel doesn't cut the label.
    // Without the callback the base class decides.
    QSize sizeHint() const override
    {
        if (!m_look.entryWidth)
            return Tappable::sizeHint();
        return QSize(int(std::ceil(m_look.entryWidth(m_label, font()))), m_look.entryHeight);
    }

protected:
    void activate() override
    {
        // The index is the popup's result, the value showLarkMenu is waiting for. Without a host
        // there is nothing to close.
        if (OverlayHost *host = OverlayHost::of(this))
            host->closePopup(m_index);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const LarkColors c = lark(this);
        // Focus tints the row like hovering, so keyboard users see where they are; a press doubles
        // the tint from 0.05 to 0.1.
        if (isHovered() || hasFocus()) {
            QColor tint = m_look.tint.value_or(c.ink);
            tint.setAlphaF(isPressed() ? 0.1 : 0.05);
            p.fillRect(rect(), tint);
        }
        if (m_look.paintLabel)
            m_look.paintLabel(p, QRectF(rect()), m_label, m_current, font(), layoutDirection());
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, QRectF(rect()), 0, m_look.ring.value_or(c.accent));
    }

private:
    QString m_label;
    int m_index;
    bool m_current;
    LarkMenuLook m_look;
};

class MenuView : public View {
public:
    MenuView(const QList<LarkMenuEntry> &entries, const LarkMenuLook &look)
        : m_radius(look.radius), m_fill(look.fill), m_side(look.side)
    {
        setObjectName(look.name);
        AccessibleControl::setRole(this, QAccessible::PopupMenu);
        auto *column = new QVBoxLayout(this);
        // The 1 pixel at the sides keeps the entries' tint off the outline painted in paintEvent.
        column->setContentsMargins(1, look.padding, 1, look.padding);
        column->setSpacing(0);
        for (int i = 0; i < entries.size(); ++i) {
            auto *entry = new MenuEntryView(entries[i], i, look, this);
            column->addWidget(entry);
            m_entries << entry;
        }
        // The host focuses the menu: the first entry takes it, so the keyboard can choose at once.
        if (!look.focusFirst)
            setFocusPolicy(Qt::StrongFocus);
        else if (!m_entries.isEmpty())
            setFocusProxy(m_entries.first());
        if (!look.shadows.isEmpty())
            setGraphicsEffect(new CardShadowEffect(look.shadows, look.radius, this));
        setMinimumWidth(look.minimumWidth);
    }

protected:
    // Wraps around at both ends: with 3 entries, Down on the last goes to 0 and Up on the first
    // goes to 2. When no entry has focus, at is -1, so Down starts at the first and Up at the
    // last. Other keys go to the base class.
    void keyPressEvent(QKeyEvent *e) override
    {
        if ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && !m_entries.isEmpty()) {
            int at = -1;
            for (int i = 0; i < m_entries.size(); ++i)
                if (m_entries[i]->hasFocus())
                    at = i;
            const int n = int(m_entries.size());
            const int next = e->key() == Qt::Key_Down ? (at + 1) % n : (at <= 0 ? n - 1 : at - 1);
            m_entries[next]->setFocus(Qt::TabFocusReason);
            return;
        }
        View::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QRectF edge = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Caps the radius at half the shorter side, so a box 30 high with radius 18 gets 15; the
        // outer max keeps it from going negative in a tiny widget.
        const qreal r = std::max<qreal>(0, std::min(m_radius, std::min(edge.width(), edge.height()) / 2));
        QPainterPath box;
        box.addRoundedRect(edge, r, r);
        p.fillPath(box, m_fill.value_or(c.canvas));
        p.strokePath(box, QPen(m_side.value_or(c.line), 1));
    }

private:
    qreal m_radius;
    std::optional<QColor> m_fill;
    std::optional<QColor> m_side;
    QList<MenuEntryView *> m_entries;
};

}  // namespace

QWidget *larkMenuView(const QList<LarkMenuEntry> &entries, const LarkMenuLook &look)
{
    return new MenuView(entries, look);
}

// Entries and look are taken by value because the coroutine outlives the call that started it, and
// references could dangle by the time it resumes. The anchor is used only before the wait, so it
// may disappear while the menu is open.
QCoro::Task<int> showLarkMenu(QWidget *anchor, QList<LarkMenuEntry> entries, LarkMenuLook look, QRect anchorRect)
{
    QPointer<OverlayHost> host = anchor ? OverlayHost::of(anchor) : nullptr;
    if (!host || entries.isEmpty())
        co_return -1;
    // An empty anchorRect stands for the whole anchor. The rectangle is in the anchor's
    // coordinates and is mapped to the host's root before the popup is placed.
    const QRect local = anchorRect.isEmpty() ? anchor->rect() : anchorRect;
    const QRect at(anchor->mapTo(host->root(), local.topLeft()), local.size());
    QWidget *menu = larkMenuView(entries, look);
    QCoro::Task<QVariant> showing = host->showPopup(menu, at);
    const QVariant chosen = co_await std::move(showing);
    bool ok = false;
    const int index = chosen.toInt(&ok);
    // A popup closed without a choice gives a value that doesn't convert to a number, so ok is
    // false and the result is -1. The range check means a caller can use any result other than -1
    // as an index into its entries.
    co_return ok && index >= 0 && index < entries.size() ? index : -1;
}
