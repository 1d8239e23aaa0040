/*
 * Runs the shell in a 400 by 760 window, under the adaptive and the classic style, and checks its
 * bars, title, search, bell, colours and language. StyledShell puts a style holder above the
 * shell, so that selecting another style there makes the running shell swap its layout. Tests for
 * both styles go through CompactTabLayout and cast to one style's own class only where they need
 * its members. The Components flag and the unread count are process-wide and outlive a shell, so
 * tests that change them affect later ones unless they are set back.
 */
#include "support/test_main.h"
#include "app_shell_harness.h"

#include "core/design/lark_icon.h"
#include "core/design/lark_theme_x.h"
#include "core/design/readable_ink.h"
#include "core/design/style_themes.h"
#include "core/design/styled_tile.h"
#include "core/holder_harness.h"
#include "core/l10n_context.h"
#include "core/shell_tabs_controller.h"
#include "core/ui_style_cubit.h"
#include "data/services/push_notification_service.h"
#include "presentation/search/search_view.h"
#include "presentation/shell/adaptive_tab_layout.h"
#include "presentation/shell/classic_tab_layout.h"
#include "presentation/page/lark_shell_scope.h"
#include "presentation/shell/shell_bell.h"
#include "presentation/shell/shell_tab_bar.h"
#include "toolkit/scope.h"
#include "toolkit/state_provider.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {
// Shows the shell under a UI style holder in the given style.
struct StyledShell {
    // The callback prepares the root before the shell is built on it, so the first layout already
    // sees the theme and the style. It runs while h is still under construction, and therefore
    // uses only cubit, which is initialised before it. Without a brightness no theme is attached
    // here.
    explicit StyledShell(UiStyle style, std::optional<Brightness> brightness = std::nullopt)
        : cubit(std::make_unique<UiStyleCubit>(nullptr)),
          h(QSize(400, 760), [this, style, brightness](QWidget *root) {
              if (brightness)
                  Scope<ThemeData>::attach(root, StyleThemes::of(style, *brightness, QColor(0xFF25A441)));
              StateProvider::provide(root, cubit.get());
              select(style);
          })
    {
    }

    // Waits until the style has been selected. An exception from the task is dropped, so a test
    // that depends on the style has to check the resulting layout itself.
    void select(UiStyle style)
    {
        try {
            awaitTask(cubit->select(style));
        } catch (...) {
        }
    }

    // Null if the shell is not in a compact layout.
    CompactTabLayout *layout() const { return qobject_cast<CompactTabLayout *>(h.shell->currentLayout()); }

    // Declared before the harness, so it is created first and destroyed last: the root is handed
    // only a raw pointer to it.
    std::unique_ptr<UiStyleCubit> cubit;
    AppShellHarness h;
};

// Keeps the order of destinations(), so that a comparison checks the order of the buttons as well
// as their texts.
QStringList labels(ShellTabBar *bar)
{
    QStringList out;
    for (QToolButton *b : bar->destinations())
        out.append(b->text());
    return out;
}
} // namespace

class TstTabLayouts : public QObject {
    Q_OBJECT

private slots:
    // The destinations test leaves the flag on, and it would otherwise carry over into the next
    // shell.
    void init() { ShellTabsController::showComponents().setValue(false); }

    // The language tests further down reuse these rows.
    void destinations_data()
    {
        QTest::addColumn<UiStyle>("style");
        QTest::newRow("adaptive") << UiStyle::adaptive;
        QTest::newRow("classic") << UiStyle::classic;
    }

