// The tracker's control kit, clicked and typed offscreen on the tracker's own theme.
#include "support/test_main.h"
#include "core/design/keyboard_focus.h"

#include "presentation/samples/ember_tide/ember_tide_controller.h"
#include "presentation/samples/ember_tide/ember_tide_scope.h"
#include "presentation/samples/ember_tide/ember_tide_theme.h"
#include "presentation/samples/ember_tide/et_button.h"
#include "presentation/samples/ember_tide/et_card.h"
#include "presentation/samples/ember_tide/et_filter_chip.h"
#include "presentation/samples/ember_tide/et_header.h"
#include "presentation/samples/ember_tide/et_icon_box.h"
#include "presentation/samples/ember_tide/et_icon_button.h"
#include "presentation/samples/ember_tide/et_pressable.h"
#include "presentation/samples/ember_tide/et_quick_add_chip.h"
#include "presentation/samples/ember_tide/et_search_field.h"
#include "presentation/samples/ember_tide/et_section_header.h"
#include "presentation/samples/ember_tide/et_select.h"
#include "presentation/samples/ember_tide/et_settings_tile.h"
#include "presentation/samples/ember_tide/et_switch_tile.h"
#include "presentation/samples/ember_tide/et_tab_bar.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_type.h"

#include "core/design/text_editing_controller.h"
#include "toolkit/overlay_host.h"
#include "toolkit/tooltip.h"

#include <QAccessible>
#include <QGraphicsEffect>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QScreen>
#include <QtTest>

namespace {

// A shown window on the tracker theme with an overlay host, holding one control.
struct Stage {
    // Puts the theme and the overlay host on the window before any control is added, so that a
    // control finds its colours, and a menu its layer, from the start.
    explicit Stage(Brightness b = Brightness::light)
    {
        window.resize(480, 640);
        emberTideTheme(b).apply(&window);
        OverlayHost::install(&window);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(24, 24, 24, 24);
    }
    // Adds a control and returns it ready for input. The first call shows the window and waits
    // until it is active, since the focus checks need an active window; later calls add further
    // controls below. The layout's window takes ownership, so tests don't delete what they put.
    template <typename W>
    W *put(W *w)
    {
        // Top alignment keeps the control at its own height instead of stretching it over the
        // window, which the height checks depend on.
        layout->addWidget(w, 0, Qt::AlignTop);
        if (!window.isVisible()) {
            window.show();
            window.activateWindow();
            exposed = QTest::qWaitForWindowActive(&window);
        }
        // A widget added to a window that is already visible is not shown at once, so a second
        // control needs this before it can take focus or clicks.
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    QWidget window;
    QVBoxLayout *layout;
    bool exposed = false;
};

// A click delivered as the window would: to the widget under the point, passing up from there.
void clickAt(QWidget *within, QPoint pos)
{
    QWidget *window = within->window();
    const QPoint inWindow = within->mapTo(window, pos);
    // Finds the widget that would really get the click. Children that are transparent for the
    // mouse are passed over, so a click on such a child lands on the widget below it.
    QWidget *target = window->childAt(inWindow);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, inWindow));
}

// Gives NoRole when a widget has no accessible interface, so callers can compare the result
// without a null check.
QAccessible::Role roleOf(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->role() : QAccessible::NoRole;
}

// The controls that share the press feedback. Each runs through the same test, once with an action
// and once without.
enum class Kind { pressable, card, tile, iconButton, quickAdd };

// Builds one control of the given kind. An empty onTap is passed on as it is and stands for a
// control without an action. The result is typed as the shared base, which is where the test reads
// the scale from.
EmberTide::PressFeedback *make(Kind kind, std::function<void()> onTap)
{
    switch (kind) {
    case Kind::pressable:
        return new EtPressable({new EtText(QStringLiteral("Today"), EtType::body()), onTap, QStringLiteral("Today")});
    case Kind::card:
        return new EtCard({.child = new EtText(QStringLiteral("Card"), EtType::body()), .onTap = onTap});
    case Kind::tile:
        return new EtSettingsTile({.icon = QStringLiteral("person_outline_rounded"), .title = QStringLiteral("Account"),
                                   .onTap = onTap});
    case Kind::iconButton:
        return new EtIconButton({.icon = QStringLiteral("close_rounded"), .onTap = onTap,
                                 .semanticLabel = QStringLiteral("Close"), .circle = true, .filled = true});
    // Leaves the switch for the return at the end, so the function returns a control on every
    // path.
    case Kind::quickAdd:
        break;
    }
    return new EtQuickAddChip({QStringLiteral("Apple"), QStringLiteral("eco_outlined"), onTap});
}

}  // namespace

