/*
 * Drives an AppShell with tab selections, push taps, deep links, searches and sidebar toggles, and
 * checks which tab, page or toast comes of them. Results are read from the shell cubit's state,
 * from the top of a navigator and from a log of tab builds kept by a stub factory, which tells a
 * reused view from a rebuilt one. The shell gets its services through static hooks, so these must
 * be set before a shell is created, and init and cleanup reset them around each test. Effects that
 * may come after the call returns are polled with QTRY, while the plain comparisons require them
 * at once.
 */
#include "support/test_main.h"
#include "app_shell_harness.h"

#include "core/analytics.h"
#include "core/design/lark_toast.h"
#include "core/holder_harness.h"
#include "core/shell_tabs_controller.h"
#include "data/services/pairing_exception.h"
#include "data/services/push_notification_service.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/notifications/notification_detail_screen.h"
#include "presentation/search/search_view.h"
#include "presentation/settings/pair_flow.h"
#include "plugins/client/deep_links_client.h"
#include "plugins/native/deep_links_native.h"
#include "presentation/shell/sidebar_layout.h"

#include "core/debug_logger.h"

#include <QSignalSpy>
#include <QtTest>

// QSignalSpy keeps signal arguments as QVariant; this lets a test take a ShellState back out with
// value<ShellState>().
Q_DECLARE_METATYPE(ShellState)

