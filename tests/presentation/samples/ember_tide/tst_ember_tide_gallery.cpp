// The tracker's design-system page: opened from the store tab (its own theme and snack bars) and
// pushed from the Profile (back, the tracker's theme), its header actions, insets, live specimens,
// dark-mode elevation and the copy of the design prompt.
#include "support/test_main.h"

#include "tracker_stage.h"

#include "presentation/samples/ember_tide/ember_tide_design_prompt.h"
#include "presentation/samples/ember_tide/ember_tide_gallery.h"
#include "presentation/samples/ember_tide/ember_tide_theme.h"
#include "presentation/samples/ember_tide/et_bars.h"
#include "presentation/samples/ember_tide/et_capsule_chart.h"
#include "presentation/samples/ember_tide/et_count_up.h"
#include "presentation/samples/ember_tide/et_filter_chip.h"
#include "presentation/samples/ember_tide/et_frame.h"
#include "presentation/samples/ember_tide/et_icon_button.h"
#include "presentation/samples/ember_tide/et_profile.h"
#include "presentation/samples/ember_tide/et_ring.h"
#include "presentation/samples/ember_tide/et_select.h"
#include "presentation/samples/ember_tide/et_settings_tile.h"
#include "presentation/samples/ember_tide/et_switch_tile.h"
#include "presentation/samples/ember_tide/et_tab_bar.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_type.h"

#include "core/design/text_editing_controller.h"
#include "toolkit/keyed_slot.h"
#include "toolkit/overlay_host.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QtTest>

namespace {

// The page as the store tab shows it: in a host window with a host theme and a phone's metrics.
struct PageStage {
    // The theme and the metrics are attached to the window before the page is created, so the page
    // finds both when it first looks for them. The page is a child of the window member and is
    // deleted with it, so pointers into it are valid only as long as the stage.
    explicit PageStage(std::function<void()> onClose = {}, QSize size = QSize(390, 844), Brightness host = Brightness::light)
    {
        window.resize(size);
        Scope<ThemeData>::attach(&window, ThemeData::fallback(host));
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(size), QMarginsF(0, 47, 0, 34), QMarginsF(0, 47, 0, 34), {}});
        page = new EmberTideDesignSystemPage(std::move(onClose), &window);
        page->setGeometry(window.rect());
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        // Runs the events still posted after the window appears, such as layout requests, so that
        // tests can read positions as soon as the stage is built.
        QCoreApplication::processEvents();
    }
    EmberTideGalleryScreen *screen() const { return page->screen(); }

    QWidget window;
    EmberTideDesignSystemPage *page;
    bool exposed = false;
};

// The order is part of what is tested: the tests tap these buttons by index, with copying at 0,
// the theme at 1 and closing, where there is one, at 2.
QStringList actionLabels(EmberTideGalleryScreen *s)
{
    QStringList out;
    for (EtIconButton *b : s->actions())
        out << b->accessibleName();
    return out;
}

// Works for any widget below an overlay host and returns null both without a host and without a
// current snack.
QWidget *snackOf(QWidget *w)
{
    OverlayHost *host = OverlayHost::of(w);
    return host ? host->currentSnack() : nullptr;
}

QString snackTextIn(QWidget *w)
{
    // Another kind of snack, or none, gives an empty text, so a comparison with a real message
    // fails instead of crashing.
    auto *s = qobject_cast<EmberTide::SnackBar *>(snackOf(w));
    return s ? s->text() : QString();
}

// The design page pushed from the Profile tab.
EmberTideGalleryScreen *openFromProfile(TrackerStage &stage)
{
    // Every failure in this helper is reported as null for the caller to verify, because QVERIFY
    // contains a plain return and cannot be used in a function that returns a value.
    tap(stage.shell()->tabBar()->slot(4));
    // Both conditions are needed: the page exists while it is still fading in, and the tap on its
    // tile should come only once it stands still.
    if (!QTest::qWaitFor([&] { return stage.tab<EmberTide::ProfileScreen>() && !stage.shell()->isFading(); }, 3000))
        return nullptr;
    auto *profile = stage.tab<EmberTide::ProfileScreen>();
    if (!profile)
        return nullptr;
    // The tile is taken by position and then checked by title, so a reordered settings list ends
    // here and does not open some other page.
    EtSettingsTile *tile = profile->tiles()[3];
    if (tile->config().title != QStringLiteral("Design System"))
        return nullptr;
    // The tile may lie below the visible part of the page, so it is brought into view before the
    // tap.
    reveal(tile);
    tap(tile);
    if (!QTest::qWaitFor([&] { return stage.top<EmberTideGalleryScreen>() != nullptr; }, 3000))
        return nullptr;
    return stage.top<EmberTideGalleryScreen>();
}

}  // namespace