Q_DECLARE_METATYPE(Kind)

class TestEmberTideControls : public QObject {
    Q_OBJECT
private slots:
    void pressShrinksOnlyWithTap_data();
    void pressShrinksOnlyWithTap();
    void keyboardActivatesPressable();
    void disabledButton_data();
    void disabledButton();
    void iconBoxFills_data();
    void iconBoxFills();
    void filterChipBlendsToPrimary();
    void selectShowsFirstLabelAndDismissCallsNothing();
    void selectChoosesAnEntry();
    void tabBar_data();
    void tabBar();
    void tapBesideTheSwitchFlipsTheTile();
    void headerClosesOnlyWithExitAction();
    void sectionHeaderActions();
    void searchFieldReportsWholeText();
    void searchFieldTakesThePaletteWhereItIsPlaced_data();
    void searchFieldTakesThePaletteWhereItIsPlaced();
    void scopeSubscribesOnce();
};

// Makes ten rows, each of the five kinds with and without a tap action.
void TestEmberTideControls::pressShrinksOnlyWithTap_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("withTap");
    for (const auto &[name, kind] : QList<std::pair<const char *, Kind>>{{"pressable", Kind::pressable},
                                                                         {"card", Kind::card},
                                                                         {"settings tile", Kind::tile},
                                                                         {"icon button", Kind::iconButton},
                                                                         {"quick add", Kind::quickAdd}}) {
        QTest::addRow("%s with tap", name) << kind << true;
        QTest::addRow("%s without tap", name) << kind << false;
    }
}

// Checks the press feedback together with what announces it, the cursor, focus policy and
// accessible role, so that a control without an action neither moves nor looks clickable.
void TestEmberTideControls::pressShrinksOnlyWithTap()
{
    QFETCH(Kind, kind);
    QFETCH(bool, withTap);
    Stage stage;
    int taps = 0;
    auto *w = stage.put(make(kind, withTap ? std::function<void()>([&] { ++taps; }) : std::function<void()>()));
    const QPoint centre = w->rect().center();
    QTest::mousePress(w, Qt::LeftButton, {}, centre);
    // The target changes at once on the press, while the drawn scale is animated towards it. That
    // is why scale() is polled below and targetScale() is compared directly.
    QCOMPARE(w->targetScale(), withTap ? 0.97 : 1.0);
    if (withTap)
        QTRY_COMPARE(w->scale(), 0.97);
    QTest::mouseRelease(w, Qt::LeftButton, {}, centre);
    QCOMPARE(w->targetScale(), 1.0);
    // The tap is counted once the button is released inside the control.
    QCOMPARE(taps, withTap ? 1 : 0);
    QTRY_COMPARE(w->scale(), 1.0);

    // Without an action: no pointer cursor, no focus stop, no button node.
    QCOMPARE(w->cursor().shape() == Qt::PointingHandCursor, withTap);
    QCOMPARE(w->focusPolicy() == Qt::NoFocus, !withTap);
    QCOMPARE(roleOf(w) == QAccessible::Button, withTap);

    // A press dragged off the control springs back and does not tap.
    if (withTap) {
        QTest::mousePress(w, Qt::LeftButton, {}, centre);
        // Sent by hand so that the event says the left button is still held and lies outside the
        // control, at −20, −20.
        QMouseEvent move(QEvent::MouseMove, QPointF(-20, -20), w->mapToGlobal(QPointF(-20, -20)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
        QCOMPARE(w->targetScale(), 1.0);
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-20, -20));
        // Still 1, from the full click above; the release outside added nothing.
        QCOMPARE(taps, 1);
    }
}

