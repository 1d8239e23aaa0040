// The app-icon page: what the revenue card and the tiles show for each revenue, the texts a tap
// shows, the icon in use after switches that finish out of order, and a real opening against the
// loopback workspace API.
#include "support/test_main.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_progress_bar.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "core/design/theme_data.h"
#include "core/dot_env.h"
#include "core/holder_harness.h"
#include "core/l10n_context.h"
#include "data/services/auth_service.h"
#include "engine/method_channel.h"
#include "plugins/client/memory_secure_store.h"
#include "presentation/settings/app_icon_screen.h"
#include "support/fake_backend.h"
#include "support/fake_workspace_api.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"

#include <QVBoxLayout>
#include <QtTest>

// Drives a real app-icon page inside a small window and reads back its amount, tiles, marks and
// toast. IconWindow puts an empty first page on a Navigator, and open() pushes the page above it
// and waits until it shows. Most tests then pin a revenue, while one lets the page fetch it from a
// loopback backend. Icon switches travel over the window's own messenger, so a test decides
// whether and in what order they are answered. The environment settings are process-wide, so
// cleanup() resets them after each test. The metatype lets a revenue travel as a test data column.
Q_DECLARE_METATYPE(AppIconRevenue)

namespace {

struct IconWindow {
    IconWindow()
    {
        root.resize(400, 760);
        // Theme, texts and overlay hang on the root, so pages pushed later find them by walking up
        // from their own widgets. They have to be in place before the first push.
        Scope<ThemeData>::attach(&root, LarkTheme::of(Brightness::dark));
        L10nContext::attach(&root, Locale(QStringLiteral("en")));
        OverlayHost::install(&root);
        auto *column = new QVBoxLayout(&root);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&root);
        column->addWidget(nav);
        // The empty page makes the depth 1, so an opened page is depth 2 and a pop back is visible
        // as 1. A QCoro task starts at once, so the push runs although nothing awaits it.
        QCoro::Task<QVariant> first = nav->push(Route::page([this] { return home = new QWidget; }));
        Q_UNUSED(first);
        root.show();
        // Lets the show and layout events run, so that sizes and visibility are real when a test
        // starts.
        QCoreApplication::processEvents();
    }

    // The page on a private icon channel (no handler unless the test sets one).
    AppIconScreen *open(plugins::PreferenceStore *store = nullptr)
    {
        // The store is captured by value because the builder may run after open() has moved on;
        // capturing the parameter by reference could dangle.
        QCoro::Task<QVariant> opening =
            nav->push(Route::page([this, store] { return new AppIconScreen(&messenger, store); }, "appIcon"));
        Q_UNUSED(opening);
        // Depth alone is not enough: the page must also be the top content and visible, since
        // later checks use isVisible() and clicks. On a timeout the result is null, which callers
        // check with QVERIFY.
        if (!QTest::qWaitFor([this] { return nav->depth() == 2 && screen() && screen()->isVisible(); }))
            return nullptr;
        return screen();
    }
    // Null when there is no route or when the top page is of another type, so it can be polled
    // while a push or pop is still under way.
    AppIconScreen *screen() const
    {
        Route *top = nav->currentRoute();
        return top ? qobject_cast<AppIconScreen *>(top->content()) : nullptr;
    }
    QString toast() const
    {
        // qobject_cast accepts null, so "no toast" and "another kind of snack" both read as an
        // empty text.
        auto *snack = qobject_cast<LarkToastView *>(OverlayHost::of(&root)->currentSnack());
        return snack ? snack->message() : QString();
    }

    // Declared before root and so destroyed after it: the page under root was given this
    // messenger's address and must not outlive it.
    engine::BinaryMessenger messenger;
    QWidget root;
    Navigator *nav = nullptr;
    QWidget *home = nullptr;
};

// Tells the trailing marks apart by object name: appIconCheck for the icon in use, appIconSpace
// for an unlocked one, appIconLock for a locked one. A tile without a trailing widget gives an
// empty string.
QString mark(LarkListTile *tile)
{
    return tile->config().trailing ? tile->config().trailing->objectName() : QString();
}

