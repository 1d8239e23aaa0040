// The desktop sidebar layout in a real shell: the switch at 720 by 480, the content pane and its pages,
// the sidebar entries, the stored sidebar flag, the toolbar and the bell.
#include "support/test_main.h"
#include "app_shell_harness.h"

#include "core/design/lark_icon.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_sheet.h"
#include "core/holder_harness.h"
#include "core/shell_tabs_controller.h"
#include "data/services/push_notification_service.h"
#include "presentation/aso/aso_verify_screen.h"
#include "presentation/notifications/notifications_screen.h"
#include "presentation/preview/device_preview_screen.h"
#include "presentation/page/lark_shell_scope.h"
#include "presentation/shell/shell_bell.h"
#include "presentation/shell/shell_toolbar.h"
#include "presentation/shell/sidebar_content_pane.h"
#include "presentation/shell/sidebar_layout.h"
#include "presentation/shell/sidebar_nav_item.h"
#include "presentation/shell/sidebar_panel.h"
#include "presentation/shell/sidebar_search.h"
#include "presentation/shell/sidebar_shell_page.h"
#include "presentation/shell/sidebar_transition.h"
#include "presentation/page/toolbar_button.h"
#include "presentation/skills/skills_screen.h"
#include "presentation/workspace/gcloud_terminal_screen.h"
#include "presentation/workspace/workspaces_screen.h"
#include "toolkit/tooltip.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// A shell in a window of the given size, on its own preference file.
struct SidebarDesktop {
    // Installs the preference store before the harness builds the shell, so that a flag passed in
    // prefsJson is already there when the shell lays itself out for the first time.
    explicit SidebarDesktop(QSize size = QSize(1280, 820), const QByteArray &prefsJson = {}) : prefs(prefsJson)
    {
        AppShell::usePreferenceStore(prefs.store.get());
        h = std::make_unique<AppShellHarness>(size);
    }
    // The shell goes first, while its store is still installed. Only then is the process-wide
    // store pointer cleared, so the next test cannot pick up a pointer into this one's
    // preferences.
    ~SidebarDesktop()
    {
        h.reset();
        AppShell::usePreferenceStore(nullptr);
    }

    void resize(QSize size)
    {
        // The new metrics go on before the widget is resized, so that whatever reacts to the
        // resize already finds the new size there.
        ScreenMetrics::attach(h->root.get(), ScreenMetrics{QSizeF(size), {}, {}, {}});
        h->root->resize(size);
        QCoreApplication::processEvents();
    }

    AppShell *shell() const { return h->shell; }
    // Null while a compact layout is up, since the cast then fails. The tests use this to tell
    // which side of the breakpoint the shell is on.
    ShellSidebarLayout *layout() const { return qobject_cast<ShellSidebarLayout *>(h->shell->currentLayout()); }
    Navigator *content() const { return h->shell->contentNavigator(); }
    QWidget *contentTop() const
    {
        Navigator *nav = content();
        // The route at depth 1 is the shell page itself, so a page only counts as open from depth
        // 2. With nothing above the shell page this returns null.
        return nav && nav->depth() > 1 ? nav->currentRoute()->content() : nullptr;
    }
    // Waits until the content pane shows depth routes, the top one settled.
    bool settle(int depth) const
    {
        // The depth includes the shell page: settle(2) means one open page, settle(3) two. A
        // missing navigator counts as not settled yet, so the wait ends in false instead of a null
        // access.
        return QTest::qWaitFor([this, depth] {
            Navigator *nav = content();
            return nav && nav->depth() == depth && nav->currentRoute()->content()->isVisible();
        });
    }
    // Looks the entry up anew on each call, so a test never holds on to an entry across a change
    // of layout. Null without a sidebar.
    NavItem *row(const QString &label) const { return layout() ? layout()->sidebar()->item(label) : nullptr; }

    // Declared before the harness, so it is destroyed after it: the shell works on the store that
    // lives in here.
    PrefsHarness prefs;
    std::unique_ptr<AppShellHarness> h;
};

