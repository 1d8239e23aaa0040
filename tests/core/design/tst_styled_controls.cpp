// The styled controls: adaptive with no holder, a change of form when the UI style changes, the classic
// colours, and the segments by mouse and keyboard.
#include "support/test_main.h"
#include "core/holder_harness.h"
#include "design_harness.h"

#include "core/design/styled_card.h"
#include "core/design/styled_group.h"
#include "core/design/styled_segments.h"
#include "core/design/styled_switch.h"
#include "core/design/styled_tile.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_segmented_toggle.h"
#include "core/design/lark_text.h"
#include "core/design/ui_style_of.h"
#include "core/ui_style_cubit.h"
#include "toolkit/state_provider.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QtTest>
#include <cmath>

namespace {
QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}

// Relative luminance as WCAG defines it: 0 for black, 1 for white, since the three weights add up
// to 1. Alpha is ignored, so only opaque colours give a meaningful result.
double luminance(const QColor &c)
{
    // Undoes the sRGB gamma of one channel in 0..1; values near black use the straight part of the
    // curve.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// WCAG contrast ratio. Taking max and min makes the argument order irrelevant: equal colours give
// 1, black on white gives 1.05 / 0.05 = 21.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The result is in the parent's coordinates, so compare only widgets that share a parent.
int centreX(const QWidget *w) { return w->geometry().center().x(); }
}  // namespace