// Tests on a PageStage drive the page with its own root, brightness and snack host. Those on a
// TrackerStage use the same screen inside the tracker, where theme and snacks belong to the app,
// and two tests build their window by hand to control the order of construction or the routes.
// Each test has fresh widgets, but the clipboard is shared by the whole process.
class TestEmberTideGallery : public QObject {
    Q_OBJECT
private slots:
    void fromTheStoreTab_data();
    void fromTheStoreTab();
    void pushedFromTheProfile();
    void showBackWithNothingToPop();
    void pageFlipLeavesTheHostAlone();
    void placedLaterTakesTheHostsBrightness();
    void sideInsets_data();
    void sideInsets();
    void replayRestartsTheMotion();
    void capsuleRanges();
    void darkElevation();
    void specimensSurviveAFlip();
    void swatchCodes();
    void copyTwiceLeavesOneFreshSnack();
    void copyWhileHiddenConfirmsNothing();
};

void TestEmberTideGallery::fromTheStoreTab_data()
{
    QTest::addColumn<bool>("withClose");
    QTest::newRow("with close") << true;
    QTest::newRow("without close") << false;
}

void TestEmberTideGallery::fromTheStoreTab()
{
    QFETCH(bool, withClose);
    int closes = 0;
    // Whether a close callback is passed decides whether the Close action exists at all, so the
    // row without one passes an empty function.
    PageStage stage(withClose ? std::function<void()>([&] { ++closes; }) : std::function<void()>());
    EmberTideGalleryScreen *s = stage.screen();
    QVERIFY(s->list());
    QVERIFY(!s->backButton());
    QVERIFY(s->overline());
    QCOMPARE(s->overline()->text(), QStringLiteral("EMBER TIDE"));
    QCOMPARE(s->title()->text(), QStringLiteral("Design system"));
    // The title has two sizes: headline here, where the page stands on its own, and section when
    // it has a back button. The overline appears only with the larger one.
    QCOMPARE(*s->title()->config().spans[0].style.size, *EtType::headline().size);
    QCOMPARE(actionLabels(s), withClose ? QStringList({"Copy prompt", "Dark mode", "Close"}) : QStringList({"Copy prompt", "Dark mode"}));
    // Under the safe area: 47 + 16.
    QCOMPARE(s->title()->parentWidget()->mapTo(&stage.window, QPoint(0, 0)).y(), 47 + 16);
    // Index 2 exists only when a callback was given, so the tap has to stay inside this condition.
    if (withClose) {
        tap(s->actions()[2]);
        QCOMPARE(closes, 1);
    }
}

void TestEmberTideGallery::pushedFromTheProfile()
{
    TrackerStage stage;
    EmberTideGalleryScreen *s = openFromProfile(stage);
    QVERIFY(s);
    QVERIFY(s->backMode());
    QVERIFY(s->backButton());
    QCOMPARE(s->backButton()->accessibleName(), QStringLiteral("Back"));
    QVERIFY(!s->overline());
    QCOMPARE(*s->title()->config().spans[0].style.size, *EtType::section().size);
    QCOMPARE(actionLabels(s), QStringList({"Copy prompt", "Dark mode"}));

    // The theme action flips the tracker, and the page follows it.
    tap(s->actions()[1]);
    QCOMPARE(stage.controller()->themeMode(), ThemeMode::dark);
    QCOMPARE(stage.app->brightness(), Brightness::dark);
    QVERIFY(et(s).isDark);
    // The label names the mode a tap would lead to, not the one on show. The actions are fetched
    // again for each tap because a theme change rebuilds the screen.
    QCOMPARE(actionLabels(s), QStringList({"Copy prompt", "Light mode"}));
    tap(s->actions()[1]);
    QCOMPARE(stage.controller()->themeMode(), ThemeMode::light);
    QVERIFY(!et(s).isDark);

    // Copying confirms in the tracker's snack bar.
    tap(s->actions()[0]);
    // The message is looked up from the tracker's root, since the pushed page has no snack host of
    // its own.
    QCOMPARE(snackTextIn(stage.app->root()), QString::fromUtf8("Design-system prompt copied \u2014 paste it into your AI agent"));

    tap(s->backButton());
    QTRY_COMPARE(stage.navigator()->depth(), 1);
}