void sidebarClick(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Opens an empty page in the content area. The route's builder writes through the page reference,
// so the caller's pointer has to outlive the push. As a QPointer it turns null when the page is
// destroyed, which is how the tests see that a page was really closed and not just covered.
void openPlainPage(AppShell *shell, QPointer<QWidget> &page)
{
    shell->openInContent([&page](QWidget *context) {
        // Nothing waits for the page's result; the route stays up until something pops it.
        auto pushing = Navigator::of(context)->push(Route::page([&page] {
            page = new QWidget;
            page->setObjectName(QStringLiteral("plainPage"));
            return page.data();
        }));
        Q_UNUSED(pushing);
    });
}

}  // namespace

// Each test builds its own SidebarDesktop, so shells are not shared. What the tests do share is
// process-wide: the Components flag, the unread count and one environment variable, which init()
// and cleanup() put back.
class TstSidebarLayout : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test and each data row. These values outlive a shell, so they
    // have to be set before the test builds one.
    void init()
    {
        ShellTabsController::showComponents().setValue(false);
        PushNotificationService::instance().setUnreadCount(0);
        qunsetenv("APP_SANDBOX_CONTAINER_ID");
    }

    // Repeats the reset because a failed check returns from the test at once, skipping any
    // clean-up written at its end.
    void cleanup()
    {
        qunsetenv("APP_SANDBOX_CONTAINER_ID");
        PushNotificationService::instance().setUnreadCount(0);
        ShellTabsController::showComponents().setValue(false);
    }

    void switchesLayoutsAtTheBreakpoint_data()
    {
        QTest::addColumn<QSize>("compact");
        // Each row misses just one limit by a single pixel and meets the other, so the compact
        // layout is shown to take over when either one fails.
        QTest::newRow("too narrow") << QSize(719, 800);
        QTest::newRow("too low") << QSize(720, 479);
    }

    void switchesLayoutsAtTheBreakpoint()
    {
        QFETCH(QSize, compact);
        // Exactly 720 by 480 already gets the sidebar: both limits are inclusive.
        SidebarDesktop d(QSize(720, 480));
        QVERIFY(d.layout());
        QVERIFY(d.content());
        QCOMPARE(d.layout()->contentNavigator(), d.content());

        QPointer<QWidget> page;
        openPlainPage(d.shell(), page);
        QVERIFY(d.settle(2));
        // Kept as a QPointer to prove below that the pane's navigator is destroyed in the compact
        // layout, not merely hidden.
        QPointer<Navigator> pane = d.content();

        d.resize(compact);
        QVERIFY(!d.layout());
        QVERIFY(!d.shell()->contentNavigator());
        QVERIFY(pane.isNull());
        // The open page moves above the shell, over the whole window.
        QVERIFY(page);
        QCOMPARE(d.h->topPage(), page.data());
        QVERIFY(QTest::qWaitFor([&] { return page->isVisible(); }));
        // The tab area lives on in the compact layout.
        QVERIFY(d.shell()->body());

        // Going back must undo the move: the window's navigator is left with the shell alone
        // (depth 1), and the pane holds the shell page plus the same page widget (depth 2).
        // Comparing with the old pointer shows the page was carried over, not built again.
        d.resize(QSize(720, 480));
        QVERIFY(d.layout());
        QVERIFY(d.content());
        QCOMPARE(d.h->nav->depth(), 1);
        QCOMPARE(d.content()->depth(), 2);
        QCOMPARE(d.contentTop(), page.data());
        QVERIFY(page->isVisible());
        // The tab area is a single widget that travels between the layouts, so it has to hang
        // under the new shell page now.
        QVERIFY(d.layout()->shellPage()->bodySlot()->isAncestorOf(d.shell()->body()));
        QCOMPARE(d.shell()->searchField(SearchFieldRole::Sidebar), d.layout()->sidebar()->search()->lineEdit());
        // Popping the carried page uncovers the shell page, which proves that the tab area below
        // it is still usable after two moves.
        QVERIFY(d.content()->pop());
        QVERIFY(QTest::qWaitFor([&] { return d.shell()->body()->isVisible(); }));
    }

    // A sheet opened from a page in the pane dims the whole window, the sidebar too.
    void sheetsFromThePaneDimTheSidebar()
    {
        SidebarDesktop d;
        QPointer<QWidget> page;
        openPlainPage(d.shell(), page);
        QVERIFY(d.settle(2));
        QWidget *sidebar = d.layout()->sidebar();
        // The point is mapped to the root because both grabs are taken of the root. It lies in the
        // sidebar, outside the pane that the sheet was opened from.
        const QPoint spot = sidebar->mapTo(d.h->root.get(), QPoint(sidebar->width() / 2, sidebar->height() - 40));
        const QColor before = d.h->root->grab().toImage().pixelColor(spot);
        QCoro::Task<QVariant> showing = showLarkSheet(page, new QWidget);
        Q_UNUSED(showing);
        // The sheet went onto the window's navigator (shell plus sheet makes 2), while the pane
        // still has its shell page and plain page. A sheet pushed into the pane would make these 1
        // and 3, and leave the sidebar bright.
        QCOMPARE(d.h->nav->depth(), 2);
        QCOMPARE(d.content()->depth(), 2);
        // Leaves time for the sheet and its dimming to come in before the second grab.
        QTest::qWait(400);
        const QColor after = d.h->root->grab().toImage().pixelColor(spot);
        // Lightness runs from 0 to 255. The drop must be more than 40, so a spot that starts at
        // 240 has to end at 199 or less.
        QVERIFY2(after.lightness() < before.lightness() - 40,
                 qPrintable(before.name() + QStringLiteral(" -> ") + after.name()));
        QVERIFY(d.h->nav->pop());
    }

    // Pages pushed above the compact shell (Settings, then deeper) move into the pane when the
    // window widens, Esc walks back through them, and no Esc ever takes the shell itself away.
    void pushedPagesFollowTheBreakpointAndEscStopsAtTheShell()
    {
        SidebarDesktop d(QSize(600, 800));
        QVERIFY(!d.layout());
        QList<QPointer<QWidget>> pages;
        for (int i = 0; i < 2; ++i) {
            QPointer<QWidget> page;
            // The builder has to run within push(): it writes to a pointer local to this turn of
            // the loop, and that pointer is copied into the list right afterwards.
            auto pushing = d.h->nav->push(Route::page([&page, i] {
                page = new QWidget;
                page->setObjectName(QStringLiteral("page%1").arg(i));
                // Lets the page hold the keyboard focus, which the Esc steps below rely on.
                page->setFocusPolicy(Qt::StrongFocus);
                return page.data();
            }));
            Q_UNUSED(pushing);
            pages.append(page);
        }
        QVERIFY(QTest::qWaitFor([&] { return pages[1]->isVisible(); }));

        d.resize(QSize(1440, 900));
        QVERIFY(d.layout());
        QCOMPARE(d.h->nav->depth(), 1);
        // Three routes: the shell page and the two moved pages, in their old order with page1 on
        // top.
        QVERIFY(d.settle(3));
        QCOMPARE(d.contentTop(), pages[1].data());
        QVERIFY(d.layout()->sidebar()->isVisible());
        QVERIFY(d.shell()->isVisible());

        // Sends Esc to whichever widget has the focus, so every step also checks that the focus
        // landed somewhere after the previous pop.
        auto esc = [] {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, Qt::Key_Escape);
        };
        esc();
        QVERIFY(d.settle(2));
        QCOMPARE(d.contentTop(), pages[0].data());
        esc();
        QVERIFY(QTest::qWaitFor([&] { return d.content()->depth() == 1 && d.shell()->body()->isVisible(); }));
        // Two more presses with no page left to close. The window's navigator must stay at depth
        // 1, its only route being the shell.
        for (int i = 0; i < 2; ++i) {
            esc();
            QCoreApplication::processEvents();
        }
        QCOMPARE(d.h->nav->depth(), 1);
        QVERIFY(d.shell()->isVisible());
        QVERIFY(d.shell()->body()->isVisible());
        // The focus must stay on the layout or inside it, or later key presses would no longer
        // reach the shell.
        QVERIFY(d.layout()->isAncestorOf(QApplication::focusWidget()) || d.layout() == QApplication::focusWidget());
    }

    void searchHintStartsPastTheIcon()
    {
        SidebarDesktop d;
        SidebarSearch *search = d.layout()->sidebar()->search();
        auto *icon = search->findChild<LarkIcon *>();
        QVERIFY(icon);
        QCOMPARE(icon->width(), 36);
        const QRect iconArea = icon->geometry();
        const QRect text = search->lineEdit()->geometry();
        // QRect::right() is left + width - 1, so a 36 pixel icon at 0 ends at 35, and the text may
        // start from 35 on.
        QVERIFY2(text.left() >= iconArea.right(), qPrintable(QStringLiteral("text at %1, icon to %2")
                                                                  .arg(text.left())
                                                                  .arg(iconArea.right())));
    }

    void sidebarWidthFollowsTheWindow_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("expected");
        // The two rows sit on either side of the step: 240 pixels up to a window width of 999, 264
        // from 1000.
        QTest::newRow("999") << 999 << 240;
        QTest::newRow("1000") << 1000 << 264;
    }

    void sidebarWidthFollowsTheWindow()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, expected);
        SidebarDesktop d(QSize(windowWidth, 700));
        // Both widths are checked because the transition wraps the sidebar and can be narrower
        // than it. Fully open, the two agree.
        QCOMPARE(d.layout()->transition()->width(), expected);
        QCOMPARE(d.layout()->sidebar()->width(), expected);
    }

    void entriesOpenInThePaneAfterPoppingIt_data()
    {
        // The label finds the sidebar entry; the type is compared with the runtime class name of
        // the page that opens.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("type");
        QTest::newRow("AI skills") << QStringLiteral("AI skills") << QStringLiteral("SkillsScreen");
        QTest::newRow("listing checks") << QStringLiteral("ASO Verify") << QStringLiteral("AsoVerifyScreen");
        QTest::newRow("sales alerts") << QStringLiteral("Sales alerts") << QStringLiteral("WorkspacesScreen");
        QTest::newRow("terminal") << QStringLiteral("gcloud terminal") << QStringLiteral("GcloudTerminalScreen");
    }

    void entriesOpenInThePaneAfterPoppingIt()
    {
        QFETCH(QString, label);
        QFETCH(QString, type);
        SidebarDesktop d;
        QPointer<QWidget> page;
        openPlainPage(d.shell(), page);
        QVERIFY(d.settle(2));

        NavItem *entry = d.row(label);
        QVERIFY(entry);
        sidebarClick(entry);
        // The depth is 2 both before and after the click, so this wait alone proves little. The
        // null page pointer is what shows that the plain page was popped and replaced.
        QVERIFY(d.settle(2));
        QVERIFY(page.isNull());
        QCOMPARE(QString::fromLatin1(d.contentTop()->metaObject()->className()), type);
        // Twice leaves one page above the shell page, not two.
        sidebarClick(d.row(label));
        QVERIFY(d.settle(2));
        QCOMPARE(QString::fromLatin1(d.contentTop()->metaObject()->className()), type);
        // The entry's page belongs in the pane; nothing may have been pushed above the shell.
        QCOMPARE(d.h->nav->depth(), 1);
    }

    // Unlike the entries above, this one pushes onto the window's navigator, over the sidebar as
    // well. The pane is still popped back to its shell page, so no old page waits underneath when
    // the flow closes.
    void fitnessFlowCoversTheWindow()
    {
        SidebarDesktop d;
        QPointer<QWidget> page;
        openPlainPage(d.shell(), page);
        QVERIFY(d.settle(2));
        sidebarClick(d.row(QStringLiteral("Fitness flow")));
        QVERIFY(QTest::qWaitFor([&] { return d.h->nav->depth() == 2; }));
        auto *preview = qobject_cast<DevicePreviewScreen *>(d.h->topPage());
        QVERIFY(preview);
        QCOMPARE(preview->title(), QStringLiteral("Fitness onboarding"));
        QCOMPARE(d.content()->depth(), 1);
    }

    void navigationRowsFollowTheState()
    {
        ShellTabsController::showComponents().setValue(false);
        SidebarDesktop d;
        Sidebar *sidebar = d.layout()->sidebar();
        QCOMPARE(sidebar->sectionLabels(), (QStringList{"Browse", "Library", "Workspace"}));
        QStringList labels;
        for (NavItem *i : sidebar->items())
            labels << i->config().label;
        // With the Components flag off, Home is followed directly by Asset Store. The extra
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(labels, (QStringList{"Home", "Asset Store", "Settings", "AI skills", "Fitness flow", "ASO Verify",
                                      "Sales alerts", "gcloud terminal"}));
        QVERIFY(d.row("Home")->isSelected());
        QCOMPARE(d.row("AI skills")->config().count, std::optional<int>(11));

        sidebarClick(d.row("Asset Store"));
        QVERIFY(d.row("Asset Store")->isSelected());
        // The index counts the hidden Components tab: Home is 0 and Settings 3, so Asset Store is
        // 2 although it is the second entry shown.
        QCOMPARE(d.shell()->index(), 2);
        // The labels blend with the fills: still ink on the row that only starts to darken, still
        // white on the one that only starts to lighten, and each reaches its new colour at the end.
        const LarkColors colors = lark(d.row("Home"));
        QCOMPARE(d.row("Asset Store")->labelColor(), colors.ink);
        QCOMPARE(d.row("Home")->labelColor(), colors.onInk);
        QTRY_COMPARE(d.row("Asset Store")->labelColor(), colors.onInk);
        QTRY_COMPARE(d.row("Home")->labelColor(), colors.ink);

        // While searching no tab is current, so no entry at all may stay selected.
        d.shell()->shellCubit()->startSearch();
        for (NavItem *i : sidebar->items())
            QVERIFY2(!i->isSelected(), qPrintable(i->config().label));

        // The flag is followed live: the entry turns up in the sidebar of the running shell, with
        // no new shell built.
        ShellTabsController::showComponents().setValue(true);
        QVERIFY(d.row("Components"));
    }

    void terminalEntryNeedsChildProcesses()
    {
        // Has to be set before the shell is built, as the terminal entry is left out of its
        // sidebar. The inner block destroys that shell before the variable is removed for the
        // second half.
        qputenv("APP_SANDBOX_CONTAINER_ID", "");
        {
            SidebarDesktop d;
            QVERIFY(d.row("Sales alerts"));
            QVERIFY(!d.row("gcloud terminal"));
        }
        qunsetenv("APP_SANDBOX_CONTAINER_ID");
        SidebarDesktop d;
        QVERIFY(d.row("gcloud terminal"));
    }

    void sidebarFlagIsStoredAndRestored()
    {
        QString stored;
        {
            SidebarDesktop d;
            ToolbarButton *hide = d.layout()->sidebar()->hideButton();
            QCOMPARE(hide->tooltip(), QStringLiteral("Hide sidebar (Ctrl+\\)"));
            sidebarClick(hide);
            QVERIFY(!d.shell()->sidebarOpen());
            // The state changes at once but the file may be written a little later, so the disk is
            // polled.
            QVERIFY(QTest::qWaitFor([&] { return d.prefs.onDisk().value("sidebar_open") == QJsonValue(false); }));
            // The sidebar slides shut, so its width reaches 0 only after a while; one second is
            // the limit.
            QVERIFY(QTest::qWaitFor([&] { return d.layout()->transition()->width() == 0; }, 1000));
            // A hidden search field must be disabled, or the focus could still move into it out of
            // sight.
            QVERIFY(!d.layout()->sidebar()->search()->lineEdit()->isEnabled());
            // Carried over as text because the first preferences go away with this block. The
            // second shell then starts from exactly what the first one wrote.
            stored = QString::fromUtf8(QJsonDocument(d.prefs.onDisk()).toJson(QJsonDocument::Compact));
        }
        SidebarDesktop again(QSize(1280, 820), stored.toUtf8());
        QVERIFY(!again.shell()->sidebarOpen());
        QVERIFY(QTest::qWaitFor([&] { return again.layout()->transition()->width() == 0; }, 1000));
        SidebarShellPage *page = again.layout()->shellPage();
        QVERIFY(page->showSidebarButton());
        QCOMPARE(page->showSidebarButton()->tooltip(), QStringLiteral("Show sidebar (Ctrl+\\)"));
        sidebarClick(page->showSidebarButton());
        QVERIFY(again.shell()->sidebarOpen());
        // Opening the sidebar again must be written too, not only closing it.
        QVERIFY(QTest::qWaitFor([&] { return again.prefs.onDisk().value("sidebar_open") == QJsonValue(true); }));
    }

    void toolbarFollowsTheSidebar()
    {
        SidebarDesktop d;
        SidebarShellPage *page = d.layout()->shellPage();
        ShellToolbar *bar = page->toolbar();
        QCOMPARE(bar->config().leftInset, 16.0);
        QCOMPARE(bar->config().leading.size(), 0);
        // With the sidebar open the bell is alone in the toolbar, since the sidebar has its own
        // search field.
        QCOMPARE(bar->config().trailing, QList<QWidget *>{page->bellButton()});
        QVERIFY(!page->toolbarSearch());
        QCOMPARE(bar->height(), 52);

        // Closing the sidebar takes its button and search field out of reach, so the toolbar gains
        // both: the search goes in front of the bell, and the left inset grows from 16 to 84.
        d.shell()->toggleSidebar();
        QCOMPARE(bar->config().leftInset, 84.0);
        QVERIFY(page->showSidebarButton());
        QVERIFY(page->toolbarSearch());
        QCOMPARE(page->toolbarSearch()->width(), 240);
        QCOMPARE(bar->config().trailing, (QList<QWidget *>{page->toolbarSearch(), page->bellButton()}));
        QCOMPARE(d.shell()->searchField(SearchFieldRole::Toolbar), page->toolbarSearch()->lineEdit());

        d.shell()->toggleSidebar();
        QVERIFY(!page->toolbarSearch());
        // The shell must forget the field together with the toolbar's search, or it would keep
        // handing out a field that is gone.
        QVERIFY(!d.shell()->searchField(SearchFieldRole::Toolbar));
    }

    void pagesStartLowerWhileTheSidebarIsClosed()
    {
        SidebarDesktop d;
        QPointer<QWidget> page;
        openPlainPage(d.shell(), page);
        QVERIFY(d.settle(2));
        // With the sidebar open a page in the pane starts at the very top; closed, it gets 52 of
        // top padding, the height of the toolbar.
        QCOMPARE(ScreenMetrics::of(page).padding.top(), 0.0);
        QCOMPARE(ScreenMetrics::of(page).size, QSizeF(d.layout()->contentPane()->size()));
        // The shell page reads the sidebar layout's bars.
        QCOMPARE(LarkShellScope::appBarHeightOf(d.shell()->body()), 52.0);
        QVERIFY(!LarkShellScope::hasTabBarOf(d.shell()->body()));

        d.shell()->toggleSidebar();
        // Opening replaces the page already in the pane, so the depth is 2 again and page now
        // points at the new widget, built with the sidebar closed.
        openPlainPage(d.shell(), page);
        QVERIFY(d.settle(2));
        QCOMPARE(ScreenMetrics::of(page).padding.top(), 52.0);
        // The pane grows while the sidebar slides away. The page's metrics must follow it all the
        // way to the full 1280, not stop at the size the page was opened with.
        QVERIFY(QTest::qWaitFor([&] { return ScreenMetrics::of(page).size == QSizeF(d.layout()->contentPane()->size())
                                             && d.layout()->contentPane()->width() == 1280; }, 1000));
        // The shell page keeps the window's own top inset; its toolbar makes room itself.
        QCOMPARE(ScreenMetrics::of(d.layout()->shellPage()).padding.top(), 0.0);
    }

    void subtitleFollowsTabAndSearch()
    {
        SidebarDesktop d;
        ShellToolbar *bar = d.layout()->shellPage()->toolbar();
        QCOMPARE(bar->config().title, QStringLiteral("Home"));
        // Only the end is compared, so the number of features may change without breaking this
        // check.
        QVERIFY(bar->config().subtitle.endsWith(QStringLiteral(" features · 11 AI skills")));
        d.shell()->select(3);
        QCOMPARE(bar->config().title, QStringLiteral("Settings"));
        QCOMPARE(bar->config().subtitle, QStringLiteral("Account, language and about"));

        QLineEdit *field = d.layout()->sidebar()->search()->lineEdit();
        field->setFocus();
        // Putting the focus in the field is enough to start a search, before anything is typed.
        QVERIFY(QTest::qWaitFor([&] { return d.shell()->searching(); }));
        QCOMPARE(bar->config().title, QStringLiteral("Search"));
        QCOMPARE(bar->config().subtitle, QStringLiteral("Features, components and AI skills"));
        QVERIFY(d.layout()->sidebar()->search()->closeButton());
        QTest::keyClicks(field, QStringLiteral("pay"));
        QCOMPARE(d.shell()->searchController()->text(), QStringLiteral("pay"));
        // Once there is a query, it replaces the general hint, set in curly quotes.
        QCOMPARE(bar->config().subtitle, QStringLiteral("\u201Cpay\u201D"));
        QCOMPARE(Tooltip::textOf(d.layout()->sidebar()->search()->closeButton()), QStringLiteral("Close search"));

        // The close button both ends the search and empties the field, after which the shortcut
        // hint is back.
        sidebarClick(d.layout()->sidebar()->search()->closeButton());
        QVERIFY(!d.shell()->searching());
        QVERIFY(field->text().isEmpty());
        QCOMPARE(d.layout()->sidebar()->search()->shortcutLabel(), QStringLiteral("Ctrl+K"));
    }

    void bellShowsTheUnreadCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one") << 1 << QStringLiteral("1");
        // Nine is the highest count shown as a number; from 10 on the badge reads 9+.
        QTest::newRow("nine") << 9 << QStringLiteral("9");
        QTest::newRow("ten") << 10 << QStringLiteral("9+");
        QTest::newRow("many") << 250 << QStringLiteral("9+");
    }

    void bellShowsTheUnreadCount()
    {
        QFETCH(int, count);
        QFETCH(QString, badge);
        SidebarDesktop d;
        BellIcon *bell = d.layout()->shellPage()->bellIcon();
        QVERIFY(bell);
        // The bell already exists here, so this checks that it follows a change. A count of 0 must
        // leave both the text and the badge's area empty.
        PushNotificationService::instance().setUnreadCount(count);
        QCOMPARE(bell->badgeText(), badge);
        QCOMPARE(bell->badgeRect().isEmpty(), badge.isEmpty());
        // A bell made later starts from the current count.
        BellIcon later(22, false);
        QCOMPARE(later.badgeText(), badge);
    }

    void bellOpensTheInboxInThePane()
    {
        SidebarDesktop d;
        ToolbarButton *bell = d.layout()->shellPage()->bellButton();
        QCOMPARE(bell->tooltip(), QStringLiteral("Notifications"));
        QPointer<QWidget> page;
        openPlainPage(d.shell(), page);
        QVERIFY(d.settle(2));
        // Started on purpose: the bell has to end a running search as well as replace the open
        // page.
        d.shell()->shellCubit()->startSearch();
        sidebarClick(bell);
        QVERIFY(d.settle(2));
        QVERIFY(page.isNull());
        QVERIFY(qobject_cast<NotificationsScreen *>(d.contentTop()));
        QVERIFY(!d.shell()->searching());
        QCOMPARE(d.h->nav->depth(), 1);
    }
};

LARK_TEST_MAIN(TstSidebarLayout)
#include "tst_sidebar_layout.moc"