// The ids of the tiers whose image shows in full.
QStringList unlockedImages(AppIconScreen *s)
{
    QStringList out;
    for (const AppIconTier &tier : AppIconTier::all()) {
        // A missing imageOpacity property converts to 0.0 and so counts as locked. The ids come
        // out in the order of AppIconTier::all(), which the expected lists have to follow.
        QWidget *image = s->tile(tier.id)->config().leading;
        if (image && image->property("imageOpacity").toDouble() == 1.0)
            out << tier.id;
    }
    return out;
}

// The centre is in the widget's own coordinates, so the same helper serves tiles and the back
// button wherever they sit on the page.
void iconClick(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

}  // namespace

class TestAppIconScreen : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void cardAndTilesFollowTheRevenue_data();
    void cardAndTilesFollowTheRevenue();
    void tilesShowTheirTiers();
    void lockedTapTellsTheThreshold();
    void switchWithoutAHandlerIsUnsupported();
    void latestTapWinsWhenAnsweredOutOfOrder();
    void channelAnswerMarksTheIconInUse();
    void openingComputesTheRevenue();
    void backPopsAndContentStartsBelowTheBar();
};

void TestAppIconScreen::cleanup()
{
    // Runs even when a QVERIFY left the test early, so the address of a backend that has since
    // stopped never reaches the next test.
    DotEnv::setCurrent(DotEnv());
}

void TestAppIconScreen::cardAndTilesFollowTheRevenue_data()
{
    QTest::addColumn<AppIconRevenue>("revenue");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("unlocked");
    QTest::addColumn<QString>("next");  // empty: no bar and no next-tier line
    // A fraction from 0 to 1. It is compared only when "next" has a text, so the 0.0 in rows
    // without one is just a filler.
    QTest::addColumn<double>("bar");

    // These two need no revenue, so they stay unlocked even while the amount is loading or
    // unavailable.
    const QStringList start{"default", "starter"};
    const QStringList all{"default", "starter", "first", "momentum", "traction", "growth", "scale", "unicorn", "legend"};
    QTest::newRow("loading") << AppIconRevenue::loading() << QStringLiteral("…") << start << "" << 0.0;
    QTest::newRow("unavailable") << AppIconRevenue::unavailable() << QStringLiteral("—") << start << "" << 0.0;
    QTest::newRow("0") << AppIconRevenue::loaded(0) << "US$0.00" << start << "US$1.00 to go until First Sale" << 0.0;
    // Reaching a threshold exactly unlocks its tier. The bar runs from zero to the next threshold,
    // not from the last one: 100 of 1,000 is 0.1, with 900 to go.
    QTest::newRow("at a threshold") << AppIconRevenue::loaded(100) << "US$100.00"
                                    << QStringList{"default", "starter", "first", "momentum"}
                                    << "US$900.00 to go until Traction" << 0.1;
    // Between two thresholds nothing new unlocks: 150 of 1,000 gives 0.15 and 850 to go. Measured
    // from 100 the bar would read about 0.056 instead.
    QTest::newRow("150") << AppIconRevenue::loaded(150) << "US$150.00"
                         << QStringList{"default", "starter", "first", "momentum"} << "US$850.00 to go until Traction"
                         << 0.15;
    // The last threshold is met exactly, so every tier is open and there is no next one to count
    // towards.
    QTest::newRow("1,000,000") << AppIconRevenue::loaded(1000000) << "US$1,000,000.00" << all << "" << 0.0;
}