// Each test builds its own DesignHost. A test that needs the classic style also makes a
// UiStyleCubit over a PrefsHarness and provides it on the host's window. Classic colours are
// written out as numbers, so a change to that palette has to be made here too.
class TstStyledControls : public QObject {
    Q_OBJECT
private slots:
    void noHolderMeansAdaptive()
    {
        // The host brings a theme but no UiStyleCubit is provided, so the style has to come from
        // the fallback.
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A));
        auto *tile = host.add(new StyledTile({.icon = "language", .title = "Language"}));
        auto *segments = host.add(new StyledSegments({.labels = {"A", "B"}, .selected = 0}));
        QCOMPARE(uiStyleOf(tile), UiStyle::adaptive);
        QCOMPARE(tile->uiStyle(), UiStyle::adaptive);
        QCOMPARE(segments->height(), StyledSegments::kAdaptiveHeight);
    }

    void switchingTheStyleChangesEveryFormAtOnce()
    {
        // The cubit works on a raw pointer into prefs, and the window is given a pointer to the
        // cubit. Declaring them in this order destroys the host first and the store last.
        PrefsHarness prefs;
        UiStyleCubit cubit(prefs.store.get());
        DesignHost host(StyleThemes::of(UiStyle::adaptive, Brightness::dark, QColor::fromRgba(0xFFE8623A)),
                        QSize(420, 400));
        StateProvider::provide(&host.window, &cubit);

        auto *card = host.add(new StyledCard({.content = new QWidget, .insets = QMargins(8, 8, 8, 8)}));
        // The content is an empty widget, so the fixed height makes sure that the sampled point
        // (30, 30) lies inside the card, halfway down.
        card->setFixedHeight(60);
        auto *tile = new StyledTile({.icon = "palette", .title = "Accent", .subtitle = "Coral"});
        auto *group = host.add(new StyledGroup({.rows = {tile}}));
        auto *sw = host.add(new StyledSwitch({.value = true, .onChanged = [](bool) {}}));
        // Lets the event loop lay out and paint the controls before their pixels are sampled.
        QTest::qWait(250);

        // Adaptive, dark: the card is the fill token.
        QVERIFY(near(pixelAt(card, QPoint(30, 30)), LarkColors::dark().fill));
        QCOMPARE(tile->leadingIcon()->color(), LarkColors::dark().ink);
        QCOMPARE(sw->look().shape, SwitchLook::Shape::cupertino);

        // Blocks until the selection has finished, so the checks below see the new style.
        awaitTask(cubit.select(UiStyle::classic));
        // The root would rebuild the theme too; the controls change form on the holder's word alone.
        host.setTheme(StyleThemes::of(UiStyle::classic, Brightness::dark, Qt::red));
        QCOMPARE(card->uiStyle(), UiStyle::classic);
        QCOMPARE(group->uiStyle(), UiStyle::classic);
        QVERIFY(near(pixelAt(card, QPoint(30, 30)), argb(0xFF1C1C1C)));
        // Compared as a value, not as a pixel: this is the classic green at alpha 0x32 (50 of
        // 255), which on screen would be blended with what lies under it.
        QCOMPARE(card->borderColor().rgba(), QRgb(0x3225A441));
        // The middle of the top edge keeps clear of the corners rounded by 18, and 4 pixels down
        // is still close to the edge, away from the middle of the row.
        QVERIFY(near(pixelAt(group, QPoint(group->width() / 2, 4)), argb(0xFF1C1C1C)));
        QCOMPARE(group->radius(), 18.0);
        // The theme was made with Qt::red, so green here shows that the classic colour does not
        // follow the colour given to the theme.
        QCOMPARE(tile->leadingIcon()->color(), argb(0xFF25A441));
        QCOMPARE(sw->look().thumbOn, argb(0xFF25A441));
        QCOMPARE(sw->look().shape, SwitchLook::Shape::material);

        // Light kind: white surfaces.
        host.setTheme(StyleThemes::of(UiStyle::classic, Brightness::light, Qt::red));
        // The cubit still says classic; only the brightness changed, so the form stays and the
        // surfaces are painted again.
        QTest::qWait(250);
        QVERIFY(near(pixelAt(card, QPoint(30, 30)), argb(0xFFFFFFFF)));

        // The host keeps its classic theme here, so the controls can turn adaptive only by
        // following the cubit.
        awaitTask(cubit.select(UiStyle::adaptive));
        QCOMPARE(card->uiStyle(), UiStyle::adaptive);
        QCOMPARE(tile->uiStyle(), UiStyle::adaptive);
    }

    void holderProvidedLaterIsFound()
    {
        PrefsHarness prefs;
        UiStyleCubit cubit(prefs.store.get());
        // Classic is chosen before the cubit is provided, so no later change will announce it: the
        // switch has to read the state the cubit already has.
        awaitTask(cubit.select(UiStyle::classic));
        DesignHost host;
        auto *sw = host.add(new StyledSwitch({.value = false, .onChanged = [](bool) {}}));
        QCOMPARE(sw->uiStyle(), UiStyle::adaptive);
        // No events are processed before the next check, so the new holder has to count at once.
        StateProvider::provide(&host.window, &cubit);
        QCOMPARE(sw->uiStyle(), UiStyle::classic);
    }

    // A tile remembers its subtitle's height across a move, but not into a window whose style sets
    // another subtitle size.
    void movedTileMeasuresInItsNewStyle()
    {
        PrefsHarness prefs;
        UiStyleCubit cubit(prefs.store.get());
        awaitTask(cubit.select(UiStyle::classic));
        // Only the third window gets the cubit; the first two have no holder and are therefore
        // adaptive.
        DesignHost adaptive;
        DesignHost alsoAdaptive;
        DesignHost classic;
        StateProvider::provide(&classic.window, &cubit);
        const QString text = QStringLiteral("A subtitle long enough to wrap onto several lines in a narrow row, "
                                            "and then some more words so that it wraps once again and again");
        auto *tile = adaptive.add(new StyledTile({.icon = "palette", .title = "Accent", .subtitle = text}));
        // Never lived in an adaptive window, so its height is the reference for the moved tile.
        auto *fresh = classic.add(new StyledTile({.icon = "palette", .title = "Accent", .subtitle = text}));
        const int adaptiveHeight = tile->heightForWidth(220);
        // Guards the test itself: if both styles gave the same height, a stale one could not be
        // told from a new one at the end.
        QVERIFY(fresh->heightForWidth(220) != adaptiveHeight);

        // A move between windows of the same style has to leave the height as it was.
        alsoAdaptive.add(tile);
        QCoreApplication::processEvents();
        QCOMPARE(tile->heightForWidth(220), adaptiveHeight);
        classic.add(tile);
        QCoreApplication::processEvents();
        QCOMPARE(tile->uiStyle(), UiStyle::classic);
        // A height carried over from the adaptive windows would fail here, as it was shown above
        // to differ from the fresh tile's.
        QCOMPARE(tile->heightForWidth(220), fresh->heightForWidth(220));
    }

    void classicPills()
    {
        PrefsHarness prefs;
        UiStyleCubit cubit(prefs.store.get());
        awaitTask(cubit.select(UiStyle::classic));
        // At 260 wide the four pills do not fit in one row, which forces the wrap checked below.
        DesignHost host(StyleThemes::of(UiStyle::classic, Brightness::light, Qt::red), QSize(260, 300));
        StateProvider::provide(&host.window, &cubit);
        QList<int> calls;
        auto *seg = new StyledSegments({.labels = {"System", "Light", "Dark", "Automatic"}, .selected = 1});
        // setConfig takes a whole config, so labels and selection are given again along with the
        // callback. The callback only records and never sets a new selection, which is why pill 1
        // is still the checked one after the click on pill 3.
        seg->setConfig({.labels = seg->config().labels, .selected = 1, .onChanged = [&](int i) { calls << i; }});
        host.add(seg);

        const QList<QWidget *> pills = seg->optionViews();
        QCOMPARE(pills.size(), 4);
        // Wrapped onto a second row 8 below the first, 8 between pills.
        QCOMPARE(pills[1]->x(), pills[0]->geometry().right() + 1 + 8);
        const QWidget *last = pills.last();
        QVERIFY(last->y() > pills[0]->y());
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. A first pill at y 0
        // and 36 high has bottom 35, so the next row starts at 35 + 1 + 8 = 44.
        QCOMPARE(last->y(), pills[0]->geometry().bottom() + 1 + 8);
        QVERIFY(seg->height() >= last->geometry().bottom() + 1);
        // Selected green, unselected white.
        QVERIFY(near(pixelAt(pills[1], QPoint(3, pills[1]->height() / 2)), argb(0xFF25A441)));
        // Three pixels in at half height is on the fill, beside the label and clear of the rounded
        // corners.
        QVERIFY(near(pixelAt(pills[0], QPoint(3, pills[0]->height() / 2)), argb(0xFFFFFFFF)));

        // A tap on the selected pill still calls back with its index.
        QTest::mouseClick(pills[1], Qt::LeftButton);
        QTest::mouseClick(pills[3], Qt::LeftButton);
        QCOMPARE(calls, (QList<int>{1, 3}));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(pills[1]);
        QCOMPARE(a->role(), QAccessible::RadioButton);
        QVERIFY(a->state().checked);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Light"));
    }

    // The test plays the owner of the selection: each callback records the index and configures
    // the control again with it, so the next key starts from the new selection.
    void segmentsByKeyboard()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A));
        auto *seg = new StyledSegments;
        QList<int> calls;
        // Declared before it is assigned because the lambda refers to itself through the callback
        // it installs.
        std::function<void(int)> configure;
        configure = [&](int selected) {
            seg->setConfig({.labels = {"One", "Two", "Three"}, .selected = selected, .onChanged = [&](int i) {
                                calls << i;
                                // Replaces the config from within its own callback, so the control
                                // has to cope with setConfig while it is still reporting a change.
                                configure(i);
                            }});
        };
        // -1 means that no segment is selected.
        configure(-1);
        host.add(seg);
        seg->setFocus(Qt::TabFocusReason);
        QTest::keyClick(seg, Qt::Key_Right);  // none selected: the first
        QTest::keyClick(seg, Qt::Key_Right);
        QTest::keyClick(seg, Qt::Key_End);
        QTest::keyClick(seg, Qt::Key_Right);  // past the end: nothing
        QTest::keyClick(seg, Qt::Key_Home);
        // Five keys, four calls: Right selects 0, Right 1, End 2, the next Right has nowhere to
        // go, Home returns to 0.
        QCOMPARE(calls, (QList<int>{0, 1, 2, 0}));
        QCOMPARE(seg->config().selected, 0);
    }

    // The language switches between left-to-right and right-to-left while the views live: rows,
    // segments, toggles and bars place their parts for the new direction, and back again.
    void followALayoutDirectionChangeAtRunTime()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(480, 400));
        auto *trailing = new StyledSwitch({.value = false, .onChanged = [](bool) {}});
        auto *tile = host.add(new StyledTile({.icon = "now_widgets_rounded", .title = "Components tab", .trailing = trailing}));
        auto *segments = host.add(new StyledSegments({.labels = {"System", "Light", "Dark"}, .selected = 0}));
        auto *toggle = host.add(new LarkSegmentedToggle<int>({.options = {{0, "Live"}, {1, "Test"}}, .value = 0}));
        auto *bar = host.add(new LarkAppBar({.leading = new LarkBarButton({.icon = "arrow_back_ios_new_rounded"}),
                                             .title = "App language"}));
        QTest::qWait(50);

        // Each comparison is true left to right and false right to left, so one lambda serves both
        // directions. A failing QCOMPARE returns from the lambda only: the test is marked as
        // failed, but the later checks still run.
        const auto check = [&](bool rtl) {
            const QWidget *lead = bar->config().leading;
            QCOMPARE(trailing->x() > tile->width() / 2, !rtl);
            QCOMPARE(tile->leadingIcon()->x() < tile->width() / 2, !rtl);
            const QList<QWidget *> cells = segments->optionViews();
            // optionViews() is in the order of the labels, so the first cell lies left of the last
            // one only when reading left to right.
            QCOMPARE(centreX(cells[0]) < centreX(cells[2]), !rtl);
            const QList<QWidget *> parts = toggle->segmentViews();
            QCOMPARE(centreX(parts[0]) < centreX(parts[1]), !rtl);
            // The thumb sits on the selected segment, wherever that went.
            QVERIFY(toggle->thumbRect().contains(QRectF(parts[0]->geometry()).center()));
            QCOMPARE(lead->x() < bar->width() / 2, !rtl);
        };
        check(false);
        // Set on the window alone; Qt passes the direction on to children that have none of their
        // own.
        host.window.setLayoutDirection(Qt::RightToLeft);
        // Layout work may be queued, so it has to run before positions are read.
        QCoreApplication::processEvents();
        check(true);
        host.window.setLayoutDirection(Qt::LeftToRight);
        QCoreApplication::processEvents();
        // The way back catches a part that mirrors once and then stays there.
        check(false);
    }

    // The adaptive off track is barely darker than the card under it; its edge must read against it.
    void offSwitchShowsAgainstItsCard_data()
    {
        QTest::addColumn<Brightness>("brightness");
        QTest::newRow("light") << Brightness::light;
        QTest::newRow("dark") << Brightness::dark;
    }
    void offSwitchShowsAgainstItsCard()
    {
        QFETCH(Brightness, brightness);
        DesignHost host(adaptiveTheme(brightness, 0xFFE8623A));
        auto *sw = new StyledSwitch({.value = false, .onChanged = [](bool) {}});
        // The switch is a row of the group, so the group's surface is the colour its outline is
        // seen against.
        auto *group = host.add(new StyledGroup({.rows = {sw}}));
        // 3:1 is the WCAG minimum for the visible parts of a control. The message prints the ratio
        // that was measured.
        QVERIFY2(contrast(sw->look().outlineOff, group->surfaceColor()) >= 3.0,
                 qPrintable(QString::number(contrast(sw->look().outlineOff, group->surfaceColor()))));
    }

    // A translated label longer than the given segment width widens the segments instead of spilling.
    void segmentedToggleFitsItsLabels()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A));
        auto *shortOnes = host.add(new LarkSegmentedToggle<int>(
            {.options = {{0, "Live"}, {1, "Test"}}, .value = 0, .segmentWidth = 54, .height = 36}));
        // Two segments at the 54 asked for, plus 8 for the toggle around them: 116. Short labels
        // must not change the given width.
        QCOMPARE(shortOnes->width(), 2 * 54 + 8);
        const QString longLabel = QStringLiteral("Produktionsdaten");
        auto *longOnes = host.add(new LarkSegmentedToggle<int>(
            {.options = {{0, longLabel}, {1, "Test"}}, .value = 0, .segmentWidth = 54, .height = 36}));
        // Has to be the style the toggle draws its labels in, or the measured width says nothing
        // about the fit.
        const QFontMetricsF fm(larkTextStyle(14, 700).font(longOnes->font()));
        // Both segments are held to the long label's width, so the one with the short label has to
        // widen too.
        for (QWidget *segment : longOnes->segmentViews())
            QVERIFY(segment->width() >= fm.horizontalAdvance(longLabel));
    }
};

LARK_TEST_MAIN(TstStyledControls)
#include "tst_styled_controls.moc"
