// The home tab: its holder's filter and groups, and both looks as the user meets them.
#include "support/test_main.h"
#include "engine/view_controller.h"
#include "toolkit/navigator.h"
#include "core/design/horizontal_strip.h"
#include "core/design/lark_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_text.h"
#include "core/design/section_header.h"
#include "core/design/tappable.h"
#include "presentation/catalog/balanced_columns.h"
#include "presentation/catalog/catalog_detail_screen.h"
#include "presentation/catalog/catalog_group.h"
#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/catalog/view_window.h"
#include "presentation/home/home_adaptive_view.h"
#include "presentation/home/home_cubit.h"
#include "presentation/home/home_dashboard.h"
#include "presentation/home/home_velmora_view.h"
#include "presentation/skills/skill_carousel.h"
#include "l10n/lookup_app_localizations.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>
#include <optional>

namespace {

using Sections = QList<CatalogSection>;
using Picks = QList<std::optional<CatalogSection>>;

// Keeps the order in which the state holds its sections, so a comparison with a plain list checks
// order as well as membership.
Sections shownSections(const HomeState &state)
{
    Sections out;
    for (const auto &[section, items] : state.sections)
        out << section;
    return out;
}

// The groups of an unfiltered page, in display order. CatalogSection::component is left out on
// purpose: it can be picked as a filter but has no group of its own.
const Sections kSeven{CatalogSection::screen,    CatalogSection::ai,        CatalogSection::module,
                      CatalogSection::growth,    CatalogSection::payment,   CatalogSection::animation,
                      CatalogSection::chart};

// Reads the columns' configured children, which follow section order whatever column each group
// ends up in. Every child must be a CatalogGroup, because the cast result is used without a check.
QStringList groupLabels(BalancedColumns *columns)
{
    QStringList out;
    for (QWidget *child : columns->config().children)
        out << qobject_cast<CatalogGroup *>(child)->label()->text();
    return out;
}

// Where a widget stood (top and height in its window) each time it painted.
class PaintedRows : public QObject {
public:
    // The recorder is a child of the widget it watches, yet the test keeps it on the stack. That
    // works only while the recorder is destroyed before the widget, so declare it after the window
    // that owns the widget.
    explicit PaintedRows(QWidget *widget) : QObject(widget), m_widget(widget) { widget->installEventFilter(this); }
    // One entry for each paint event, repeats included, in the order the paints came.
    QList<QPair<int, int>> seen;
    // Measured against the window and not the parent, so a shift in any enclosing layout shows
    // too. Only the top and the height are kept; a sideways move goes unnoticed.
    QPair<int, int> now() const { return {m_widget->mapTo(m_widget->window(), QPoint()).y(), m_widget->height()}; }

protected:
    // A filter sees the paint event before the widget handles it, so the entry is the geometry the
    // frame is about to be drawn with. Returning false lets the paint go on as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            seen << now();
        return false;
    }

private:
    QWidget *m_widget;
};

}  // namespace

