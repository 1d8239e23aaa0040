/*
 * Puts a collapsible sidebar beside a content pane and connects both to the shell. Sidebar actions
 * travel as callbacks to the shell, and its state comes back through stateChanged to onState,
 * which updates the sidebar, the transition, the pane's metrics and the shortcuts. While alive,
 * the layout lends the shell its search field and navigator, and takes them back on destruction.
 */
#include "presentation/shell/sidebar_layout.h"

#include "core/design/lark_theme_x.h"
#include "presentation/shell/app_shell.h"
#include "presentation/shell/shell_shortcuts.h"
#include "presentation/shell/sidebar_content_pane.h"
#include "presentation/shell/sidebar_openers.h"
#include "presentation/shell/sidebar_panel.h"
#include "presentation/shell/sidebar_search.h"
#include "presentation/shell/sidebar_shell_page.h"
#include "presentation/shell/sidebar_transition.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

ShellSidebarLayout::ShellSidebarLayout(AppShell *shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    // The bindings act only while focus is inside; the layout takes focus when first shown.
    setFocusPolicy(Qt::ClickFocus);
    m_shortcuts = new ShellShortcuts(this, shell);

    const ShellState state = shell ? shell->shellCubit()->state() : ShellState{};
    // Builds a callback that creates its opener when called, not here. The guarded shell pointer
    // is tested at that moment, so a call after the shell has gone does nothing.
    auto call = [this](AppShell::Opener (*opener)()) {
        return [this, opener] {
            if (m_shell)
                m_shell->openInContent(opener());
        };
    };
    SidebarConfig config;
    config.controller = shell ? shell->searchController() : nullptr;
    config.select = [this](int tab) {
        if (m_shell)
            m_shell->select(tab);
    };
    config.startSearch = [this] {
        if (m_shell)
            m_shell->shellCubit()->startSearch();
    };
    config.leaveSearch = [this] {
        if (m_shell)
            m_shell->toggleSearch(false);
    };
    config.toggleSidebar = [this] {
        if (m_shell)
            m_shell->toggleSidebar();
    };
    config.openSkills = call(&SidebarOpeners::skills);
    config.openFitnessFlow = call(&SidebarOpeners::fitnessFlow);
    config.openListingChecks = call(&SidebarOpeners::listingChecks);
    config.openSalesAlerts = call(&SidebarOpeners::salesAlerts);
    config.openTerminal = call(&SidebarOpeners::terminal);
    config.recipeCount = SidebarOpeners::recipeCount();
    config.componentCount = SidebarOpeners::componentCount();
    // Tabs count from 0, so -1 matches no row and none is inked while searching.
    config.selected = state.searching ? -1 : state.index;
    config.showComponents = state.visible().contains(ShellState::kComponents);
    config.searching = state.searching;
    m_sidebar = new Sidebar(std::move(config));

    m_transition = new SidebarTransition(state.sidebarOpen, sidebarWidth(), m_sidebar);
    // The first callback builds the pane's first page and keeps a guarded pointer to it for the
    // destructor. The second reads the shell's current state each time, so the pane needs no copy
    // of the open flag; with no shell the sidebar counts as not closed.
    m_pane = new SidebarContentPane(
        [this] {
            auto *page = new SidebarShellPage(m_shell, this);
            m_page = page;
            return page;
        },
        [this] { return m_shell && !m_shell->sidebarOpen(); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_transition);
    row->addWidget(m_pane, 1);

    m_shortcuts->setVisibleTabs(state.visible());
    if (shell) {
        shell->setSearchField(SearchFieldRole::Sidebar, m_sidebar->search()->lineEdit());
        shell->setContentNavigator(m_pane->navigator());
        connect(shell->shellCubit(), &ShellCubit::stateChanged, this,
                [this](const ShellState &now, const ShellState &previous) { onState(now, previous); });
    }
}

// Undoes the constructor's registrations while the pane and sidebar still exist, since their
// navigator and line edit are needed for the comparisons. Each registration is cleared only if it
// is still this layout's own, so one that has since been replaced stays in place.
ShellSidebarLayout::~ShellSidebarLayout()
{
    // The pane, its pages and the search fields go with this layout; the shell routes above itself again.
    if (m_page)
        m_page->releaseBody();
    if (m_shell) {
        if (m_shell->contentNavigator() == m_pane->navigator())
            m_shell->setContentNavigator(nullptr);
        if (m_shell->searchField(SearchFieldRole::Sidebar) == m_sidebar->search()->lineEdit())
            m_shell->setSearchField(SearchFieldRole::Sidebar, nullptr);
    }
    // Deleted here rather than with the other children, which go later in the QWidget destructor,
    // after this class's members are gone.
    delete m_shortcuts;
    m_shortcuts = nullptr;
}

SidebarShellPage *ShellSidebarLayout::shellPage() const
{
    return m_page;
}

Navigator *ShellSidebarLayout::contentNavigator() const
{
    return m_pane->navigator();
}

qreal ShellSidebarLayout::sidebarWidth() const
{
    const ScreenMetrics m = ScreenMetrics::of(this);
    // A width of 1000 gives 264 and 999 gives 240; a left inset of 20 would make these 284 and
    // 260.
    return (m.size.width() >= kWideFrom ? kWideWidth : kNarrowWidth) + m.padding.left();
}

void ShellSidebarLayout::onState(const ShellState &now, const ShellState &previous)
{
    updateSidebar(now);
    if (now.sidebarOpen != previous.sidebarOpen) {
        m_transition->setOpen(now.sidebarOpen);
        // The metrics depend on whether the sidebar is closed, and opening it need not resize the
        // pane at once, so they are worked out again explicitly.
        m_pane->refreshMetrics();
    }
    m_shortcuts->setVisibleTabs(now.visible());
}

void ShellSidebarLayout::updateSidebar(const ShellState &state)
{
    // Starts from the current configuration so that the callbacks, controller and counts carry
    // over; only the fields derived from the shell state are replaced.
    SidebarConfig config = m_sidebar->config();
    config.selected = state.searching ? -1 : state.index;
    config.showComponents = state.visible().contains(ShellState::kComponents);
    config.searching = state.searching;
    m_sidebar->setConfig(std::move(config));
}

void ShellSidebarLayout::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), lark(this).canvas);
}

void ShellSidebarLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_transition->setSidebarWidth(sidebarWidth());
}

void ShellSidebarLayout::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_focusTaken)
        return;
    // Set before the focus is examined, so this runs for the first show only and later shows leave
    // the focus where it is. Focus already on a child, such as a text field, is kept too.
    m_focusTaken = true;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
}

bool ShellSidebarLayout::event(QEvent *event)
{
    // The window's size or insets changed above: the sidebar width follows.
    if (event->type() == ScopeChangeEvent::eventType()
        && static_cast<ScopeChangeEvent *>(event)->is<ScreenMetrics>())
        m_transition->setSidebarWidth(sidebarWidth());
    return QWidget::event(event);
}
