// The settings entry to the transactions: one workspace opens at once, two through the picker by name,
// none the workspaces page; a list that does not answer in time falls back to the saved names; a
// second tap while the list is on its way does nothing.
#include "support/test_main.h"

#include "../notifications/sales_page_harness.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_spinner.h"
#include "presentation/transactions/pick_workspace.h"
#include "presentation/transactions/transactions_cubit.h"
#include "presentation/transactions/transactions_screen.h"
#include "presentation/transactions/transactions_settings_tile.h"
#include "presentation/workspace/workspaces_screen.h"

#include <QtTest>

namespace {

// Holds one page with the tile, pushed on top of the window's first route. The navigator is
// therefore at depth 2 before anything opens, and the depth checks in the tests count from there.
struct TileRig {
    explicit TileRig(QJsonObject savedNames = {}) : rig(SalesPrefs{{}, savedNames, {}})
    {
        // The push is not awaited, since its task carries the result of a page that stays open for
        // the whole test. The builder sets `tile`, which is why the constructor waits until it is
        // non-null and visible before a test can tap it.
        QCoro::Task<QVariant> second = w.nav->push(Route::page([this] {
            auto *page = new QWidget;
            auto *column = new QVBoxLayout(page);
            tile = new TransactionsSettingsTile;
            tile->setStore(rig.store());
            column->addWidget(tile);
            column->addStretch(1);
            return page;
        }));
        Q_UNUSED(second);
        QVERIFY(QTest::qWaitFor([this] { return tile && tile->isVisible(); }));
    }

    void tap() { QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center()); }
    int listRequests() const
    {
        return int(rig.push.backend.requests("GET", FakeWorkspaceApi::route(QStringLiteral("/workspaces"))).size());
    }
    // The picker's rows, by their titles.
    QStringList pickerRows() const
    {
        // Gives an empty list while no bottom sheet is on top, so a test can poll this with
        // QTRY_COMPARE before the picker has appeared.
        Route *top = w.nav->currentRoute();
        if (!top || top->kind() != RouteKind::BottomSheet)
            return {};
        QStringList out;
        // The sheet may hold other tiles too, so rows are picked by the object name prefix that
        // pickerRow() also relies on.
        for (LarkListTile *row : top->content()->findChildren<LarkListTile *>())
            if (row->objectName().startsWith(QLatin1String("workspace-")))
                out << row->title();
        return out;
    }
    // Looks in whatever route is on top, so call it after pickerRows() has shown that the picker
    // is there. An id without a row gives null.
    LarkListTile *pickerRow(const QString &id) const
    {
        return w.nav->currentRoute()->content()->findChild<LarkListTile *>(QStringLiteral("workspace-") + id);
    }

    // Declared before the window, so it is destroyed after it: the page inside the window uses
    // this rig's store.
    SalesRig rig;
    PageWindow w{QSize(500, 800)};
    TransactionsSettingsTile *tile = nullptr;
};

}  // namespace

class TestTransactionsSettingsTile : public QObject {
    Q_OBJECT
private slots:
    void looks()
    {
        TileRig t;
        QCOMPARE(t.tile->title(), QStringLiteral("Transactions"));
        QCOMPARE(t.tile->subtitle(), QStringLiteral("Purchases, trials, renewals and refunds by day"));
        QVERIFY(!t.tile->findChild<LarkSpinner *>());
    }

