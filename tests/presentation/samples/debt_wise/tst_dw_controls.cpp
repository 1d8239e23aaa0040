// The Debt Wise control kit: disabled buttons, equality in the segmented control, the bars' insets and
// forms, rows that tap or not, the advanced section's open flag, and which navigation item is marked.
#include "dw_harness.h"
#include "support/test_main.h"

#include "presentation/samples/debt_wise/dw_kit.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/tooltip.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// A value type compared by its fields, made afresh for each comparison.
struct Term {
    int years = 0;
    QString unit;
    // The defaulted operator compares years and unit, so two separately built terms of 20 years
    // are equal. The segmented control relies on this to find its selected segment.
    bool operator==(const Term &) const = default;
};

Term term(int years)
{
    return Term{years, QStringLiteral("năm")};
}

// Reads the selected flag as a screen reader would get it. Used next to isSelected, it catches a
// control that marks an item on screen but does not announce it.
bool accessibleSelected(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w)->state().selected;
}

}  // namespace

// The controls take a whole config and report through callbacks, so a test builds one in a
// LoanHost, sends real mouse or key events and reads what the callback collected. Who keeps the
// state differs: the segmented control and the switch row wait for their owner to hand back a
// value, while the advanced section flips its own open flag.
class TstDwControls : public QObject {
    Q_OBJECT
private slots:
    void buttonWithoutTapIsFadedAndDeaf()
    {
        LoanHost host;
        auto *button = host.add(new DwButton({.labelText = QStringLiteral("Lưu khoản vay")}));
        // Nothing but the missing onTap disables the button; there is no separate enabled flag in
        // the config. Fading and the refusal of focus both follow from it.
        QCOMPARE(button->opacity(), 0.38);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        const LoanColors c = dw(button);
        // Away from the label, the pill's fill shows through at 0.38 over the canvas.
        const QPoint probe(14, DwButton::kHeight / 2);
        // The expected colour is computed by mixing the fill over the canvas at the same 0.38, so
        // the check holds for whatever colours the theme has.
        QVERIFY(near(pixelOf(host, button, probe), over(c.primary, c.canvas, 0.38), 4));

        int taps = 0;
        click(button);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(taps, 0);

        // The same button turns live when a config with onTap arrives, so opacity and focus have
        // to be worked out again on every setConfig and not just at construction.
        button->setConfig({.labelText = QStringLiteral("Lưu khoản vay"), .onTap = [&] { ++taps; }});
        QCOMPARE(button->opacity(), 1.0);
        QVERIFY(near(pixelOf(host, button, probe), c.primary, 4));
        click(button);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        // One tap for the click, one for Space and one for Return: a key must not fire on both
        // press and release.
        QCOMPARE(taps, 3);
    }

    void buttonSplashColours()
    {
        const LoanColors &c = LoanColors::light();
        // The primary variant tints its splash with its own label colour at 16%. The other five
        // variants listed in the loop share the theme's ripple colour.
        QColor primarySplash = c.onPrimary;
        primarySplash.setAlphaF(0.16);
        QCOMPARE(DwButtonColors::of(c, DwButtonVariant::primary).splash, primarySplash);
        for (DwButtonVariant v : {DwButtonVariant::tonal, DwButtonVariant::outline, DwButtonVariant::text,
                                  DwButtonVariant::pro, DwButtonVariant::danger})
            QCOMPARE(DwButtonColors::of(c, v).splash, c.ripple);
        // Danger and outline both have a border, but in different colours, so neither can borrow
        // the other's.
        QCOMPARE(DwButtonColors::of(c, DwButtonVariant::danger).border, c.negative);
        QCOMPARE(DwButtonColors::of(c, DwButtonVariant::outline).border, c.lineStrong);
    }