    void destinations()
    {
        QFETCH(UiStyle, style);
        StyledShell s(style);
        QCOMPARE(s.h.shell->layoutKind(),
                 style == UiStyle::classic ? AppShell::LayoutKind::Classic : AppShell::LayoutKind::Adaptive);
        CompactTabLayout *layout = s.layout();
        QVERIFY(layout);
        QCOMPARE(labels(layout->tabBar()), (QStringList{"Home", "Asset Store", "Settings", "Search"}));
        // Positions count the buttons in the bar. Search comes last, at 3 while the Components tab
        // is off.
        QCOMPARE(layout->tabBar()->searchPosition(), 3);
        QCOMPARE(layout->titleLabel()->text(), QStringLiteral("Larkspan"));

        // Search: the Search destination, a focused field and the search view in place of the tabs.
        QTest::mouseClick(layout->tabBar()->destinations().at(3), Qt::LeftButton);
        QVERIFY(s.h.shell->searching());
        QCOMPARE(layout->tabBar()->selectedPosition(), 3);
        QCOMPARE(layout->titleLabel()->text(), QStringLiteral("Search"));
        QVERIFY(layout->searchField());
        // The field may receive the focus only after the click has been handled, hence the retry.
        QTRY_VERIFY(layout->searchField()->lineEdit()->hasFocus());
        // While searching, body() is the search view and not one of the tab views.
        QVERIFY(qobject_cast<SearchView *>(s.h.shell->body()));
        QVERIFY(s.h.shell->body()->isVisible());
        QTest::keyClicks(layout->searchField()->lineEdit(), QStringLiteral("pay"));
        QCOMPARE(s.h.shell->shellCubit()->state().query, QStringLiteral("pay"));

        // A tab from there leaves search and clears the text.
        QTest::mouseClick(layout->tabBar()->destinations().at(1), Qt::LeftButton);
        QVERIFY(!s.h.shell->searching());
        // Position and index differ: Asset Store is the second button (position 1) but has index
        // 2, because the index also counts the hidden Components tab.
        QCOMPARE(s.h.shell->index(), 2);
        QVERIFY(s.h.shell->searchController()->text().isEmpty());
        QVERIFY(!layout->searchField());
        QCOMPARE(layout->titleLabel()->text(), QStringLiteral("Asset Store"));
        QCOMPARE(layout->tabBar()->selectedPosition(), 1);
        QVERIFY(s.h.shell->tabView(2)->isVisible());

        // The Components tab joins the bar when it is turned on.
        ShellTabsController::showComponents().setValue(true);
        QCOMPARE(labels(layout->tabBar()), (QStringList{"Home", "Components", "Asset Store", "Settings", "Search"}));
        // The same tab stays selected. Its button moves from position 1 to 2, since Components was
        // put in before it.
        QCOMPARE(layout->tabBar()->selectedPosition(), 2);
    }

    void bells()
    {
        // Set before either shell is built, so the classic bell has to read the current count as
        // it is made.
        PushNotificationService::instance().setUnreadCount(3);
        {
            StyledShell classic(UiStyle::classic);
            auto *bell = classic.layout()->bellButton()->findChild<BellIcon *>();
            QVERIFY(bell);
            QCOMPARE(bell->badgeText(), QStringLiteral("3"));
        }
        {
            StyledShell adaptive(UiStyle::adaptive);
            // The adaptive bell button has no badge icon inside, even with unread notifications,
            // but it still opens the inbox.
            QVERIFY(!adaptive.layout()->bellButton()->findChild<BellIcon *>());
            QTest::mouseClick(adaptive.layout()->bellButton(), Qt::LeftButton);
            QTRY_COMPARE(adaptive.h.topName(), QStringLiteral("notificationsScreen"));
        }
        PushNotificationService::instance().setUnreadCount(0);
    }

    // Two buttons with different reach: clear empties the query and stays in search, cancel leaves
    // search altogether.
    void adaptiveCancelEndsSearchAndClearOnlyEmpties()
    {
        StyledShell s(UiStyle::adaptive);
        auto *layout = qobject_cast<AdaptiveTabLayout *>(s.layout());
        s.h.shell->toggleSearch(true);
        QVERIFY(layout->clearButton());
        // The button exists from the start of the search but is hidden while the text is empty.
        // isHidden() reads the widget's own flag, so the result does not depend on whether its
        // parents are on screen.
        QVERIFY(layout->clearButton()->isHidden());
        // Set on the controller and not typed, to show that the field follows text that comes from
        // elsewhere.
        s.h.shell->searchController()->setText(QStringLiteral("chart"));
        QCOMPARE(layout->searchField()->text(), QStringLiteral("chart"));
        QVERIFY(!layout->clearButton()->isHidden());
        QTest::mouseClick(layout->clearButton(), Qt::LeftButton);
        QVERIFY(s.h.shell->searching());
        QVERIFY(s.h.shell->searchController()->text().isEmpty());
        QTest::mouseClick(layout->cancelButton(), Qt::LeftButton);
        QVERIFY(!s.h.shell->searching());
    }

    void adaptiveCancelReads_data()
    {
        QTest::addColumn<Brightness>("brightness");
        QTest::newRow("light") << Brightness::light;
        QTest::newRow("dark") << Brightness::dark;
    }