void TestEmberTideGallery::showBackWithNothingToPop()
{
    QWidget window;
    window.resize(390, 844);
    ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(390, 844), {}, {}, {}});
    // The screen is placed here without the page or the app around it, so the window itself has to
    // supply the tracker's theme.
    emberTideTheme(Brightness::light).apply(&window);
    auto *nav = new Navigator(&window);
    nav->setGeometry(window.rect());
    EmberTideGalleryScreen *screen = nullptr;
    nav->push(Route::page([&] {
        // A back button is asked for, but the screen is the navigator's first route. With nothing
        // to pop the request is ignored, and the screen keeps the overline and the large title.
        screen = new EmberTideGalleryScreen({.onToggleTheme = [] {}, .showBack = true}, nav);
        return screen;
    }));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The route's function sets the pointer and the content is built separately, so both are
    // awaited before anything is read.
    QTRY_VERIFY(screen && screen->list());
    QVERIFY(!screen->backMode());
    QVERIFY(!screen->backButton());
    QVERIFY(screen->overline());
    QCOMPARE(*screen->title()->config().spans[0].style.size, *EtType::headline().size);
}

void TestEmberTideGallery::pageFlipLeavesTheHostAlone()
{
    PageStage stage({}, QSize(390, 844), Brightness::dark);
    QCOMPARE(stage.page->brightness(), Brightness::dark);
    // Having no override means that the page follows its host. The first tap ends that by storing
    // an explicit brightness.
    QVERIFY(!stage.page->brightnessOverride());
    QVERIFY(et(stage.screen()).isDark);
    tap(stage.screen()->actions()[1]);
    // The override is the opposite of what was shown, so in a dark host the first tap gives light.
    // The host's own theme must stay as it was.
    QCOMPARE(stage.page->brightnessOverride(), std::optional<Brightness>(Brightness::light));
    QVERIFY(!et(stage.screen()).isDark);
    QCOMPARE(themeOf(&stage.window).brightness, Brightness::dark);
    QCOMPARE(actionLabels(stage.screen()).value(1), QStringLiteral("Dark mode"));
    tap(stage.screen()->actions()[1]);
    // The second tap stores dark and does not clear the override, although dark is also the host's
    // brightness. From the first tap on the page has its own setting.
    QCOMPARE(stage.page->brightnessOverride(), std::optional<Brightness>(Brightness::dark));
    QVERIFY(et(stage.screen()).isDark);
}

void TestEmberTideGallery::placedLaterTakesTheHostsBrightness()
{
    // Built first, put into a dark host afterwards (as a route builder or a layout does).
    auto *page = new EmberTideDesignSystemPage;
    QWidget window;
    window.resize(390, 844);
    Scope<ThemeData>::attach(&window, ThemeData::fallback(Brightness::dark));
    // The page had no parent until now. From here on the window owns it and it can find the host's
    // theme.
    page->setParent(&window);
    page->setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(page->brightness(), Brightness::dark);
    QVERIFY(et(page->screen()).isDark);
    QCOMPARE(actionLabels(page->screen()).value(1), QStringLiteral("Light mode"));
    // Built once, already dark.
    QCOMPARE(page->screen()->builds(), 1);
}

// At 500 the fixed gutter of 20 applies. At 1000 the content stops at 560 and each side gets (1000
// - 560) / 2 = 220.
void TestEmberTideGallery::sideInsets_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("side");
    QTest::newRow("500") << 500 << 20;
    QTest::newRow("1000") << 1000 << 220;
}

