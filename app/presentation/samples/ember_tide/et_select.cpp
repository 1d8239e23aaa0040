#include "et_select.h"

#include "ember_tide_theme.h"
#include "et_surface.h"
#include "et_text.h"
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

constexpr int kInsetLeft = 12;
constexpr int kInsetTop = 7;
constexpr int kInsetRight = 8;
constexpr int kGap = 2;
constexpr qreal kArrow = 18;
constexpr int kMinHeight = 44;
constexpr int kEntryHeight = 48;

TextStyle chipStyle()
{
    return etWeight(EtType::label().withSize(12), 600);
}

// One menu entry: its label in primary when it is the current value.
class MenuEntry : public Tappable {
public:
    MenuEntry(const QString &label, bool current, int index, OverlayHost *host)
        : m_label(label), m_current(current), m_index(index), m_host(host)
    {
        AccessibleControl::setRole(this, QAccessible::MenuItem);
        AccessibleControl::setChecked(this, current);
        setAccessibleName(label);
        setObjectName(QStringLiteral("etSelectEntry-%1").arg(index));
        setFixedHeight(kEntryHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    bool isCurrent() const { return m_current; }
    QColor labelColor() const
    {
        const EmberTideColors c = et(this);
        return m_current ? c.primary : c.ink;
    }
    QSize sizeHint() const override
    {
        const QFont f = etWeight(EtType::label(), 600).font(font());
        return QSize(int(std::ceil(QFontMetricsF(f).horizontalAdvance(m_label))) + 24, kEntryHeight);
    }

protected:
    void activate() override { m_host->closePopup(m_index); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const EmberTideColors c = et(this);
        if (isHovered() || hasFocus()) {
            QColor tint = c.ink;
            tint.setAlphaF(isPressed() ? 0.1 : 0.05);
            p.fillRect(rect(), tint);
        }
        p.setPen(labelColor());
        p.setFont(etWeight(EtType::label(), 600).font(font()));
        p.drawText(QRectF(rect()).adjusted(12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine,
                   m_label);
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, QRectF(rect()), 0, c.primary);
    }

private:
    QString m_label;
    bool m_current;
    int m_index;
    OverlayHost *m_host;
};

// The menu: surface with a 1-pixel line side and radius 16; arrows move between the entries.
class SelectMenu : public QWidget {
public:
    SelectMenu(const QStringList &labels, int highlighted, OverlayHost *host, const QWidget *anchor)
    {
        setObjectName(QStringLiteral("etSelectMenu"));
        AccessibleControl::setRole(this, QAccessible::PopupMenu);
        const EmberTideTheme *theme = emberTideThemeOf(anchor);
        m_theme = theme ? *theme : emberTideTheme(Brightness::light);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(1, 8, 1, 8);
        column->setSpacing(0);
        for (int i = 0; i < labels.size(); ++i) {
            auto *entry = new MenuEntry(labels[i], i == highlighted, i, host);
            column->addWidget(entry);
            m_entries << entry;
        }
        setFocusPolicy(Qt::StrongFocus);
        if (!m_theme.colors.isDark)
            setGraphicsEffect(new CardShadowEffect(
                {BoxShadow{QColor(0, 0, 0, 0x24), {0, 4}, 12, 0}}, m_theme.popupMenu.radius, this));
        m_theme.apply(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const EtPopupMenuTheme &m = m_theme.popupMenu;
        EmberTide::paintBox(p, QRectF(rect()), m.radius, m.color, m.sideColor);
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
    QList<MenuEntry *> m_entries;
};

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
    m_label->setConfig(EtTextConfig{.spans = {EtTextSpan{shownLabel(), chipStyle(), &EmberTideColors::ink}},
                                    .maxLines = 1});
    setAccessibleName(shownLabel());
    placeLabel();
    updateGeometry();
    update();
}

QString SelectChip::shownLabel() const
{
    if (m_highlighted >= 0)
        return m_labels.value(m_highlighted);
    return m_labels.value(0);
}

QSize SelectChip::sizeHint() const
{
    const QSize label = m_label->sizeHint();
    const int w = kInsetLeft + label.width() + kGap + int(kArrow) + kInsetRight;
    const int h = std::max(kMinHeight, kInsetTop * 2 + std::max(label.height(), int(kArrow)));
    return QSize(w, h);
}

QRectF SelectChip::chipRect() const
{
    const QSize label = m_label->sizeHint();
    const qreal h = kInsetTop * 2 + std::max<qreal>(label.height(), kArrow);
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
    fireAndForget(openMenu(), QStringLiteral("range menu"));
}

QCoro::Task<> SelectChip::openMenu()
{
    OverlayHost *host = OverlayHost::of(this);
    if (!host || m_labels.isEmpty())
        co_return;
    QPointer<SelectChip> self(this);
    auto *menu = new SelectMenu(m_labels, m_highlighted, host, this);
    menu->setMinimumWidth(std::max(112, width()));
    m_menu = menu;
    const QRect chip = chipRect().toAlignedRect();
    const QRect anchor(mapTo(host->root(), chip.topLeft()), chip.size());
    const QVariant chosen = co_await host->showPopup(menu, anchor);
    if (!self)
        co_return;
    m_menu = nullptr;
    if (chosen.isValid())
        choose(chosen.toInt());
}

}  // namespace EmberTide