    void adaptiveCancelReads()
    {
        QFETCH(Brightness, brightness);
        StyledShell s(UiStyle::adaptive, brightness);
        auto *layout = qobject_cast<AdaptiveTabLayout *>(s.layout());
        s.h.shell->toggleSearch(true);
        QVERIFY(layout->cancelButton());
        QPushButton *cancel = layout->cancelButton();
        // The grab below needs the button's final place and size, so the layout has to be done
        // first.
        QTRY_VERIFY(cancel->isVisible() && cancel->width() > 0);
        // The button over what the layout paints behind it, as it shows on screen.
        const QImage shot = layout->grab(QRect(cancel->mapTo(layout, QPoint()), cancel->size())).toImage();
        const QColor canvas = lark(layout).canvas;
        // The label's strongest pixel against the bar it sits on.
        double best = 1;
        // Smoothed edges blend the ink with the background, so the strongest pixel stands for the
        // label's real colour. The ratio starts at 1, the value for two equal colours; 4.5 is the
        // WCAG AA minimum for normal text.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                best = std::max(best, ReadableInk::contrast(shot.pixelColor(x, y), canvas));
        QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("contrast %1").arg(best)));
    }

    void shellScopes()
    {
        {
            StyledShell s(UiStyle::adaptive);
            QWidget *home = s.h.shell->tabView(0);
            // In the adaptive style a tab view reports no tab bar, while the search view, which
            // takes its place in the same shell, does.
            QCOMPARE(LarkShellScope::hasTabBarOf(home), false);
            QCOMPARE(LarkShellScope::appBarHeightOf(home), 0.0);
            s.h.shell->toggleSearch(true);
            QCOMPARE(LarkShellScope::hasTabBarOf(s.h.shell->body()), true);
            QCOMPARE(LarkShellScope::appBarHeightOf(s.h.shell->body()), 0.0);
        }
        {
            StyledShell s(UiStyle::classic);
            QWidget *home = s.h.shell->tabView(0);
            // The classic layout puts no scope above its tabs, so the two values below are what
            // the lookups fall back to: a tab bar, and an app bar of 44.
            QVERIFY(!LarkShellScope::find(home));
            QCOMPARE(LarkShellScope::hasTabBarOf(home), true);
            QCOMPARE(LarkShellScope::appBarHeightOf(home), 44.0);
        }
    }

    void switchingStyleKeepsTheTabViews()
    {
        StyledShell s(UiStyle::adaptive);
        s.h.shell->select(3);
        QPointer<QWidget> settings = s.h.shell->tabView(3);
        // Tells whether the old layout is really destroyed. The tab view has to be moved out
        // before that happens, as Qt deletes a widget's children along with it.
        QPointer<QWidget> old = s.h.shell->currentLayout();
        s.select(UiStyle::classic);
        QTRY_COMPARE(s.h.shell->layoutKind(), AppShell::LayoutKind::Classic);
        QVERIFY(!old);
        QVERIFY(qobject_cast<ClassicTabLayout *>(s.h.shell->currentLayout()));
        // The same widget as before the switch, so whatever state the tab holds survives a change
        // of style.
        QCOMPARE(s.h.shell->tabView(3), settings.data());
        QVERIFY(settings->isVisible());
        QVERIFY(s.h.shell->currentLayout()->isAncestorOf(settings));
        QCOMPARE(s.layout()->titleLabel()->text(), QStringLiteral("Settings"));
        s.select(UiStyle::adaptive);
        QTRY_COMPARE(s.h.shell->layoutKind(), AppShell::LayoutKind::Adaptive);
        QCOMPARE(s.h.shell->tabView(3), settings.data());
        QVERIFY(settings->isVisible());
    }

    // The language switches to Arabic while the app runs: the bar, the title and a tab kept from
    // before (built in English, left to right) all redraw in the new language and direction.
    void aKeptTabFollowsALanguageSwitch_data() { destinations_data(); }
    void aKeptTabFollowsALanguageSwitch()
    {
        QFETCH(UiStyle, style);
        StyledShell s(style);
        s.h.shell->select(3);
        QPointer<QWidget> settings = s.h.shell->tabView(3);
        QVERIFY(settings);
        // Leaves the tab, so that it is kept but out of sight while the language changes.
        s.h.shell->select(0);
        L10nContext::attach(s.h.root.get(), Locale(QStringLiteral("ar")));
        s.h.root->setLayoutDirection(Qt::RightToLeft);
        QCoreApplication::processEvents();
        CompactTabLayout *layout = s.layout();
        QVERIFY(!labels(layout->tabBar()).contains(QStringLiteral("Settings")));
        // The expected text is looked up through the layout's own localisation, which keeps Arabic
        // strings out of the test.
        QCOMPARE(labels(layout->tabBar()).last(), l10n(layout).search());
        s.h.shell->select(3);
        QCOMPARE(s.h.shell->tabView(3), settings.data());
        QTRY_VERIFY(settings->isVisible());
        QCOMPARE(layout->titleLabel()->text(), l10n(layout).tabSettings());
        auto *language = settings->findChild<StyledTile *>(QStringLiteral("languageRow"));
        QVERIFY(language);
        QCOMPARE(language->title(), l10n(language).settingsLanguage());
        // Its icon now starts at the right.
        QVERIFY(language->leadingIcon()->x() > language->width() / 2);
    }

    // A shell built where Arabic is already in scope (a start in Arabic) labels its bar in Arabic.
    void aShellBuiltInArabicLabelsItsBarInArabic_data() { destinations_data(); }
    void aShellBuiltInArabicLabelsItsBarInArabic()
    {
        QFETCH(UiStyle, style);
        // Built by hand, without StyledShell, because the locale and the direction must be on the
        // root before the shell exists. The cubit is declared ahead of the harness so that it
        // outlives it.
        auto cubit = std::make_unique<UiStyleCubit>(nullptr);
        AppShellHarness h(QSize(400, 760), [&](QWidget *root) {
            L10nContext::attach(root, Locale(QStringLiteral("ar")));
            root->setLayoutDirection(Qt::RightToLeft);
            StateProvider::provide(root, cubit.get());
            try {
                awaitTask(cubit->select(style));
            } catch (...) {
            }
        });
        auto *layout = qobject_cast<CompactTabLayout *>(h.shell->currentLayout());
        QVERIFY(layout);
        QTRY_COMPARE(labels(layout->tabBar()).first(), l10n(layout).tabHome());
        QCOMPARE(labels(layout->tabBar()).last(), l10n(layout).search());
        // Guards the checks above: if the lookup fell back to English, they would compare English
        // with English and pass.
        QVERIFY(l10n(layout).tabHome() != QStringLiteral("Home"));
    }

    void classicSurfaceFollowsTheVelmoraKind()
    {
        StyledShell s(UiStyle::classic);
        auto *layout = qobject_cast<ClassicTabLayout *>(s.layout());
        // No theme is attached in this test, so this is the surface the layout has by default.
        QCOMPARE(layout->surface(), QColor(Qt::white));
        QVERIFY(layout->appBar()->geometry().top() == 0);
        QCOMPARE(s.h.shell->body()->geometry().top(), 0);  // the body lies under the app bar
    }

    void barsFollowTheDarkTheme_data()
    {
        QTest::addColumn<UiStyle>("style");
        QTest::newRow("adaptive") << UiStyle::adaptive;
        QTest::newRow("classic") << UiStyle::classic;
    }

    // The layout is styled as it is built: its bars must already see the theme above the shell.
    void barsFollowTheDarkTheme()
    {
        QFETCH(UiStyle, style);
        StyledShell s(style, Brightness::dark);
        CompactTabLayout *layout = s.layout();
        QVERIFY(layout);
        // The whole window, as the user sees it through any unpainted parts.
        const QImage shot = s.h.root->grab().toImage();
        // Both points are mapped to the root, because the whole window is grabbed. In a layout 400
        // wide the first one is at x 320, 4 pixels down in the app bar; the second is just inside
        // the tab bar's corner.
        const QPoint appBar = layout->mapTo(s.h.root.get(), QPoint(layout->width() - 80, 4));
        const QPoint tabBar = layout->tabBar()->mapTo(s.h.root.get(), QPoint(2, 2));
        for (const QPoint &at : {appBar, tabBar}) {
            const QColor seen = shot.pixelColor(at);
            // Holds for both styles: any colour with a lightness under 60 of 255 will do. The
            // classic surface below, 0x1C in each channel, has 28.
            QVERIFY2(seen.lightness() < 60, qPrintable(QStringLiteral("%1 at %2,%3").arg(seen.name()).arg(at.x()).arg(at.y())));
        }
        if (style == UiStyle::classic) {
            auto *classic = qobject_cast<ClassicTabLayout *>(layout);
            // The classic bars have one exact colour. It is checked as the layout's value and
            // again in the grabbed pixels, so a bar that knows its colour but does not paint it
            // would fail.
            QCOMPARE(classic->surface(), QColor::fromRgba(0xFF1C1C1C));
            QCOMPARE(shot.pixelColor(appBar), QColor::fromRgba(0xFF1C1C1C));
            QCOMPARE(shot.pixelColor(tabBar), QColor::fromRgba(0xFF1C1C1C));
        }
        // The title is drawn in the ink of its stylesheet ("color: #rrggbb;"): light on the dark bar.
        const QString ink = layout->titleLabel()->styleSheet().section(QLatin1Char(':'), 1).remove(QLatin1Char(';'));
        // The text after the first colon still begins with a space (" #rrggbb"), which is trimmed
        // before QColor parses it.
        QVERIFY2(QColor(ink.trimmed()).lightness() > 180, qPrintable(ink));
    }
};

LARK_TEST_MAIN(TstTabLayouts)
#include "tst_tab_layouts.moc"