// Checks that the keyboard does what the pointer does, and that the focus ring can be seen on a
// plain card as well as on a filled button.
void TestEmberTideControls::keyboardActivatesPressable()
{
    Stage stage;
    int taps = 0;
    auto *w = stage.put(new EtCard({.child = new EtText(QStringLiteral("Card"), EtType::body()), .onTap = [&] { ++taps; }}));
    // The window gave it focus on activation, which shows no ring; Tab does (the earlier tests' clicks
    // made the pointer the last input, as a Tab key press would not leave it).
    w->clearFocus();
    KeyboardFocus::setKeyboardNavigating(true);
    w->setFocus(Qt::TabFocusReason);
    QVERIFY(w->showsFocusRing());
    QTest::keyPress(w, Qt::Key_Space);
    // Space behaves like a mouse button: the control shrinks while the key is down and taps once
    // it is released. Return, further down, taps with a single key click.
    QCOMPARE(w->targetScale(), 0.97);
    QTest::keyRelease(w, Qt::Key_Space);
    QCOMPARE(w->targetScale(), 1.0);
    QCOMPARE(taps, 1);
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(taps, 2);

    // On a primary pill the ring is drawn in the label's colour just inside the edge, where it shows.
    auto *button = stage.put(new EtButton({.label = QStringLiteral("Start Workout"), .onPressed = [] {}}));
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(button->showsFocusRing());
    // What the window shows (a grab would paint the glow's effect differently).
    stage.window.repaint();
    const QImage shot = stage.window.screen()->grabWindow(stage.window.winId()).toImage();
    // Both points lie a quarter of the way along the button, away from the centred label. At 4
    // pixels down the point is on the ring, at 9 it is past the ring and on the button's face.
    const QColor ring = shot.pixelColor(button->mapTo(&stage.window, QPoint(button->width() / 4, 4)));
    const QColor face = shot.pixelColor(button->mapTo(&stage.window, QPoint(button->width() / 4, 9)));
    const QColor onPrimary = EmberTideColors::light().onPrimary;
    // The differences of the three channels are summed, and up to 60 is allowed because edge
    // smoothing can blend the ring with the face.
    QVERIFY2(std::abs(ring.red() - onPrimary.red()) + std::abs(ring.green() - onPrimary.green())
                     + std::abs(ring.blue() - onPrimary.blue()) < 60,
             qPrintable(ring.name()));
    // The face must be clearly unlike the ring's colour, by more than 120; otherwise the check
    // above would also pass on a button that is that colour all over.
    QVERIFY(std::abs(face.red() - onPrimary.red()) + std::abs(face.green() - onPrimary.green())
                + std::abs(face.blue() - onPrimary.blue()) > 120);
}

// The glow belongs to one case alone: a primary button that is enabled and on the light theme.
// Each of the other rows changes one or two of these conditions.
void TestEmberTideControls::disabledButton_data()
{
    QTest::addColumn<bool>("secondary");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<Brightness>("brightness");
    QTest::addColumn<bool>("glow");
    QTest::newRow("primary") << false << true << Brightness::light << true;
    QTest::newRow("primary disabled") << false << false << Brightness::light << false;
    QTest::newRow("secondary") << true << true << Brightness::light << false;
    QTest::newRow("secondary disabled") << true << false << Brightness::light << false;
    QTest::newRow("primary, dark") << false << true << Brightness::dark << false;
}

// Follows the enabled state through everything it affects: opacity, effect, glow, press feedback
// and the callback.
void TestEmberTideControls::disabledButton()
{
    QFETCH(bool, secondary);
    QFETCH(bool, enabled);
    QFETCH(Brightness, brightness);
    QFETCH(bool, glow);
    Stage stage(brightness);
    int presses = 0;
    std::function<void()> onPressed;
    // A button is disabled by having no callback; there is no separate flag for it.
    if (enabled)
        onPressed = [&] { ++presses; };
    auto *b = stage.put(new EtButton({secondary, QStringLiteral("Start Workout"), onPressed}));
    QVERIFY(b->height() >= 52);
    QCOMPARE(b->drawOpacity(), enabled ? 1.0 : 0.4);
    // The glow reaches past the button; nothing else does. At rest it is painted without an effect
    // on the button (a disabled one fades through one): just under its edge the window shows the
    // glow, or the bare canvas as far away.
    QCOMPARE(b->graphicsEffect() != nullptr, !enabled);
    const QImage shot = stage.window.grab().toImage();
    // Four pixels below the bottom edge, in the middle, where a glow would show but the button
    // itself does not reach.
    const QPoint under = b->mapTo(&stage.window, QPoint(b->width() / 2, b->height() + 4));
    // The far corner lies outside the layout's margins, so it shows the theme's background and
    // serves as the colour to compare with.
    const QColor canvas = shot.pixelColor(stage.window.width() - 2, stage.window.height() - 2);
    QCOMPARE(shot.pixelColor(under) != canvas, glow);
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    QCOMPARE(b->targetScale(), enabled ? 0.97 : 1.0);
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
    QCOMPARE(presses, enabled ? 1 : 0);
    // The label in white on coral, ink on the secondary surface.
    const EmberTideColors c = et(b);
    const EtTextSpan span = b->labelView()->config().spans.first();
    // The span holds a pointer to a member of the palette rather than a colour, so it has to be
    // looked up in the palette of the theme in use.
    QCOMPARE(c.*(span.token), secondary ? c.ink : c.onPrimary);
    QCOMPARE(span.style.tabularFigures, false);
}

