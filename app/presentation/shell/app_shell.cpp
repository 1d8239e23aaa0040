#include "presentation/shell/app_shell.h"

#include "core/analytics.h"
#include "core/deep_link_service.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_toast.h"
#include "core/design/ui_style_of.h"
#include "core/error_hooks.h"
#include "core/shell_tabs_controller.h"
#include "data/services/pairing_exception.h"
#include "data/services/push_notification_service.h"
#include "plugins/client/preference_store.h"
#include "presentation/catalog/catalog_detail_screen.h"
#include "presentation/catalog/components_tab.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/home/home_dashboard.h"
#include "presentation/notifications/notification_detail_screen.h"
#include "presentation/search/search_view.h"
#include "presentation/settings/pair_flow.h"
#include "presentation/settings/settings_tab.h"
#include "presentation/shell/adaptive_tab_layout.h"
#include "presentation/shell/classic_tab_layout.h"
#include "presentation/page/lark_layout.h"
#include "presentation/shell/sidebar_layout.h"
#include "presentation/store/store_tab.h"
#include "toolkit/navigator.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/frame_callbacks.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/state_provider.h"
#include "toolkit/view_guard.h"
#include "toolkit/scope.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
QPointer<DeepLinkService> g_linkService;
bool g_linkServiceSet = false;
QPointer<plugins::PreferenceStore> g_prefs;
bool g_prefsSet = false;
AppShell::TabViewFactory g_tabFactory;

DeepLinkService *linkService()
{
    return g_linkServiceSet ? g_linkService.data() : &DeepLinkService::instance();
}

plugins::PreferenceStore *preferenceStore()
{
    return g_prefsSet ? g_prefs.data() : plugins::PreferenceStore::instance();
}

bool isInside(const QWidget *widget, const QWidget *field)
{
    return widget && field && (widget == field || field->isAncestorOf(widget));
}

// The widget inside the field that takes keyboard focus.
QWidget *focusTarget(QWidget *field)
{
    if (field->focusPolicy() != Qt::NoFocus || field->focusProxy())
        return field;
    const auto children = field->findChildren<QWidget *>();
    for (QWidget *child : children)
        if (child->focusPolicy() & Qt::ClickFocus)
            return child;
    return field;
}

// The preference writes are best effort: a failure keeps the state as it is.
QCoro::Task<void> writeQuietly(QPointer<plugins::PreferenceStore> store, QString key, bool value)
{
    if (!store)
        co_return;
    try {
        co_await store->setBool(key, value);
    } catch (...) {
    }
}
} // namespace

void AppShell::useDeepLinkService(DeepLinkService *service)
{
    g_linkService = service;
    g_linkServiceSet = service != nullptr;
}

void AppShell::usePreferenceStore(plugins::PreferenceStore *store)
{
    g_prefs = store;
    g_prefsSet = store != nullptr;
}

void AppShell::setTabViewFactoryForTests(TabViewFactory factory)
{
    g_tabFactory = std::move(factory);
}

AppShell::AppShell(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("appShell"));
    m_shell = new ShellCubit(ShellTabsController::showComponents().value(), this);
    StateProvider::provide(this, m_shell);
    m_search = new SearchController(this);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    rebuildBody();
    connect(m_shell, &ShellCubit::stateChanged, this, &AppShell::onState);

    // Subscribing before taking the pending tap: no tap is lost and none is routed twice.
    PushNotificationService &push = PushNotificationService::instance();
    m_tapConnection = connect(&push, &PushNotificationService::taps, this, &AppShell::openFromPush);
    if (std::optional<QVariantMap> pending = push.takePendingTap()) {
        // What the app was started for comes in at once after Home's first frame, with no transition.
        afterNextPaint(this, [this, data = *pending] {
            const Navigator::Instant instant;
            openFromPush(data);
        });
    }
    DeepLinkService *links = linkService();
    if (links) {
        m_linkConnection = connect(links, &DeepLinkService::links, this,
                                   [this](const DeepLink &link) { ErrorHooks::runUnawaited(openDeepLink(link)); });
        fireAndForget(routeInitialLink(links), QStringLiteral("Initial link"));
    }
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &AppShell::onFocusChanged);
    connect(m_search, &SearchController::textChanged, m_shell, &ShellCubit::setQuery);
    readSidebarPreference();
    m_tabsConnection = connect(&ShellTabsController::showComponents(), &ChangeNotifier::changed, this,
                               &AppShell::onTabsChanged);

    // The layout waits for the first show (updateLayout): only then is the window's size known.
    new UiStyleWatcher(this, [this](UiStyle) { updateLayout(); });
}