    void segmentedSelectsByEqualityAndReportsEveryTap()
    {
        LoanHost host;
        QList<Term> changes;
        auto *seg = host.add(new DwSegmented<Term>(
            {.segments = {{term(10), QStringLiteral("10 năm")}, {term(20), QStringLiteral("20 năm")},
                          {term(30), QStringLiteral("30 năm")}},
             .value = term(20),
             .onChanged = [&](const Term &t) { changes << t; }}));
        QVERIFY(!seg->isSelected(0));
        QVERIFY(seg->isSelected(1));
        QVERIFY(!seg->isSelected(2));
        // The selection has to reach the accessibility state too, not just the painted segment.
        QVERIFY(accessibleSelected(seg->segmentAt(1)));

        click(seg->segmentAt(1));
        click(seg->segmentAt(2));
        // Tapping the segment that is already selected is reported like any other tap, hence
        // term(20) first in the list. An owner that wants to ignore repeats has to compare the
        // values itself.
        QCOMPARE(changes, (QList<Term>{term(20), term(30)}));
        // The owner decides: nothing moves until it hands the new value back.
        QVERIFY(seg->isSelected(1));
        // setConfig replaces the whole config, so the segments and the callback are passed again
        // along with the new value; leaving them out would empty the control.
        seg->setConfig({.segments = seg->config().segments, .value = term(30), .onChanged = seg->config().onChanged});
        QVERIFY(seg->isSelected(2));
        QVERIFY(!seg->isSelected(1));

        seg->segmentAt(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(seg->segmentAt(0), Qt::Key_Return);
        // Return on a focused segment reports it just as a click does, even though term(30) is
        // still the selected value.
        QCOMPARE(changes.last(), term(10));
    }

    void topBarInsetFollowsTheBackButton()
    {
        LoanHost host;
        auto *plain = host.add(new DwTopBar({.heading = QStringLiteral("Công cụ")}));
        int backs = 0;
        auto *withBack = host.add(new DwTopBar({.overlineText = QStringLiteral("Khoản vay"),
                                                .heading = QStringLiteral("Lịch trả nợ"), .onBack = [&] { ++backs; }}));
        // Without a back button the heading starts at 16; with one the inset shrinks to 4, as the
        // button brings its own space around the icon.
        QCOMPARE(plain->leadingInset(), 16);
        QVERIFY(plain->backButton()->isHidden());
        QCOMPARE(withBack->leadingInset(), 4);
        // isVisible is true only when the ancestors are shown as well, while isHidden above tells
        // that the button itself was hidden. The pair separates a hidden button from one whose
        // window is not on screen.
        QVERIFY(withBack->backButton()->isVisible());
        QCOMPARE(withBack->backButton()->geometry().left(), 4);
        QCOMPARE(Tooltip::textOf(withBack->backButton()), QStringLiteral("Quay lại"));
        // Checked on the bar without a back button, so the height of 64 cannot come from the
        // button.
        QVERIFY(plain->height() >= 64);
        click(withBack->backButton());
        QCOMPARE(backs, 1);
    }

    void actionBarWithTwoButtonsDropsTheTexts()
    {
        LoanHost host(Brightness::light, QSize(460, 360));
        auto *single = host.add(new DwActionBar({.overlineText = QStringLiteral("Trả mỗi tháng"),
                                                 .amountText = QStringLiteral("4.660.000 ₫"),
                                                 .action = new DwButton({.labelText = QStringLiteral("Xem lịch"), .onTap = [] {}})}));
        // The second bar gets the same two texts as the first. What differs is the secondary
        // action, so its presence alone decides whether the texts are shown.
        auto *twin = host.add(new DwActionBar({.overlineText = QStringLiteral("Trả mỗi tháng"),
                                               .amountText = QStringLiteral("4.660.000 ₫"),
                                               .action = new DwButton({.labelText = QStringLiteral("Lưu"), .onTap = [] {}}),
                                               .secondaryAction = new DwButton({.labelText = QStringLiteral("So sánh với khoản khác"),
                                                                                .onTap = [] {}, .variant = DwButtonVariant::outline})}));
        QVERIFY(single->showsTexts());
        QVERIFY(single->overline()->isVisible());
        QVERIFY(single->amount()->isVisible());
        QVERIFY(!twin->showsTexts());
        QVERIFY(!twin->overline()->isVisible());
        QVERIFY(!twin->amount()->isVisible());
        // Two buttons of equal width, the secondary one first.
        const DwButton *secondary = twin->config().secondaryAction;
        const DwButton *action = twin->config().action;
        // The labels differ greatly in length, so equal widths can only come from the layout and
        // not from the text. One pixel is allowed because an odd width cannot be halved evenly.
        QVERIFY(std::abs(secondary->width() - action->width()) <= 1);
        // The secondary action stands on the left although the config lists it last. The
        // geometries can be compared directly because both buttons sit in the same bar.
        QVERIFY(secondary->geometry().right() < action->geometry().left());
    }

    void settingsRowWithoutTapHasNoChevron()
    {
        LoanHost host;
        auto *still = host.add(new DwSettingsRow({.icon = QStringLiteral("info_outline_rounded"),
                                                  .heading = QStringLiteral("Phiên bản"), .valueText = QStringLiteral("1.0")}));
        int taps = 0;
        auto *live = host.add(new DwSettingsRow({.icon = QStringLiteral("palette_outlined"), .heading = QStringLiteral("Giao diện"),
                                                 .onTap = [&] { ++taps; }}));
        // The chevron promises that a tap leads somewhere, so it depends on onTap; a row that just
        // shows a value has none and is skipped by the Tab key.
        QVERIFY(!still->showsChevron());
        QCOMPARE(still->focusPolicy(), Qt::NoFocus);
        click(still);
        QCOMPARE(taps, 0);
        QVERIFY(live->showsChevron());
        // Checked on a row with a heading alone, so the minimum of 64 holds without a value text
        // to fill it.
        QVERIFY(live->height() >= 64);
        click(live);
        QCOMPARE(taps, 1);
    }

    // Two start values times two places to tap. The expected report is the opposite of the start
    // value wherever the tap lands.
    void switchRowTapAnywhereNegates_data()
    {
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("onSwitch");
        QTest::newRow("on, text") << true << false;
        QTest::newRow("off, text") << false << false;
        QTest::newRow("on, switch") << true << true;
        QTest::newRow("off, switch") << false << true;
    }
    void switchRowTapAnywhereNegates()
    {
        QFETCH(bool, value);
        QFETCH(bool, onSwitch);
        LoanHost host;
        QList<bool> got;
        auto *row = host.add(new DwSwitchRow({.heading = QStringLiteral("Nhắc trả nợ"),
                                              .description = QStringLiteral("Báo trước ngày đến hạn 3 ngày"),
                                              .value = value, .onChanged = [&](bool v) { got << v; }}));
        if (onSwitch)
            click(row->switchControl());
        else
            click(row, QPoint(40, row->height() / 2));
        // The list must hold exactly one entry. If the switch handled the click and the row did
        // too, there would be two reports, and an owner that toggles on each would end where it
        // began.
        QCOMPARE(got, QList<bool>{!value});
        // One control for the keyboard, announced with the value.
        QCOMPARE(row->switchControl()->focusPolicy(), Qt::NoFocus);
        // Still the original value: the test never hands the reported one back, and the row does
        // not change by itself.
        QCOMPARE(QAccessible::queryAccessibleInterface(row)->state().checked, value);
        row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row, Qt::Key_Space);
        QCOMPARE(got.size(), 2);
        // For the same reason the second report equals the first. The row negates the value in its
        // config, not the one it last reported.
        QCOMPARE(got.last(), !value);
    }