// Lists how the fill and the glyph colour are chosen. Without either colour the box uses the
// theme's sunken surface and ink; a colour alone is used for the glyph and, thinned, for the fill;
// a given background replaces the fill and leaves the glyph as it was.
void TestEmberTideControls::iconBoxFills_data()
{
    QTest::addColumn<Brightness>("brightness");
    QTest::addColumn<bool>("withColor");
    QTest::addColumn<bool>("withBackground");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("glyph");
    const EmberTideColors &l = EmberTideColors::light();
    const EmberTideColors &d = EmberTideColors::dark();
    // Takes the colour by value, so the palette's own entry keeps its full opacity.
    auto tint = [](QColor c, double a) {
        c.setAlphaF(a);
        return c;
    };
    const QColor given(0x12, 0x34, 0x56);
    QTest::newRow("light, neither") << Brightness::light << false << false << l.surfaceSunken << l.ink;
    QTest::newRow("dark, neither") << Brightness::dark << false << false << d.surfaceSunken << d.ink;
    QTest::newRow("light, colour") << Brightness::light << true << false << tint(l.protein, 0.14) << l.protein;
    // The glyph is the light palette's colour on the dark theme too, because the test passes it in
    // as a fixed value. The theme changes only the strength of the tint, from 0.14 to 0.2.
    QTest::newRow("dark, colour") << Brightness::dark << true << false << tint(l.protein, 0.2) << l.protein;
    QTest::newRow("light, colour and fill") << Brightness::light << true << true << given << l.protein;
    // A background without a colour leaves the glyph on the theme's ink.
    QTest::newRow("dark, fill only") << Brightness::dark << false << true << given << d.ink;
}

void TestEmberTideControls::iconBoxFills()
{
    QFETCH(Brightness, brightness);
    QFETCH(bool, withColor);
    QFETCH(bool, withBackground);
    QFETCH(QColor, fill);
    QFETCH(QColor, glyph);
    Stage stage(brightness);
    // At a size of 48 the glyph is expected at 24, half the box.
    EtIconBoxConfig cfg{.icon = QStringLiteral("fitness_center_outlined"), .size = 48, .radius = 14};
    if (withColor)
        cfg.color = EmberTideColors::light().protein;
    if (withBackground)
        cfg.background = QColor(0x12, 0x34, 0x56);
    auto *box = stage.put(new EtIconBox(cfg));
    QCOMPARE(box->fillColor(), fill);
    QCOMPARE(box->glyphColor(), glyph);
    QCOMPARE(box->glyphSize(), 24.0);
    QCOMPARE(box->size(), QSize(48, 48));
    // An opaque fill is what is painted, at the box's top edge away from the glyph.
    if (fill.alpha() == 255)
        QCOMPARE(box->grab().toImage().pixelColor(24, 3).rgb(), fill.rgb());
}

// Selecting a chip happens through a new config, and the colours then move to the selected look
// over time.
void TestEmberTideControls::filterChipBlendsToPrimary()
{
    Stage stage;
    int taps = 0;
    auto *chip = stage.put(new EtFilterChip({QStringLiteral("Duration"), false, [&] { ++taps; }}));
    const EmberTideColors c = et(chip);
    QCOMPARE(chip->fillColor(), c.surface);
    QCOMPARE(chip->borderColor(), c.line);
    QVERIFY(chip->height() >= 36);
    chip->setConfig({QStringLiteral("Duration"), true, [&] { ++taps; }});
    // The fill is polled since it blends gradually. Once it has arrived, the border must have
    // arrived too, so that one is compared directly.
    QTRY_COMPARE(chip->fillColor(), c.primary);
    QCOMPARE(chip->borderColor(), c.primary);
    QCOMPARE(c.*(chip->labelView()->config().spans.first().token), c.onPrimary);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(chip);
    // Selection is also reported to assistive technology, not shown by colour alone.
    QVERIFY(a->state().selected);
    QTest::mouseClick(chip, Qt::LeftButton);
    QCOMPARE(taps, 1);
}

