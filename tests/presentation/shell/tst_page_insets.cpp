// Every page the shell can show starts below the bars over it: the tab views and the search view under
// the desktop toolbar (sidebar open or closed), the pushed pages under their own app bar and, with the
// sidebar closed, below the window's title-bar band; the compact layouts' bars keep the window
// buttons' room. Stand-in pages have the app bar of a pushed page, and Esc takes the user back.
#include "support/test_main.h"
#include "shell_window.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_text.h"
#include "core/shell_tabs_controller.h"
#include "data/services/push_notification_service.h"
#include "presentation/catalog/catalog_tile.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/notifications/notification_detail_screen.h"
#include "presentation/search/search_view.h"
#include "presentation/shell/compact_tab_layout.h"
#include "core/design/desktop_chrome.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/shell/shell_toolbar.h"
#include "presentation/shell/sidebar_nav_item.h"
#include "presentation/shell/sidebar_panel.h"
#include "presentation/shell/sidebar_shell_page.h"
#include "presentation/page/toolbar_button.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

namespace {

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The bottom of the desktop toolbar in the window: the shell page's content must start below it.
int toolbarBottom(const ShellWindow &w)
{
    ShellToolbar *bar = w.sidebarLayout()->shellPage()->toolbar();
    return bar->mapTo(w.root(), QPoint(0, bar->height())).y();
}

QString where(QWidget *page, int top, int limit)
{
    return QStringLiteral("%1 starts at %2, the bar ends at %3").arg(page->objectName()).arg(top).arg(limit);
}

// The pushed pages the user can reach, and how.
using Open = std::function<void(ShellWindow &)>;

Open sidebarEntry(const QString &label)
{
    return [label](ShellWindow &w) {
        if (!w.shell()->sidebarOpen())
            w.shell()->toggleSidebar();
        click(w.sidebarLayout()->sidebar()->item(label));
    };
}

Open routed(QVariantMap data)
{
    return [data](ShellWindow &w) { w.shell()->openFromPush(data); };
}

}  // namespace

