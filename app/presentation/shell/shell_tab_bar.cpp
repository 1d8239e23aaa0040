/*
 * Shows a row of destination buttons, one per tab and a last one for Search, and reports clicks by
 * position. setDestinations rebuilds the buttons; setSelectedPosition and setLook keep them and
 * call restyle, which derives text, icon, check and colours from m_tabs, m_selected and m_look. A
 * click only emits chosen: the selection moves when setSelectedPosition is called.
 */
#include "presentation/shell/shell_tab_bar.h"

#include "core/l10n_context.h"
#include "presentation/shell/tab_titles.h"
#include "toolkit/material_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

ShellTabBar::ShellTabBar(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("tabBar"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(8, 6, 8, 6);
    m_row->setSpacing(4);
    m_look = {Qt::white, QColor(0xFF5F6368), Qt::black, Qt::transparent, false};
}

QSize ShellTabBar::sizeHint() const { return QSize(360, 68); }

void ShellTabBar::setDestinations(const QList<int> &tabs)
{
    // The button check lets a first call with an empty list through: it equals the initial m_tabs,
    // but the Search button still has to be built.
    if (tabs == m_tabs && !m_buttons.isEmpty())
        return;
    m_tabs = tabs;
    rebuild();
}

void ShellTabBar::setSelectedPosition(int position)
{
    if (position == m_selected)
        return;
    // A position that matches no button leaves every destination unselected.
    m_selected = position;
    restyle();
}

void ShellTabBar::setLook(const ShellTabBarLook &look)
{
    if (look == m_look)
        return;
    m_look = look;
    restyle();
    // restyle reaches only the buttons; the background is painted by the bar itself.
    update();
}

void ShellTabBar::rebuild()
{
    // Deleting a button also takes it out of m_row, so the layout needs no clearing of its own.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    // The bound is inclusive for the sake of Search: three tabs give positions 0 to 2 and Search
    // at 3.
    for (int position = 0; position <= int(m_tabs.size()); ++position) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("destination"));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setIconSize(QSize(24, 24));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // A checkable button toggles itself when clicked, so restyle first sets the check back to
        // match m_selected.
        connect(button, &QToolButton::clicked, this, [this, position] {
            // The owner decides what the selection becomes.
            restyle();
            emit chosen(position);
        });
        m_row->addWidget(button);
        m_buttons.append(button);
    }
    restyle();
}

void ShellTabBar::restyle()
{
    for (int position = 0; position < int(m_buttons.size()); ++position) {
        QToolButton *button = m_buttons[position];
        const bool isSearch = position == int(m_tabs.size());
        const bool selected = position == m_selected;
        // Search lies one past the end of m_tabs, so its position must not be used as an index
        // there.
        const int tab = isSearch ? -1 : m_tabs[position];
        button->setText(isSearch ? l10n(this).search() : TabTitles::label(this, tab));
        QString icon = isSearch ? QStringLiteral("search") : TabTitles::filledIcon(tab);
        if (!isSearch && m_look.outlinedUnselected && !selected)
            icon = TabTitles::outlinedIcon(tab);
        const QColor ink = selected ? m_look.selected : m_look.ink;
        button->setIcon(MaterialIcons::icon(icon, 24, ink));
        button->setChecked(selected);
        // HexArgb keeps the alpha: a plain colour name would turn the transparent indicator into
        // solid black.
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; border-radius: 16px; padding: 4px; }"
                                             "QToolButton:checked { background: %2; }")
                                  .arg(ink.name(QColor::HexArgb), m_look.indicator.name(QColor::HexArgb)));
    }
}

void ShellTabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_look.background);
}

// Built before it joined the window: the labels take the language in scope now.
void ShellTabBar::firstShown()
{
    restyle();
}

void ShellTabBar::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    restyle();
}