class TstAppShell : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so rows do not
    // see one another's state.
    void init()
    {
        ShellTabsController::showComponents().setValue(false);
        // The catalogue holds the one item "known", so any other item name in a tap or link counts
        // as missing.
        RecipeCatalog::overrideItemsForTests(QList<CatalogItem>{{QStringLiteral("known"), QStringLiteral("Known"), {}}});
        m_built.clear();
        // Plain widgets named "tab0", "tab2" and so on replace the real tab views. The factory
        // notes each call in m_built and captures this, so cleanup takes it out again.
        AppShell::setTabViewFactoryForTests([this](int tab) {
            m_built.append(tab);
            auto *view = new QWidget;
            view->setObjectName(QStringLiteral("tab%1").arg(tab));
            return view;
        });
        Analytics::currentTab.reset();
        // The push service is a singleton. A tap left over from an earlier test is taken and
        // dropped here, or the next shell would route it.
        PushNotificationService::instance().takePendingTap();
    }

    // Also runs after a failed check, which leaves its test early, so the hooks are reset either
    // way.
    void cleanup()
    {
        AppShell::setTabViewFactoryForTests({});
        AppShell::usePreferenceStore(nullptr);
        AppShell::useDeepLinkService(nullptr);
        PairFlow::setRunnerForTests({});
        RecipeCatalog::overrideItemsForTests(std::nullopt);
        ShellTabsController::showComponents().setValue(false);
    }

    void freshShellShowsOnlyHome()
    {
        AppShellHarness h;
        const ShellState &s = h.shell->shellCubit()->state();
        QCOMPARE(s.index, 0);
        QVERIFY(!s.searching);
        QVERIFY(s.query.isEmpty());
        QVERIFY(s.sidebarOpen);
        QVERIFY(!s.showComponents);
        // Index 1 is the components tab, left out while showComponents is false. The other tabs
        // keep their numbers, so an index is not a position in this list.
        QCOMPARE(s.visible(), (QList<int>{0, 2, 3}));
        // Tabs are built on their first visit: only the home tab exists after the start.
        QCOMPARE(m_built, QList<int>{0});
        QVERIFY(h.shell->tabView(0));
        QVERIFY(h.shell->body()->isVisible());
    }

    void visitedTabsAreBuiltOnceAndHiddenComponentsNever()
    {
        AppShellHarness h;
        QWidget *home = h.shell->tabView(0);
        h.shell->select(2);
        QWidget *store = h.shell->tabView(2);
        h.shell->select(0);
        h.shell->select(2);
        h.shell->select(1);  // hidden: ignored
        QCOMPARE(h.shell->index(), 2);
        // Two visits to tab 2 and a return to tab 0 add nothing to the log, and the pointers below
        // confirm that the same widgets came back.
        QCOMPARE(m_built, (QList<int>{0, 2}));
        QCOMPARE(h.shell->tabView(0), home);
        QCOMPARE(h.shell->tabView(2), store);
        QVERIFY(!h.shell->tabView(1));
        QVERIFY(store->isVisible());
        QVERIFY(!home->isVisible());
        QCOMPARE(Analytics::currentTab, std::optional<QString>(QStringLiteral("Store")));
    }

    void selectingTheSameTabPopsAndClearsWithoutAnalytics()
    {
        AppShellHarness h;
        Navigator content;
        auto first = content.push(Route::page([] { return new QWidget; }));
        auto second = content.push(Route::page([] { return new QWidget; }));
        h.shell->setContentNavigator(&content);
        h.shell->searchController()->setText(QStringLiteral("pay"));
        QCOMPARE(h.shell->shellCubit()->state().query, QStringLiteral("pay"));

        h.shell->select(0);
        // init cleared the value and tab 0 was already selected, so it stays empty unless the
        // repeated selection is reported.
        QVERIFY(!Analytics::currentTab);
        QCOMPARE(content.depth(), 1);
        QVERIFY(h.shell->searchController()->text().isEmpty());
        QVERIFY(h.shell->shellCubit()->state().query.isEmpty());
        // content is declared after h and so is destroyed first; the shell has to let go of it
        // before that.
        h.shell->setContentNavigator(nullptr);
    }

    void hidingComponentsWhileSelectedFallsBackInOneState()
    {
        // Set before the shell exists, so that it starts with tab 1 available.
        ShellTabsController::showComponents().setValue(true);
        AppShellHarness h;
        h.shell->select(1);
        QCOMPARE(m_built, (QList<int>{0, 1}));
        // Created after the selection, so it counts only what hiding the tab causes.
        QSignalSpy states(h.shell->shellCubit(), &ShellCubit::stateChanged);
        ShellTabsController::showComponents().setValue(false);
        // The new index and the new flag must arrive together. Two emissions would show listeners
        // a state in which the hidden tab is still selected.
        QCOMPARE(states.count(), 1);
        const auto now = states.at(0).at(0).value<ShellState>();
        QCOMPARE(now.index, 0);
        QVERIFY(!now.showComponents);
        QVERIFY(h.shell->tabView(0)->isVisible());
    }

    void cubitPublishesAtMostOneState()
    {
        ShellCubit cubit(false);
        QSignalSpy states(&cubit, &ShellCubit::stateChanged);
        cubit.startSearch();
        cubit.startSearch();
        cubit.setQuery(QStringLiteral("x"));
        cubit.select(2);  // ends search and clears the query in one state
        // One state for the first startSearch, none for its repeat, one for the query and one for
        // select, which makes three.
        QCOMPARE(states.count(), 3);
        // Equality with a default state moved to index 2 also proves that the search has ended,
        // the query is empty and the sidebar is still open.
        QCOMPARE(cubit.state(), ShellState{}.withIndex(2));
        cubit.select(1);
        cubit.setShowComponents(false);
        cubit.stopSearch();
        // None of the three calls changes anything: tab 1 is hidden, the flag is already false and
        // no search is running. The count therefore stays at three.
        QCOMPARE(states.count(), 3);
        cubit.toggleSidebar();
        QVERIFY(!cubit.state().sidebarOpen);
    }

    // The tab decides the index and a known item opens its catalogue page. The notification page
    // is the fallback when the data names neither a known tab nor a known item.
    void routesTaps_data()
    {
        QTest::addColumn<QVariantMap>("data");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("page");
        // Builds a map from plain literals. The values are QVariant, so one row can hold text and
        // another a number.
        auto m = [](std::initializer_list<std::pair<const char *, QVariant>> entries) {
            QVariantMap map;
            for (const auto &[k, v] : entries)
                map.insert(QString::fromLatin1(k), v);
            return map;
        };
        QTest::newRow("tab only") << m({{"tab", "store"}}) << 2 << QString();
        QTest::newRow("tab and known item") << m({{"tab", "settings"}, {"item", "known"}}) << 3
                                            << QStringLiteral("catalogDetail");
        QTest::newRow("known item only") << m({{"item", "known"}}) << 0 << QStringLiteral("catalogDetail");
        QTest::newRow("neither") << m({{"title", "Sale"}, {"_messageId", "m1"}}) << 0
                                 << QStringLiteral("notificationDetail");
        QTest::newRow("unknown tab, unknown item") << m({{"tab", "nope"}, {"item", "missing"}}) << 0
                                                   << QStringLiteral("notificationDetail");
        // The number 7 is not accepted as an item name, so the row ends like one with no item.
        QTest::newRow("non-text item") << m({{"item", 7}}) << 0 << QStringLiteral("notificationDetail");
        // The name is recognised although its tab is hidden: the shell stays on tab 0, and the
        // fallback page does not open either.
        QTest::newRow("hidden components") << m({{"tab", "components"}}) << 0 << QString();
    }

    void routesTaps()
    {
        QFETCH(QVariantMap, data);
        QFETCH(int, index);
        QFETCH(QString, page);
        AppShellHarness h;
        // Moves away and back, so tab 2 is already built and tab 0 is selected when the tap
        // arrives.
        h.shell->select(2);
        h.shell->select(0);
        PushNotificationService::instance().deliverTap(data);
        QCOMPARE(h.shell->index(), index);
        QTRY_COMPARE(h.topName(), page);
        // Depth 1 is the shell alone and 2 is the shell with one page, so this also catches a page
        // pushed twice.
        QCOMPARE(h.nav->depth(), page.isEmpty() ? 1 : 2);
    }

    void notificationDetailIsBuiltFromTheMap()
    {
        const QVariantMap data{{QStringLiteral("_messageId"), QStringLiteral("m9")},
                               {QStringLiteral("amount"), 12},
                               {QStringLiteral("body"), QStringLiteral("<b>x</b>")}};
        const auto message = NotificationDetailScreen::messageFromPush(data, QStringLiteral("Fallback"));
        QCOMPARE(message.id, QStringLiteral("m9"));
        // The map has no title, so the fallback passed in is used.
        QCOMPARE(message.title, QStringLiteral("Fallback"));
        // Markup in the body is kept as it came and is not stripped or escaped.
        QCOMPARE(message.body, QStringLiteral("<b>x</b>"));
        // Three keys go in and two entries remain in data. One is amount, whose number 12 has
        // become the text "12".
        QCOMPARE(message.data.size(), 2);
        QCOMPARE(message.data.value(QStringLiteral("amount")), QStringLiteral("12"));
    }

    void routesLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("page");
        // The link column is a shorthand of this test, a kind and a value around a colon, and not
        // a real link.
        QTest::newRow("tab") << QStringLiteral("tab:settings") << 3 << QString();
        QTest::newRow("known item") << QStringLiteral("item:known") << 0 << QStringLiteral("catalogDetail");
        QTest::newRow("item not in catalog") << QStringLiteral("item:missing") << 0
                                             << QStringLiteral("notificationDetail");
    }

    void routesLinks()
    {
        QFETCH(QString, link);
        QFETCH(int, index);
        QFETCH(QString, page);
        AppShellHarness h;
        // Takes what follows the first colon: "item:missing" gives "missing".
        const QString value = link.section(QLatin1Char(':'), 1);
        const DeepLink parsed = link.startsWith(QStringLiteral("tab")) ? DeepLink::tabLink(value) : DeepLink::itemLink(value);
        // The signal is raised on the service itself, as there is no platform side to deliver a
        // link.
        emit h.links->links(parsed);
        QCOMPARE(h.shell->index(), index);
        QTRY_COMPARE(h.topName(), page);
        // An item outside the catalogue still opens a page: the link is turned into a push message
        // whose only data entry is the item.
        if (page == QStringLiteral("notificationDetail")) {
            auto *detail = qobject_cast<NotificationDetailScreen *>(h.topPage());
            QVERIFY(detail->push());
            QCOMPARE(detail->push()->data, (PushMessage::Data{{QStringLiteral("item"), value}}));
        }
    }

    // The shell waits for its window before it lays itself out: one layout, of the window's size.
    void layoutIsBuiltOnceItsWindowIsKnown()
    {
        // Declared before the window, so it outlives the shell, which becomes the window's child
        // when it is added to the column.
        DeepLinkService links(nullptr);
        AppShell::useDeepLinkService(&links);
        auto *shell = new AppShell;
        QVERIFY(!shell->currentLayout());
        QWidget window;
        window.resize(1280, 820);
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(1280, 820), {}, {}, {}});
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(shell);
        // Having a parent is not enough: the layout is built only when the window is shown.
        QVERIFY(!shell->currentLayout());
        QSignalSpy layouts(shell, &AppShell::layoutChanged);
        window.show();
        // The layout must exist by the time show() returns. The count is taken again after the
        // event loop has run, to catch a second build that was merely queued.
        QCOMPARE(layouts.size(), 1);
        QCOMPARE(shell->layoutKind(), AppShell::LayoutKind::Sidebar);
        QVERIFY(qobject_cast<ShellSidebarLayout *>(shell->currentLayout()));
        QVERIFY(shell->currentLayout()->isAncestorOf(shell->body()));
        QCoreApplication::processEvents();
        QCOMPARE(layouts.size(), 1);
    }

    // A start with a link builds the home tab once, then opens what the link names at once.
    void launchLinkBuildsHomeOnce_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("page");
        // The tabs built, in order. A link to the store gives 0 and then 2, so home comes first,
        // and a second 0 would mean that it was built again.
        QTest::addColumn<QList<int>>("built");
        QTest::newRow("no link") << QString() << 0 << QString() << QList<int>{0};
        // This link names its tab through the host, while the item row names its item through a
        // query parameter.
        QTest::newRow("store tab") << QStringLiteral("https://store.") + DeepLink::webDomain() + QStringLiteral("/") << 2
                                   << QString() << QList<int>{0, 2};
        QTest::newRow("item") << QStringLiteral("larkspan://x/?item=known") << 0 << QStringLiteral("catalogDetail")
                              << QList<int>{0};
    }

    void launchLinkBuildsHomeOnce()
    {
        QFETCH(QString, link);
        QFETCH(int, index);
        QFETCH(QString, page);
        QFETCH(QList<int>, built);
        QTemporaryDir dir;
        engine::BinaryMessenger messenger;
        QStringList arguments{QStringLiteral("Larkspan")};
        // The link arrives as a command-line argument after the program name, as at a real start;
        // the row without a link passes the name alone.
        if (!link.isEmpty())
            arguments << link;
        // Both ends of the messenger exist before the shell, which asks for its launch link
        // through the client. The harness is declared last and so is destroyed first, while the
        // client that its service points to is still alive.
        plugins::DeepLinksNative native(&messenger, arguments, dir.filePath(QStringLiteral("links")));
        plugins::DeepLinksClient client(&messenger);
        AppShellHarness h(QSize(1280, 820), {}, std::make_unique<DeepLinkService>(&client));
        QTRY_COMPARE(h.shell->index(), index);
        // The sidebar layout opens pages in its content pane, above the tab's own page.
        const auto paneTop = [&] {
            // A missing pane, or one holding only the tab's own page, gives an empty name, which
            // is what the rows without a page expect.
            Navigator *pane = h.shell->contentNavigator();
            return pane && pane->depth() > 1 ? pane->currentRoute()->content()->objectName() : QString();
        };
        QTRY_COMPARE(paneTop(), page);
        // In at once, with no transition: the page itself shows, not a picture of it sliding in.
        if (!page.isEmpty())
            QVERIFY(h.shell->contentNavigator()->currentRoute()->content()->isVisible());
        QCOMPARE(m_built, built);
        QCOMPARE(h.shell->layoutKind(), AppShell::LayoutKind::Sidebar);
    }

    void pairLinks_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("paired") << false;
        QTest::newRow("pairing fails") << true;
    }

    void pairLinks()
    {
        QFETCH(bool, fails);
        QString seenToken;
        // The co_return makes this a coroutine on the failing row too, so the exception is held in
        // the task and comes out where the task is awaited, not at the call.
        PairFlow::setRunnerForTests([&seenToken, fails](QWidget *, QString token) -> QCoro::Task<bool> {
            seenToken = token;
            if (fails)
                throw PairingException(QStringLiteral("This invite has <i>expired</i>"));
            co_return true;
        });
        AppShellHarness h;
        h.shell->select(2);
        const ShellState before = h.shell->shellCubit()->state();
        emit h.links->links(DeepLink::pairLink(QStringLiteral("pair_abc")));
        QTRY_COMPARE(seenToken, QStringLiteral("pair_abc"));
        // Gives a toast time to appear before the checks, which matters most on the paired row,
        // where none is expected.
        QCoreApplication::processEvents();
        auto *toast = qobject_cast<LarkToastView *>(OverlayHost::of(h.shell)->currentSnack());
        if (fails) {
            QVERIFY(toast);
            // The message of the exception must be shown word for word, tags included.
            QCOMPARE(toast->message(), QStringLiteral("This invite has <i>expired</i>"));
            QCOMPARE(toast->type(), LarkToastType::error);
        } else {
            QVERIFY(!toast);
        }
        // Tab 2 was selected first, so equality with the earlier state shows that a pair link does
        // not move the shell, whether pairing works or not.
        QCOMPARE(h.shell->shellCubit()->state(), before);
        QCOMPARE(h.nav->depth(), 1);
    }

    void tapBeforeTheShellIsRoutedOnceAfterTheFirstFrame()
    {
        // No shell exists yet, so the service holds the tap until the harness creates one.
        PushNotificationService::instance().deliverTap({{QStringLiteral("title"), QStringLiteral("Early")}});
        AppShellHarness h;
        QTRY_COMPARE(h.topName(), QStringLiteral("notificationDetail"));
        // Leaves time for a second routing of the same tap to show up as depth 3.
        QTest::qWait(50);
        QCOMPARE(h.nav->depth(), 2);
        QVERIFY(!PushNotificationService::instance().takePendingTap());
        // Later taps go straight to the live shell.
        PushNotificationService::instance().deliverTap({{QStringLiteral("tab"), QStringLiteral("store")}});
        QCOMPARE(h.shell->index(), 2);
        QVERIFY(!PushNotificationService::instance().takePendingTap());
    }

    void tapWithoutShellBecomesTheOnePendingTap()
    {
        auto &push = PushNotificationService::instance();
        push.deliverTap({{QStringLiteral("n"), 1}});
        push.deliverTap({{QStringLiteral("n"), 2}});
        // There is one slot and not a queue: the tap with n = 2 replaces the one with n = 1, and
        // taking it empties the slot.
        QCOMPARE(push.takePendingTap(), std::optional<QVariantMap>(QVariantMap{{QStringLiteral("n"), 2}}));
        QVERIFY(!push.takePendingTap());
    }

    void searchModeReplacesAndRebuildsTheTabViews()
    {
        AppShellHarness h;
        h.shell->select(2);
        // A QPointer turns null when its widget is deleted, which is how the test sees that search
        // mode destroys the tab views instead of hiding them.
        QPointer<QWidget> home = h.shell->tabView(0);
        QSignalSpy bodies(h.shell.data(), &AppShell::bodyChanged);
        h.shell->toggleSearch(true);
        QVERIFY(h.shell->searching());
        auto *search = qobject_cast<SearchView *>(h.shell->body());
        QVERIFY(search);
        QVERIFY(search->isVisible());
        QVERIFY(!home);
        QVERIFY(!h.shell->tabView(2));

        // The text must reach both the cubit's state and the search view that is already open.
        h.shell->fill(QStringLiteral("Known"));
        QCOMPARE(h.shell->shellCubit()->state().query, QStringLiteral("Known"));
        QCOMPARE(search->query(), QStringLiteral("Known"));

        h.shell->escape();
        QVERIFY(!h.shell->searching());
        QVERIFY(h.shell->searchController()->text().isEmpty());
        // 0 at the start and 2 on selection, then both again on leaving the search. Tabs that were
        // not visited before are not built on the way back.
        QCOMPARE(m_built, (QList<int>{0, 2, 0, 2}));
        QVERIFY(h.shell->tabView(2)->isVisible());
        QVERIFY(!h.shell->tabView(1));
        QVERIFY(!h.shell->tabView(3));
        // Once into the search and once out of it; filling in a query does not change the body.
        QCOMPARE(bodies.count(), 2);
    }

    void openPageLeavesSearchAndPushesAboveTheShell()
    {
        AppShellHarness h;
        h.shell->toggleSearch(true);
        h.shell->searchController()->setText(QStringLiteral("x"));
        // openPage hands its callback a widget as context; the navigator found from that widget
        // shows where a page would be pushed.
        QWidget *context = nullptr;
        h.shell->openPage([&context](QWidget *c) { context = c; });
        QVERIFY(!h.shell->searching());
        QVERIFY(h.shell->searchController()->text().isEmpty());
        // With no content navigator set by the test, the context belongs to the root navigator.
        QCOMPARE(Navigator::of(context), h.nav);

        Navigator content;
        auto first = content.push(Route::page([] { return new QWidget; }));
        auto second = content.push(Route::page([] { return new QWidget; }));
        h.shell->setContentNavigator(&content);
        h.shell->openPage([&context](QWidget *c) { context = c; });
        // The pane is popped to its first page before the callback gets its context, so a new page
        // does not pile up on the earlier ones.
        QCOMPARE(content.depth(), 1);
        QCOMPARE(Navigator::of(context), &content);
        h.shell->setContentNavigator(nullptr);
    }

    void sidebarPreferenceIsReadAndWritten()
    {
        PrefsHarness prefs(R"({"sidebar_open": false})");
        // Set before the shell is built, because the stored value must already hold in its first
        // state. prefs is declared ahead of the harness so that the store outlives the shell.
        AppShell::usePreferenceStore(prefs.store.get());
        AppShellHarness h;
        QVERIFY(!h.shell->sidebarOpen());
        h.shell->toggleSidebar();
        QVERIFY(h.shell->sidebarOpen());
        // The state changes at once, but the write is polled because it may reach the file later.
        QTRY_COMPARE(prefs.onDisk().value(QStringLiteral("sidebar_open")).toBool(), true);
    }

    void failingPushSetUpIsLoggedAndDoesNotFail()
    {
        auto &push = PushNotificationService::instance();
        QStringList lines;
        // The log callback is static, so the old one is kept and put back before the local lines
        // list goes away.
        auto oldError = DebugLogger::onError;
        DebugLogger::onError = [&lines](const QString &, const QString &message, const std::optional<QString> &,
                                        const std::optional<QString> &) { lines.append(message); };
        // The co_return is never reached; it is there to make the lambda a coroutine, so that the
        // exception travels in the task.
        push.setSetUpStepForTests([]() -> QCoro::Task<void> {
            throw std::runtime_error("no messaging");
            co_return;
        });
        // init() must take in the failure itself: an exception coming out of this call would fail
        // the test before the log is checked.
        awaitTask(push.init());
        push.setSetUpStepForTests({});
        DebugLogger::onError = oldError;
        QCOMPARE(lines, QStringList{QStringLiteral("Push init failed — notifications disabled")});
        QVERIFY(!push.isInitialized());
    }

private:
    // Tab indices in the order they were built since init; an index that appears twice means its
    // view was built again.
    QList<int> m_built;
};

LARK_TEST_MAIN(TstAppShell)
#include "tst_app_shell.moc"