void TestAppIconScreen::cardAndTilesFollowTheRevenue()
{
    QFETCH(AppIconRevenue, revenue);
    QFETCH(QString, amount);
    QFETCH(QStringList, unlocked);
    QFETCH(QString, next);
    QFETCH(double, bar);
    IconWindow w;
    AppIconScreen *s = w.open();
    QVERIFY(s);
    // The checks below compare at once, without waiting, so pinning has to redraw the card and the
    // tiles before it returns.
    s->pinRevenue(revenue);
    QCOMPARE(s->amountText()->text(), amount);
    QCOMPARE(s->showsNextTier(), !next.isEmpty());
    // isVisible() is true only if every parent is shown as well, which is why the window is really
    // opened for this test.
    QCOMPARE(s->progressBar()->isVisible(), !next.isEmpty());
    if (!next.isEmpty()) {
        QCOMPARE(s->nextText()->text(), next);
        // The share is a computed double, so it is compared within a tolerance rather than bit for
        // bit.
        QVERIFY(qAbs(s->progressBar()->config().value - bar) < 1e-9);
        QCOMPARE(s->progressBar()->config().height, 8);
        // The fill is a pointer to a LarkColors member, so this checks which colour role is used,
        // not a resolved colour value.
        QVERIFY(s->progressBar()->config().fill == &LarkColors::accent);
    }
    QCOMPARE(unlockedImages(s), unlocked);
    for (const AppIconTier &tier : AppIconTier::all()) {
        // With no handler on the channel the default icon stays in use, and its check takes
        // precedence over the unlocked mark. At 150, momentum therefore gets the space and
        // traction the lock.
        const QString expected = tier.id == "default" ? "appIconCheck"
                                 : unlocked.contains(tier.id) ? "appIconSpace"
                                                              : "appIconLock";
        QCOMPARE(mark(s->tile(tier.id)), expected);
    }
    const bool unavailable = revenue.status == AppIconRevenue::Status::unavailable;
    QCOMPARE(s->unavailableText()->isVisible(), unavailable);
    if (unavailable)
        QCOMPARE(s->unavailableText()->text(),
                 QStringLiteral("Couldn't load your revenue. Check the connection and open this page again."));
}

void TestAppIconScreen::tilesShowTheirTiers()
{
    IconWindow w;
    AppIconScreen *s = w.open();
    QVERIFY(s);
    // Zero keeps the legend tier locked, which the lock colour check further down depends on.
    s->pinRevenue(AppIconRevenue::loaded(0));
    QCOMPARE(s->tile("default")->config().title, QStringLiteral("Classic"));
    QCOMPARE(s->tile("default")->config().subtitle, QStringLiteral("Always available"));
    QCOMPARE(s->tile("starter")->config().subtitle, QStringLiteral("Day one, no revenue needed"));
    QCOMPARE(s->tile("legend")->config().subtitle, QStringLiteral("Unlocks at US$1,000,000.00 in revenue"));
    // Every image is bundled; the check is in the accent, the lock in inkSubtle.
    for (LarkListTile *tile : s->tiles()) {
        QWidget *image = tile->config().leading;
        QVERIFY(image->property("hasImage").toBool());
        QCOMPARE(image->size(), QSize(56, 56));
    }
    // The colours are looked up from the page itself, so they come from the theme attached to the
    // window's root.
    const LarkColors c = lark(s);
    QCOMPARE(qobject_cast<LarkIcon *>(s->tile("default")->config().trailing)->color(), c.accent);
    QCOMPARE(qobject_cast<LarkIcon *>(s->tile("legend")->config().trailing)->color(), c.inkSubtle);
    QCOMPARE(s->findChild<LarkText *>("appIconGroup3")->text(), QStringLiteral("ELITE"));
    // The sections in table order, top to bottom.
    for (int i = 1; i < s->tiles().size(); ++i)
        QVERIFY(s->tiles()[i]->mapTo(s, QPoint()).y() > s->tiles()[i - 1]->mapTo(s, QPoint()).y());
}

void TestAppIconScreen::lockedTapTellsTheThreshold()
{
    IconWindow w;
    AppIconScreen *s = w.open();
    QVERIFY(s);
    // While loading, a tier that needs even US$1.00 counts as locked, so the tap has to explain
    // the threshold instead of switching.
    s->pinRevenue(AppIconRevenue::loading());
    iconClick(s->tile("first"));
    QTRY_COMPARE(w.toast(), QStringLiteral("Unlocks at US$1.00 in revenue"));
    QCOMPARE(mark(s->tile("default")), QStringLiteral("appIconCheck"));
}