    void advancedSectionStartsClosedAndClosesOnTheSecondTap()
    {
        LoanHost host(Brightness::light, QSize(460, 600));
        auto *fee = new DwField({.labelText = QStringLiteral("Phí & bảo hiểm"), .suffix = QStringLiteral("%"), .decimal = true});
        auto *section = host.add(new DwAdvancedSection(
            {.heading = QStringLiteral("Tuỳ chọn nâng cao"), .summary = QStringLiteral("Ân hạn, phí, giá trị tài sản"),
             .children = {fee}}));
        QVERIFY(!section->isExpanded());
        QCOMPARE(section->revealHeight(), 0);
        // The field exists from the start as a child of the section, but while the section is
        // closed it must be hidden, or Tab could reach a field nobody can see.
        QVERIFY(!fee->isVisible());
        // The interface is fetched once and its state() asked again after the tap; the state is
        // built per call, so the later answer is up to date.
        auto *a11y = QAccessible::queryAccessibleInterface(section->header());
        QVERIFY(a11y->state().expandable);
        QVERIFY(!a11y->state().expanded);

        click(section->header());
        // The flag and the announced state change with the tap itself, before the height has
        // moved. Code that asks isExpanded need not wait for the animation.
        QVERIFY(section->isExpanded());
        QVERIFY(a11y->state().expanded);
        // Jumps to the end of the resize instead of waiting for it. The events processed next give
        // the layout a chance to apply the new height.
        section->resizeAnimation()->setValue(1.0);
        QCoreApplication::processEvents();
        QVERIFY(fee->isVisible());
        // The revealed part holds the field plus at least 32 of spacing, so a section that cuts
        // off its child fails here.
        QVERIFY(section->revealHeight() >= fee->height() + 32);
        // The chevron is not moved by the jump above, so it is waited for. Half a turn is 180
        // degrees, which points it the other way.
        QTRY_COMPARE(section->chevronTurns(), 0.5);

        click(section->header());
        QVERIFY(!section->isExpanded());
        // 1.0 is the end of the run in either direction, not the open share: after the second tap
        // the same value leaves the section at height 0.
        section->resizeAnimation()->setValue(1.0);
        QCoreApplication::processEvents();
        QCOMPARE(section->revealHeight(), 0);
        QVERIFY(!fee->isVisible());
        QTRY_COMPARE(section->chevronTurns(), 0.0);
    }

