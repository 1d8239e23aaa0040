/*
 * Shows the shell's current body under a toolbar and keeps that toolbar matched to the shell's
 * state. The body is borrowed: placeBody() moves it into the slot, and it has to go back to the
 * shell before the slot is destroyed. State changes, search text changes, language changes and
 * showing the page all lead to refresh(), which builds a whole new toolbar config. The toolbar's
 * search input is registered with the shell while the sidebar is closed and withdrawn before the
 * input goes away.
 */
#include "presentation/shell/sidebar_shell_page.h"

#include "core/design/lark_scaffold.h"
#include "core/l10n_context.h"
#include "presentation/shell/app_shell.h"
#include "core/design/desktop_chrome.h"
#include "presentation/page/lark_shell_scope.h"
#include "presentation/shell/shell_bell.h"
#include "presentation/shell/shell_toolbar.h"
#include "presentation/shell/sidebar_glyph.h"
#include "presentation/shell/sidebar_openers.h"
#include "presentation/shell/sidebar_panel.h"
#include "presentation/shell/sidebar_search.h"
#include "presentation/page/toolbar_button.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QLineEdit>
#include <QVBoxLayout>

SidebarShellPage::SidebarShellPage(AppShell *shell, QWidget *windowMetrics, QWidget *parent)
    : View(parent), m_shell(shell), m_windowMetrics(windowMetrics)
{
    // The pane's size with the window's own insets: the toolbar makes room for the top inset itself.
    ScreenMetrics::follow(this, [this](ScreenMetrics inherited, QSizeF own) {
        // Falls back to the inherited metrics once the window's widget is gone; the size is the
        // page's own in either case.
        ScreenMetrics m = m_windowMetrics ? ScreenMetrics::of(m_windowMetrics) : inherited;
        m.size = own;
        m.padding.setLeft(0);
        m.viewPadding.setLeft(0);
        return m;
    });
    LarkShellScope::attach(this, false, kAppBarHeight);

    m_slot = new QWidget;
    auto *slotLayout = new QVBoxLayout(m_slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->setSpacing(0);

    m_bell = new ToolbarButton(QString(), [this] {
        if (m_shell)
            m_shell->openInContent(SidebarOpeners::inbox());
    }, QString(), new BellIcon(18, true));
    m_toolbar = new ShellToolbar;
    m_toolbar->setBackdropSource(m_slot);
    m_scaffold = new LarkScaffold(LarkScaffoldConfig{m_slot, m_toolbar, nullptr}, this);

    if (shell) {
        placeBody(shell->body());
        connect(shell, &AppShell::bodyChanged, this, [this](QWidget *body) { placeBody(body); });
        connect(shell->shellCubit(), &ShellCubit::stateChanged, this, [this] { refresh(); });
        // The subtitle quotes the search text, so a change of text needs a refresh even when the
        // shell state stays the same.
        connect(shell->searchController(), &SearchController::textChanged, this, [this] { refresh(); });
    }
    refresh();
}

SidebarShellPage::~SidebarShellPage()
{
    // The body is a child of the slot, so it must be handed back before the base destructor
    // deletes the page's children. The search input is withdrawn only if the shell still has this
    // one registered, which leaves another page's input alone.
    releaseBody();
    if (m_shell && m_search && m_shell->searchField(SearchFieldRole::Toolbar) == m_search->lineEdit())
        m_shell->setSearchField(SearchFieldRole::Toolbar, nullptr);
}

ToolbarButton *SidebarShellPage::showSidebarButton() const
{
    return m_showSidebar;
}

SidebarSearch *SidebarShellPage::toolbarSearch() const
{
    return m_search;
}

BellIcon *SidebarShellPage::bellIcon() const
{
    return qobject_cast<BellIcon *>(m_bell->iconView());
}

void SidebarShellPage::placeBody(QWidget *body)
{
    // The parent is checked too: if the same body has been moved elsewhere in the meantime, it has
    // to be added again.
    if (body == m_body && body && body->parentWidget() == m_slot)
        return;
    // A former body goes back to the shell only while it still sits in this slot; if something
    // else has taken it, reparenting would pull it away from there.
    if (m_body && m_body != body && m_body->parentWidget() == m_slot) {
        m_slot->layout()->removeWidget(m_body);
        m_body->hide();
        m_body->setParent(m_shell);
    }
    m_body = body;
    if (body) {
        // Adding to the layout makes the slot the body's parent, which the checks above rely on.
        // The explicit show undoes the hide() of an earlier release.
        m_slot->layout()->addWidget(body);
        body->show();
    }
}

// Clearing m_body makes a second call, such as the destructor's after an early release, do
// nothing. The bodyChanged connection stays, so a later signal would place a body again.
void SidebarShellPage::releaseBody()
{
    if (m_body && m_body->parentWidget() == m_slot) {
        m_slot->layout()->removeWidget(m_body);
        m_body->hide();
        m_body->setParent(m_shell);
    }
    m_body = nullptr;
}

QString SidebarShellPage::titleFor(const QWidget *context, const ShellState &state)
{
    const AppLocalizations &t = l10n(context);
    // The search title wins over the tab's; an index without its own case gets the home title.
    if (state.searching)
        return t.search();
    switch (state.index) {
    case ShellState::kComponents:
        return t.tabComponents();
    case ShellState::kStore:
        return t.tabStore();
    case ShellState::kSettings:
        return t.tabSettings();
    default:
        return t.tabHome();
    }
}

QString SidebarShellPage::subtitleFor(const QWidget *context, const ShellState &state, const QString &searchText)
{
    const AppLocalizations &t = l10n(context);
    if (state.searching)
        return searchText.isEmpty() ? t.shellSubtitleSearch()
                                    : QStringLiteral("\u201C") + searchText + QStringLiteral("\u201D");
    switch (state.index) {
    case ShellState::kComponents:
        return t.shellSubtitleComponents(SidebarOpeners::componentCount());
    case ShellState::kStore:
        return t.shellSubtitleStore();
    case ShellState::kSettings:
        return t.shellSubtitleSettings();
    default:
        return t.shellSubtitleHome(SidebarOpeners::recipeCount(), Sidebar::kSkillCount);
    }
}

void SidebarShellPage::refresh()
{
    if (!m_shell)
        return;
    const ShellState &state = m_shell->shellCubit()->state();
    const AppLocalizations &t = l10n(this);
    const QString backslash = DesktopChrome::shortcut(QStringLiteral("\\"));
    m_bell->setTooltip(t.notifTitle());

    ShellToolbarConfig c;
    c.title = titleFor(this, state);
    c.subtitle = subtitleFor(this, state, m_shell->searchController()->text());
    if (state.sidebarOpen) {
        c.leftInset = kOpenInset;
        c.trailing = {m_bell};
        // Withdrawn before setConfig() below, so the shell isn't left holding an input that the
        // toolbar is about to delete.
        if (m_search && m_shell->searchField(SearchFieldRole::Toolbar) == m_search->lineEdit())
            m_shell->setSearchField(SearchFieldRole::Toolbar, nullptr);
        // The toolbar deletes both below; new ones are made the next time the sidebar closes.
        m_search = nullptr;
        m_showSidebar = nullptr;
    } else {
        c.leftInset = kClosedInset;
        // Existing controls are reused. Typing comes back here through textChanged, and a new
        // search field each time would take focus and cursor from the user.
        if (!m_showSidebar)
            m_showSidebar = new ToolbarButton(QString(), [this] {
                if (m_shell)
                    m_shell->toggleSidebar();
            }, QString(), new SidebarGlyph(false));
        m_showSidebar->setTooltip(t.shellShowSidebar(backslash));
        if (!m_search) {
            AppShell *shell = m_shell;
            // The callbacks hold a guarded pointer to the shell and not to this page, so they do
            // nothing once the shell is gone.
            QPointer<AppShell> guard(shell);
            m_search = new SidebarSearch(SidebarSearchConfig{shell->searchController(), state.searching,
                                                             [guard] {
                                                                 if (guard)
                                                                     guard->shellCubit()->startSearch();
                                                             },
                                                             [guard] {
                                                                 if (guard)
                                                                     guard->toggleSearch(false);
                                                             }});
            m_search->setFixedWidth(kToolbarSearchWidth);
            shell->setSearchField(SearchFieldRole::Toolbar, m_search->lineEdit());
        }
        // Needed for a reused field; for one just made the flag already matches and the call
        // returns at once.
        m_search->setSearching(state.searching);
        c.leading = {m_showSidebar};
        c.trailing = {m_search, m_bell};
    }
    // Controls left out are deleted by the toolbar; the pointers above are guarded.
    m_toolbar->setConfig(std::move(c));
}

void SidebarShellPage::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    m_scaffold->setGeometry(rect());
}

void SidebarShellPage::scopeChanged(std::type_index scope)
{
    if (Scope<L10nContext>::concerns(scope))
        refresh();
    View::scopeChanged(scope);
}

void SidebarShellPage::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    // The texts in scope are known once the page is in the window.
    refresh();
}
