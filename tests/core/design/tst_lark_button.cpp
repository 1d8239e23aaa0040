// LarkButton: the haptic click before the callback, no taps while disabled or loading, colours by state
// and variant, fixed heights, scaled-down labels and what accessibility announces.
#include "support/test_main.h"
#include "core/design/style_themes.h"
#include "core/design/readable_ink.h"
#include "design_harness.h"

#include "core/design/lark_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/haptics.h"

#include <QAccessible>
#include <QtTest>

namespace {
// Puts LarkButtons into a DesignHost, gives them input, a new config or a new theme, and compares
// callback counts, resolved colours, sizes, accessible text and grabbed pixels with what is
// expected. colors() tells what the button has decided on, while pixelAt() tells what was painted,
// and several tests check both. A button counts as enabled when its config has an onTap and is not
// loading, which is how the tests switch it on and off. Colours written as numbers go through the
// small helper here, and the others come from the theme's tokens.
QColor argb(QRgb v)
{
    // fromRgba keeps the top byte as alpha, which QColor's constructor from a QRgb would ignore.
    // 0xFF6B9BFF becomes an opaque colour with red 6B, green 9B and blue FF.
    return QColor::fromRgba(v);
}
}  // namespace

class TstLarkButton : public QObject {
    Q_OBJECT
private slots:
    // The number picks the case in the test's switch; all four ways of pressing must give the same
    // single click and single callback.
    void clickComesBeforeTheCallback_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("mouse") << 0;
        QTest::newRow("space") << 1;
        QTest::newRow("enter") << 2;
        QTest::newRow("accessibility press") << 3;
    }
    void clickComesBeforeTheCallback()
    {
        QFETCH(int, how);
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A));
        HapticsRecorder haptics;
        // The callback notes how many haptic calls had been recorded when it ran. A 1 means the
        // click came first, a 0 would mean the callback did, and a second entry would mean it ran
        // twice.
        QList<int> seenClicks;
        auto *button = host.add(new LarkButton({.label = "Save", .onTap = [&] { seenClicks << int(haptics.calls.size()); }}));
        button->setFocus(Qt::TabFocusReason);
        switch (how) {
        case 0:
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(button, Qt::Key_Space);
            break;
        case 2:
            QTest::keyClick(button, Qt::Key_Return);
            break;
        case 3:
            // This press arrives as an accessibility action, with no mouse or key event, and still
            // has to give the haptic click.
            QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            break;
        }
        // One selection click, already recorded when the callback ran.
        QCOMPARE(seenClicks, QList<int>{1});
        QCOMPARE(haptics.calls, QList<HapticKind>{HapticKind::SelectionClick});
    }

    void pressReleasedOutsideDoesNothing()
    {
        DesignHost host;
        int taps = 0;
        auto *button = host.add(new LarkButton({.label = "Go", .onTap = [&] { ++taps; }}));
        // The press lands inside the button and the release beyond its top left corner. A tap
        // needs both inside, so this is how a user backs out of a press.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(taps, 0);
    }

    // Two separate reasons to refuse: the first row has nothing to call, the second has a callback
    // that loading alone must hold back.
    void disabledOrLoadingRefusesTaps_data()
    {
        QTest::addColumn<bool>("hasCallback");
        QTest::addColumn<bool>("loading");
        QTest::newRow("no callback") << false << false;
        QTest::newRow("loading") << true << true;
    }
    void disabledOrLoadingRefusesTaps()
    {
        QFETCH(bool, hasCallback);
        QFETCH(bool, loading);
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A));
        HapticsRecorder haptics;
        int taps = 0;
        LarkButtonConfig config{.label = "Pay", .loading = loading};
        // With onTap left unset, the missing callback is what turns the button off; no other field
        // of the config says so.
        if (hasCallback)
            config.onTap = [&] { ++taps; };
        auto *button = host.add(new LarkButton(config));
        // Mouse, Space and Return are all tried before the count is read, so one check covers the
        // three.
        QTest::mouseClick(button, Qt::LeftButton);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(taps, 0);
        // A refused tap must not be felt either: no callback and no haptic click.
        QVERIFY(haptics.calls.isEmpty());
        QVERIFY(!button->isEnabled());
        // Line background for the filled primary; white text stays while loading, inkSubtle otherwise.
        const LarkColors &c = LarkColors::light();
        QCOMPARE(button->colors().background, c.line);
        QCOMPARE(button->colors().foreground, loading ? argb(0xFFFFFFFF) : c.inkSubtle);
        // Three points below the top edge, halfway across, lies above the label, so the pixel
        // shows the background alone.
        QVERIFY(near(pixelAt(button, QPoint(button->width() / 2, 3)), c.line));
    }

    void coloursByVariant_data()
    {
        QTest::addColumn<LarkButtonVariant>("variant");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("border");
        const LarkColors &c = LarkColors::dark();
        // Stands for both no fill and no border. The test turns what it got into this same value
        // before comparing.
        const QColor none = Qt::transparent;
        // The dark blue preset is light: white would read at 2.6:1 on it, so the label is near-black.
        QTest::newRow("primary") << LarkButtonVariant::primary << true << argb(0xFF6B9BFF) << argb(0xFF0E0E10) << none;
        QTest::newRow("secondary") << LarkButtonVariant::secondary << true << c.fill << c.ink << none;
        QTest::newRow("outline") << LarkButtonVariant::outline << true << none << c.ink << c.line;
        QTest::newRow("ghost") << LarkButtonVariant::ghost << true << none << c.inkMuted << none;
        QTest::newRow("danger") << LarkButtonVariant::danger << true << none << c.danger << c.danger;
        QTest::newRow("inverse") << LarkButtonVariant::inverse << true << c.onInk << c.ink << none;
        QTest::newRow("inverse off") << LarkButtonVariant::inverse << false << c.line << c.inkSubtle << none;
        QTest::newRow("outline off") << LarkButtonVariant::outline << false << none << c.inkSubtle << c.line;
        QTest::newRow("danger off") << LarkButtonVariant::danger << false << none << c.inkSubtle << c.line;
        QTest::newRow("ghost off") << LarkButtonVariant::ghost << false << none << c.inkSubtle << none;
    }
    void coloursByVariant()
    {
        QFETCH(LarkButtonVariant, variant);
        QFETCH(bool, enabled);
        QFETCH(QColor, background);
        QFETCH(QColor, foreground);
        QFETCH(QColor, border);
        DesignHost host(adaptiveTheme(Brightness::dark, 0xFF6B9BFF));
        // The variant is set in each row, but the on or off state comes from whether onTap is
        // given. The off rows therefore leave it empty.
        LarkButtonConfig config{.label = "Label", .variant = variant};
        if (enabled)
            config.onTap = [] {};
        auto *button = host.add(new LarkButton(config));
        const LarkButtonColors got = button->colors();
        // QColor compares channel by channel, so two fully transparent colours with different red,
        // green or blue would count as unequal though neither draws anything. Both sides become
        // Qt::transparent when their alpha is 0.
        QCOMPARE(got.background.alpha() == 0 ? QColor(Qt::transparent) : got.background,
                 background.alpha() == 0 ? QColor(Qt::transparent) : background);
        QCOMPARE(got.foreground, foreground);
        // A border colour means something only when the border has a width; at width 0 it is read
        // as none, whatever colour is stored.
        QCOMPARE(got.borderWidth > 0 ? got.border : QColor(Qt::transparent), border);
        if (got.borderWidth > 0)
            QCOMPARE(got.borderWidth, 1.5);
        // The overlay is expected at 8% opacity. Comparing alpha() puts both sides on the 0 to 255
        // scale, where 0.08 comes to 20.
        QColor overlay = got.foreground;
        overlay.setAlphaF(0.08);
        QCOMPARE(got.overlay.alpha(), overlay.alpha());
    }

    void heightsAndWidths_data()
    {
        QTest::addColumn<LarkButtonSize>("size");
        QTest::addColumn<int>("height");
        QTest::newRow("large") << LarkButtonSize::large << 56;
        QTest::newRow("medium") << LarkButtonSize::medium << 48;
        QTest::newRow("small") << LarkButtonSize::small << 40;
    }
    void heightsAndWidths()
    {
        QFETCH(LarkButtonSize, size);
        QFETCH(int, height);
        DesignHost host(std::nullopt, QSize(500, 300));
        // Three buttons of one size: natural width, stretched to the window, and one with an icon
        // and a longer label. The height must come from the size alone, not from the content.
        auto *plain = host.add(new LarkButton({.label = "Continue", .onTap = [] {}, .size = size}));
        auto *wide = host.add(new LarkButton({.label = "Continue", .onTap = [] {}, .size = size, .expand = true}));
        auto *tall = host.add(new LarkButton({.label = "A much longer label", .onTap = [] {}, .leadingIcon = "add",
                                              .size = size}));
        QCOMPARE(plain->height(), height);
        QCOMPARE(tall->height(), height);
        QCOMPARE(wide->width(), 480);  // the window less its 10-point margins
        QVERIFY(plain->width() < 480);
        // The label fits here, so it must be drawn at full scale; shrinking is for labels that do
        // not fit.
        QCOMPARE(plain->contentScale(), 1.0);
    }

    void longLabelScalesDownOnOneLine()
    {
        // At 200 wide, less the 10-point margin on each side, the button gets 180, which is too
        // little for this label at full size.
        DesignHost host(std::nullopt, QSize(200, 200));
        auto *button = host.add(new LarkButton({.label = "An unusually long label that cannot fit", .onTap = [] {},
                                                .expand = true}));
        // 56 is the large size, which the button takes when the config names none. The long label
        // must neither wrap nor make it taller.
        QCOMPARE(button->height(), 56);
        QVERIFY(button->contentScale() < 1.0);
        QVERIFY(button->contentScale() > 0.0);
    }

    void accessibility()
    {
        DesignHost host;
        auto *button = host.add(new LarkButton({.label = "Pay", .onTap = [] {}}));
        // The interface is fetched once and asked again after setConfig, so it has to answer from
        // the button's present config and not from what it was when fetched.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Pay"));
        QVERIFY(!a->state().disabled);
        // onTap is still set, so the disabled state announced next comes from loading alone, and
        // the name has to say why.
        button->setConfig({.label = "Pay", .onTap = [] {}, .loading = true});
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Pay, loading"));
        QVERIFY(a->state().disabled);
    }

    void repaintsWithNewTokens()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A));
        auto *button = host.add(new LarkButton({.label = "Go", .onTap = [] {}, .expand = true}));
        // Near the top and clear of the label. The point is taken once and reused, so the three
        // readings differ by theme only.
        const QPoint p(button->width() / 2, 3);
        QVERIFY(near(pixelAt(button, p), argb(0xFFE8623A)));
        host.setTheme(adaptiveTheme(Brightness::light, 0xFF6B9BFF));
        QVERIFY(near(pixelAt(button, p), argb(0xFF6B9BFF)));
        // The classic look is given the same blue accent as the theme before it, yet the primary
        // button must turn green: here the fill comes from the look and not from the accent.
        host.setTheme(StyleThemes::of(UiStyle::classic, Brightness::dark, QColor::fromRgba(0xFF6B9BFF)));
        QVERIFY(near(pixelAt(button, p), argb(0xFF25A441)));
    }

    // On a fill card a secondary button keeps its shape: the canvas inside a line, not the card's fill.
    void secondaryStandsApartOnAFillCard_data()
    {
        QTest::addColumn<Brightness>("brightness");
        QTest::newRow("light") << Brightness::light;
        QTest::newRow("dark") << Brightness::dark;
    }
    void secondaryStandsApartOnAFillCard()
    {
        QFETCH(Brightness, brightness);
        DesignHost host(adaptiveTheme(brightness, 0xFFE8623A), QSize(420, 260));
        // The button on the page is the control. Its twin has the same config and differs only in
        // being placed inside a card, so any difference in colours comes from the surface under
        // it.
        auto *onPage = host.add(new LarkButton({.label = "Later", .onTap = [] {}, .variant = LarkButtonVariant::secondary}));
        auto *onCard = new LarkButton({.label = "Later", .onTap = [] {}, .variant = LarkButtonVariant::secondary});
        auto *card = host.add(new LarkCard(LarkCardConfig{onCard}));
        // Tokens are read from the card itself, so the same expectations serve the light and the
        // dark row.
        const LarkColors c = lark(card);
        QCOMPARE(onPage->colors().background, c.fill);
        QCOMPARE(onCard->colors().background, c.canvas);
        QCOMPARE(onCard->colors().border, c.line);
        // As drawn: the button's middle is not the card's own colour.
        const QColor inside = pixelAt(onCard, QPoint(onCard->width() / 2, 4));
        // The tolerance is as tight as 1 because canvas and fill can be close to each other; a
        // wide one could take the two for the same colour and fail a correct button.
        QVERIFY2(!near(inside, c.fill, 1), qPrintable(inside.name()));
        // Read near the card's left edge, away from the button, to show that the card really has
        // the fill colour the button is set against.
        QVERIFY(near(pixelAt(card, QPoint(4, card->height() / 2)), c.fill, 3));
    }

    // On the page a secondary button's edge shows in every look: where its fill is all but the page's
    // (classic light, near-white on white) it takes the line around it; elsewhere its fill does.
    void secondaryHasAnEdgeOnThePage_data()
    {
        // The outlined column is true for classic light alone, the look where fill and page nearly
        // match.
        QTest::addColumn<int>("style");
        QTest::addColumn<Brightness>("brightness");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("adaptive light") << int(UiStyle::adaptive) << Brightness::light << false;
        QTest::newRow("adaptive dark") << int(UiStyle::adaptive) << Brightness::dark << false;
        QTest::newRow("classic light") << int(UiStyle::classic) << Brightness::light << true;
        QTest::newRow("classic dark") << int(UiStyle::classic) << Brightness::dark << false;
    }
    void secondaryHasAnEdgeOnThePage()
    {
        QFETCH(int, style);
        QFETCH(Brightness, brightness);
        QFETCH(bool, outlined);
        DesignHost host(StyleThemes::of(UiStyle(style), brightness, QColor::fromRgba(0xFFE8623A)), QSize(420, 200));
        auto *button = host.add(new LarkButton({.label = "Share", .onTap = [] {}, .variant = LarkButtonVariant::secondary}));
        const LarkColors c = lark(button);
        const LarkButtonColors colors = button->colors();
        // Checked both ways: a missing line fails in classic light, and a needless one fails in
        // the other looks.
        QCOMPARE(colors.borderWidth > 0, outlined);
        if (outlined)
            QCOMPARE(colors.border, c.line);
        // Fill or edge: something tells the button from the page at its side.
        double best = 1;
        // Starts from 1, the contrast of a colour with itself, and keeps the strongest of the
        // three leftmost pixels at half height. An edge blended with the page in the first column
        // can still be found in the next two.
        for (int x = 0; x < 3; ++x)
            best = std::max(best, ReadableInk::contrast(pixelAt(button, QPoint(x, button->height() / 2)), c.canvas));
        QVERIFY2(best >= 1.08, qPrintable(QString::number(best)));
    }
};

LARK_TEST_MAIN(TstLarkButton)
#include "tst_lark_button.moc"