// Covers a value that matches no entry, and the two ways of closing the menu without a choice:
// Escape and a press outside.
void TestEmberTideControls::selectShowsFirstLabelAndDismissCallsNothing()
{
    Stage stage;
    QList<int> chosen;
    auto *select = stage.put(new EtSelect<int>(
        {7, {{1, QStringLiteral("Last 6 Months")}, {2, QStringLiteral("Last Year")}}, [&](int v) { chosen << v; }}));
    // The value 7 is neither 1 nor 2, so the chip falls back to the first entry's label. The menu
    // must not make the same assumption: further down, no entry may be checked.
    QCOMPARE(select->shownLabel(), QStringLiteral("Last 6 Months"));
    QCOMPARE(Tooltip::textOf(select), QStringLiteral("Range"));
    QVERIFY(select->height() >= 44);

    QTest::mouseClick(select, Qt::LeftButton);
    QWidget *menu = select->menu();
    QVERIFY(menu);
    // Placed under the chip.
    QVERIFY(menu->mapTo(&stage.window, QPoint(0, 0)).y() >= select->mapTo(&stage.window, QPoint(0, 0)).y() + 20);
    const QList<Tappable *> entries = menu->findChildren<Tappable *>();
    QCOMPARE(entries.size(), 2);
    for (Tappable *e : entries) {
        // Each entry has a height of 48, a comfortable size for touch.
        QCOMPARE(e->height(), 48);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(e);
        QVERIFY(!a->state().checked);
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    // The menu does not have to be gone at once, so its removal is waited for. No choice may be
    // reported in the meantime.
    QTRY_VERIFY(!select->menu());
    QVERIFY(chosen.isEmpty());

    // A press outside dismisses too.
    QTest::mouseClick(select, Qt::LeftButton);
    QVERIFY(select->menu());
    // The menu's parent is the layer that takes presses outside it. The point used, near its
    // bottom left corner, is far from the menu, which opens under the chip at the top.
    QWidget *layer = select->menu()->parentWidget();
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, layer->height() - 5));
    QTRY_VERIFY(!select->menu());
    QVERIFY(chosen.isEmpty());
}

// The opposite case: the value matches an entry, that entry is checked, and picking the other one
// reports it and closes the menu.
void TestEmberTideControls::selectChoosesAnEntry()
{
    Stage stage;
    QList<EtRange> chosen;
    auto *select = stage.put(new EtSelect<EtRange>(
        {EtRange::year,
         {{EtRange::sixMonths, label(EtRange::sixMonths)}, {EtRange::year, label(EtRange::year)}},
         [&](EtRange r) { chosen << r; }}));
    QCOMPARE(select->shownLabel(), QStringLiteral("Last Year"));
    QTest::mouseClick(select, Qt::LeftButton);
    QWidget *menu = select->menu();
    QVERIFY(menu);
    // Entries are named by their position in the list, not by their value: "year" is second and so
    // carries the 1.
    auto *current = menu->findChild<Tappable *>(QStringLiteral("etSelectEntry-1"));
    auto *other = menu->findChild<Tappable *>(QStringLiteral("etSelectEntry-0"));
    QVERIFY(current && other);
    QVERIFY(QAccessible::queryAccessibleInterface(current)->state().checked);
    QVERIFY(!QAccessible::queryAccessibleInterface(other)->state().checked);
    QTest::mouseClick(other, Qt::LeftButton);
    // The report may come after the click, so it is waited for. By the time it has arrived, the
    // menu must already be closed.
    QTRY_VERIFY(chosen == QList<EtRange>{EtRange::sixMonths});
    QVERIFY(!select->menu());
}

void TestEmberTideControls::tabBar_data()
{
    QTest::addColumn<bool>("rail");
    QTest::newRow("horizontal") << false;
    QTest::newRow("rail") << true;
}

