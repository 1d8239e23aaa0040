#include "core/design/lark_menu.h"

#include "core/design/accessible_control.h"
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

namespace {

constexpr qreal kRadius = 14;

class MenuEntryView : public Tappable {
public:
    MenuEntryView(const LarkMenuEntry &entry, int index, const LarkMenuLook &look, QWidget *parent)
        : Tappable(parent), m_index(index)
    {
        AccessibleControl::setRole(this, QAccessible::MenuItem);
        setAccessibleName(entry.label);
        setObjectName(look.entryName + QLatin1Char('-') + QString::number(index));
        setFixedHeight(look.entryHeight);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        auto *label = new LarkText(entry.label, larkTextStyle(14), entry.token, this);
        LarkTextConfig c = label->config();
        c.wrap = false;
        c.elide = true;
        label->setConfig(c);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label);
    }

protected:
    void activate() override
    {
        if (OverlayHost *host = OverlayHost::of(this))
            host->closePopup(m_index);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const LarkColors c = lark(this);
        if (isHovered() || hasFocus()) {
            QColor tint = c.ink;
            tint.setAlphaF(isPressed() ? 0.1 : 0.05);
            p.fillRect(rect(), tint);
        }
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, QRectF(rect()), 0, c.accent);
    }

private:
    int m_index;
};

class MenuView : public View {
public:
    MenuView(const QList<LarkMenuEntry> &entries, const LarkMenuLook &look)
    {
        setObjectName(look.name);
        AccessibleControl::setRole(this, QAccessible::PopupMenu);
        setMinimumWidth(look.minimumWidth);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(1, 6, 1, 6);
        column->setSpacing(0);
        for (int i = 0; i < entries.size(); ++i) {
            auto *entry = new MenuEntryView(entries[i], i, look, this);
            column->addWidget(entry);
            m_entries << entry;
        }
        // The host focuses the menu: the first entry takes it, so the keyboard can choose at once.
        if (!m_entries.isEmpty())
            setFocusProxy(m_entries.first());
    }

protected:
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
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        p.fillPath(box, c.canvas);
        p.strokePath(box, QPen(c.line, 1));
    }

private:
    QList<MenuEntryView *> m_entries;
};

}  // namespace

QWidget *larkMenuView(const QList<LarkMenuEntry> &entries, const LarkMenuLook &look)
{
    return new MenuView(entries, look);
}

QCoro::Task<int> showLarkMenu(QWidget *anchor, QList<LarkMenuEntry> entries, LarkMenuLook look, QRect anchorRect)
{
    QPointer<OverlayHost> host = anchor ? OverlayHost::of(anchor) : nullptr;
    if (!host || entries.isEmpty())
        co_return -1;
    const QRect local = anchorRect.isEmpty() ? anchor->rect() : anchorRect;
    const QRect at(anchor->mapTo(host->root(), local.topLeft()), local.size());
    QWidget *menu = larkMenuView(entries, look);
    QCoro::Task<QVariant> showing = host->showPopup(menu, at);
    const QVariant chosen = co_await std::move(showing);
    bool ok = false;
    const int index = chosen.toInt(&ok);
    co_return ok && index >= 0 && index < entries.size() ? index : -1;
}
