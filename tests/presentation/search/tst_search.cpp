// Search: what a text finds, the order of the groups, the no-results block, and the suggestions and
// browse tiles that fill the shell's field.
#include "support/test_main.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_chip.h"
#include "core/design/tappable.h"
#include "core/design/lark_text.h"
#include "core/design/section_header.h"
#include "presentation/catalog/catalog_group.h"
#include "presentation/catalog/catalog_tile.h"
#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/catalog/view_window.h"
#include "presentation/search/search_results.h"
#include "presentation/search/search_view.h"
#include "presentation/skills/skill_item.h"
#include "presentation/skills/skill_tile.h"

#include <QtTest>

namespace {

// Keeps the order of the entries and lets a failed QCOMPARE print ids instead of pointers.
QStringList ids(const QList<const CatalogItem *> &items)
{
    QStringList out;
    for (const CatalogItem *item : items)
        out << item->id;
    return out;
}

// A search view as the shell shows it, recording what it fills in.
struct Search {
    // Declared before the window and so destroyed after it, since the view's callback appends
    // here.
    QStringList filled;
    std::unique_ptr<ViewWindow> w;
    SearchView *view = nullptr;

    // Both lambdas hold this, so a Search has to stay where it was constructed. The builder also
    // sets view, which the tests use as soon as the constructor returns.
    explicit Search(const QString &query, const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 820))
    {
        w = std::make_unique<ViewWindow>(size, ViewLook{UiStyle::adaptive, Brightness::light, language}, [this, query] {
            return view = new SearchView(query, [this](const QString &text) { filled << text; });
        });
    }
};

}  // namespace

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void resultsOf_data()
    {
        // The three numbers are exact match counts in the real catalogs, so adding or rewording an
        // entry can change a row here and the headings expected in the tests below.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<int>("features");
        QTest::addColumn<int>("components");
        QTest::addColumn<int>("skills");
        QTest::newRow("nothing") << "" << "" << 0 << 0 << 0;
        QTest::newRow("blanks are nothing") << "  \t " << "" << 0 << 0 << 0;
        QTest::newRow("nothing matched") << "  qwxz  " << "qwxz" << 0 << 0 << 0;
        QTest::newRow("skill") << "skill" << "skill" << 0 << 0 << 11;
        QTest::newRow("Components") << "Components" << "Components" << 0 << 16 << 0;
        // Matching ignores case, yet the trimmed query keeps the case it was typed in: " CHART "
        // becomes "CHART" and finds 6 features and 1 component.
        QTest::newRow("chart, any case") << " CHART " << "CHART" << 6 << 1 << 0;
    }
    void resultsOf()
    {
        QFETCH(QString, query);
        QFETCH(QString, trimmed);
        QFETCH(int, features);
        QFETCH(int, components);
        QFETCH(int, skills);
        const SearchResults results = SearchResults::of(query);
        QCOMPARE(results.query, trimmed);
        QCOMPARE(results.features.size(), features);
        QCOMPARE(results.components.size(), components);
        QCOMPARE(results.skills.size(), skills);
        // A blank query and one that matches nothing both count as empty; what tells them apart is
        // results.query, "" for the first and "qwxz" for the other.
        QCOMPARE(results.isEmpty(), features + components + skills == 0);
        // Each list keeps its source's order.
        QStringList order;
        // contains() compares addresses, so a result has to point at the catalog's own entry and
        // not at a copy. As the catalog is walked once, a duplicate or a changed order in the
        // results makes the lists differ.
        for (const CatalogItem &item : RecipeCatalog::items())
            if (results.features.contains(&item))
                order << item.id;
        QCOMPARE(ids(results.features), order);
    }

    void groupsComeInOrderWithoutEmptyOnes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("headings");
        // A heading is the group's name in capitals with its count, and a group that found nothing
        // has none: "skill" gives no "FEATURES · 0".
        QTest::newRow("skills only") << "skill" << QStringList{"AI SKILLS · 11"};
        QTest::newRow("components only") << "display" << QStringList{"COMPONENTS · 8"};
        QTest::newRow("features and components") << "chart" << QStringList{"FEATURES · 6", "COMPONENTS · 1"};
        QTest::newRow("features and skills") << "fastlane" << QStringList{"FEATURES · 1", "AI SKILLS · 1"};
    }
    void groupsComeInOrderWithoutEmptyOnes()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, headings);
        Search s(query);
        QCOMPARE(s.view->headings(), headings);
        QVERIFY(!s.view->noResults());
        // The groups hold feature and component tiles, while skills are listed apart. For "chart"
        // that makes 6 + 1 = 7 tiles and no skill tile, for "fastlane" one of each.
        int tiles = 0;
        for (CatalogGroup *group : s.view->groups())
            tiles += int(group->tiles().size());
        const SearchResults results = SearchResults::of(query);
        QCOMPARE(tiles, results.features.size() + results.components.size());
        QCOMPARE(s.view->skillTiles().size(), results.skills.size());
    }

    void noResultsShowsTheQueryAsText()
    {
        Search s(QStringLiteral("  <b>qwxz</b>  "));
        QWidget *block = s.view->noResults();
        QVERIFY(block);
        auto *title = block->findChild<LarkText *>(QStringLiteral("noResultsTitle"));
        // The blanks round the query are gone from the title, while the tags stay in it as the
        // characters that were typed.
        QCOMPARE(title->text(), QStringLiteral("No results for \"<b>qwxz</b>\""));
        QVERIFY(s.view->groups().isEmpty());
        QVERIFY(s.view->headings().isEmpty());

        // A new text from the shell rebuilds the view.
        s.view->setQuery(QStringLiteral("star"));
        QVERIFY(!s.view->noResults());
        // Components come after features, so last() finds them whether or not "star" matches a
        // feature as well.
        CatalogGroup *components = s.view->groups().last();
        QCOMPARE(components->name(), QStringLiteral("Components"));
        QCOMPARE(components->tiles().first()->item().id, QStringLiteral("star-rating"));
    }

    // A keystroke that finds the same entries keeps the shown groups and rows; one that finds others
    // shows exactly those, in order, whatever was shown before.
    void keystrokesReuseWhatStaysTheSame()
    {
        Search s(QStringLiteral("chart"));
        const QList<CatalogGroup *> groups = s.view->groups();
        const QStringList headings = s.view->headings();
        QCOMPARE(headings, (QStringList{"FEATURES · 6", "COMPONENTS · 1"}));
        // The text differs but the entries found are the same. Comparing the groups compares
        // pointers, so equal contents in newly built widgets would fail.
        s.view->setQuery(QStringLiteral("CHART"));
        QCOMPARE(s.view->groups(), groups);
        QCOMPARE(s.view->headings(), headings);

        // The texts from here on go through one feature with one skill, skills alone, nothing at
        // all and back to the start, so that a group, row or block left over from an earlier text
        // would show up in the checks.
        s.view->setQuery(QStringLiteral("fastlane"));
        QCOMPARE(s.view->headings(), (QStringList{"FEATURES · 1", "AI SKILLS · 1"}));
        QCOMPARE(s.view->skillTiles().size(), 1);
        s.view->setQuery(QStringLiteral("skill"));
        QCOMPARE(s.view->headings(), (QStringList{"AI SKILLS · 11"}));
        QVERIFY(s.view->groups().isEmpty());
        QCOMPARE(s.view->skillTiles().size(), 11);
        s.view->setQuery(QStringLiteral("qwxz"));
        QVERIFY(s.view->noResults());
        QVERIFY(s.view->headings().isEmpty());
        s.view->setQuery(QStringLiteral("chart"));
        QCOMPARE(s.view->headings(), headings);
        QStringList shown;
        for (CatalogGroup *group : s.view->groups())
            for (CatalogTile *tile : group->tiles())
                shown << tile->item().id;
        // The expected tiles come from a separate search, features first and then components, as
        // the groups are shown.
        const SearchResults results = SearchResults::of(QStringLiteral("chart"));
        QCOMPARE(shown, ids(results.features) + ids(results.components));
        // What the earlier builds showed is gone once the loop has run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Two groups remain, the features and the components of "chart". findChildren would also
        // return replaced groups still waiting for deletion, which the call above carries out.
        QCOMPARE(s.view->findChildren<CatalogGroup *>().size(), 2);
    }

    // Two texts that find the same entries in one group and others in the other: the unchanged group
    // moves over to the new build as it is, shown, and outlives the replaced build.
    void unchangedGroupMovesToTheNewBuild()
    {
        // The pair of texts is searched for instead of fixed, because which texts share a group
        // depends on what the catalogs contain.
        const QStringList candidates{"a", "ar", "ca", "car", "card", "cha", "char", "chart", "charts", "pa", "pay",
                                     "paywall", "on", "onb", "onboarding", "st", "sta", "star", "an", "ani", "b", "bu",
                                     "button", "li", "list", "in", "inp", "input", "pro", "progress", "t", "ti", "timer"};
        QString first, second;
        bool componentsKept = false;
        for (const QString &a : candidates) {
            for (const QString &b : candidates) {
                const SearchResults ra = SearchResults::of(a);
                const SearchResults rb = SearchResults::of(b);
                // Both texts need both groups, so that there are two groups before and two after
                // the change.
                if (ra.features.isEmpty() || ra.components.isEmpty() || rb.features.isEmpty() || rb.components.isEmpty())
                    continue;
                // Exactly one of the two lists has to match. A text paired with itself matches in
                // both and so is passed over by both branches.
                if (ra.components == rb.components && ra.features != rb.features) {
                    first = a, second = b, componentsKept = true;
                } else if (ra.features == rb.features && ra.components != rb.components) {
                    first = a, second = b, componentsKept = false;
                }
            }
            // Only the outer loop stops early. Within it a later b replaces an earlier one, so the
            // pair used is the last match of the first a that has any.
            if (!first.isEmpty())
                break;
        }
        if (first.isEmpty())
            QSKIP("no two texts of the catalog share one group and not the other");

        Search s(first);
        const QList<CatalogGroup *> before = s.view->groups();
        QCOMPARE(before.size(), 2);
        // A QPointer turns null when its object is deleted, which is how the checks below tell the
        // group that lives on from the one that went. Features come first and components last.
        QPointer<CatalogGroup> kept = componentsKept ? before.last() : before.first();
        QPointer<CatalogGroup> replaced = componentsKept ? before.first() : before.last();
        s.view->setQuery(second);
        const QList<CatalogGroup *> after = s.view->groups();
        QCOMPARE(after.size(), 2);
        // The very same widget has to be in the new build, at the same end of the list.
        QCOMPARE(componentsKept ? after.last() : after.first(), kept.data());
        QVERIFY(!after.contains(replaced.data()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept);
        QVERIFY(!replaced);
        // QWidget::setParent hides the widget it moves, so a group taken over to a new parent has
        // to be shown again.
        QVERIFY(kept->isVisible());
        for (CatalogTile *tile : kept->tiles())
            QVERIFY(tile->isVisible());
        // The same as a view built for the text from nothing.
        Search fresh(second);
        QCOMPARE(s.view->headings(), fresh.view->headings());
        QStringList shown, wanted;
        for (CatalogGroup *group : s.view->groups())
            for (CatalogTile *tile : group->tiles())
                shown << tile->item().id;
        for (CatalogGroup *group : fresh.view->groups())
            for (CatalogTile *tile : group->tiles())
                wanted << tile->item().id;
        QCOMPARE(shown, wanted);
        // Matching ids would not reveal a group that kept a stale layout, so its height is
        // compared with that of the freshly built one: index 1 for components, 0 for features.
        QCOMPARE(kept->height(), fresh.view->groups()[componentsKept ? 1 : 0]->height());
    }

    void blankTextOffersSuggestionsAndTiles()
    {
        Search s(QStringLiteral("   "));
        QVERIFY(!s.view->noResults());
        QStringList chips;
        for (LarkChip *chip : s.view->suggestionChips()) {
            chips << chip->config().label;
            QVERIFY(!chip->config().selected);
        }
        QCOMPARE(chips, (QStringList{"AI chat", "Paywall", "Dark mode", "Onboarding", "Chart", "Referral", "fastlane"}));
        // Index 1 is "Paywall". The callback only records the text and does not pass it back to
        // the view, so the blank page stays up for the tile checks below.
        click(s.view->suggestionChips().at(1));
        QCOMPARE(s.filled, QStringList{"Paywall"});

        QStringList labels;
        QList<int> counts;
        // Cleared so that the list holds the tiles' texts alone and lines up with labels.
        s.filled.clear();
        for (BrowseTile *tile : s.view->browseTiles()) {
            labels << tile->label();
            counts << tile->count();
            QCOMPARE(tile->height(), 76);
            QVERIFY(tile->width() <= 240);
            // The chip was clicked with the mouse; the tiles are activated from the keyboard,
            // which needs the focus first.
            tile->setFocus(Qt::TabFocusReason);
            QTest::keyClick(tile, Qt::Key_Return);
        }
        QCOMPARE(labels, (QStringList{"Screens", "AI", "Modules", "Growth", "Payments", "Animations", "Charts",
                                      "Components", "Skills"}));
        // In the order of the labels above: Screens 18, AI 2, and so on to Skills 11. The last two
        // agree with the 16 components and 11 skills that resultsOf expects.
        QCOMPARE(counts, (QList<int>{18, 2, 9, 6, 3, 3, 4, 16, 11}));
        // Each tile fills in its label except the last, which is labelled "Skills" and fills
        // "skill".
        QCOMPARE(s.filled, (QStringList{"Screens", "AI", "Modules", "Growth", "Payments", "Animations", "Charts",
                                        "Components", "skill"}));
        // What the Skills tile fills finds all eleven skills.
        QCOMPARE(SearchResults::of(s.filled.last()).skills.size(), 11);
        // Tiles 10 apart both ways.
        const QList<BrowseTile *> tiles = s.view->browseTiles();
        // QRect::right() is left + width - 1, hence the extra 1: a tile at 0 that is 240 wide has
        // right() 239, and a neighbour at 250 gives 250 - 239 - 1 = 10.
        QCOMPARE(tiles[1]->x() - tiles[0]->geometry().right() - 1, 10);
    }

    // Every place Tab stops at on the page shows that it has focus (no silent stops), blank and with results.
    void everyTabStopShowsItsRing_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("browse") << QString();
        QTest::newRow("results") << QStringLiteral("pay");
    }
    void everyTabStopShowsItsRing()
    {
        QFETCH(QString, query);
        Search s(query);
        QApplication::setActiveWindow(s.w->window.get());
        QVERIFY(QTest::qWaitForWindowActive(s.w->window.get()));
        // Set by hand because the walk starts from a programmatic setFocus and not from a key
        // press.
        KeyboardFocus::setKeyboardNavigating(true);
        s.view->setFocus(Qt::OtherFocusReason);
        QStringList silent;
        QList<QWidget *> seen;
        for (int i = 0; i < 60; ++i) {
            // Sent to the view itself when nothing has the focus. The walk ends when the focus is
            // lost or a stop comes up again, after 60 presses at the latest.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : s.view, Qt::Key_Tab);
            QWidget *f = QApplication::focusWidget();
            if (!f || seen.contains(f))
                break;
            seen << f;
            auto *t = qobject_cast<Tappable *>(f);
            // A stop that is no Tappable counts as silent too, since it has no ring to ask for.
            if (!(t && t->showsFocusRing()))
                silent << QString::fromLatin1(f->metaObject()->className()) + QLatin1Char(':') + f->objectName();
        }
        // Guards the next check: a walk that found hardly any stops would also leave the silent
        // list empty.
        QVERIFY(seen.size() > 3);
        QCOMPARE(silent, QStringList{});
    }

    void suggestionsStayEnglishWhileTheRestFollowsTheLanguage()
    {
        Search s(QString(), QStringLiteral("fr"));
        const AppLocalizations &fr = l10n(s.view);
        QStringList chips;
        for (LarkChip *chip : s.view->suggestionChips())
            chips << chip->config().label;
        // suggestions() is asked without a language, and the chips have to equal it in a French
        // view.
        QCOMPARE(chips, SearchResults::suggestions());
        QStringList headers;
        for (SectionHeader *header : s.view->findChildren<SectionHeader *>())
            headers << header->config().title;
        QCOMPARE(headers, (QStringList{fr.searchSuggested(), fr.navBrowse()}));
        // Makes sure the French title really differs from the English one; otherwise the
        // comparison above would also hold for an untranslated header.
        QVERIFY(headers.first() != QStringLiteral("Suggested"));
        QCOMPARE(s.view->browseTiles().last()->label(), fr.searchBrowseSkills());
        // The fill is the section's English label whatever the language.
        QCOMPARE(s.view->browseTiles().first()->fillText(), QStringLiteral("Screens"));
    }
};

LARK_TEST_MAIN(TestSearch)
#include "tst_search.moc"