// Runs the same checks on both layouts, with the expected geometry worked out from the slot size,
// and then moves the selection from tab 2 to tab 4.
void TestEmberTideControls::tabBar()
{
    QFETCH(bool, rail);
    Stage stage;
    QList<int> selected;
    auto *bar = new EtTabBar({EtTabBar::items(), 2, [&](int i) { selected << i; }, rail});
    // A fixed width makes the slots predictable: 416 less 8 on either side leaves 400, or 80 for
    // each of the five tabs.
    if (!rail)
        bar->setFixedWidth(416);
    stage.put(bar);
    const EmberTideColors c = et(bar);
    if (rail)
        QCOMPARE(bar->size(), QSize(64, 8 + 5 * 56 + 8));
    else
        QCOMPARE(bar->height(), 64);
    const qreal w = (416 - 16) / 5.0;
    // Where the 4 × 4 dot belongs. For tab 2 the horizontal bar gives x = 8 + 80 × 2.5 − 2 = 206
    // and y = 44. The rail gives x = 30, centred in its width of 64, and y = 8 + 2 × 56 + 40 =
    // 160.
    auto expectedDot = [&](int index) {
        return rail ? QRectF(30, 8 + index * 56 + 40, 4, 4) : QRectF(8 + w * (index + 0.5) - 2, 44, 4, 4);
    };
    QCOMPARE(bar->dotTarget(), expectedDot(2));
    // A new bar starts with the dot in place; it must not slide in from somewhere else.
    QCOMPARE(bar->dotRect(), expectedDot(2));

    for (int i = 0; i < 5; ++i) {
        auto *slot = bar->findChild<EmberTide::TabSlot *>(QStringLiteral("et-tab-%1").arg(i));
        QVERIFY(slot);
        QCOMPARE(slot->height(), rail ? 56 : 64);
        QCOMPARE(slot->glyphColor(), i == 2 ? c.primary : c.inkSubtle);
        QCOMPARE(slot->glyphRect().top(), rail ? 12.0 : 16.0);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(slot);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), EtTabBar::items()[i].label);
        // Exactly one slot reports itself as selected, matching the one painted in the primary
        // colour.
        QCOMPARE(a->state().selected, i == 2);
    }

    // The selected tab still reports a tap; an empty corner of a slot counts too.
    auto *current = bar->slot(2);
    QTest::mouseClick(current, Qt::LeftButton, {}, QPoint(3, current->height() - 3));
    QCOMPARE(selected, QList<int>{2});
    QTest::mouseClick(bar->slot(4), Qt::LeftButton);
    // The bar only reports the tap and leaves its own selection as it is, until the owner passes a
    // new index below.
    QCOMPARE(selected, (QList<int>{2, 4}));

    // The owner selects: the dot slides and the glyphs blend to their new colours.
    bar->setConfig({EtTabBar::items(), 4, [&](int i) { selected << i; }, rail});
    // The target jumps to the new tab at once, while the dot's real position and both glyph
    // colours take time and are polled.
    QCOMPARE(bar->dotTarget(), expectedDot(4));
    QTRY_COMPARE(bar->dotRect(), expectedDot(4));
    QTRY_COMPARE(bar->slot(4)->glyphColor(), c.primary);
    QTRY_COMPARE(bar->slot(2)->glyphColor(), c.inkSubtle);
}

// The whole tile works as one control: a click on the title or on the switch gives the same single
// report.
void TestEmberTideControls::tapBesideTheSwitchFlipsTheTile()
{
    Stage stage;
    QList<bool> changes;
    // The callback only records the value and does not write it back. The tile therefore stays
    // off, and both clicks below report true, not true and then false.
    auto *tile = stage.put(new EtSwitchTile({.title = QStringLiteral("Dark mode"), .value = false,
                                             .onChanged = [&](bool v) { changes << v; }}));
    EmberTide::Switch *sw = tile->switchView();
    QVERIFY(sw && sw->isVisible());
    // On the title, well away from the switch.
    clickAt(tile, QPoint(80, tile->height() / 2));
    QCOMPARE(changes, QList<bool>{true});
    // On the switch itself: one tap, one change.
    clickAt(sw, sw->rect().center());
    QCOMPARE(changes, (QList<bool>{true, true}));

    // One control: the tile is the focus stop and the check box; the switch is neither.
    QCOMPARE(sw->focusPolicy(), Qt::NoFocus);
    // This is what prevents a double change: the switch lets the mouse through, so a click on it
    // is handled once, by the tile.
    QVERIFY(sw->testAttribute(Qt::WA_TransparentForMouseEvents));
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(tile);
    QCOMPARE(a->role(), QAccessible::CheckBox);
    QVERIFY(!a->state().checked);
    tile->setSwitchConfig({.title = QStringLiteral("Dark mode"), .value = true, .onChanged = [&](bool v) { changes << v; }});
    QVERIFY(QAccessible::queryAccessibleInterface(tile)->state().checked);
    // The switch is kept when the config changes, not built anew, so its thumb can move from the
    // old position to the new one.
    QCOMPARE(tile->switchView(), sw);
    QTRY_COMPARE(sw->position(), 1.0);
    clickAt(tile, QPoint(80, tile->height() / 2));
    // With the value now true, the same click asks for false: the tile reports the opposite of the
    // value it was given.
    QCOMPARE(changes.last(), false);
    // The theme's switch colours.
    const EmberTideTheme *theme = emberTideThemeOf(sw);
    QCOMPARE(sw->look().trackOn, theme->switches.trackOn);
    QCOMPARE(sw->look().trackOff, theme->switches.trackOff);
    QCOMPARE(sw->look().thumbOff, theme->switches.thumbOff);
}

