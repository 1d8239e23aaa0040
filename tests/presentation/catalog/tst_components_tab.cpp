// The components tab: the column balance, the state's filtering, both looks, and the rows that open
// the detail page.
#include "support/test_main.h"
#include "core/design/lark_icon_button.h"
#include "core/design/lark_search_field.h"
#include "core/design/lark_segmented_control.h"
#include "core/design/lark_text.h"
#include "core/design/styled_segments.h"
#include "core/design/styled_tile.h"
#include "presentation/catalog/balanced_columns.h"
#include "presentation/catalog/catalog_detail_screen.h"
#include "presentation/catalog/catalog_group.h"
#include "presentation/catalog/catalog_settings.h"
#include "presentation/catalog/catalog_tile.h"
#include "presentation/catalog/components_adaptive_view.h"
#include "presentation/catalog/components_state.h"
#include "presentation/catalog/components_tab.h"
#include "presentation/catalog/view_window.h"
#include "presentation/page/page_scroll_view.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Keeps the order given, so comparing its result checks the order of the items as well as which
// ones matched.
QStringList ids(const QList<const CatalogItem *> &items)
{
    QStringList out;
    for (const CatalogItem *item : items)
        out << item->id;
    return out;
}

QStringList names(const QList<CatalogGroup *> &groups)
{
    QStringList out;
    for (CatalogGroup *group : groups)
        out << group->name();
    return out;
}

// A fixed-size box standing in for a group.
QWidget *box(int height)
{
    // No parent is set here; the box is handed to BalancedColumns through its config. The height
    // alone is fixed, so whatever width a column gives it shows up in geometry().
    auto *w = new QWidget;
    w->setFixedHeight(height);
    return w;
}

}  // namespace

