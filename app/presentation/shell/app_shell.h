#pragma once
// The window-level view: owns the tabs, search mode, the sidebar flag and routing of taps and links.

#include "core/deep_link.h"
#include "presentation/shell/search_controller.h"
#include "presentation/shell/shell_state.h"
#include "toolkit/navigator.h"
#include "toolkit/view.h"

#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <array>
#include <functional>
#include <qcoro/qcorotask.h>

class DeepLinkService;
class QStackedWidget;
class QVBoxLayout;
class SearchView;
namespace plugins {
class PreferenceStore;
}

enum class SearchFieldRole { Sidebar, Toolbar };

class AppShell : public View {
    Q_OBJECT
public:
    // Runs with a widget whose Navigator::of is the navigator to push on.
    using Opener = std::function<void(QWidget *context)>;
    enum class LayoutKind { None, Sidebar, Adaptive, Classic };

    explicit AppShell(QWidget *parent = nullptr);
    ~AppShell() override;

    ShellCubit *shellCubit() const { return m_shell; }
    SearchController *searchController() const { return m_search; }

    // The layouts register their search fields; the shell watches their focus. Null unregisters.
    void setSearchField(SearchFieldRole role, QWidget *field);
    QWidget *searchField(SearchFieldRole role) const;
    // Only the sidebar layout has a content navigator; null when it goes.
    void setContentNavigator(Navigator *nav);
    Navigator *contentNavigator() const { return m_contentNavigator; }

    void select(int tab);
    void toggleSearch(bool on);
    void toggleSidebar();
    void focusSearch();
    void escape();
    void fill(const QString &text);
    void openPage(Opener opener);
    void openInContent(Opener opener);
    void openFromPush(const QVariantMap &data);
    QCoro::Task<void> openDeepLink(DeepLink link);

    // The tab stack, or the search view while searching; owned by the shell, placed by the layout.
    QWidget *body() const { return m_body; }
    // The built view of a tab, or null while it has not been shown yet.
    QWidget *tabView(int tab) const;
    QWidget *currentLayout() const { return m_layout; }
    LayoutKind layoutKind() const { return m_layoutKind; }

    QList<int> visible() const { return m_shell->state().visible(); }
    int index() const { return m_shell->state().index; }
    bool searching() const { return m_shell->state().searching; }
    bool sidebarOpen() const { return m_shell->state().sidebarOpen; }

    static inline const QString kSidebarKey = QStringLiteral("sidebar_open");

    // Tests hand in their own services; null goes back to the app-wide ones. Read when a shell starts.
    static void useDeepLinkService(DeepLinkService *service);
    static void usePreferenceStore(plugins::PreferenceStore *store);
    // Builds the tab views in place of the real ones (tests count what is built); empty restores.
    using TabViewFactory = std::function<QWidget *(int tab)>;
    static void setTabViewFactoryForTests(TabViewFactory factory);

signals:
    // The body widget was replaced (search mode entered or left); layouts re-place it.
    void bodyChanged(QWidget *body);
    void layoutChanged(QWidget *layout);

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onState(const ShellState &now, const ShellState &previous);
    void onFocusChanged(QWidget *old, QWidget *now);
    void onTabsChanged();
    void rebuildBody();
    void showTab(int tab);
    QWidget *buildTabView(int tab);
    void updateLayout();
    LayoutKind wantedLayout() const;
    // The navigator holding the shell and the index of the shell's own route there, or -1.
    std::pair<Navigator *, int> ownRoute() const;
    void clearSearchFocus();
    void popContentToFirst();
    QCoro::Task<void> routeInitialLink(DeepLinkService *service);
    void readSidebarPreference();

    ShellCubit *m_shell = nullptr;
    SearchController *m_search = nullptr;
    QPointer<QWidget> m_sidebarField;
    QPointer<QWidget> m_toolbarField;
    QPointer<Navigator> m_contentNavigator;
    QPointer<QWidget> m_body;
    QPointer<QStackedWidget> m_stack;
    QPointer<SearchView> m_searchView;
    QVBoxLayout *m_column = nullptr;
    std::array<QPointer<QWidget>, ShellState::kTabCount> m_tabViews{};
    QSet<int> m_visitedTabs{ShellState::kHome};
    QPointer<QWidget> m_layout;
    LayoutKind m_layoutKind = LayoutKind::None;
    QMetaObject::Connection m_tapConnection;
    QMetaObject::Connection m_linkConnection;
    QMetaObject::Connection m_tabsConnection;
    QMetaObject::Connection m_focusConnection;
};
