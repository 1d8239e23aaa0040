/*
 * Stacks an app bar, a stretching middle and the tab bar, and turns the middle into a search page
 * while a search runs. The middle is two nested widgets: m_edge gives the tab views the metrics of
 * the space between the bars, and m_slot inside it holds the body. makeSearchRow() puts the field
 * above the slot and gives the slot a scope of its own, which searchEnded() takes away again.
 * Clear and Cancel act through the shell and its SearchController, so no query text is kept here.
 */
#include "presentation/shell/adaptive_tab_layout.h"

#include "core/design/lark_search_field.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "presentation/shell/app_shell.h"
#include "core/design/desktop_chrome.h"
#include "presentation/page/lark_shell_scope.h"
#include "presentation/shell/shell_tab_bar.h"
#include "toolkit/material_icon.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

AdaptiveTabLayout::AdaptiveTabLayout(AppShell *shell, QWidget *parent) : CompactTabLayout(shell, parent)
{
    setObjectName(QStringLiteral("adaptiveTabLayout"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(makeAppBar(8, 8, 8, QFont::DemiBold));
    m_bell->setIconSize(QSize(24, 24));

    // The tab views lay out between the bars: no top inset, no tab-bar or app-bar allowance.
    m_edge = new QWidget(this);
    m_edge->setObjectName(QStringLiteral("edge"));
    LarkShellScope::attach(m_edge, false, 0);
    // Views inside measure this widget's own size rather than the window's, so the space the bars
    // take is already left out.
    ScreenMetrics::follow(m_edge, [](ScreenMetrics m, QSizeF own) {
        m.size = own;
        m.padding.setTop(0);
        m.viewPadding.setTop(0);
        return m;
    });
    m_edgeColumn = new QVBoxLayout(m_edge);
    m_edgeColumn->setContentsMargins(0, 0, 0, 0);
    m_edgeColumn->setSpacing(0);
    m_slot = new QWidget(m_edge);
    m_slot->setObjectName(QStringLiteral("bodySlot"));
    auto *slotColumn = new QVBoxLayout(m_slot);
    slotColumn->setContentsMargins(0, 0, 0, 0);
    m_bodyColumn = slotColumn;
    // The stretch gives the body all the height left over when a search row sits above it.
    m_edgeColumn->addWidget(m_slot, 1);
    column->addWidget(m_edge, 1);
    column->addWidget(m_bar);

    setUp();
}

AdaptiveTabLayout::~AdaptiveTabLayout() = default;

QWidget *AdaptiveTabLayout::makeSearchRow()
{
    auto *searchRow = new QWidget(m_edge);
    searchRow->setObjectName(QStringLiteral("searchRow"));
    auto *row = new QHBoxLayout(searchRow);
    row->setContentsMargins(DesktopChrome::logicalMargins(this, 16, 8, 8, 0));
    LarkSearchField *field = makeSearchField(searchRow);
    row->addWidget(field, 1);
    // Inside the field's border, at its trailing end.
    m_clear = new QToolButton;
    m_clear->setObjectName(QStringLiteral("clear"));
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::ArrowCursor);
    m_clear->setIconSize(QSize(18, 18));
    m_clear->setIcon(MaterialIcons::icon(QStringLiteral("cancel"), 18, lark(this).inkMuted));
    m_clear->setAccessibleName(QStringLiteral("Clear"));
    m_clear->setFixedSize(28, 28);
    SearchController *search = shell()->searchController();
    field->field()->setTrailing(m_clear);
    // Set once by hand because textChanged reports only later edits, and a layout swapped in
    // during a search starts with text already there. It follows the hand-over to the field, as a
    // parentless widget made visible opens as its own window.
    m_clear->setVisible(!search->text().isEmpty());
    connect(m_clear, &QToolButton::clicked, search, &SearchController::clear);
    // With the button as context, the connection ends when it is destroyed, so the captured raw
    // pointer is not used after that.
    connect(search, &SearchController::textChanged, m_clear,
            [clear = m_clear.data()](const QString &text) { clear->setVisible(!text.isEmpty()); });
    m_cancel = new QPushButton(l10n(this).cancel(), searchRow);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setFlat(true);
    // Inked here too, since a restyle that ran before the button existed passed it over.
    inkCancel();
    connect(m_cancel, &QPushButton::clicked, this, [this] { shell()->toggleSearch(false); });
    row->addWidget(m_cancel);
    m_edgeColumn->insertWidget(0, searchRow);
    // The search view keeps the tab-bar allowance the shell itself is given.
    LarkShellScope::attach(m_slot, LarkShellScope::hasTabBarOf(shell()), 0);
    return searchRow;
}

// Without its own scope the slot falls back to the one on m_edge, which reports no tab bar.
void AdaptiveTabLayout::searchEnded() { LarkShellScope::detach(m_slot); }

void AdaptiveTabLayout::inkCancel()
{
    // Null until a search row is made, and again once the button is destroyed.
    if (!m_cancel)
        return;
    // The native button reads the application's palette, which stays light under a dark theme.
    QPalette palette = m_cancel->palette();
    palette.setColor(QPalette::ButtonText, lark(this).ink);
    m_cancel->setPalette(palette);
}

void AdaptiveTabLayout::restyle()
{
    const LarkColors c = lark(this);
    // Icons are drawn in a fixed colour, so a theme change needs new ones.
    m_bell->setIcon(MaterialIcons::icon(QStringLiteral("notifications_outlined"), 24, c.ink));
    if (m_clear)
        m_clear->setIcon(MaterialIcons::icon(QStringLiteral("cancel"), 18, c.inkMuted));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(c.ink.name()));
    inkCancel();
    m_bar->setLook({c.canvas, c.inkMuted, c.ink, c.fill, false});
}

void AdaptiveTabLayout::paintEvent(QPaintEvent *)
{
    // The scaffold's background, behind the bars and the body.
    QPainter p(this);
    p.fillRect(rect(), lark(this).canvas);
}
