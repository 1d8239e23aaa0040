#include "et_menu.h"

#include "ember_tide_theme.h"
#include "et_paint.h"
#include "et_surface.h"
#include "et_type.h"

#include "core/design/accessible_control.h"
#include "core/design/card_shadow_effect.h"
#include "core/design/keyboard_focus.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/material_icon.h"
#include "toolkit/overlay_host.h"
#include "toolkit/tooltip.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace EmberTide {

namespace {

constexpr int kEntryHeight = 48;

class Entry : public Tappable {
public:
    Entry(const PopupListConfig &list, int index, OverlayHost *host, const TextStyle &style)
        : m_label(list.labels[index]), m_index(index), m_current(index == list.current), m_host(host), m_style(style),
          m_inset(list.inset), m_lineBox(list.lineBox)
    {
        AccessibleControl::setRole(this, QAccessible::MenuItem);
        if (list.checkable)
            AccessibleControl::setChecked(this, m_current);
        setAccessibleName(m_label);
        setObjectName(QStringLiteral("%1Entry-%2").arg(list.name).arg(index));
        setFixedHeight(kEntryHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const LineLayout l = measureLine({LineSpan{m_label, m_style, {}}}, font());
        return QSize(int(std::ceil(l.width)) + 2 * m_inset, kEntryHeight);
    }

protected:
    void activate() override { m_host->closePopup(m_index); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const EmberTideColors c = et(this);
        if (isHovered() || hasFocus()) {
            QColor tint = c.ink;
            tint.setAlphaF(isPressed() ? 0.1 : 0.05);
            p.fillRect(rect(), tint);
        }
        const QList<LineSpan> line{LineSpan{m_label, m_style, m_current ? c.primary : m_style.color.value_or(c.ink)}};
        LineLayout l = measureLine(line, font());
        if (!m_lineBox) {
            const QFontMetricsF fm(m_style.font(font()));
            l.lineBox = fm.height();
            l.baseline = fm.ascent();
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        paintLine(p, QPointF(rtl ? width() - m_inset - l.width : m_inset, (height() - l.lineBox) / 2), line, font(), l);
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, QRectF(rect()), 0, c.primary);
    }

private:
    QString m_label;
    int m_index;
    bool m_current;
    OverlayHost *m_host;
    TextStyle m_style;
    int m_inset;
    bool m_lineBox;
};

// Surface with a 1-pixel line side and radius 16; arrows move between the entries.
class PopupList : public QWidget {
public:
    PopupList(const PopupListConfig &config, OverlayHost *host, const QWidget *anchor)
    {
        setObjectName(config.name);
        AccessibleControl::setRole(this, QAccessible::PopupMenu);
        const EmberTideTheme *theme = emberTideThemeOf(anchor);
        m_theme = theme ? *theme : emberTideTheme(Brightness::light);
        const TextStyle style = config.style.value_or(m_theme.popupMenu.textStyle);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(1, 8, 1, 8);
        column->setSpacing(0);
        for (int i = 0; i < config.labels.size(); ++i) {
            auto *e = new Entry(config, i, host, style);
            column->addWidget(e);
            m_entries << e;
        }
        setFocusPolicy(Qt::StrongFocus);
        if (!m_theme.colors.isDark)
            setGraphicsEffect(new CardShadowEffect({BoxShadow{QColor(0, 0, 0, 0x24), {0, 4}, 12, 0}},
                                                   m_theme.popupMenu.radius, this));
        m_theme.apply(this);
        setMinimumWidth(config.minimumWidth);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const EtPopupMenuTheme &m = m_theme.popupMenu;
        paintBox(p, QRectF(rect()), m.radius, m.color, m.sideColor);
    }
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
        QWidget::keyPressEvent(e);
    }

private:
    EmberTideTheme m_theme;
    QList<Entry *> m_entries;
};

}  // namespace

QCoro::Task<int> showPopupList(QWidget *anchor, QRect anchorRect, PopupListConfig config)
{
    OverlayHost *host = OverlayHost::of(anchor);
    if (!host || config.labels.isEmpty())
        co_return -1;
    auto *list = new PopupList(config, host, anchor);
    const QRect at(anchor->mapTo(host->root(), anchorRect.topLeft()), anchorRect.size());
    QCoro::Task<QVariant> showing = host->showPopup(list, at);
    const QVariant chosen = co_await std::move(showing);
    co_return chosen.isValid() ? chosen.toInt() : -1;
}

QCoro::Task<int> showMenu(QWidget *anchor, QRect anchorRect, QStringList labels)
{
    return showPopupList(anchor, anchorRect, PopupListConfig{.labels = std::move(labels)});
}

MenuButton::MenuButton(MenuButtonConfig config, QWidget *parent) : Tappable(parent), m_config(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::ButtonMenu);
    setAccessibleName(m_config.tooltip);
    Tooltip::attach(this, m_config.tooltip);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QWidget *MenuButton::menu() const
{
    if (!m_open)
        return nullptr;
    OverlayHost *host = OverlayHost::of(this);
    return host ? host->currentPopup() : nullptr;
}

QSize MenuButton::sizeHint() const
{
    const int s = int(std::ceil(m_config.size));
    return QSize(s, s);
}

void MenuButton::activate()
{
    fireAndForget(open(), QStringLiteral("menu"));
}

QCoro::Task<> MenuButton::open()
{
    QPointer<MenuButton> self(this);
    m_open = true;
    // No temporaries in the awaited expression: this compiler destroys them twice.
    const QStringList entries = m_config.entries;
    QCoro::Task<int> showing = showMenu(this, rect(), entries);
    const int chosen = co_await std::move(showing);
    if (!self)
        co_return;
    m_open = false;
    if (chosen >= 0 && m_config.onSelected) {
        const auto onSelected = m_config.onSelected;
        onSelected(chosen);
    }
}

void MenuButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EmberTideColors c = et(this);
    if (isHovered() || isPressed()) {
        QColor tint = c.ink;
        tint.setAlphaF(isPressed() ? 0.1 : 0.05);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawEllipse(QRectF(rect()));
    }
    MaterialIcons::paint(p, QRectF(rect()), m_config.icon, 24, c.inkSubtle);
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, QRectF(rect()), width() / 2.0, c.primary);
}

}  // namespace EmberTide