void TestEmberTideGallery::sideInsets()
{
    QFETCH(int, width);
    QFETCH(int, side);
    PageStage stage({}, QSize(width, 800));
    EmberTideGalleryScreen *s = stage.screen();
    QCOMPARE(s->overline()->mapTo(&stage.window, QPoint(0, 0)).x(), side);
    EtIconButton *last = s->actions().last();
    // Mapping the point at x = width gives the edge just past the button's last pixel, so no
    // correction by one is needed: 1000 - 220 = 780.
    QCOMPARE(last->mapTo(&stage.window, QPoint(last->width(), 0)).x(), width - side);
    QCOMPARE(s->capsuleChart()->width() <= 560 - 40, true);
}

void TestEmberTideGallery::replayRestartsTheMotion()
{
    PageStage stage;
    EmberTideGalleryScreen *s = stage.screen();
    // The slot holds the animated card as its child. Replay puts a new child in its place, so each
    // widget below has to be looked up inside the child that is current.
    QWidget *first = s->motionSlot()->child();
    auto *ring = first->findChild<EtMiniRing *>();
    const auto countUp = [](QWidget *card) {
        // The counter is picked by its target value, so the test does not depend on how many
        // counters the card has or on their order.
        for (EtCountUp *c : card->findChildren<EtCountUp *>())
            if (c->config().value == 2550)
                return c;
        // The cast gives this return the same type as the one above; a bare nullptr would make the
        // lambda's return type ambiguous.
        return static_cast<EtCountUp *>(nullptr);
    };
    auto *count = countUp(first);
    QList<EtProgressBar *> bars = first->findChildren<EtProgressBar *>();
    QCOMPARE(bars.size(), 2);
    // The motion is first allowed to reach its end values, so that the lower values after the
    // replay can only come from a restart.
    QTRY_COMPARE(ring->drawnFraction(), 0.58);
    QTRY_COMPARE(count->shownText(), QStringLiteral("2,550"));
    QTRY_COMPARE(bars[1]->drawnFraction(), 0.45);

    reveal(s->replayButton());
    QCOMPARE(s->replayButton()->accessibleName(), QStringLiteral("Replay animations"));
    tap(s->replayButton());
    QCOMPARE(s->replays(), 1);
    QWidget *second = s->motionSlot()->child();
    // The old child is used only as an address here and not read, since it may be deleted by the
    // replay.
    QVERIFY(second != first);
    // One turn of the event loop is enough to start the new card and short enough that its motion
    // is still far from the end values when the comparisons below run.
    QCoreApplication::processEvents();
    ring = second->findChild<EtMiniRing *>();
    count = countUp(second);
    bars = second->findChildren<EtProgressBar *>();
    // From zero again.
    QVERIFY(ring->drawnFraction() < 0.58);
    QVERIFY(count->shownValue() < 2550);
    // The two bars aim at 0.7 and 0.45, so a bar drawn at its final length from the start would
    // fail here.
    QVERIFY(bars[0]->drawnFraction() < 0.7 && bars[1]->drawnFraction() < 0.45);
    QTRY_COMPARE(ring->drawnFraction(), 0.58);
    QTRY_COMPARE(count->shownText(), QStringLiteral("2,550"));
    QTRY_COMPARE(bars[0]->drawnFraction(), 0.7);
    // The counter itself is not shown.
    for (EtText *t : s->list()->findChildren<EtText *>())
        QVERIFY(t->text() != QStringLiteral("1"));
}

