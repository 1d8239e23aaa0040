/*
 * Stretches the body over the whole page and lays an app bar across the top and the tab bar across
 * the bottom on top of it, all placed by hand in relayout(). The base class makes the title, bell
 * and tab bar, and calls makeSearchRow(), searchEnded() and restyle() here as the shell's state or
 * the scope changes. Geometry is worked out again on a resize or scope change, and colours are
 * looked up from the current theme on each use.
 */
#include "presentation/shell/classic_tab_layout.h"

#include "core/design/lark_search_field.h"
#include "presentation/page/lark_shell_scope.h"
#include "core/design/theme_data.h"
#include "core/design/velmora/velmora_color.h"
#include "core/design/velmora/velmora_palette.h"
#include "presentation/shell/app_shell.h"
#include "presentation/shell/shell_bell.h"
#include "presentation/shell/shell_tab_bar.h"
#include "toolkit/screen_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The classic theme's bar height, which the pages below (no scope: 44) make room for.
constexpr int kAppBarHeight = 44;
// The search field keeps the standard toolbar's 56 above it.
constexpr int kSearchTop = 56;
}

// setUp() has to stay last: it calls restyle(), and makeSearchRow() if a search is already on, and
// these use m_appBar, m_bodyHost and m_bodyColumn.
ClassicTabLayout::ClassicTabLayout(AppShell *shell, QWidget *parent) : CompactTabLayout(shell, parent)
{
    setObjectName(QStringLiteral("classicTabLayout"));
    // The body fills the page; the bars lie over it.
    m_bodyHost = new QWidget(this);
    m_bodyHost->setObjectName(QStringLiteral("bodySlot"));
    auto *bodyColumn = new QVBoxLayout(m_bodyHost);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    m_bodyColumn = bodyColumn;

    m_appBar = makeAppBar(0, 8, 0, QFont::Bold);
    m_appBar->setAutoFillBackground(true);
    auto *bellIcon = new BellIcon(22, false, m_bell);
    auto *bellColumn = new QVBoxLayout(m_bell);
    bellColumn->setContentsMargins(0, 0, 0, 0);
    bellColumn->addWidget(bellIcon, 0, Qt::AlignCenter);
    // At least 40 each way around a smaller icon: a hint of 22 by 22 gives 40 by 40.
    m_bell->setFixedSize(bellIcon->sizeHint().expandedTo(QSize(40, 40)));

    // The base constructor made the tab bar before m_bodyHost existed, so it starts out underneath
    // the body.
    m_bar->raise();
    setUp();
}

ClassicTabLayout::~ClassicTabLayout() = default;

QColor ClassicTabLayout::surface() const
{
    return VelmoraPalette::surface(velmoraColor(themeOf(this)));
}

qreal ClassicTabLayout::topInset() const
{
    return ScreenMetrics::of(this).padding.top();
}

QWidget *ClassicTabLayout::makeSearchRow()
{
    auto *searchRow = new QWidget(m_bodyHost);
    searchRow->setObjectName(QStringLiteral("searchRow"));
    auto *row = new QHBoxLayout(searchRow);
    // With a top inset of 24 the field starts at 24 + 56 + 8 = 88, clear of the app bar, which
    // ends at 24 + 44 = 68.
    row->setContentsMargins(16, int(topInset()) + kSearchTop + 8, 16, 0);
    row->addWidget(makeSearchField(searchRow));
    // Position 0 keeps the row above the body, whether the body is already in the column or is
    // added later by setUp().
    m_bodyColumn->insertWidget(0, searchRow);
    // The search row already sits below the app bar: the results below it start right under the
    // field, with no second allowance for the bar.
    LarkShellScope::attach(m_bodyHost, LarkShellScope::hasTabBarOf(shell()), 0);
    return searchRow;
}

void ClassicTabLayout::searchEnded() { LarkShellScope::detach(m_bodyHost); }

void ClassicTabLayout::restyle()
{
    const VelmoraColor kind = velmoraColor(themeOf(this));
    const QColor bg = VelmoraPalette::surface(kind);
    const QColor ink = VelmoraPalette::onSurface(kind);
    // Auto-fill paints the bar with the Window role, so only that role changes.
    QPalette pal = m_appBar->palette();
    pal.setColor(QPalette::Window, bg);
    m_appBar->setPalette(pal);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
    QColor indicator = VelmoraPalette::green();
    indicator.setAlpha(40);
    m_bar->setLook({bg, VelmoraPalette::unselectedNav(), VelmoraPalette::green(), indicator, true});
    // paintEvent() asks for the surface colour itself, so a new theme needs a repaint.
    update();
}

void ClassicTabLayout::relayout()
{
    const int top = int(topInset());
    m_bodyHost->setGeometry(rect());
    m_appBar->setGeometry(0, 0, width(), top + kAppBarHeight);
    // Widget margins add to those of the bar's own layout, so the title and bell keep their insets
    // and sit in the 44 below the screen inset.
    m_appBar->setContentsMargins(0, top, 0, 0);
    const int barHeight = m_bar->sizeHint().height();
    m_bar->setGeometry(0, height() - barHeight, width(), barHeight);
    m_appBar->raise();
    m_bar->raise();
}

void ClassicTabLayout::resizeEvent(QResizeEvent *event)
{
    CompactTabLayout::resizeEvent(event);
    relayout();
}

void ClassicTabLayout::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), surface());
}

void ClassicTabLayout::scopeChanged(std::type_index scope)
{
    // The base restyles; the bar's height also depends on the top inset, which relayout() reads
    // afresh.
    CompactTabLayout::scopeChanged(scope);
    relayout();
}