AppShell::~AppShell()
{
    disconnect(m_tabsConnection);
    disconnect(m_tapConnection);
    disconnect(m_linkConnection);
    disconnect(m_focusConnection);
    // The body goes first: handed back to a shell that is going, it would hear it moved and rebuild
    // its pages inside a dying tree.
    delete m_body.data();
    delete m_layout.data();
    delete m_search;
    m_search = nullptr;
    disconnect(m_shell, nullptr, this, nullptr);
}

void AppShell::setSearchField(SearchFieldRole role, QWidget *field)
{
    (role == SearchFieldRole::Sidebar ? m_sidebarField : m_toolbarField) = field;
}

QWidget *AppShell::searchField(SearchFieldRole role) const
{
    return role == SearchFieldRole::Sidebar ? m_sidebarField.data() : m_toolbarField.data();
}

void AppShell::setContentNavigator(Navigator *nav) { m_contentNavigator = nav; }

void AppShell::popContentToFirst()
{
    if (m_contentNavigator)
        m_contentNavigator->popToFirst();
}

void AppShell::select(int tab)
{
    if (!m_shell->state().isVisible(tab))
        return;
    popContentToFirst();
    if (tab != index())
        fireAndForget(Analytics::tab(ShellState::analyticsName(tab)), QStringLiteral("Analytics tab"));
    m_shell->select(tab);
    m_search->clear();
    clearSearchFocus();
}

void AppShell::toggleSearch(bool on)
{
    m_shell->toggleSearch(on);
    if (!on) {
        m_search->clear();
        clearSearchFocus();
    }
}

void AppShell::toggleSidebar()
{
    m_shell->toggleSidebar();
    fireAndForget(writeQuietly(preferenceStore(), kSidebarKey, sidebarOpen()), QStringLiteral("Sidebar preference"));
}

void AppShell::focusSearch()
{
    if (!(sidebarOpen() ? m_sidebarField : m_toolbarField))
        return;
    // The shortcut searches even where focus already sits in the field (reached there by Tab).
    m_shell->startSearch();
    if (QWidget *field = sidebarOpen() ? m_sidebarField.data() : m_toolbarField.data())
        focusTarget(field)->setFocus(Qt::ShortcutFocusReason);
}

void AppShell::escape()
{
    if (searching())
        toggleSearch(false);
    else if (m_contentNavigator)
        m_contentNavigator->maybePop();
}

void AppShell::fill(const QString &text)
{
    m_search->setText(text);
    // The chip or tile that was clicked went with the results it stood among: typing goes on in the
    // field, after the filled text.
    QWidget *field = sidebarOpen() ? m_sidebarField.data() : m_toolbarField.data();
    if (auto *compact = qobject_cast<CompactTabLayout *>(m_layout.data()))
        field = compact->searchField() ? compact->searchField()->lineEdit() : nullptr;
    if (!field || !field->isVisible())
        return;
    QWidget *target = focusTarget(field);
    target->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(target))
        edit->end(false);
}

void AppShell::openInContent(Opener opener)
{
    popContentToFirst();
    if (searching())
        toggleSearch(false);
    if (m_contentNavigator && opener)
        opener(m_contentNavigator);
}

void AppShell::openPage(Opener opener)
{
    if (m_contentNavigator) {
        openInContent(std::move(opener));
        return;
    }
    if (searching())
        toggleSearch(false);
    if (opener)
        opener(this);
}