    // The initial is the first character as a reader sees it, not the first QChar. The thumb with
    // its skin tone is two code points in four UTF-16 units, and e with U+0301 is two code points;
    // both must come back whole.
    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::newRow("letter") << "Pebble" << "P";
        QTest::newRow("empty") << "" << "?";
        QTest::newRow("emoji with modifier") << QString::fromUtf8("👍🏽 Team") << QString::fromUtf8("👍🏽");
        QTest::newRow("combining mark") << QString::fromUtf8("e\u0301mile") << QString::fromUtf8("e\u0301");
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        QCOMPARE(workspaceInitial(name), initial);
    }

    void oneWorkspaceOpensAtOnce()
    {
        TileRig t;
        t.rig.addWorkspace(QStringLiteral("w1"), QStringLiteral("Main"), {});
        t.tap();
        QTRY_VERIFY(t.w.top<TransactionsScreen>());
        QCOMPARE(t.w.top<TransactionsScreen>()->cubit()->workspaceId(), QStringLiteral("w1"));
        // The tile is idle again as soon as the page is up, not when the page is closed.
        QVERIFY(!t.tile->isBusy());
        // The page loads through the run's client, which stays open while the page is shown.
        QTRY_COMPARE(t.rig.eventRequests(QStringLiteral("w1")), 1);
        QTRY_COMPARE(t.w.top<TransactionsScreen>()->cubit()->state().status, LoadStatus::ready);
        t.w.nav->pop();
        QTRY_VERIFY(!t.w.top<TransactionsScreen>());
    }

    void twoWorkspacesOpenThePicker()
    {
        TileRig t;
        t.rig.addWorkspace(QStringLiteral("w1"), QStringLiteral("Main"), {});
        t.rig.addWorkspace(QStringLiteral("w2"), QStringLiteral("Side"), {});
        t.tap();
        QTRY_COMPARE(t.pickerRows(), (QStringList{"Main", "Side"}));
        QVERIFY(!t.tile->isBusy());
        LarkListTile *side = t.pickerRow(QStringLiteral("w2"));
        // The row can exist before it is on screen, and the click is sent to its position, so wait
        // for it to show.
        QTRY_VERIFY(side->isVisible());
        QTest::mouseClick(side, Qt::LeftButton, {}, side->rect().center());
        QTRY_VERIFY(t.w.top<TransactionsScreen>());
        QCOMPARE(t.w.top<TransactionsScreen>()->cubit()->workspaceId(), QStringLiteral("w2"));

        // Dismissed: nothing opens.
        t.w.nav->pop();
        QTRY_VERIFY(!t.w.top<TransactionsScreen>());
        t.tap();
        QTRY_COMPARE(t.pickerRows().size(), 2);
        t.w.nav->pop();
        QTRY_VERIFY(!t.tile->isBusy());
        // Depth 2 is the first route and the tile's page, so neither the picker nor a transactions
        // page is left.
        QCOMPARE(t.w.nav->depth(), 2);
    }

    void noWorkspaceOpensTheWorkspacesPage()
    {
        TileRig t;
        t.tap();
        QTRY_VERIFY(t.w.top<WorkspacesScreen>());
        QVERIFY(!t.tile->isBusy());
    }

    void aListThatDoesNotAnswerUsesTheSavedNames()
    {
        TileRig t(QJsonObject{{"w1", "Main"}, {"w2", ""}});
        // With no answer at all, the short timeout set next is what ends the request, well within
        // the default QTRY wait.
        t.rig.push.backend.on("GET", FakeWorkspaceApi::route(QStringLiteral("/workspaces")), FakeBackend::Response::never());
        t.tile->setListTimeout(std::chrono::milliseconds(300));
        t.tap();
        // Checked straight after the click with no event loop in between, so the tile has to turn
        // busy within the tap itself.
        QVERIFY(t.tile->isBusy());
        QVERIFY(t.tile->findChild<LarkSpinner *>());
        // An empty saved name shows the id.
        QTRY_COMPARE(t.pickerRows(), (QStringList{"Main", "w2"}));
        // The failure is reported even though the picker opens from the saved names. Just the
        // start of the message is compared.
        QVERIFY(t.rig.push.errors.join(u'\n').contains(QStringLiteral("transactions entry: list failed: ")));
        QVERIFY(!t.tile->isBusy());
    }

    void aSecondTapWhileBusyDoesNothing()
    {
        TileRig t;
        t.rig.addWorkspace(QStringLiteral("w1"), QStringLiteral("Main"), {});
        // Takes the place of the fake's own answer for this route, so the body must name the
        // workspace again for its page to open. The 400 ms delay keeps the request open across the
        // next two taps.
        FakeBackend::Response slow = FakeBackend::Response::json(
            200, QJsonObject{{"workspaces", QJsonArray{QJsonObject{{"id", "w1"}, {"name", "Main"}}}}});
        slow.delayMs = 400;
        t.rig.push.backend.on("GET", FakeWorkspaceApi::route(QStringLiteral("/workspaces")), slow);
        t.tap();
        QVERIFY(t.tile->isBusy());
        t.tap();
        t.tap();
        QTRY_VERIFY(t.w.top<TransactionsScreen>());
        QCOMPARE(t.listRequests(), 1);
        // The two routes from the rig plus one transactions page. A second tap that got through
        // would show as depth 4 or as another list request.
        QCOMPARE(t.w.nav->depth(), 3);
    }
};

LARK_TEST_MAIN(TestTransactionsSettingsTile)
#include "tst_transactions_settings_tile.moc"