// Each test builds its own holder or window, so they can run alone or in any order. The one piece
// of global state they touch is the item override in emptySectionWeighsTwo, which puts it back
// itself.
class TestHomeTab : public QObject {
    Q_OBJECT

private slots:
    // Home hosted as the app hosts it: the groups built after the first frame never show the
    // hero squeezed or the chip row moved on the way in; every frame has its layouts done.
    void laterGroupsMoveNothingOnScreen()
    {
        // Declared before the window, which is only given its address, so that it is destroyed
        // after the window and everything in it.
        UiStyleCubit cubit(nullptr);
        engine::ViewController window;
        window.resize(1280, 820);
        // The metrics, theme, language and style holder all go on the window before the navigator
        // does, so the page finds them as soon as it is part of the window. The size repeats the
        // one given to resize().
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(1280, 820), {}, {}, {}});
        Scope<ThemeData>::attach(&window, StyleThemes::of(UiStyle::adaptive, Brightness::light, QColor(0xFFE8623A)));
        L10nContext::attach(&window, Locale(QStringLiteral("en")));
        StateProvider::provide(&window, &cubit);
        auto *nav = new Navigator;
        // Filled in by the route's builder, which captures it by reference. A QPointer turns null
        // if the page is deleted, so later checks cannot read a dangling page.
        QPointer<HomeDashboard> home;
        auto pushing = nav->push(Route::page([&home] { return home = new HomeDashboard; }));
        Q_UNUSED(pushing);
        window.setRootWidget(nav);
        // The page has to exist before the window is shown; otherwise the recorders below could
        // not be in place for the first frame.
        QVERIFY(home);
        auto *hero = home->findChild<QWidget *>(QStringLiteral("featuredFlowCard"));
        auto *chips = home->findChild<QWidget *>(QStringLiteral("chipRow"));
        QVERIFY(hero && chips);
        // Both recorders are installed before show(), since the frames of interest are the first
        // ones, painted while the groups are still to come.
        PaintedRows heroPaints(hero);
        PaintedRows chipPaints(chips);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The groups arrive after the first frame, so their number is polled for, not read once.
        QTRY_COMPARE(home->view()->findChildren<CatalogGroup *>().size(), 7);
        // Leaves time for repaints caused by the last groups, so that they are recorded too.
        QTest::qWait(100);
        // With no recorded paint the loop below would compare nothing and pass, so at least one is
        // required.
        QVERIFY(!heroPaints.seen.isEmpty());
        // Each frame is held against the final geometry. A hero painted even once at a smaller
        // height, or a few pixels off, fails here although the page looks right in the end.
        for (const auto &at : std::as_const(heroPaints.seen))
            QCOMPARE(at, heroPaints.now());
        for (const auto &at : std::as_const(chipPaints.seen))
            QCOMPARE(at, chipPaints.now());
    }

    // Each row gives the picks in order, the filter left after the last one, the sections then
    // shown, and how many times the state was published on the way.
    void selectSectionSequences_data()
    {
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<std::optional<CatalogSection>>("filter");
        QTest::addColumn<Sections>("sections");
        QTest::addColumn<int>("published");
        const auto growth = std::optional<CatalogSection>(CatalogSection::growth);
        const auto ai = std::optional<CatalogSection>(CatalogSection::ai);
        const std::optional<CatalogSection> none;
        QTest::newRow("start") << Picks{} << none << kSeven << 0;
        QTest::newRow("growth alone") << Picks{growth} << growth << Sections{CatalogSection::growth} << 1;
        // The second pick of the active section removes the filter. Both steps change the state,
        // hence two publications.
        QTest::newRow("same twice clears") << Picks{growth, growth} << none << kSeven << 2;
        QTest::newRow("another replaces") << Picks{growth, ai} << ai << Sections{CatalogSection::ai} << 2;
        // Clearing a filter that is not set changes nothing, so nothing is published and listeners
        // are not woken.
        QTest::newRow("all while all") << Picks{none} << none << kSeven << 0;
        QTest::newRow("all after a filter") << Picks{ai, none} << none << kSeven << 2;
        // A section without a group is still accepted as a filter: it is published once and leaves
        // the list of sections empty, with no fallback to all seven.
        QTest::newRow("component never shown")
            << Picks{std::optional<CatalogSection>(CatalogSection::component)}
            << std::optional<CatalogSection>(CatalogSection::component) << Sections{} << 1;
    }
    void selectSectionSequences()
    {
        QFETCH(Picks, picks);
        QFETCH(std::optional<CatalogSection>, filter);
        QFETCH(Sections, sections);
        QFETCH(int, published);
        // The first and last arguments come back as componentCount and skillCount; the items in
        // between feed the sections, the trending row and the feature count.
        HomeCubit cubit(16, RecipeCatalog::items(), 11);
        // The spy is attached after construction, so it counts only what the picks publish.
        QSignalSpy states(&cubit, &HomeCubit::stateChanged);
        for (const std::optional<CatalogSection> &pick : picks)
            cubit.selectSection(pick);
        QCOMPARE(cubit.state().selected, filter);
        QCOMPARE(shownSections(cubit.state()), sections);
        QCOMPARE(states.count(), published);
        // Every kept section lists its catalog items in catalog order; trending and counts never change.
        for (const auto &[section, items] : cubit.state().sections) {
            // The expected list holds addresses of catalog items, so the comparison is by
            // identity: the state must point into the catalog's own list and not at copies of its
            // items.
            QList<const CatalogItem *> expected;
            for (const CatalogItem &item : RecipeCatalog::items())
                if (item.section == section)
                    expected << &item;
            QCOMPARE(items, expected);
        }
        // Checked after every row, the filtered ones too. 45 is the whole catalog, 18 + 2 + 9 + 6
        // + 3 + 3 + 4 over the seven sections, and stays 45 even when the filter shows none of
        // them.
        QCOMPARE(cubit.state().trending.size(), 8);
        QCOMPARE(cubit.state().featureCount, 45);
    }

    void trendingAndCounts()
    {
        // Here the component count comes from the real component catalog, so adding or removing a
        // component there changes the 16 expected below.
        HomeCubit cubit(int(FernkitCatalog::items().size()), RecipeCatalog::items(), 11);
        QStringList ids;
        for (const CatalogItem *item : cubit.state().trending)
            ids << item->id;
        // The first comparison shows that every trending id was found in the catalog and kept its
        // place; the second pins the ids themselves, so a change to the list has to be made here
        // as well.
        QCOMPARE(ids, HomeCubit::trendingIds());
        QCOMPARE(ids, (QStringList{"ai-chat", "revenuecat-paywall", "social-login", "referral", "theme-switcher",
                                   "rate-app", "streaks", "ai-writer"}));
        QCOMPARE(cubit.state().featureCount, 45);
        QCOMPARE(cubit.state().componentCount, 16);
        QCOMPARE(cubit.state().skillCount, 11);
    }

    // The groups follow the page's first paint: none while a page has not painted, all once it has,
    // with nothing asking for them.
    void adaptiveGroupsFollowTheFirstPaint()
    {
        ViewWindow w(QSize(1280, 820), {UiStyle::adaptive}, [] { return new HomeDashboard; });
        auto *home = qobject_cast<HomeDashboard *>(w.view);
        QVERIFY(home);
        QTRY_COMPARE(home->view()->findChildren<CatalogGroup *>().size(), 7);

        // A second page is added to a parent that is already on screen. Qt leaves such a child
        // hidden until it is shown, which gives a page that is built but has not painted.
        auto *unpainted = new HomeAdaptiveView(home);
        // A control built after the page and before its first paint, as the sidebar is.
        auto *builtAfter = new QLineEdit(home);
        builtAfter->setGeometry(0, 0, 10, 10);
        builtAfter->show();
        // Gives queued work a chance to run, so the zero below means that the hidden page is
        // really waiting and not merely that no event was handled yet.
        QCoreApplication::processEvents();
        QVERIFY(unpainted->isHidden());
        QCOMPARE(unpainted->findChildren<CatalogGroup *>().size(), 0);
        // The page covers the first one and is raised above it, so that it does get painted; that
        // paint is what starts its groups.
        unpainted->setGeometry(home->rect());
        unpainted->show();
        unpainted->raise();
        QTRY_COMPARE(unpainted->findChildren<CatalogGroup *>().size(), 7);
        QCOMPARE(groupLabels(unpainted->columns()).size(), 7);

        // Tab goes from the last chip into the groups, as they stand on the page.
        w.window->activateWindow();
        // Focus order in Qt follows creation unless it is set. The line edit was created after the
        // chips and before the groups, so by creation order alone Tab would go from the last chip
        // to the line edit.
        LarkChip *last = unpainted->chips().last();
        last->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), last);
        QTest::keyClick(last, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != builtAfter);
        // True only for a widget below the columns, so the focus must have reached something
        // inside a group.
        QVERIFY(unpainted->columns()->isAncestorOf(QApplication::focusWidget()));
    }

    void adaptiveViewShowsEverything()
    {
        ViewWindow w(QSize(1280, 820), {UiStyle::adaptive}, [] { return new HomeDashboard; });
        auto *home = qobject_cast<HomeDashboard *>(w.view);
        auto *view = qobject_cast<HomeAdaptiveView *>(home->view());
        QVERIFY(view);
        QCOMPARE(view->trendingHeader()->config().title, QStringLiteral("Trending features · 8"));
        QCOMPARE(view->trendingRow()->items().size(), 8);
        QStringList stats;
        // Value and label are joined to one string per card, so a right number under the wrong
        // label fails too.
        for (LarkCard *card : view->stats())
            stats << card->findChild<LarkText *>(QStringLiteral("statValue"))->text() + QLatin1Char(' ')
                         + card->findChild<LarkText *>(QStringLiteral("statLabel"))->text();
        QCOMPARE(stats, (QStringList{"45 Features", "16 Components", "11 AI skills"}));
        QVERIFY(view->carousel());
        QStringList chips;
        for (LarkChip *chip : view->chips())
            chips << chip->config().label;
        QCOMPARE(chips, (QStringList{"All", "Screens", "AI", "Modules", "Growth", "Payments", "Animations", "Charts"}));
        // The numbers in the labels add up to the 45 of the Features card.
        QCOMPARE(groupLabels(view->columns()),
                 (QStringList{"SCREENS · 18", "AI · 2", "MODULES · 9", "GROWTH · 6", "PAYMENTS · 3", "ANIMATIONS · 3",
                              "CHARTS · 4"}));

        // Growth alone; the rows above stay; the same chip again shows all seven.
        click(view->chips().at(4));
        // Chip 0 is All, so chip 4 is the fourth section, Growth.
        QCOMPARE(groupLabels(view->columns()), QStringList{"GROWTH · 6"});
        QVERIFY(view->chips().at(4)->config().selected);
        QVERIFY(!view->chips().at(0)->config().selected);
        QCOMPARE(view->trendingRow()->items().size(), 8);
        // The chip is asked for again instead of being kept from the first click, so the test does
        // not rely on chip widgets outliving a change of filter.
        click(view->chips().at(4));
        QCOMPARE(view->columns()->config().children.size(), 7);
        QVERIFY(view->chips().at(0)->config().selected);

        // A trending card opens its item's page.
        QWidget *card = view->trendingRow()->items().first();
        // Opened from the keyboard: the card must take focus and answer Return as it would a
        // click.
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Return);
        CatalogDetailScreen *page = w.waitForTop<CatalogDetailScreen>();
        QVERIFY(page);
        // The first card of the row is the first trending id, ai-chat.
        QCOMPARE(page->item().id, QStringLiteral("ai-chat"));
    }

    void emptySectionWeighsTwo()
    {
        // A catalog with screens only: the other six sections still get a group, with no rows.
        QList<CatalogItem> only{RecipeCatalog::items().at(14), RecipeCatalog::items().at(15)};
        // The override is global, so it must be in place before the page builds its holder from
        // the catalog.
        RecipeCatalog::overrideItemsForTests(only);
        // The guard also runs when a failed check returns early, so later tests get the full
        // catalog back. It is declared before the window and therefore runs after the window is
        // gone, while the holder's pointers into the override are no longer in use.
        const auto restore = qScopeGuard([] { RecipeCatalog::overrideItemsForTests(std::nullopt); });
        ViewWindow w(QSize(1280, 820), {UiStyle::adaptive}, [] { return new HomeDashboard; });
        auto *view = qobject_cast<HomeAdaptiveView *>(qobject_cast<HomeDashboard *>(w.view)->view());
        // Screens with its two items weighs 4 and a section without items weighs 2, so an empty
        // group still takes up room when the columns are balanced.
        QCOMPARE(view->columns()->config().weights, (QList<int>{4, 2, 2, 2, 2, 2, 2}));
        QCOMPARE(groupLabels(view->columns()).at(1), QStringLiteral("AI · 0"));
        // Screens (4) left; then the lightest column takes each: 2 right, 2 right, 2 left...
        QCOMPARE(BalancedColumns::place(view->columns()->config().weights, 2),
                 (QList<QList<int>>{{0, 3, 5}, {1, 2, 4, 6}}));
    }

    void classicPillsAndSections()
    {
        ViewWindow w(QSize(1280, 820), {UiStyle::classic}, [] { return new HomeDashboard; });
        auto *home = qobject_cast<HomeDashboard *>(w.view);
        auto *view = qobject_cast<HomeVelmoraView *>(home->view());
        QVERIFY(view);
        QStringList names;
        for (Tappable *pill : view->pills())
            names << pill->objectName();
        // The number in a name is the section's place in the row after All: pill 2 filters to AI
        // and pill 4 to Growth.
        QCOMPARE(names, (QStringList{"section-chip-all", "section-chip-1", "section-chip-2", "section-chip-3",
                                     "section-chip-4", "section-chip-5", "section-chip-6", "section-chip-7"}));
        QCOMPARE(view->sectionHeaders().size(), 7);
        QCOMPARE(view->sectionHeaders().first(), QStringLiteral("Screens · 18"));
        QCOMPARE(view->trendingRow()->items().size(), 8);

        // This pointer is used again after the filter has changed, so the pills must stay the same
        // widgets and may not be rebuilt by a pick.
        auto *ai = view->findChild<Tappable *>(QStringLiteral("section-chip-2"));
        click(ai);
        QCOMPARE(home->cubit()->state().selected, std::optional<CatalogSection>(CatalogSection::ai));
        QCOMPARE(view->sectionHeaders(), QStringList{"AI · 2"});
        ai->setFocus(Qt::TabFocusReason);
        // Space on the active pill is a second pick of the same section, which clears the filter.
        QTest::keyClick(ai, Qt::Key_Space);
        QCOMPARE(view->sectionHeaders().size(), 7);

        // The style changes over the same holder and filter.
        click(view->findChild<Tappable *>(QStringLiteral("section-chip-4")));
        // Kept to compare identity: the new style must get this very holder, or the Growth filter
        // picked just before would be lost.
        HomeCubit *holder = home->cubit();
        w.setStyle(UiStyle::adaptive);
        QCOMPARE(home->cubit(), holder);
        // The view is looked up again because a change of style puts another view class in its
        // place.
        auto *adaptive = qobject_cast<HomeAdaptiveView *>(home->view());
        QVERIFY(adaptive);
        QCOMPARE(groupLabels(adaptive->columns()), QStringList{"GROWTH · 6"});
    }

    // The shell builds its tabs before it joins the window: the home built inside it speaks the
    // window's language once shown, in both looks.
    void builtBeforeItJoinsTheWindowSpeaksItsLanguage_data()
    {
        QTest::addColumn<UiStyle>("style");
        QTest::newRow("adaptive") << UiStyle::adaptive;
        QTest::newRow("classic") << UiStyle::classic;
    }
    void builtBeforeItJoinsTheWindowSpeaksItsLanguage()
    {
        QFETCH(UiStyle, style);
        // The expected texts come from the same lookup the app uses, so a reworded translation
        // does not break the test.
        const AppLocalizations &ar = lookupAppLocalizations(Locale(QStringLiteral("ar")));
        QPointer<HomeDashboard> home;
        // The home is built inside a plain widget that has no window yet, so at that moment no
        // language can be found up the parent chain; it has to be picked up after the widget joins
        // the window.
        ViewWindow w(QSize(1280, 820), {style, Brightness::light, QStringLiteral("ar")}, [&home] {
            auto *outer = new QWidget;
            auto *column = new QVBoxLayout(outer);
            column->addWidget(home = new HomeDashboard);
            return outer;
        });
        QVERIFY(home);
        QTRY_COMPARE(home->shownStyle(), style);
        QStringList texts;
        // Each try starts from an empty list and takes only visible texts. When a try succeeds,
        // the list is the snapshot that the English checks below use.
        QTRY_VERIFY([&] {
            texts.clear();
            // While no view is up, the try collects nothing and is repeated.
            if (home->view())
                for (LarkText *text : home->view()->findChildren<LarkText *>())
                    if (text->isVisible())
                        texts << text->text();
            // The classic headline, the adaptive counts.
            return texts.contains(ar.homeHeadingLead() + QLatin1Char(' ') + ar.homeHeadingStrong())
                || texts.contains(ar.statFeatures());
        }());
        // An Arabic text alone would not rule out a half translated page, so the same snapshot
        // must hold neither English text.
        const AppLocalizations &en = lookupAppLocalizations(Locale(QStringLiteral("en")));
        QVERIFY(!texts.contains(en.homeHeadingLead() + QLatin1Char(' ') + en.homeHeadingStrong()));
        QVERIFY(!texts.contains(en.statFeatures()));
        // Only the adaptive look has this header; for the classic one the cast gives null and the
        // check is skipped.
        if (auto *adaptive = qobject_cast<HomeAdaptiveView *>(home->view()))
            QCOMPARE(adaptive->trendingHeader()->config().title, ar.homeTrending(8));
    }

    void featuredCardOpensTheFlow()
    {
        ViewWindow w(QSize(1280, 820), {UiStyle::adaptive}, [] { return new HomeDashboard; });
        auto *view = qobject_cast<HomeAdaptiveView *>(qobject_cast<HomeDashboard *>(w.view)->view());
        QCOMPARE(view->flowButton()->config().label, QStringLiteral("Try the flow"));
        click(view->flowButton());
        // The home is the first route, so depth 2 means that one page was pushed over it.
        QTRY_COMPARE(w.nav->depth(), 2);
    }
};


// The generated meta-object code is included right after, because the Q_OBJECT class is declared
// in this .cpp and not in a header.
LARK_TEST_MAIN(TestHomeTab)
#include "tst_home_tab.moc"