void AppShell::openFromPush(const QVariantMap &data)
{
    // A link or a tap from outside is no keyboard step inside the window: the page it opens takes
    // the focus without showing a ring, whatever key was pressed last.
    KeyboardFocus::setKeyboardNavigating(false);
    const QVariant tabValue = data.value(QStringLiteral("tab"));
    const int tab = ShellState::tabForKey(tabValue.isValid() ? tabValue.toString() : QStringLiteral("null"));
    if (tab >= 0)
        select(tab);

    std::optional<CatalogItem> item;
    const QVariant itemValue = data.value(QStringLiteral("item"));
    if (itemValue.metaType().id() == QMetaType::QString)
        item = RecipeCatalog::find(itemValue.toString());

    if (item) {
        openPage([item = *item](QWidget *context) {
            fireAndForget(CatalogDetailScreen::open(context, item), QStringLiteral("Catalog detail"));
        });
    } else if (tab < 0) {
        openPage([data](QWidget *context) {
            fireAndForget(NotificationDetailScreen::openFromPush(context, data), QStringLiteral("Notification detail"));
        });
    }
}

QCoro::Task<void> AppShell::openDeepLink(DeepLink link)
{
    if (std::optional<QVariantMap> tap = link.asTap()) {
        openFromPush(*tap);
        co_return;
    }
    ViewGuard alive(this);
    std::optional<QString> failure;
    const QString token = link.pairToken().value_or(QString());
    try {
        QCoro::Task<bool> pairing = PairFlow::run(this, token);
        co_await std::move(pairing);
    } catch (const PairingException &e) {
        failure = e.message();
    }
    if (failure && alive)
        LarkToast::show(this, *failure, LarkToastType::error);
}

QCoro::Task<void> AppShell::routeInitialLink(DeepLinkService *service)
{
    ViewGuard alive(this);
    QPointer<DeepLinkService> guard(service);
    QCoro::Task<std::optional<DeepLink>> asking = service->takeInitial();
    std::optional<DeepLink> link = co_await std::move(asking);
    if (!alive || !link)
        co_return;
    // The page a launch link opens comes in at once after Home's first frame, with no transition.
    afterNextPaint(this, [this, link = *link] {
        const Navigator::Instant instant;
        ErrorHooks::runUnawaited(openDeepLink(link));
    });
}

void AppShell::readSidebarPreference()
{
    plugins::PreferenceStore *store = preferenceStore();
    if (!store)
        return;
    if (std::optional<bool> open = store->getBool(kSidebarKey))
        m_shell->setSidebar(*open);
}

void AppShell::onTabsChanged()
{
    m_shell->setShowComponents(ShellTabsController::showComponents().value());
}

void AppShell::onFocusChanged(QWidget *, QWidget *now)
{
    if (searching())
        return;
    if (isInside(now, m_sidebarField) || isInside(now, m_toolbarField)) {
        // Reached by Tab on its way through the window, the field leaves the open page alone until
        // the user types in it.
        if (KeyboardFocus::keyboardNavigating())
            return;
        m_shell->startSearch();
    }
}

void AppShell::clearSearchFocus()
{
    QWidget *focused = QApplication::focusWidget();
    if (!isInside(focused, m_sidebarField) && !isInside(focused, m_toolbarField))
        return;
    // Back to the layout's own focus scope, never nowhere: its shortcuts act only while focus is inside.
    if (m_layout && m_layout->isVisible())
        m_layout->setFocus(Qt::OtherFocusReason);
    else
        focused->clearFocus();
}

QWidget *AppShell::tabView(int tab) const
{
    return tab >= 0 && tab < ShellState::kTabCount ? m_tabViews[size_t(tab)].data() : nullptr;
}

QWidget *AppShell::buildTabView(int tab)
{
    if (g_tabFactory)
        return g_tabFactory(tab);
    switch (tab) {
    case ShellState::kHome:
        return new HomeDashboard;
    case ShellState::kComponents:
        return new ComponentsTab;
    case ShellState::kStore:
        return new StoreTab;
    default:
        return new SettingsTab;
    }
}

void AppShell::onState(const ShellState &now, const ShellState &previous)
{
    if (now.searching != previous.searching) {
        // Search shows in place of the pane's first page, however it starts (a click, a shortcut, typing).
        if (now.searching)
            popContentToFirst();
        rebuildBody();
    }
    else if (!now.searching && now.index != previous.index)
        showTab(now.index);
}

