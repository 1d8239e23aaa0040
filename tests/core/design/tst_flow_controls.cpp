// The flow and content controls: taps and their refusals, selection shown to the eye and to
// accessibility, the section header's action and upper case, the numbered card's digits, the
// progress bar's range and easing.
#include "support/test_main.h"
#include "design_harness.h"

#include "core/design/lark_chip.h"
#include "core/design/lark_grid_card.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_numbered_card.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_progress_bar.h"
#include "core/design/lark_select_indicator.h"
#include "core/design/lark_step_header.h"
#include "core/design/lark_back_button.h"
#include "core/design/lark_text.h"
#include "core/design/section_header.h"
#include "core/design/tabular_figures.h"
#include "core/design/two_tone_heading.h"

#include <QAccessible>
#include <QtTest>

// Puts controls into a DesignHost, acts on them by mouse, key or accessibility press, and then
// reads back callback counters, config, geometry or grabbed pixels. The counters are locals that
// the callbacks capture by reference, so widget, host and counter belong to one test function and
// no state passes between tests through the class. Functions ending in _data supply the rows for
// the test of the same name. Where a result may come with a later frame, the check polls with
// QTRY; where it must hold at once, it is a plain compare.
class TstFlowControls : public QObject {
    Q_OBJECT
private slots:
    // The taps column is the number of callbacks that one input must cause: 1 for the enabled
    // rows, 0 for the disabled ones, whichever way the input came.
    void optionCardTaps_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("how");  // 0 mouse, 1 space, 2 accessibility press
        QTest::addColumn<int>("taps");
        QTest::newRow("enabled, mouse") << true << 0 << 1;
        QTest::newRow("enabled, space") << true << 1 << 1;
        QTest::newRow("enabled, accessibility") << true << 2 << 1;
        QTest::newRow("disabled, mouse") << false << 0 << 0;
        QTest::newRow("disabled, accessibility") << false << 2 << 0;
    }
    void optionCardTaps()
    {
        QFETCH(bool, enabled);
        QFETCH(int, how);
        QFETCH(int, taps);
        DesignHost host;
        int tapped = 0;
        auto *card = host.add(new LarkOptionCard({.title = "Build muscle", .subtitle = QString("Gain strength"),
                                                  .selected = true, .onTap = [&] { ++tapped; }, .enabled = enabled}));
        card->setFocus(Qt::TabFocusReason);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(card);
        // One input per row, chosen by how. The accessibility branch first asks whether there is
        // an action interface, so a card that offers none ends with zero taps instead of a null
        // dereference.
        if (how == 0)
            QTest::mouseClick(card, Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(card, Qt::Key_Space);
        else if (a->actionInterface())
            a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(tapped, taps);
        // Disabled or not, it keeps showing and announcing its selection.
        QCOMPARE(card->opacity(), enabled ? 1.0 : 0.4);
        // The indicator can be null, as with a trailing view, so the pointer is tested before its
        // config is read.
        QVERIFY(card->indicator() && card->indicator()->config().selected);
        QCOMPARE(a->role(), QAccessible::Button);
        QVERIFY(a->state().selected);
        QCOMPARE(a->state().disabled, !enabled);
    }

    // A trailing view takes the place of the selection mark: indicator() turns null and the view
    // becomes a child of the card. Selection then has to show in the border alone.
    void optionCardTrailingViewReplacesTheMark()
    {
        DesignHost host;
        auto *trailing = new LarkIcon("chevron_right_rounded");
        auto *card = host.add(new LarkOptionCard({.title = "Plan", .selected = true, .onTap = [] {}, .trailing = trailing}));
        QVERIFY(!card->indicator());
        QCOMPARE(trailing->parentWidget(), card);
        // Selected: the 2-point ink border.
        QVERIFY(near(pixelAt(card, QPoint(card->width() / 2, 0)), LarkColors::light().ink, 40));
        // The new config names no trailing view, so the mark has to come back, and it must come
        // back unselected rather than with the state the card had before.
        card->setConfig({.title = "Plan", .selected = false, .onTap = [] {}});
        QVERIFY(card->indicator());
        QVERIFY(!card->indicator()->config().selected);
    }

    // A subtitle that wraps makes the card taller, so layouts give both lines their room.
    void optionCardGrowsWithWrappedSubtitle()
    {
        // The window is narrow and the price takes part of each row, so the longer note has to
        // wrap while the cards still get the same width.
        DesignHost host(std::nullopt, QSize(300, 420));
        const auto plan = [](const QString &note) {
            return new LarkOptionCard({.title = "Monthly", .subtitle = note, .onTap = [] {},
                                       .trailing = new LarkText("$5.00", larkTextStyle(16, 800), &LarkColors::ink)});
        };
        // The two cards differ in their subtitle alone, so a difference in height can be put down
        // to the wrapped line.
        auto *shortCard = host.add(plan("Billed monthly"));
        auto *longCard = host.add(plan("7-day free trial, then $5.00 / month"));
        QVERIFY(longCard->hasHeightForWidth());
        // Polled, because the layout may hand out the wrapped height only when later events run.
        QTRY_VERIFY(longCard->height() > shortCard->height());

        // The card holds several texts, the price among them, so the note is picked by how it
        // starts. If none matches, the pointer stays null and the check after the loop stops the
        // test.
        LarkText *note = nullptr;
        for (auto *t : longCard->findChildren<LarkText *>())
            if (t->text().startsWith("7-day"))
                note = t;
        QVERIFY(note);
        QCOMPARE(note->lines().size(), 2);
        // The note has two lines, so half its height is one line's box. For a note 40 high that is
        // 20, and the card must be at least 19 taller than the short one; the 1 allows for
        // rounding.
        const int lineBox = note->height() / 2;
        QVERIFY(longCard->height() - shortCard->height() >= lineBox - 1);
        // Text pixels in the band of the second line, inside the card.
        const QImage image = longCard->grab().toImage();
        // The grabbed image is in device pixels while the band is in widget coordinates. At a
        // ratio of 2, point (10, 30) is read from pixel (20, 60).
        const qreal dpr = longCard->devicePixelRatioF();
        const QRect band(note->mapTo(longCard, QPoint(0, lineBox)), QSize(note->width(), lineBox));
        // If the card were too short for its note, the band would reach past the edge and the scan
        // would read outside the image.
        QVERIFY(longCard->rect().contains(band));
        const QColor canvas = LarkColors::light().canvas;
        int inked = 0;
        // QRect's bottom() and right() are the last row and column inside it, hence <= in both
        // loops. Each sampled point further than the tolerance from the canvas colour adds 1.
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                inked += !near(image.pixelColor(QPointF(x * dpr, y * dpr).toPoint()), canvas, 60);
        QVERIFY2(inked > 20, qPrintable(QString::number(inked)));
    }

    void gridCardAndChipTap()
    {
        DesignHost host;
        int grid = 0, chip = 0;
        auto *g = host.add(new LarkGridCard({.icon = "bolt", .title = "Cardio", .onTap = [&] { ++grid; }}));
        auto *c = host.add(new LarkChip({.label = "Vegan", .selected = true, .onTap = [&] { ++chip; }}));
        // This chip has no onTap: the click on it must leave both counters alone, and it must not
        // be a stop for the keyboard.
        auto *still = host.add(new LarkChip({.label = "Shown only"}));
        QTest::mouseClick(g, Qt::LeftButton);
        QTest::mouseClick(c, Qt::LeftButton);
        QTest::mouseClick(still, Qt::LeftButton);
        QCOMPARE(grid, 1);
        QCOMPARE(chip, 1);
        QCOMPARE(still->focusPolicy(), Qt::NoFocus);
        QVERIFY(QAccessible::queryAccessibleInterface(c)->state().selected);
        // A selected chip is filled with ink.
        QTRY_VERIFY(near(pixelAt(c, QPoint(c->width() / 2, 3)), LarkColors::light().ink, 6));
    }

    void sectionHeader()
    {
        DesignHost host;
        int taps = 0;
        // Turkish turns a small i into a dotted capital, so a conversion that followed the default
        // locale would not give plain ISTANBUL. The locale is set before the headers are built.
        QLocale::setDefault(QLocale(QLocale::Turkish));
        auto *withAction = host.add(new SectionHeader({.title = "istanbul alerts", .actionText = "See all",
                                                       .onAction = [&] { ++taps; }}));
        auto *plain = host.add(new SectionHeader({.title = "Recent"}));
        // Set to C before the first check, because a failing check returns from the test at once
        // and would otherwise leave Turkish as the default for the tests after it.
        QLocale::setDefault(QLocale::c());
        // Upper case without the locale's dotted capital I.
        QCOMPARE(withAction->titleText()->text(), QString("ISTANBUL ALERTS"));
        QCOMPARE(plain->titleText()->text(), QString("RECENT"));
        QVERIFY(!plain->action());
        // The title is not part of the action: a click on it leaves the count at 0, then the click
        // on the action makes it 1 and Return makes it 2.
        QTest::mouseClick(withAction->titleText(), Qt::LeftButton);
        QCOMPARE(taps, 0);
        QVERIFY(withAction->action()->isVisible());
        QTest::mouseClick(withAction->action(), Qt::LeftButton);
        QCOMPARE(taps, 1);
        withAction->action()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(withAction->action(), Qt::Key_Return);
        QCOMPARE(taps, 2);
        QCOMPARE(QAccessible::queryAccessibleInterface(withAction->action())->text(QAccessible::Name), QString("See all"));
        // Without action text and callback in the new config the action view goes away, and
        // action() is null again.
        withAction->setConfig({.title = "istanbul alerts"});
        QVERIFY(!withAction->action());
    }

    // Numbers are padded to two digits, so 3 shows as 03 and 12 stays as it is; a longer number
    // such as 123 keeps all its digits.
    void numberedCardDigits_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one digit") << 3 << "03";
        QTest::newRow("two") << 12 << "12";
        QTest::newRow("three, never cut") << 123 << "123";
    }
    void numberedCardDigits()
    {
        QFETCH(int, number);
        QFETCH(QString, shown);
        DesignHost host;
        auto *card = host.add(new LarkNumberedCard({.number = number, .title = "Warm up", .body = "Easy", .trailing = "5 min"}));
        QCOMPARE(card->numberView()->text(), shown);
        // Every digit in a cell of the widest digit's width fits.
        const QFont f = card->numberView()->config().spans.first().style.font(card->numberView()->font());
        QVERIFY(card->numberView()->width() >= TabularFigures::width(f, shown));
    }

    // Values are held to the range 0 to 1: 1.4 shows as 1.0 and -0.2 as 0.0.
    void progressBar_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("shown");
        QTest::newRow("above one") << 1.4 << 1.0;
        QTest::newRow("below zero") << -0.2 << 0.0;
        QTest::newRow("inside") << 0.25 << 0.25;
    }
    void progressBar()
    {
        QFETCH(double, value);
        QFETCH(double, shown);
        DesignHost host;
        int backs = 0;
        auto *header = host.add(new LarkStepHeader({.progress = value, .onBack = [&] { ++backs; }}));
        // The first value shows at once.
        QCOMPARE(header->progressBar()->shownValue(), shown);
        // The config is replaced as a whole, so the callback is handed on from the old one; the
        // back tap further down still has to reach it.
        header->setConfig({.progress = 0.5, .onBack = header->config().onBack});
        // Read straight after the change, the bar must not have jumped to 0.5 yet; the polling
        // check that follows waits for it to arrive. A row that started at 0.5 would have nothing
        // to ease, so it is left out here.
        if (shown != 0.5)
            QVERIFY(header->progressBar()->isVisible() && header->progressBar()->shownValue() != 0.5);
        QTRY_COMPARE(header->progressBar()->shownValue(), 0.5);
        QTest::mouseClick(header->backButton(), Qt::LeftButton);
        QCOMPARE(backs, 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(header->backButton())->text(QAccessible::Name), QString("Back"));
    }

    void headingLeadLine()
    {
        // Wide enough to keep each part on one line, since a wrap would add entries to lines() and
        // break the exact lists below.
        DesignHost host(std::nullopt, QSize(600, 320));
        auto *one = host.add(new TwoToneHeading({.strong = "Your goal"}));
        auto *two = host.add(new TwoToneHeading({.lead = QString("Step 2"), .strong = "Your goal"}));
        QCOMPARE(one->text()->lines(), QStringList{"Your goal"});
        QCOMPARE(two->text()->lines(), (QStringList{"Step 2", "Your goal"}));
        QVERIFY(two->height() > one->height());
    }
};

LARK_TEST_MAIN(TstFlowControls)
#include "tst_flow_controls.moc"