class TstPageInsets : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Every tab, the Components tab included.
        ShellTabsController::showComponents().setValue(true);
        qunsetenv("APP_SANDBOX_CONTAINER_ID");
    }
    void cleanup() { ShellTabsController::showComponents().setValue(false); }

    void tabViewsAndSearchStartBelowTheToolbar_data()
    {
        QTest::addColumn<bool>("sidebarOpen");
        QTest::addColumn<UiStyle>("style");
        QTest::newRow("sidebar open, adaptive") << true << UiStyle::adaptive;
        QTest::newRow("sidebar closed, adaptive") << false << UiStyle::adaptive;
        QTest::newRow("sidebar open, classic") << true << UiStyle::classic;
        QTest::newRow("sidebar closed, classic") << false << UiStyle::classic;
    }

    void tabViewsAndSearchStartBelowTheToolbar()
    {
        QFETCH(bool, sidebarOpen);
        QFETCH(UiStyle, style);
        ShellWindow w(QSize(1280, 820), ShellLook{style});
        if (!sidebarOpen)
            w.shell()->toggleSidebar();
        QTRY_COMPARE(w.shell()->sidebarOpen(), sidebarOpen);
        const int limit = toolbarBottom(w);
        QCOMPARE(limit, 52);

        for (int tab : w.shell()->visible()) {
            w.shell()->select(tab);
            QWidget *view = w.shell()->tabView(tab);
            QVERIFY(view && view->isVisible());
            QCoreApplication::processEvents();
            const int top = firstContentTop(view, w.root());
            QVERIFY2(top != INT_MAX, qPrintable(view->objectName() + " shows nothing"));
            QVERIFY2(top >= limit + 16, qPrintable(where(view, top, limit)));
            // The page's column takes its insets from the pane: 52 + 16 at the top.
            auto *scroll = view->findChild<PageScrollView *>();
            QVERIFY(scroll);
            QCOMPARE(scroll->padding().top(), 68.0);
        }

        // The search view, with its suggestions and with the results for "pay".
        w.shell()->toggleSearch(true);
        auto *search = qobject_cast<SearchView *>(w.shell()->body());
        QVERIFY(search);
        QCoreApplication::processEvents();
        int top = firstContentTop(search, w.root());
        QVERIFY2(top >= limit + 16, qPrintable(where(search, top, limit)));
        w.shell()->searchController()->setText(QStringLiteral("pay"));
        QCoreApplication::processEvents();
        QList<CatalogTile *> matches;
        for (CatalogTile *t : search->findChildren<CatalogTile *>())
            if (t->isVisible())
                matches << t;
        QVERIFY(!matches.isEmpty());
        for (CatalogTile *match : matches) {
            QVERIFY2(match->item().matches(QStringLiteral("pay")), qPrintable(match->title()));
            top = match->mapTo(w.root(), QPoint(0, 0)).y();
            QVERIFY2(top >= limit + 16, qPrintable(where(search, top, limit)));
        }
    }

    // Compact search: the results start under the search field after the page's own gap, with no
    // blank band for an app bar between.
    void compactSearchResultsStartUnderTheField_data()
    {
        QTest::addColumn<UiStyle>("style");
        QTest::newRow("adaptive") << UiStyle::adaptive;
        QTest::newRow("classic") << UiStyle::classic;
    }
    void compactSearchResultsStartUnderTheField()
    {
        QFETCH(UiStyle, style);
        ShellWindow w(QSize(400, 800), ShellLook{style});
        w.shell()->toggleSearch(true);
        auto *search = qobject_cast<SearchView *>(w.shell()->body());
        QVERIFY(search);
        QCoreApplication::processEvents();
        QWidget *row = w.root()->findChild<QWidget *>(QStringLiteral("searchRow"));
        QVERIFY(row && row->isVisible());
        const int fieldBottom = row->mapTo(w.root(), QPoint(0, row->height())).y();
        const int top = firstContentTop(search, w.root());
        QVERIFY2(top >= fieldBottom && top - fieldBottom <= 40,
                 qPrintable(QStringLiteral("field ends at %1, results start at %2").arg(fieldBottom).arg(top)));
    }

    void pushedPagesStartBelowTheirBars_data()
    {
        QTest::addColumn<Open>("open");
        QTest::addColumn<bool>("sidebarOpen");
        const QString item = RecipeCatalog::items().first().id;
        const QList<std::pair<const char *, Open>> pages = {
            {"AI skills", sidebarEntry(QStringLiteral("AI skills"))},
            {"sales alerts", sidebarEntry(QStringLiteral("Sales alerts"))},
            {"listing checks", sidebarEntry(QStringLiteral("ASO Verify"))},
            {"terminal", sidebarEntry(QStringLiteral("gcloud terminal"))},
            {"catalog item", routed({{QStringLiteral("item"), item}})},
            {"notification", routed({{QStringLiteral("title"), QStringLiteral("Sale")}})},
            {"inbox", [](ShellWindow &w) { click(w.sidebarLayout()->shellPage()->bellButton()); }},
        };
        for (const auto &[name, open] : pages) {
            QTest::addRow("%s, sidebar open", name) << open << true;
            QTest::addRow("%s, sidebar closed", name) << open << false;
        }
    }

    void pushedPagesStartBelowTheirBars()
    {
        QFETCH(Open, open);
        QFETCH(bool, sidebarOpen);
        ShellWindow w;
        if (!sidebarOpen)
            w.shell()->toggleSidebar();
        QTRY_COMPARE(w.shell()->sidebarOpen(), sidebarOpen);
        open(w);
        if (!sidebarOpen && w.shell()->sidebarOpen())
            w.shell()->toggleSidebar();
        QVERIFY(w.settled());
        QWidget *page = w.topPage();
        QVERIFY(page);
        QVERIFY(w.content()->isAncestorOf(page));
        auto *bar = page->findChild<LarkAppBar *>();
        QVERIFY2(bar, qPrintable(page->objectName() + " has no app bar"));
        const int barTop = bar->mapTo(w.root(), QPoint(0, 0)).y();
        const int barBottom = barTop + bar->height();
        // The bar's own 44 points lie below the window's 52-point title-bar band while the sidebar is
        // closed (the band is the bar's top inset).
        QCOMPARE(barTop, 0);
        QCOMPARE(bar->height(), LarkAppBar::kBarHeight + (sidebarOpen ? 0 : 52));
        const int top = firstContentTop(page, w.root(), {bar});
        QVERIFY2(top != INT_MAX, qPrintable(page->objectName() + " shows nothing"));
        QVERIFY2(top >= barBottom + 16, qPrintable(where(page, top, barBottom)));
    }

    void standInPagesHaveABackButtonAndEsc_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("sidebar layout") << QSize(1280, 820);
        QTest::newRow("compact") << QSize(600, 800);
    }

    // A tapped notification's page: it has the app bar of a pushed page, and both its back arrow and
    // Esc take the user back.
    void standInPagesHaveABackButtonAndEsc()
    {
        QFETCH(QSize, window);
        ShellWindow w(window);
        for (bool viaEsc : {false, true}) {
            w.shell()->openFromPush({{QStringLiteral("title"), QStringLiteral("Sale")}});
            QVERIFY(w.settled());
            auto *page = qobject_cast<NotificationDetailScreen *>(w.topPage());
            QVERIFY(page);
            QVERIFY(page->appBar());
            QCOMPARE(page->title(), QStringLiteral("Sale"));
            QVERIFY(page->appBar()->config().leading);
            if (viaEsc) {
                QWidget *focus = QApplication::focusWidget();
                QVERIFY(focus && (focus == page || page->isAncestorOf(focus) || w.root()->isAncestorOf(focus)));
                QTest::keyClick(focus, Qt::Key_Escape);
            } else {
                click(page->appBar()->config().leading);
            }
            QTRY_VERIFY(!w.topPage());
        }
    }

    // Under 720 points the window buttons stay clear of the bar's title, on their side of the window.
    void compactBarsKeepTheWindowButtonsRoom_data()
    {
        QTest::addColumn<UiStyle>("style");
        QTest::addColumn<QString>("language");
        QTest::newRow("adaptive") << UiStyle::adaptive << QStringLiteral("en");
        QTest::newRow("classic") << UiStyle::classic << QStringLiteral("en");
        QTest::newRow("adaptive, Arabic") << UiStyle::adaptive << QStringLiteral("ar");
        QTest::newRow("classic, Arabic") << UiStyle::classic << QStringLiteral("ar");
    }

    void compactBarsKeepTheWindowButtonsRoom()
    {
        QFETCH(UiStyle, style);
        QFETCH(QString, language);
        ShellWindow w(QSize(600, 800), ShellLook{style, Brightness::light, language});
        auto *layout = qobject_cast<CompactTabLayout *>(w.shell()->currentLayout());
        QVERIFY(layout);
        const bool rtl = language == QLatin1String("ar");
        QCOMPARE(layout->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
        QLabel *title = layout->titleLabel();
        QToolButton *bell = layout->bellButton();
        const QRect titleBox(title->mapTo(w.root(), QPoint(0, 0)), title->size());
        const QRect bellBox(bell->mapTo(w.root(), QPoint(0, 0)), bell->size());
        const int room = DesktopChrome::kWindowButtonsInset;
        if (rtl) {
            // Mirrored: the buttons' room at the right, the bell at the left.
            QVERIFY2(titleBox.right() < 600 - room + 1, qPrintable(QString::number(titleBox.right())));
            QVERIFY(bellBox.right() < titleBox.left());
            QVERIFY(title->alignment() & Qt::AlignRight);
        } else {
            QVERIFY2(titleBox.left() >= room, qPrintable(QString::number(titleBox.left())));
            QVERIFY(bellBox.left() > titleBox.right());
            QVERIFY(title->alignment() & Qt::AlignLeft);
        }
        // The tab view starts below the bar.
        QWidget *home = w.shell()->tabView(0);
        QWidget *bar = layout->appBarView();
        const int barBottom = bar->mapTo(w.root(), QPoint(0, bar->height())).y();
        const int top = firstContentTop(home, w.root(), {bar});
        QVERIFY2(top >= barBottom, qPrintable(where(home, top, barBottom)));
    }
};

LARK_TEST_MAIN(TstPageInsets)
#include "tst_page_insets.moc"