void AppShell::showTab(int tab)
{
    if (!m_stack)
        return;
    m_visitedTabs.insert(tab);
    if (!m_tabViews[size_t(tab)]) {
        QWidget *placeholder = m_stack->widget(tab);
        QWidget *view = buildTabView(tab);
        m_tabViews[size_t(tab)] = view;
        m_stack->insertWidget(tab, view);
        m_stack->removeWidget(placeholder);
        delete placeholder;
    }
    m_stack->setCurrentIndex(tab);
}

void AppShell::rebuildBody()
{
    QPointer<QWidget> old = m_body;
    if (searching()) {
        auto *view = new SearchView(m_search->text(), [this](const QString &text) { fill(text); }, this);
        connect(m_search, &SearchController::textChanged, view, &SearchView::setQuery);
        m_searchView = view;
        m_body = view;
        m_stack = nullptr;
    } else {
        m_visitedTabs.insert(index());
        auto *stack = new QStackedWidget(this);
        stack->setObjectName(QStringLiteral("tabStack"));
        for (int tab = 0; tab < ShellState::kTabCount; ++tab) {
            QWidget *child = nullptr;
            if (m_visitedTabs.contains(tab)) {
                child = buildTabView(tab);
                m_tabViews[size_t(tab)] = child;
            } else {
                child = new QWidget;
                child->setFixedSize(0, 0);
            }
            stack->addWidget(child);
        }
        stack->setCurrentIndex(index());
        m_stack = stack;
        m_searchView = nullptr;
        m_body = stack;
    }
    if (old) {
        emit bodyChanged(m_body);
        delete old.data();
    }
}

AppShell::LayoutKind AppShell::wantedLayout() const
{
    if (LarkLayout::useSidebar(this))
        return LayoutKind::Sidebar;
    return uiStyleOf(this) == UiStyle::classic ? LayoutKind::Classic : LayoutKind::Adaptive;
}

void AppShell::updateLayout()
{
    // Built before it is placed, the shell would take the compact layout and swap it for the sidebar
    // as soon as the window's size arrives: none is built until it shows.
    if (!m_layout && !isVisible())
        return;
    const LayoutKind kind = wantedLayout();
    if (kind == m_layoutKind && m_layout)
        return;
    // The open pages live on: the sidebar's pane takes those above the shell, and gives them back
    // above the shell when the window gets too small for it.
    const auto [root, own] = ownRoute();
    std::vector<std::unique_ptr<Route>> pages;
    if (m_layoutKind == LayoutKind::Sidebar && m_contentNavigator)
        pages = m_contentNavigator->takePagesAbove(0);
    else if (kind == LayoutKind::Sidebar && root)
        pages = root->takePagesAbove(own);
    // The body outlives the layouts: the tab views keep their state across a switch.
    if (m_body)
        m_body->setParent(this);
    delete m_layout.data();
    // Built inside the shell so that their first styling already reads the theme above it.
    QWidget *layout = nullptr;
    switch (kind) {
    case LayoutKind::Sidebar:
        layout = new ShellSidebarLayout(this, this);
        break;
    case LayoutKind::Classic:
        layout = new ClassicTabLayout(this, this);
        break;
    default:
        layout = new AdaptiveTabLayout(this, this);
        break;
    }
    m_layout = layout;
    m_layoutKind = kind;
    m_column->addWidget(layout);
    layout->show();
    if (kind == LayoutKind::Sidebar && m_contentNavigator)
        m_contentNavigator->adopt(std::move(pages), 0);
    else if (root)
        root->adopt(std::move(pages), own);
    emit layoutChanged(layout);
}

std::pair<Navigator *, int> AppShell::ownRoute() const
{
    Navigator *nav = Navigator::of(this);
    if (!nav)
        return {nullptr, -1};
    const QList<Route *> routes = nav->routes();
    for (int i = 0; i < routes.size(); ++i) {
        const QWidget *page = routes[i]->content();
        if (page && (page == this || page->isAncestorOf(this)))
            return {nav, i};
    }
    return {nullptr, -1};
}

void AppShell::firstShown() { updateLayout(); }

void AppShell::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    if (Scope<ScreenMetrics>::concerns(scope))
        updateLayout();
}

void AppShell::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    updateLayout();
}