// The close button depends on the exit action alone. The blocks go through no scope, a scope
// without the action, and a scope with it that is later replaced.
void TestEmberTideControls::headerClosesOnlyWithExitAction()
{
    {
        // No scope is attached here, so the header must also work outside the tracker.
        Stage stage;
        auto *header = stage.put(new EmberTide::Header({QStringLiteral("Workouts")}));
        QVERIFY(!header->closeButton());
        QVERIFY(!header->findChild<EtIconButton *>());
    }
    {
        Stage stage;
        EmberTideController controller(QDateTime(QDate(2025, 3, 4), QTime(9, 0)));
        // A controller is present but no exit action, which is still not enough for a close
        // button.
        EmberTideScope::attach(&stage.window, &controller);
        auto *header = stage.put(new EmberTide::Header({QStringLiteral("Workouts")}));
        QVERIFY(!header->closeButton());
    }
    {
        Stage stage;
        EmberTideController controller(QDateTime(QDate(2025, 3, 4), QTime(9, 0)));
        int exits = 0;
        EmberTideScope::attach(&stage.window, &controller, [&] { ++exits; });
        auto *header = stage.put(new EmberTide::Header({QStringLiteral("Workouts"), QStringLiteral("Tuesday")}));
        EtIconButton *close = header->closeButton();
        QVERIFY(close);
        QCOMPARE(close->accessibleName(), QStringLiteral("Close Ember Tide"));
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(exits, 1);
        // The header does not follow the controller.
        QVERIFY(!header->findChild<QObject *>(QStringLiteral("emberTideSubscription")));
        // A scope without the action takes the button away again.
        EmberTideScope::attach(&stage.window, &controller);
        // The header notices the replaced scope by itself, without a new config. The change may
        // take a pass through the event loop, so it is waited for.
        QTRY_VERIFY(!header->closeButton());
    }
}

// The header carries two separate actions, and each click must reach its own callback.
void TestEmberTideControls::sectionHeaderActions()
{
    Stage stage;
    int actions = 0, icons = 0;
    auto *header = stage.put(new EtSectionHeader({.title = QStringLiteral("Individual Sessions"),
                                                  .actionLabel = QStringLiteral("View All"),
                                                  .onAction = [&] { ++actions; },
                                                  .icon = QStringLiteral("tune_rounded"),
                                                  .onIcon = [&] { ++icons; }}));
    QVERIFY(header->height() >= 44);
    auto *icon = header->findChild<EtIconButton *>(QStringLiteral("etSectionIcon"));
    QVERIFY(icon);
    // Labelled with the title when no label is given, in inkMuted.
    QCOMPARE(icon->accessibleName(), QStringLiteral("Individual Sessions"));
    QCOMPARE(icon->glyphColor(), et(icon).inkMuted);
    QTest::mouseClick(icon, Qt::LeftButton);
    QCOMPARE(icons, 1);
    EtPressable *action = nullptr;
    // Found by its accessible name, since this text is what identifies the action among the
    // pressables the header may hold.
    for (EtPressable *p : header->findChildren<EtPressable *>())
        if (p->accessibleName() == QStringLiteral("View All"))
            action = p;
    QVERIFY(action);
    // The text alone would be smaller; the area that takes the tap must still be at least 44 in
    // both directions.
    QVERIFY(action->width() >= 44 && action->height() >= 44);
    QTest::mouseClick(action, Qt::LeftButton);
    QCOMPARE(actions, 1);
}