    void pageKeepsTheBarsInTheSafeAreaAndTheColumnCentred()
    {
        LoanHost host(Brightness::light, QSize(900, 700));
        // The host's own margins would shift the page and make every absolute position below
        // wrong.
        host.layout()->setContentsMargins(0, 0, 0, 0);
        // Supplies the safe area by hand, 47 at the top and 34 at the bottom, so the test does not
        // depend on the screen it runs on. It is attached before the page is built and added.
        ScreenMetrics::attach(&host, ScreenMetrics{QSizeF(900, 700), QMarginsF(0, 47, 0, 34), QMarginsF(0, 47, 0, 34), {}});
        auto *card = new DwCard({.child = new DwText({.text = QStringLiteral("Khoản vay")})});
        auto *note = new DwNote({.message = QStringLiteral("Ước tính theo lãi suất hiện tại.")});
        auto *bar = new DwActionBar({.action = new DwButton({.labelText = QStringLiteral("Tính"), .onTap = [] {}})});
        auto *page = host.add(new DwPage({.topBar = new DwTopBar({.heading = QStringLiteral("Tính khoản vay")}),
                                          .children = {card, note}, .actionBar = bar}));
        page->setFixedSize(900, 700);
        QCoreApplication::processEvents();
        DwTopBar *top = page->config().topBar;
        // The top bar under the status area, centred at 592 at most.
        QCOMPARE(top->mapTo(page, QPoint(0, 0)).y(), 47);
        // 592 is the 560 column plus 16 on either side. The bar starts at 154, so a heading inset
        // by 16 begins at 170, exactly where the column of (900 - 560) / 2 starts.
        QCOMPARE(top->width(), 592);
        QCOMPARE(top->mapTo(page, QPoint(0, 0)).x(), (900 - 592) / 2);
        // The children in one column of 560, 16 apart, 8 below the list's top.
        QCOMPARE(card->width(), 560);
        QCOMPARE(card->mapTo(page, QPoint(0, 0)).x(), (900 - 560) / 2);
        // Measured against the viewport and not the page, because the list's top lies below the
        // top bar.
        QCOMPARE(card->mapTo(page->scrollArea()->viewport(), QPoint(0, 0)).y(), 8);
        // QRect's bottom() is the last row inside the card, one less than its outer edge, which
        // the extra - 1 makes up for.
        QCOMPARE(note->geometry().top() - card->geometry().bottom() - 1, 16);
        // The action bar pinned at the bottom, padded by the bottom inset.
        QCOMPARE(bar->mapTo(page, QPoint(0, bar->height())).y(), 700);
        // The inset is added to the bar's own 12, giving 46. The bar's background therefore
        // reaches the bottom of the page while its buttons stay above the reserved strip.
        QCOMPARE(bar->layout()->contentsMargins().bottom(), 12 + 34);
        QVERIFY(page->scrollArea()->geometry().bottom() < bar->mapTo(page, QPoint(0, 0)).y());
    }