void TestEmberTideGallery::capsuleRanges()
{
    PageStage stage;
    EmberTideGalleryScreen *s = stage.screen();
    QCOMPARE(s->capsuleChart()->config().values.size(), 6);
    QCOMPARE(s->capsuleChart()->config().labels, QStringList({"Apr", "May", "Jun", "Jul", "Aug", "Sep"}));
    QCOMPARE(s->capsuleChart()->config().semanticLabel, QStringLiteral("Sample capsule chart"));
    reveal(s->rangeSelect());
    tap(s->rangeSelect());
    // The menu opens with some delay, so it is awaited before an entry is looked up in it. The
    // number in an entry's object name is the range index it selects.
    QTRY_VERIFY(s->rangeSelect()->menu());
    tap(s->rangeSelect()->menu()->findChild<QWidget *>(QStringLiteral("etSelectEntry-1")));
    QTRY_COMPARE(s->rangeIndex(), 1);
    // Choosing a range changes values and labels together: 6 values with short month names, or 12
    // with single letters, so each value keeps a label.
    QCOMPARE(s->capsuleChart()->config().values.size(), 12);
    QCOMPARE(s->capsuleChart()->config().labels, QStringList({"O", "N", "D", "J", "F", "M", "A", "M", "J", "J", "A", "S"}));
    QCOMPARE(s->rangeSelect()->shownLabel(), QStringLiteral("Last Year"));
    tap(s->rangeSelect());
    QTRY_VERIFY(s->rangeSelect()->menu());
    tap(s->rangeSelect()->menu()->findChild<QWidget *>(QStringLiteral("etSelectEntry-0")));
    // Going back to entry 0 restores the six values, so the choice works in both directions.
    QTRY_COMPARE(s->capsuleChart()->config().values.size(), 6);
}

void TestEmberTideGallery::darkElevation()
{
    for (Brightness b : {Brightness::light, Brightness::dark}) {
        // A new stage for each brightness means that the boxes are built in that mode, not
        // switched to it.
        PageStage stage({}, QSize(390, 844), b);
        EmberTideGalleryScreen *s = stage.screen();
        const EmberTideColors &palette = b == Brightness::dark ? EmberTideColors::dark() : EmberTideColors::light();
        QCOMPARE(s->elevationBoxes().size(), 3);
        for (EmberTide::ElevationBox *box : s->elevationBoxes()) {
            QCOMPARE(box->height(), 72);
            if (b == Brightness::dark) {
                // Exactly one of the two means of elevation is in use at a time: a border in the
                // palette's line colour in dark, shadows in light.
                QCOMPARE(box->border(), std::optional<QColor>(palette.line));
                QVERIFY(box->shadows(et(box)).isEmpty());
            } else {
                QVERIFY(!box->border());
                QVERIFY(!box->shadows(et(box)).isEmpty());
            }
        }
        // Three equal boxes 12 apart.
        QList<EmberTide::ElevationBox *> boxes = s->elevationBoxes();
        // The width left after the two gaps need not divide by three. A row 350 wide leaves 350 -
        // 24 = 326, so the boxes may differ by a pixel.
        QVERIFY(std::abs(boxes[0]->width() - boxes[2]->width()) <= 1);
        // right() is the last pixel inside, so one more is taken off to get the true gap: a box at
        // 0 that is 108 wide has right() 107, and with the next at 120 the gap is 120 - 107 - 1 =
        // 12.
        QCOMPARE(boxes[1]->x() - boxes[0]->geometry().right() - 1, 12);
        QCOMPARE(s->elevationNote()->text(), b == Brightness::dark ? QStringLiteral("Dark mode: 1px line borders instead of shadows.")
                                                                   : QStringLiteral("Light mode: soft warm shadows, no borders."));
    }
}

void TestEmberTideGallery::specimensSurviveAFlip()
{
    PageStage stage;
    EmberTideGalleryScreen *s = stage.screen();
    QCOMPARE(s->filterChips().size(), 4);
    // The first chip is selected at the start. Each specimen is now moved away from its starting
    // state, so a value that was reset by the theme change would show.
    QVERIFY(s->filterChips()[0]->config().selected);
    reveal(s->filterChips()[2]);
    tap(s->filterChips()[2]);
    QCOMPARE(s->filterIndex(), 2);
    QVERIFY(s->filterChips()[2]->config().selected && !s->filterChips()[0]->config().selected);
    s->search()->setText(QStringLiteral("squat"));
    reveal(s->switchTile());
    tap(s->switchTile());
    QVERIFY(!s->switchValue());
    reveal(s->tabBar());
    tap(s->tabBar()->slot(3));
    QCOMPARE(s->tabIndex(), 3);

    // The flip must cause exactly one rebuild. The specimens are new widgets after it, so their
    // state has to be kept by the screen and handed to them again.
    const int builds = s->builds();
    // The steps before may have scrolled the header away, so its action is brought back into view
    // first.
    reveal(s->actions()[1]);
    tap(s->actions()[1]);
    QCOMPARE(s->builds(), builds + 1);
    QVERIFY(et(s).isDark);
    // Everything is read through the accessors again, because pointers taken before the flip could
    // refer to deleted widgets.
    QVERIFY(s->filterChips()[2]->config().selected);
    QCOMPARE(s->search()->text(), QStringLiteral("squat"));
    QVERIFY(!s->switchTile()->switchConfig().value);
    QCOMPARE(s->tabBar()->config().index, 3);
}