void TestAppIconScreen::switchWithoutAHandlerIsUnsupported()
{
    IconWindow w;
    AppIconScreen *s = w.open();
    QVERIFY(s);
    s->pinRevenue(AppIconRevenue::loaded(150));
    // Momentum is unlocked at 150, so the request gets as far as the channel. The space key stands
    // in for a tap and covers keyboard use as well.
    QTest::keyClick(s->tile("momentum"), Qt::Key_Space);
    QTRY_COMPARE(w.toast(), QStringLiteral("Changing the icon isn't supported on this device."));
    // After the failed switch the default must still be in use, both in the page's state and in
    // the mark on its tile.
    QCOMPARE(s->current().id, QStringLiteral("default"));
    QCOMPARE(mark(s->tile("default")), QStringLiteral("appIconCheck"));
    QCOMPARE(mark(s->tile("momentum")), QStringLiteral("appIconSpace"));
}

void TestAppIconScreen::latestTapWinsWhenAnsweredOutOfOrder()
{
    IconWindow w;
    engine::MethodChannel channel(&w.messenger, AppIconService::kChannel);
    // Holds each switch with its unanswered sink, so the test can reply later and in any order.
    QList<QPair<QVariant, engine::MethodChannel::ResultSink>> pending;
    // Registered before the page opens so that no call goes unanswered. "get" is answered at once
    // without a value, which leaves the default icon in use; other calls are parked in pending.
    channel.setMethodCallHandler([&](const engine::MethodCall &call, engine::MethodChannel::ResultSink sink) {
        if (call.method == "get")
            sink(engine::MethodResult::success());
        else
            pending.append({call.arguments, std::move(sink)});
    });
    AppIconScreen *s = w.open();
    QVERIFY(s);
    s->pinRevenue(AppIconRevenue::loaded(150));
    iconClick(s->tile("starter"));
    iconClick(s->tile("momentum"));
    // Both requests must be out before either is answered; the second tap does not wait for the
    // first one's reply.
    QTRY_COMPARE(pending.size(), 2);
    QCOMPARE(pending[0].first, QVariant("starter"));
    // The newer request is answered first, so momentum becomes current while starter is still
    // open.
    pending[1].second(engine::MethodResult::success());
    QTRY_COMPARE(s->current().id, QStringLiteral("momentum"));
    pending[0].second(engine::MethodResult::success());
    // The earlier tap's late answer does not take the mark back.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(s->current().id, QStringLiteral("momentum"));
    QCOMPARE(mark(s->tile("momentum")), QStringLiteral("appIconCheck"));
    QCOMPARE(mark(s->tile("starter")), QStringLiteral("appIconSpace"));
    // Tapping the tier in use sends the switch again.
    iconClick(s->tile("momentum"));
    QTRY_COMPARE(pending.size(), 3);
    QCOMPARE(pending[2].first, QVariant("momentum"));
    // Answers the last request too, so the test does not end with a switch still waiting.
    pending[2].second(engine::MethodResult::success());
}

void TestAppIconScreen::channelAnswerMarksTheIconInUse()
{
    IconWindow w;
    engine::MethodChannel channel(&w.messenger, AppIconService::kChannel);
    // Answers each call with "growth", as a platform would that already uses that icon.
    channel.setSyncMethodCallHandler([](const engine::MethodCall &) { return engine::MethodResult::success("growth"); });
    AppIconScreen *s = w.open();
    QVERIFY(s);
    // The answer arrives some time after opening, hence the retry. No revenue is pinned here: the
    // icon in use gets the check whatever the page knows about revenue.
    QTRY_COMPARE(s->current().id, QStringLiteral("growth"));
    QCOMPARE(mark(s->tile("growth")), QStringLiteral("appIconCheck"));
    QCOMPARE(mark(s->tile("default")), QStringLiteral("appIconSpace"));
}