// Text flows both ways between the field and its controller, but the callback fires only for what
// the user types.
void TestEmberTideControls::searchFieldReportsWholeText()
{
    Stage stage;
    TextEditingController controller;
    QStringList seen;
    auto *field = stage.put(new EtSearchField({QStringLiteral("Search exercises or programs\u2026"), &controller,
                                               [&](const QString &t) { seen << t; }}));
    QVERIFY(field->height() >= 48);
    QCOMPARE(field->lineEdit()->placeholderText(), QStringLiteral("Search exercises or programs\u2026"));
    // The click is close to the field's left edge, not in the middle of the text, and goes to the
    // field itself; it must still put the cursor in the line edit.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(10, field->height() / 2));
    QVERIFY(field->lineEdit()->hasFocus());
    QTest::keyClicks(field->lineEdit(), QStringLiteral("leg"));
    // Each key reports the whole text so far, not just the new letter.
    QCOMPARE(seen, (QStringList{"l", "le", "leg"}));
    QCOMPARE(controller.text(), QStringLiteral("leg"));
    // The controller's owner sets the text: the field shows it, without reporting an edit.
    controller.setText(QStringLiteral("press"));
    QCOMPARE(field->lineEdit()->text(), QStringLiteral("press"));
    // Still the three reports from typing. If setting the text from outside were reported too, an
    // owner that answers a report by setting the text would call itself.
    QCOMPARE(seen.size(), 3);
    QCOMPARE(field->lineEdit()->palette().color(QPalette::Text), et(field).ink);
}

void TestEmberTideControls::searchFieldTakesThePaletteWhereItIsPlaced_data()
{
    QTest::addColumn<bool>("viaContainer");
    QTest::addColumn<bool>("measuredFirst");
    // Made outside the tracker and added to it, or inside a loose column added afterwards; measured
    // (and so polished) while still loose, or not.
    QTest::newRow("placed directly") << false << false;
    QTest::newRow("inside a loose column") << true << false;
    QTest::newRow("measured, placed directly") << false << true;
    QTest::newRow("measured, inside a loose column") << true << true;
}

// The field is made before it has a themed parent and must pick up the dark palette once it is
// placed, whichever way it gets there.
void TestEmberTideControls::searchFieldTakesThePaletteWhereItIsPlaced()
{
    QFETCH(bool, viaContainer);
    QFETCH(bool, measuredFirst);
    Stage stage(Brightness::dark);
    // Made without a parent, a controller or a callback; the field has to work without any of
    // them.
    auto *field = new EtSearchField({QStringLiteral("Search exercises or programs\u2026"), nullptr, {}});
    QWidget *placed = field;
    if (viaContainer) {
        placed = new QWidget;
        (new QVBoxLayout(placed))->addWidget(field);
    }
    if (measuredFirst) {
        // Polishing now makes the field settle its colours while there is no tracker theme around
        // it. Placing it later must replace those colours and not keep them.
        placed->ensurePolished();
        placed->adjustSize();
    }
    stage.put(placed);
    const EmberTideTheme dark = emberTideTheme(Brightness::dark);
    // If both themes had the same ink, the checks below would pass even with the wrong palette.
    QVERIFY(dark.colors.ink != emberTideTheme(Brightness::light).colors.ink);
    const QPalette pal = field->lineEdit()->palette();
    QCOMPARE(pal.color(QPalette::Text), dark.colors.ink);
    QCOMPARE(pal.color(QPalette::PlaceholderText), dark.colors.inkSubtle);
    QCOMPARE(pal.color(QPalette::Highlight), dark.selection.selection);
}

// Asking for the controller repeatedly, as a view does on each rebuild, must not pile up
// subscriptions.
void TestEmberTideControls::scopeSubscribesOnce()
{
    QWidget root;
    auto *view = new QWidget(&root);
    EmberTideController controller(QDateTime(QDate(2025, 3, 4), QTime(9, 0)));
    EmberTideScope::attach(&root, &controller);
    int rebuilds = 0;
    QCOMPARE(EmberTideScope::of(view, [&] { ++rebuilds; }), &controller);
    // A second request from the same view, with a callback of its own. Both callbacks raise the
    // same counter, so two live subscriptions would show as 2 after one change.
    QCOMPARE(EmberTideScope::of(view, [&] { ++rebuilds; }), &controller);
    QCOMPARE(EmberTideScope::read(view), &controller);
    controller.setTab(1);
    // One change of the tab gives one rebuild: of() was called twice, but only one callback runs.
    QCOMPARE(rebuilds, 1);
    // The scope was attached without an exit action, so the view gets an empty function that tests
    // as false.
    QVERIFY(!EmberTideScope::exitOf(view));

    auto *reader = new QWidget(&root);
    QCOMPARE(EmberTideScope::read(reader), &controller);
    // A subscription would be kept as a child object of the widget. Having no children shows that
    // read() hands out the controller without following it.
    QVERIFY(reader->findChildren<QObject *>().isEmpty());
}

LARK_TEST_MAIN(TestEmberTideControls)
#include "tst_ember_tide_controls.moc"