void TestEmberTideGallery::swatchCodes()
{
    QCOMPARE(EmberTide::hex(EmberTideColors::light().canvas), QStringLiteral("#F3F1EE"));
    // Alpha is left out of the code and each channel is padded to two digits, so 1, 2, 3 becomes
    // 010203 whatever the alpha. In the line below the leading 80 is the alpha and is dropped.
    QCOMPARE(EmberTide::hex(QColor(1, 2, 3, 10)), QStringLiteral("#010203"));
    QCOMPARE(EmberTide::hex(QColor::fromRgba(0x80ABCDEF)), QStringLiteral("#ABCDEF"));
    for (Brightness b : {Brightness::light, Brightness::dark}) {
        PageStage stage({}, QSize(390, 844), b);
        const auto codeOf = [&](const QString &name) {
            // The code is the last text inside the swatch. A missing swatch gives an empty string,
            // so the comparison fails with a readable message.
            QWidget *sw = stage.screen()->list()->findChild<QWidget *>(QStringLiteral("etSwatch-") + name);
            return sw ? sw->findChildren<EtText *>().last()->text() : QString();
        };
        // This colour is the same in both palettes; the two below differ, so they also show that
        // the swatches read the palette in use.
        QCOMPARE(codeOf(QStringLiteral("onPrimary")), QStringLiteral("#FFFFFF"));
        QCOMPARE(codeOf(QStringLiteral("sunken")), b == Brightness::dark ? QStringLiteral("#262320") : QStringLiteral("#EFECE8"));
        QCOMPARE(codeOf(QStringLiteral("canvas")), b == Brightness::dark ? QStringLiteral("#121110") : QStringLiteral("#F3F1EE"));
    }
}

void TestEmberTideGallery::copyTwiceLeavesOneFreshSnack()
{
    PageStage stage;
    EmberTideGalleryScreen *s = stage.screen();
    // Puts a known text on the clipboard first, so that a prompt left there by an earlier copy
    // could not make the check pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    tap(s->actions()[0]);
    // Byte for byte, the last line feed included.
    QCOMPARE(QGuiApplication::clipboard()->text(), emberTideDesignPrompt());
    QPointer<QWidget> first = snackOf(stage.page->root());
    QVERIFY(first);
    QCOMPARE(snackTextIn(stage.page->root()), QString::fromUtf8("Design-system prompt copied \u2014 paste it into your AI agent"));
    // In the page's own host.
    QCOMPARE(OverlayHost::of(s)->root(), stage.page->root());
    tap(s->actions()[0]);
    QWidget *second = snackOf(stage.page->root());
    // The second copy shows a new bar even though the text is the same, and the first one leaves
    // without being queued.
    QVERIFY(second && second != first);
    QTRY_VERIFY(!first || !first->isVisible());
    bool threeSeconds = false;
    // The host may have other timers, so any active one of 3000 ms is accepted as the running
    // dismissal.
    for (QTimer *t : OverlayHost::of(s)->findChildren<QTimer *>())
        threeSeconds |= t->isActive() && t->interval() == 3000;
    QVERIFY(threeSeconds);
}

void TestEmberTideGallery::copyWhileHiddenConfirmsNothing()
{
    PageStage stage;
    EmberTideGalleryScreen *s = stage.screen();
    s->hide();
    // Called directly, since a hidden button cannot be tapped. The prompt still reaches the
    // clipboard; only the confirmation is left out, as nobody would see it.
    s->copyPrompt();
    QCOMPARE(QGuiApplication::clipboard()->text(), emberTideDesignPrompt());
    QVERIFY(!snackOf(stage.page->root()));
}

LARK_TEST_MAIN(TestEmberTideGallery)
#include "tst_ember_tide_gallery.moc"