    void chipRowScrollsWithoutTapping()
    {
        LoanHost host(Brightness::light, QSize(300, 200));
        int taps = 0;
        QList<QWidget *> chips;
        for (int i = 0; i < 8; ++i)
            chips << new DwChip({.labelText = QStringLiteral("%1 năm").arg(5 * (i + 1)), .selected = i == 0,
                                 .onTap = [&] { ++taps; }});
        auto *row = host.add(new DwChipRow({.chips = chips}));
        QScrollBar *bar = row->horizontalScrollBar();
        // A precondition for the rest of the test: if the eight chips fitted into the row, nothing
        // could scroll and the later checks would say nothing.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(row->height(), DwChip::kHeight);

        // A drag that starts on a chip moves the row and is no tap.
        // The pointer's path in screen points: the chip moves under it as the row scrolls.
        QWidget *first = chips.first();
        const QPoint start = first->mapToGlobal(QPoint(30, 20));
        QTest::mousePress(first, Qt::LeftButton, {}, QPoint(30, 20));
        // Two moves, the first of 20 and the second to 70 in total. Both are measured from the
        // press point and mapped into the chip again, since the chip has moved along with the row.
        for (int dx : {20, 70})
            QTest::mouseMove(first, first->mapFromGlobal(start - QPoint(dx, 0)));
        QTest::mouseRelease(first, Qt::LeftButton, {}, first->mapFromGlobal(start - QPoint(70, 0)));
        QCOMPARE(taps, 0);
        // The full 70 counts, so the distance spent on recognising the drag is not lost and the
        // chip stays under the pointer.
        QCOMPARE(bar->value(), 70);
        // After a drag the next plain click must work again; a leftover dragging state would
        // swallow it.
        click(chips[1]);
        QCOMPARE(taps, 1);

        // Tabbing to a chip out of sight brings it into view.
        bar->setValue(0);
        chips.last()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QRect shown = row->viewport()->rect();
        const QRect last(chips.last()->mapTo(row->viewport(), QPoint(0, 0)), chips.last()->size());
        // The whole chip has to be inside the viewport, not merely a part of it.
        QVERIFY(shown.contains(last));

        // A sideways wheel scrolls the chips; an upright one is left to the page around the row.
        const auto turn = [&](QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            // An angle delta of 120 is one notch of an ordinary wheel. The pixel delta is left
            // empty, so the row has to work from the angle.
            QWheelEvent wheel(QPointF(20, 20), row->mapToGlobal(QPointF(20, 20)), QPoint(), angle, Qt::NoButton,
                              modifiers, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(row->viewport(), &wheel);
            // The accepted flag shows who gets the event: false means the row passed it on, which
            // lets the page scroll when the pointer happens to be over the chips.
            return wheel.isAccepted();
        };
        bar->setValue(0);
        QVERIFY(!turn(QPoint(0, -120)));
        QCOMPARE(bar->value(), 0);
        QVERIFY(turn(QPoint(-120, 0)));
        QVERIFY(bar->value() > 0);
        bar->setValue(0);
        // With Shift held, the same upright turn that was refused above scrolls the chips
        // sideways.
        QVERIFY(turn(QPoint(0, -120), Qt::ShiftModifier));
        QVERIFY(bar->value() > 0);
    }

    // In a card the row starts at the card's inset but runs on to the card's edges: a scrolled chip is cut
    // there, not at the padding with empty space beside it.
    void chipRowReachesTheCardsEdges()
    {
        LoanHost host(Brightness::light, QSize(320, 240));
        QList<QWidget *> chips;
        for (int i = 0; i < 8; ++i)
            chips << new DwChip({.labelText = QStringLiteral("%1 năm").arg(5 * (i + 1)), .selected = i == 0, .onTap = [] {}});
        auto *row = new DwChipRow({.chips = chips});
        auto *card = host.add(new DwCard({.child = row, .heading = QStringLiteral("Thời hạn")}));
        // The inset of 20 belongs to the scrolled content: the chip starts at 20 while the row
        // itself starts at 0 and is as wide as the card.
        QCOMPARE(chips.first()->mapTo(card, QPoint(0, 0)).x(), 20);
        QCOMPARE(row->mapTo(card, QPoint(0, 0)).x(), 0);
        QCOMPARE(row->width(), card->width());
        QScrollBar *bar = row->horizontalScrollBar();
        bar->setValue(bar->maximum());
        // The same inset closes the far end. Scrolled to the maximum, the last chip's right edge
        // stops 20 before the card's edge.
        QCOMPARE(chips.last()->mapTo(card, QPoint(chips.last()->width(), 0)).x(), card->width() - 20);

        // Scrolled by the inset, the ticked first chip fills the padding up to the card's edge.
        bar->setValue(20);
        const LoanColors c = dw(card);
        const QPoint inPadding(10, chips.first()->mapTo(card, QPoint(0, DwChip::kHeight / 2)).y());
        QVERIFY(near(pixelOf(host, card, inPadding), c.surfaceTint, 8));

        // The card growing keeps the row at its edges.
        host.resize(420, 240);
        QCoreApplication::processEvents();
        QCOMPARE(row->width(), card->width());
        QCOMPARE(row->mapTo(card, QPoint(0, 0)).x(), 0);
    }

    // A chip revealed before the row has its place ends up in view at the card's inset once it is placed,
    // and is kept in view as the card narrows, until the user scrolls.
    void chipRowKeepsTheRevealedChipInViewWhilePlaced()
    {
        LoanHost host(Brightness::light, QSize(320, 240));
        QList<QWidget *> chips;
        for (int i = 0; i < 12; ++i)
            chips << new DwChip({.labelText = QStringLiteral("Năm %1").arg(i + 1), .onTap = [] {}});
        auto *row = new DwChipRow({.chips = chips});
        QWidget *chip = chips.at(8);
        // Called before the row is in a card, when there is no final width to scroll by. The
        // request has to be remembered and carried out once the row is laid out.
        row->reveal(chip);
        // The window's focus stays off the chips: a focused chip would scroll itself into view.
        host.setFocusPolicy(Qt::StrongFocus);
        host.setFocus();
        auto *card = host.add(new DwCard({.child = row, .heading = QStringLiteral("Năm")}));
        // Measures the chip's right edge in the card's coordinates anew on each call, after
        // whatever scrolling and resizing came before.
        const auto rightOf = [&] { return chip->mapTo(card, QPoint(chip->width(), 0)).x(); };
        // The ninth chip lies to the right of what fits, so the row scrolls just far enough for
        // its right edge to meet the inset of 20.
        QCOMPARE(rightOf(), card->width() - 20);

        // Narrower by less than the inset, the chip would still be in view, closer to the edge.
        host.resize(314, 240);
        QCoreApplication::processEvents();
        // Six pixels narrower moves the target by six as well. A check for mere visibility would
        // see no need to scroll, so this pins the exact place.
        QCOMPARE(rightOf(), card->width() - 20);
        host.resize(280, 240);
        QCoreApplication::processEvents();
        QCOMPARE(rightOf(), card->width() - 20);

        // A pixel delta without an angle, as a touchpad sends it. This counts as the user
        // scrolling and ends the hold on the revealed chip.
        QWheelEvent turn(QPointF(10, 10), row->mapToGlobal(QPointF(10, 10)), QPoint(-40, 0), QPoint(), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(row, &turn);
        const int scrolled = row->horizontalScrollBar()->value();
        host.resize(320, 240);
        QCoreApplication::processEvents();
        // Had the hold survived the wheel, the resize would have pulled the chip back to the inset
        // and changed this value.
        QCOMPARE(row->horizontalScrollBar()->value(), scrolled);
    }

    void tappableCardCallsAndCarriesTheShadow()
    {
        LoanHost host;
        int taps = 0;
        auto *card = new DwCard({.child = new DwText({.text = QStringLiteral("Vay mua nhà")}), .heading = QStringLiteral("Đã lưu")});
        auto *tappable = host.add(new DwTappable({.card = card, .onTap = [&] { ++taps; }}));
        click(tappable);
        tappable->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tappable, Qt::Key_Return);
        // One tap from the click and one from Return: the wrapper takes both mouse and keyboard,
        // and the card inside needs no handling of its own.
        QCOMPARE(taps, 2);
        // The layer above carries the shadows, so they are not cut at its edges.
        QVERIFY(dwHasShadows(tappable));
        QVERIFY(!dwHasShadows(card));
        host.setTheme(Brightness::dark);
        // The shadows depend on the theme and are dropped when it changes to dark, without the
        // card being built again.
        QVERIFY(!dwHasShadows(tappable));
    }

    // An index outside the four items, above or below, marks nothing. It is not clamped to the
    // nearest item, so a page that belongs to no tab can be shown without a false mark.
    void navigationMarksTheSelectedItem_data()
    {
        QTest::addColumn<bool>("rail");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("marked");
        QTest::newRow("bar, tools") << false << 2 << 2;
        QTest::newRow("rail, tools") << true << 2 << 2;
        QTest::newRow("bar, out of range") << false << 7 << -1;
        QTest::newRow("rail, negative") << true << -1 << -1;
    }
    void navigationMarksTheSelectedItem()
    {
        QFETCH(bool, rail);
        QFETCH(int, index);
        QFETCH(int, marked);
        LoanHost host(Brightness::light, QSize(460, 700));
        QList<int> selects;
        // Bar and rail take the same config type, which lets one test body check both forms
        // against the same expectations.
        const DwNavConfig config{.selectedIndex = index, .onSelect = [&](int i) { selects << i; }};
        QList<NavButton *> buttons;
        if (rail)
            buttons = host.add(new DwNavRail(config))->buttons();
        else
            buttons = host.add(new DwBottomNav(config))->buttons();
        QCOMPARE(buttons.size(), 4);
        QStringList labels;
        for (int i = 0; i < buttons.size(); ++i) {
            labels << buttons[i]->accessibleName();
            // With marked at -1 this expects false for every button; otherwise exactly one is
            // true. The next line asks the same of the accessibility state.
            QCOMPARE(buttons[i]->isSelected(), i == marked);
            QCOMPARE(accessibleSelected(buttons[i]), i == marked);
        }
        QCOMPARE(labels, (QStringList{QStringLiteral("Tính"), QStringLiteral("Đã lưu"), QStringLiteral("Công cụ"),
                                      QStringLiteral("Cài đặt")}));
        click(buttons[1]);
        // The tap reports the position of the item, and does so even when the current index is out
        // of range.
        QCOMPARE(selects, QList<int>{1});
    }
};

// As in the chart tests, the class has its Q_OBJECT in a .cpp file and needs the moc include that
// follows.
LARK_TEST_MAIN(TstDwControls)
#include "tst_dw_controls.moc"