void TestAppIconScreen::openingComputesTheRevenue()
{
    auto secure = std::make_unique<plugins::MemorySecureStore>();
    // Taken before the move below. Moving a unique_ptr hands over ownership but leaves the object
    // where it is, so this pointer stays usable.
    plugins::MemorySecureStore *store = secure.get();
    plugins::SecureStore::setShared(std::move(secure));
    // The token has to be stored before the page opens, because the page starts its loading on its
    // own.
    awaitSync(store->write(AuthService::kTokenKey, QStringLiteral("tok")));
    FakeBackend backend;
    QVERIFY(backend.start());
    FakeWorkspaceApi api(backend);
    api.addWorkspace(QJsonObject{{"id", "w1"}, {"name", "Main"}});
    // One sale of 150 USD, so the amounts match the pinned "150" row: US$150.00 earned and
    // US$850.00 to Traction.
    api.setEvents("w1", QJsonArray{QJsonObject{{"id", "e1"}, {"at", "2026-12-01T10:00:00Z"}, {"amount", 150.0},
                                               {"currency", "USD"}}});
    // Points the API at the loopback server. It needs the backend started, for its address, and
    // must come before the page opens.
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + backend.baseUrl().toString() + "\n"));
    // Created before the window so that it is destroyed after it; the page works with a raw
    // pointer to this store.
    PrefsHarness prefs;
    IconWindow w;
    AppIconScreen *s = w.open(prefs.store.get());
    QVERIFY(s);
    QTRY_COMPARE(s->amountText()->text(), QStringLiteral("US$150.00"));
    QCOMPARE(s->nextText()->text(), QStringLiteral("US$850.00 to go until Traction"));
    // The history is kept per workspace: the key ends in the id "w1".
    QVERIFY(prefs.onDisk().contains("ls_tx_history_w1"));

    // Closed before the answer: the page is gone and nothing is shown on it.
    w.nav->pop();
    QTRY_COMPARE(w.nav->depth(), 1);
    // From here on the workspace request gets no reply, which holds the next page in its loading
    // state for as long as the test needs.
    backend.on("GET", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::never());
    // QPointer turns null when the page is deleted, so the end of the page can be observed without
    // touching freed memory.
    QPointer<AppIconScreen> second = w.open(prefs.store.get());
    QVERIFY(second);
    // The first opening left a history in the same store, yet the second one still shows the
    // loading sign until the server answers.
    QCOMPARE(second->amountText()->text(), QStringLiteral("…"));
    w.nav->pop();
    // Closing with a request still open must delete the page; the retry allows for deletion after
    // the pop.
    QTRY_VERIFY(!second);
}

void TestAppIconScreen::backPopsAndContentStartsBelowTheBar()
{
    IconWindow w;
    AppIconScreen *s = w.open();
    QVERIFY(s);
    LarkAppBar *bar = s->appBar();
    QCOMPARE(bar->config().title, QStringLiteral("App icon"));
    auto *back = qobject_cast<LarkBarButton *>(bar->config().leading);
    QVERIFY(back);
    QCOMPARE(back->config().icon, QStringLiteral("arrow_back_ios_new_rounded"));
    QCOMPARE(back->config().iconSize, 18.0);
    // A point at the bar's full height is the first row below it. Content may start exactly there,
    // hence the >= in the next check.
    const int barBottom = bar->mapTo(s, QPoint(0, bar->height())).y();
    QVERIFY(s->amountText()->mapTo(s, QPoint()).y() >= barBottom);
    iconClick(back);
    QTRY_COMPARE(w.nav->depth(), 1);
}

// Q_OBJECT sits in a .cpp file here, so the generated .moc has to be included below for the class
// to link.
LARK_TEST_MAIN(TestAppIconScreen)
#include "tst_app_icon_screen.moc"