// Qt Test runs the private slots as tests; where a slot of the same name ending in _data exists,
// it is called first and the test then runs once per row. The tests go from the inside out: the
// column arithmetic, BalancedColumns laid out in a plain widget, ComponentsState as a value,
// ComponentsCubit with its signal, and last a whole ComponentsTab in a ViewWindow. The window
// tests reach the tab through w.view, which ViewWindow fills while it pushes its first page.
class TestComponentsTab : public QObject {
    Q_OBJECT

private slots:
    void columnCountFollowsTheWidth_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow") << 400.0 << 1;
        QTest::newRow("743") << 743.0 << 1;
        // The threshold comes from the arguments below: two columns of at least 360 and one gap of
        // 24 make 2 x 360 + 24 = 744, so 743 falls one short.
        QTest::newRow("744") << 744.0 << 2;
        // At 2000 five columns of 360 would fit; the maximum of 2 holds the count down.
        QTest::newRow("wide stays at two") << 2000.0 << 2;
        // A width of zero, as before the first layout, still gives one column and not none.
        QTest::newRow("nothing") << 0.0 << 1;
    }
    void columnCountFollowsTheWidth()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QCOMPARE(BalancedColumns::columnCount(width, 360, 2, 24), columns);
    }

    void childrenGoToTheLowestColumn_data()
    {
        QTest::addColumn<QList<int>>("weights");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<QList<int>>>("placed");
        // Child 0 brings the first column to 10, child 1 goes to the empty second one (6), and
        // child 2 follows it there because 6 is less than 10.
        QTest::newRow("display left, the rest right") << QList<int>{10, 6, 6} << 2 << QList<QList<int>>{{0}, {1, 2}};
        QTest::newRow("ties to the first column") << QList<int>{5, 5, 5, 5} << 2 << QList<QList<int>>{{0, 2}, {1, 3}};
        // After two children both columns stand at 2, so the tie sends the 9 to the first (11) and
        // the last child to the second (4). Children are taken in their given order, not sorted by
        // weight.
        QTest::newRow("a later heavy child") << QList<int>{2, 2, 9, 2} << 2 << QList<QList<int>>{{0, 2}, {1, 3}};
        QTest::newRow("one group, full width") << QList<int>{10} << 2 << QList<QList<int>>{{0}};
        QTest::newRow("one column") << QList<int>{10, 6, 6} << 1 << QList<QList<int>>{{0, 1, 2}};
        // No children still yields one column, an empty one, and not an empty list of columns.
        QTest::newRow("none") << QList<int>{} << 2 << QList<QList<int>>{{}};
    }
    void childrenGoToTheLowestColumn()
    {
        QFETCH(QList<int>, weights);
        QFETCH(int, columns);
        QFETCH(QList<QList<int>>, placed);
        QCOMPARE(BalancedColumns::place(weights, columns), placed);
    }

    void columnsAreLaidOutSideBySide()
    {
        QWidget host;
        auto *a = box(200);
        auto *b = box(100);
        auto *c = box(80);
        // The second list holds the weights, matched to the children by position. They decide the
        // column; the heights on screen come from the boxes themselves.
        auto *columns = new BalancedColumns(BalancedColumnsConfig{{a, b, c}, {10, 6, 6}}, &host);
        columns->resize(1000, columns->heightForWidth(1000));
        host.show();
        // Two columns of 488, 24 apart; the right one stacks its two children.
        QCOMPARE(a->geometry(), QRect(0, 0, 488, 200));
        QCOMPARE(b->geometry(), QRect(512, 0, 488, 100));
        QCOMPARE(c->geometry(), QRect(512, 100, 488, 80));
        // The taller column sets the height: 200 on the left against 100 + 80 on the right.
        QCOMPARE(columns->heightForWidth(1000), 200);
        // Below 744 everything stacks at full width.
        columns->resize(743, columns->heightForWidth(743));
        QCOMPARE(columns->columns(), 1);
        // One column stacks in the original order, so c starts below a and b at 200 + 100 = 300
        // and ends at 380.
        QCOMPARE(c->geometry(), QRect(0, 300, 743, 80));
        QCOMPARE(columns->heightForWidth(743), 380);

        // A single child fills the width even where two columns fit.
        auto *only = box(50);
        auto *single = new BalancedColumns(BalancedColumnsConfig{{only}, {10}}, &host);
        // The host is already on screen, and Qt does not show a child added to a visible parent by
        // itself.
        single->show();
        single->resize(1000, 50);
        QCOMPARE(only->geometry(), QRect(0, 0, 1000, 50));
    }

    void stateFiltersByQueryAndGroup_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("group");
        // Counts the matches of the query alone, whatever group is chosen: the row for one group
        // still expects 16 while just Feedback is visible.
        QTest::addColumn<int>("items");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<bool>("empty");
        // The group number is a place in the filter list: 0 for everything, then 1 to 3 in this
        // order.
        const QStringList all{"Display", "Feedback", "Input"};
        QTest::newRow("everything") << "" << 0 << 16 << all << false;
        QTest::newRow("blanks match all") << "   " << 0 << 16 << all << false;
        QTest::newRow("one group") << "" << 2 << 16 << QStringList{"Feedback"} << false;
        QTest::newRow("tag across groups") << "timer" << 0 << 2 << QStringList{"Display", "Feedback"} << false;
        QTest::newRow("trimmed, any case") << "  RATING " << 3 << 1 << QStringList{"Input"} << false;
        QTest::newRow("no match") << "zzz" << 0 << 0 << QStringList{} << true;
        // Matches elsewhere but not in the chosen group: no group, so the empty text shows.
        QTest::newRow("other group only") << "display" << 2 << 8 << QStringList{} << true;
    }
    void stateFiltersByQueryAndGroup()
    {
        QFETCH(QString, query);
        QFETCH(int, group);
        QFETCH(int, items);
        QFETCH(QStringList, visible);
        QFETCH(bool, empty);
        const ComponentsState state{query, group};
        QCOMPARE(state.items().size(), items);
        QCOMPARE(state.visibleGroups(), visible);
        // The empty text depends on the visible groups and not on the item count, which is why 8
        // items and an empty text can go together in the last row.
        QCOMPARE(state.showsEmptyText(), empty);
        for (const QString &name : visible)
            for (const CatalogItem *item : state.itemsIn(name))
                QCOMPARE(*item->group, name);
    }

    void queryAndGroupSurviveEachOther()
    {
        ComponentsCubit cubit;
        // The spy must exist before the first change, or the count of 4 below would miss signals.
        QSignalSpy states(&cubit, &ComponentsCubit::stateChanged);
        cubit.selectGroup(1);
        cubit.setQuery(QStringLiteral("progress"));
        // The extra parentheses keep the macro from splitting its argument at the comma inside the
        // braces.
        QCOMPARE(cubit.state(), (ComponentsState{"progress", 1}));
        cubit.selectGroup(3);
        QCOMPARE(cubit.state(), (ComponentsState{"progress", 3}));
        // The query is stored as typed, trailing blank included, though filtering trims it. So
        // this counts as a new state, the fourth after group 1, the query and group 3.
        cubit.setQuery(QStringLiteral("progress "));
        QCOMPARE(cubit.state(), (ComponentsState{"progress ", 3}));
        QCOMPARE(states.count(), 4);
        // The same state again, or a group that is not there, publishes nothing.
        cubit.setQuery(QStringLiteral("progress "));
        cubit.selectGroup(3);
        // Valid groups run from 0 to 3, so 4 and -1 lie just outside either end.
        cubit.selectGroup(4);
        cubit.selectGroup(-1);
        QCOMPARE(states.count(), 4);
        QCOMPARE(ComponentsState::filters(), (QStringList{"All", "Display", "Feedback", "Input"}));
        QCOMPARE(ids(ComponentsState{"stepper", 0}.items()), QStringList{"stepper"});
    }

    void classicTabShowsCountsAndColumns()
    {
        ViewWindow w(QSize(1280, 820), {UiStyle::classic}, [] { return new ComponentsTab; });
        auto *tab = qobject_cast<ComponentsTab *>(w.view);
        QVERIFY(tab);
        QCOMPARE(tab->shownStyle(), UiStyle::classic);
        QVERIFY(tab->repositoryButton());
        QCOMPARE(tab->repositoryButton()->config().tooltip, QStringLiteral("fernkit on GitHub"));
        QCOMPARE(names(tab->groups()), (QStringList{"Display", "Feedback", "Input"}));
        QStringList labels;
        // The label adds the number of items to the upper-case name; 8 + 4 + 4 gives the 16 items
        // of the unfiltered state.
        for (CatalogGroup *group : tab->groups())
            labels << group->label()->text();
        QCOMPARE(labels, (QStringList{"DISPLAY · 8", "FEEDBACK · 4", "INPUT · 4"}));
        // Display fills the left column; Feedback, then Input, the right one.
        QTRY_VERIFY(tab->columns()->width() >= 744);
        const QList<QList<QWidget *>> columns = tab->columns()->shownColumns();
        // QCOMPARE leaves the test when it fails, so the sizes are checked before the columns are
        // indexed.
        QCOMPARE(columns.size(), 2);
        QCOMPARE(names({qobject_cast<CatalogGroup *>(columns[0][0])}), QStringList{"Display"});
        QCOMPARE(columns[1].size(), 2);
        QVERIFY(columns[1][0]->x() > columns[0][0]->geometry().right());
        QVERIFY(columns[1][1]->y() > columns[1][0]->y());
        QVERIFY(!tab->emptyText());

        click(tab->repositoryButton());
        // Comparing the whole list also shows that one click opens one address and no more.
        QTRY_COMPARE(w.opened, QStringList{CatalogSettings::libraryRepository()});
    }

    void typingFiltersAndKeepsTheField()
    {
        ViewWindow w(QSize(1280, 820), {UiStyle::classic}, [] { return new ComponentsTab; });
        auto *tab = qobject_cast<ComponentsTab *>(w.view);
        QLineEdit *edit = tab->searchField()->lineEdit();
        // Key events are sent straight to the field, so typing would work without this; the focus
        // matters for the check below that filtering leaves it in place.
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QStringLiteral("zzz"));
        QCOMPARE(tab->cubit()->state().query, QStringLiteral("zzz"));
        QVERIFY(tab->groups().isEmpty());
        QVERIFY(tab->emptyText());
        QCOMPARE(tab->emptyText()->text(), QStringLiteral("No components match your search."));
        QVERIFY(edit->hasFocus());

        // The group is kept while the query changes, and the empty text follows the groups shown.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("display"));
        // Segment 2 is Feedback. The query matches 8 items, none of them there, so no group is
        // left to show.
        click(tab->segments()->segmentViews().at(2));
        QCOMPARE(tab->cubit()->state(), (ComponentsState{"display", 2}));
        QVERIFY(tab->groups().isEmpty());
        QVERIFY(tab->emptyText());
        click(tab->segments()->segmentViews().at(1));
        QCOMPARE(names(tab->groups()), QStringList{"Display"});
        QVERIFY(!tab->emptyText());
        QCOMPARE(tab->segments()->config().selectedIndex, 1);

        // A drag of the list's scroll bar takes the focus from the field.
        edit->setFocus(Qt::TabFocusReason);
        emit tab->scrollView()->verticalScrollBar()->sliderPressed();
        QVERIFY(!edit->hasFocus());
    }

    void compactPageShowsTheEmptyTextWhole()
    {
        ViewWindow w(QSize(400, 760), {UiStyle::classic}, [] { return new ComponentsTab; });
        auto *tab = qobject_cast<ComponentsTab *>(w.view);
        tab->searchField()->setText(QStringLiteral("qwxz"));
        QCoreApplication::processEvents();
        QVERIFY(tab->emptyText());
        QWidget *content = tab->scrollView()->content();
        // The text wraps at this width, so its height must equal what it needs for the width it
        // was given; a smaller one would cut lines off.
        QTRY_COMPARE(tab->emptyText()->height(), tab->emptyText()->heightForWidth(tab->emptyText()->width()));
        QVERIFY(content->height() >= content->heightForWidth(content->width()));
        // The page gives back the height the groups took.
        QTRY_COMPARE(content->height(),
                     std::max(tab->scrollView()->viewport()->height(), content->heightForWidth(content->width())));
    }

    void adaptiveLookHasNamesOnly()
    {
        ViewWindow w(QSize(1280, 820), {UiStyle::adaptive}, [] { return new ComponentsTab; });
        auto *tab = qobject_cast<ComponentsTab *>(w.view);
        QVERIFY(tab->adaptiveView());
        QVERIFY(!tab->repositoryButton());
        ComponentsAdaptiveView *view = tab->adaptiveView();
        QCOMPARE(view->groupLabels(), (QStringList{"DISPLAY", "FEEDBACK", "INPUT"}));
        QCOMPARE(view->tiles().size(), 16);
        QCOMPARE(view->segments()->config().labels, ComponentsState::filters());
        // Goes through the control itself, so this also checks that the adaptive look writes its
        // choice to the state.
        view->segments()->select(3);
        QCOMPARE(view->groupLabels(), QStringList{"INPUT"});

        // A change of style keeps the query and the group.
        tab->cubit()->setQuery(QStringLiteral("star"));
        w.setStyle(UiStyle::classic);
        QCOMPARE(tab->shownStyle(), UiStyle::classic);
        // The classic look has its own field and segments; they can show the earlier choice
        // because query and group live in the cubit, outside either look.
        QCOMPARE(tab->searchField()->text(), QStringLiteral("star"));
        QCOMPARE(tab->segments()->config().selectedIndex, 3);
        QCOMPARE(names(tab->groups()), QStringList{"Input"});
    }

    void tilesOpenTheDetail_data()
    {
        QTest::addColumn<UiStyle>("style");
        QTest::newRow("classic") << UiStyle::classic;
        QTest::newRow("adaptive") << UiStyle::adaptive;
    }
    void tilesOpenTheDetail()
    {
        QFETCH(UiStyle, style);
        ViewWindow w(QSize(1280, 820), {style}, [] { return new ComponentsTab; });
        auto *tab = qobject_cast<ComponentsTab *>(w.view);
        QWidget *row = nullptr;
        // Both looks must reach the same item, the first of Input. Classic takes it from the third
        // group; adaptive has one flat list, where 8 Display and 4 Feedback tiles come first, so
        // it is at 12.
        if (style == UiStyle::classic)
            row = tab->groups().at(2)->tiles().first();
        else
            row = tab->adaptiveView()->tiles().at(12);
        // Opened from the keyboard, which needs the tile to take focus and to answer Return.
        row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row, Qt::Key_Return);
        // Gives null if no such page is on top before the wait runs out, hence the check before
        // the item is read.
        CatalogDetailScreen *page = w.waitForTop<CatalogDetailScreen>();
        QVERIFY(page);
        QCOMPARE(page->item().id, QStringLiteral("star-rating"));
    }
};

// The .moc include after this is needed because the Q_OBJECT class is declared in a .cpp file.
LARK_TEST_MAIN(TestComponentsTab)
#include "tst_components_tab.moc"
