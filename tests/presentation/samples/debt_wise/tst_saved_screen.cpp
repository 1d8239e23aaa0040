// The saved-loans tab: the compare toggle from two loans, compare mode (picks, swipes blocked, "Xong"),
// swipe and Delete with stacked undo, the comparison's highlights and line, and the free-plan card.
#include "loan_sample_harness.h"
#include "support/test_main.h"

#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "presentation/samples/debt_wise/loan_result_screen.h"
#include "presentation/samples/debt_wise/loan_sheets.h"
#include "presentation/samples/debt_wise/saved_screen.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Switches to the saved tab first and lets pending events run, so that the screen exists before it
// is looked up. The result is null when the app holds no such screen; the first test checks for
// that, the later ones use the pointer directly.
SavedScreen *savedOf(PinnedSample &s)
{
    s.controller()->setTab(1);
    QCoreApplication::processEvents();
    return s.app->findChild<SavedScreen *>();
}

// Keeps the controller's own order, so a comparison against this list checks where each loan
// stands as well as which loans are left.
QStringList ids(LoanController *c)
{
    QStringList out;
    for (const SavedLoan &loan : c->saved())
        out << loan.id();
    return out;
}

// An id that is not in the list ends the whole run through qFatal, so callers never get a result
// to check and nothing has to be returned after the loop.
const SavedLoan &loanOf(LoanController *c, const QString &id)
{
    for (const SavedLoan &loan : c->saved())
        if (loan.id() == id)
            return loan;
    qFatal("no loan %s", qPrintable(id));
}

// Delivers one mouse event synchronously, so the card has already moved when the next call maps
// its position. The button is the left one for each type; `buttons` is what is still held after
// the event, which is why a release passes Qt::NoButton.
void send(QWidget *target, QEvent::Type type, QPointF global, Qt::MouseButtons buttons)
{
    // The card moves under the pointer: local positions follow from the screen position.
    QMouseEvent e(type, target->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
    // A hand's pace, 20 ms between events, whatever the machine's: a drag is never read as a flick
    // because the events came faster than anyone moves.
    static quint64 clock = 1000;
    // The clock is static and so runs on across drags and tests: timestamps only grow. The first
    // drag of a run presses at 1020, moves from 1040 to 1220 and releases at 1240.
    clock += 20;
    e.setTimestamp(clock);
    QCoreApplication::sendEvent(target, &e);
}

// A press on the card, a horizontal drag by dx in steps, and the release.
void drag(QWidget *card, qreal dx)
{
    // The start lies at 80% of the width, which leaves room for a leftward drag. It is taken once
    // in global coordinates, as the card itself shifts during the moves.
    const QPointF from = card->mapToGlobal(QPointF(card->width() * 0.8, card->height() / 2.0));
    send(card, QEvent::MouseButtonPress, from, Qt::LeftButton);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i)
        send(card, QEvent::MouseMove, from + QPointF(dx * i / steps, 0), Qt::LeftButton);
    // The last move already reached the full dx, so the release adds no distance: with dx = -300
    // the moves go in steps of 30 and both end at -300.
    send(card, QEvent::MouseButtonRelease, from + QPointF(dx, 0), Qt::NoButton);
}

// The tappable part is the widget that takes the presses, drags and Delete key in these tests.
// Going through cardOf also works for a loan whose card has not been made yet.
QWidget *cardWidget(SavedScreen *screen, const QString &id)
{
    return screen->cardOf(id)->tappable();
}

// Drags over 60% of the card's width, enough to delete the loan, whereas the 30% drag in
// shortDragSpringsBackAndTapOpens is not. The wait lets the dismissal finish before the caller
// reads the list; the card pointer is not used after it.
void swipeAway(SavedScreen *screen, const QString &id)
{
    QWidget *card = cardWidget(screen, id);
    drag(card, -card->width() * 0.6);
    PinnedSample::settle(350);
}

}  // namespace

// QtTest runs each private slot as a test of its own, and each builds its own PinnedSample, so
// deletions and picks don't carry over. The sample starts on the free plan with three loans in the
// order home, car, repair; indexes such as items().at(1) rely on that order.
class TestSavedScreen : public QObject {
    Q_OBJECT
private slots:
    // Goes from three loans down to none, removing the first each time. Nothing runs the event
    // loop between a removal and its checks, so the screen has to follow the controller at once.
    void compareButtonFromTwoLoans()
    {
        PinnedSample s;
        SavedScreen *screen = savedOf(s);
        QVERIFY(screen && screen->isVisible());
        QCOMPARE(screen->items().size(), 3);
        QVERIFY(screen->compareButton());
        QCOMPARE(screen->compareButton()->config().tooltip, QStringLiteral("So sánh"));
        QCOMPARE(screen->compareButton()->config().icon, QStringLiteral("compare_arrows_rounded"));
        s.controller()->remove(s.controller()->saved().at(0));
        QVERIFY(screen->compareButton());
        s.controller()->remove(s.controller()->saved().at(0));
        QCOMPARE(screen->items().size(), 1);
        // With a single loan the accessor returns null: the button is gone, not just hidden or
        // disabled.
        QVERIFY(!screen->compareButton());
        s.controller()->remove(s.controller()->saved().at(0));
        QVERIFY(screen->emptyCard()->isVisible());
        QVERIFY(!screen->swipeNote()->isVisible());
        QVERIFY(!screen->freePlanCard()->isVisible());
    }

    // Swipe and Delete are tried separately, as a mouse drag and a key press reach the card by
    // different events and both must be blocked while comparing.
    void compareModeBlocksSwipesAndPicks()
    {
        PinnedSample s;
        SavedScreen *screen = savedOf(s);
        click(screen->compareButton());
        QVERIFY(screen->comparing());
        QCOMPARE(screen->compareButton()->config().tooltip, QStringLiteral("Xong"));
        QCOMPARE(screen->compareButton()->config().icon, QStringLiteral("check_rounded"));
        QVERIFY(screen->compareNote()->isVisible());
        QVERIFY(!screen->swipeNote()->isVisible());
        QVERIFY(screen->cardOf(QStringLiteral("car"))->check()->isVisible());
        QVERIFY(!screen->cardOf(QStringLiteral("car"))->chevron()->isVisible());

        drag(cardWidget(screen, QStringLiteral("car")), -300);
        PinnedSample::settle(350);
        QCOMPARE(ids(s.controller()).size(), 3);
        // No snack bar means that no deletion was even started, which the unchanged count alone
        // would not show.
        QVERIFY(!s.snack());
        QTest::keyClick(cardWidget(screen, QStringLiteral("car")), Qt::Key_Delete);
        PinnedSample::settle(350);
        QCOMPARE(ids(s.controller()).size(), 3);

        click(cardWidget(screen, QStringLiteral("car")));
        // A depth of 1 shows that the click did not open the loan's result, as it does outside
        // compare mode.
        QCOMPARE(s.nav()->depth(), 1);
        // This also proves that the blocked drag did not count as a tap: it would have picked the
        // car, and the click would then have cleared that pick.
        QCOMPARE(screen->compareIds(), QStringList{QStringLiteral("car")});
        QVERIFY(screen->cardOf(QStringLiteral("car"))->selected());
        QCOMPARE(screen->cardOf(QStringLiteral("car"))->card()->config().variant, DwCardVariant::tint);
        click(cardWidget(screen, QStringLiteral("car")));
        QVERIFY(screen->compareIds().isEmpty());
        QCOMPARE(screen->cardOf(QStringLiteral("car"))->card()->config().variant, DwCardVariant::plain);
    }

    // At most two picks are kept, and a third pushes out the oldest. Here home, car gives [home,
    // car]; repair makes it [car, repair]; home again makes it [repair, home].
    void picksKeepTheLatestTwo()
    {
        PinnedSample s;
        SavedScreen *screen = savedOf(s);
        screen->setComparing(true);
        const QString home = QStringLiteral("home"), car = QStringLiteral("car"), repair = QStringLiteral("repair");
        click(cardWidget(screen, home));
        // One pick is not enough for a comparison: the card is null until the second loan is
        // chosen.
        QVERIFY(!screen->compareCard());
        click(cardWidget(screen, car));
        QVERIFY(screen->compareCard());
        click(cardWidget(screen, repair));
        QCOMPARE(screen->compareIds(), (QStringList{car, repair}));
        QVERIFY(!screen->cardOf(home)->selected());
        QVERIFY(screen->compareNote()->findChild<DwText *>()->text().contains(QStringLiteral("(2/2)")));
        click(cardWidget(screen, home));
        QCOMPARE(screen->compareIds(), (QStringList{repair, home}));
        // First picked first: repair's values on the left.
        QCOMPARE(screen->compareCard()->values().at(0).first,
                 LoanFormat::compact(loanOf(s.controller(), repair).result().monthly()));
        // Row 3 is the end date as month/year with no leading zero, so June 2030 would read
        // 6/2030. Its second value belongs to home, the later pick.
        QCOMPARE(screen->compareCard()->values().at(3).second,
                 QStringLiteral("%1/%2").arg(loanOf(s.controller(), home).result().endDate().month())
                     .arg(loanOf(s.controller(), home).result().endDate().year()));
        // An end date gets no highlight, whichever loan ends first.
        QCOMPARE(screen->compareCard()->highlights().at(3), 0);

        // "Xong", then compare again: nothing picked.
        click(screen->compareButton());
        // Leaving compare mode has to drop the comparison card at once; the next click checks that
        // the picks were dropped as well and don't come back.
        QVERIFY(!screen->comparing());
        QVERIFY(!screen->compareCard());
        click(screen->compareButton());
        QVERIFY(screen->comparing());
        QVERIFY(screen->compareIds().isEmpty());
        QVERIFY(!screen->compareCard());
    }

    // Builds the comparison card directly from two loans, without the screen. A highlight is 1
    // when the first loan is better, 2 when the second is and 0 for neither, so passing the
    // cheaper loan second must give 2 in the first three rows.
    void compareHighlightsAndLine()
    {
        PinnedSample s;
        const QString home = QStringLiteral("home"), repair = QStringLiteral("repair");
        const SavedLoan a = loanOf(s.controller(), home);
        const SavedLoan b = loanOf(s.controller(), repair);
        CompareCard card(a, b);
        // The repair loan is cheaper on every count.
        QCOMPARE(card.highlights(), (QList<int>{2, 2, 2, 0}));
        // The sentence names the cheaper loan although it was passed second, and the amount is the
        // absolute difference, so it never shows a minus sign.
        QCOMPARE(card.lessText(), QStringLiteral("“Sửa nhà” ít hơn ")
                                      + LoanFormat::compact(std::abs(SavedCard::cost(a) - SavedCard::cost(b)))
                                      + QStringLiteral(" tiền lãi và phí."));
        // Equal costs: no line and no highlight in "Lãi & phí".
        const SavedLoan twin(QStringLiteral("twin"), QStringLiteral("Bản sao"), b.input());
        // The twin has another id and name but the same input, so its costs come out exactly
        // equal.
        CompareCard same(b, twin);
        QCOMPARE(same.highlights().at(1), 0);
        QVERIFY(same.lessText().isEmpty());
        // The lower value wins. These four calls cover either side winning, a value that is not a
        // number and a tie.
        QCOMPARE(CompareCard::better(1, 2), 1);
        QCOMPARE(CompareCard::better(2, 1), 2);
        // NaN compares false with everything, so a bare less-than would treat this pair as a tie;
        // the side with a real number has to win instead.
        QCOMPARE(CompareCard::better(std::nan(""), 1), 2);
        QCOMPARE(CompareCard::better(3, 3), 0);
    }

    // Deletes the middle loan on purpose: an undo that merely appended the loan, or put it first,
    // would pass for an end of the list but fail here.
    void middleDeletedAndUndone()
    {
        PinnedSample s;
        SavedScreen *screen = savedOf(s);
        const QStringList before = ids(s.controller());
        swipeAway(screen, QStringLiteral("car"));
        QCOMPARE(ids(s.controller()), (QStringList{QStringLiteral("home"), QStringLiteral("repair")}));
        QCOMPARE(screen->items().size(), 2);
        DwSnackBar *snack = s.snack();
        QVERIFY(snack);
        QCOMPARE(snack->text(), QStringLiteral("Đã xoá “Xe gia đình”"));
        click(snack->actionButton());
        PinnedSample::settle();
        QCOMPARE(ids(s.controller()), before);
        QCOMPARE(screen->items().at(1)->key(), QStringLiteral("car"));
        // With the single deletion undone there is nothing left to offer, so the snack bar must
        // go.
        QVERIFY(!s.snack());
    }

    // Undos come off last in, first out. Deleting home and then repair leaves [car]; the first
    // undo gives [car, repair], the second [home, car, repair], each loan back in its old place.
    void twoDeletionsTwoUndos()
    {
        PinnedSample s;
        SavedScreen *screen = savedOf(s);
        const QStringList before = ids(s.controller());
        swipeAway(screen, QStringLiteral("home"));
        // Delete on the focused card does the same.
        QWidget *repair = cardWidget(screen, QStringLiteral("repair"));
        repair->setFocus(Qt::TabFocusReason);
        QTest::keyClick(repair, Qt::Key_Delete);
        PinnedSample::settle(350);
        QCOMPARE(ids(s.controller()), QStringList{QStringLiteral("car")});
        // Focus moves on to the card left.
        QVERIFY(cardWidget(screen, QStringLiteral("car"))->hasFocus());
        // Both deletions stay pending although only the latest is shown in the snack bar.
        QCOMPARE(screen->pendingUndos(), 2);
        QCOMPARE(s.snack()->text(), QStringLiteral("Đã xoá “Sửa nhà”"));
        // The snack bar is fetched afresh for each step, since another one may be showing after
        // the undo.
        click(s.snack()->actionButton());
        PinnedSample::settle();
        QCOMPARE(ids(s.controller()), (QStringList{QStringLiteral("car"), QStringLiteral("repair")}));
        // The earlier deletion is offered next.
        QVERIFY(s.snack());
        QCOMPARE(s.snack()->text(), QStringLiteral("Đã xoá “Căn hộ Thủ Đức”"));
        click(s.snack()->actionButton());
        PinnedSample::settle();
        QCOMPARE(ids(s.controller()), before);
        QVERIFY(!s.snack());
    }

    // A dismissed deletion must not return with a later undo. Home is settled by Escape, so after
    // the car is deleted one undo is pending, not two, and using it gives [car, repair] without
    // home.
    void dismissingSettles()
    {
        PinnedSample s;
        SavedScreen *screen = savedOf(s);
        swipeAway(screen, QStringLiteral("home"));
        QVERIFY(s.snack());
        // Escape dismisses the snack bar: the first deletion is settled.
        QTest::keyClick(s.app, Qt::Key_Escape);
        PinnedSample::settle();
        QVERIFY(!s.snack());
        QCOMPARE(screen->pendingUndos(), 0);
        swipeAway(screen, QStringLiteral("car"));
        QCOMPARE(screen->pendingUndos(), 1);
        click(s.snack()->actionButton());
        PinnedSample::settle();
        QCOMPARE(ids(s.controller()), (QStringList{QStringLiteral("car"), QStringLiteral("repair")}));
        QVERIFY(!s.snack());
    }

    // Neither drag may delete the loan, leave the card displaced or count as a tap. The plain
    // click at the end shows that the same card still opens after both.
    void shortDragSpringsBackAndTapOpens()
    {
        PinnedSample s;
        SavedScreen *screen = savedOf(s);
        QWidget *card = cardWidget(screen, QStringLiteral("car"));
        drag(card, -card->width() * 0.3);
        PinnedSample::settle(350);
        QCOMPARE(ids(s.controller()).size(), 3);
        // The offset is compared with exactly zero, so the card must have come fully back to rest
        // and not merely close to it.
        QCOMPARE(screen->items().at(1)->offset(), 0.0);
        QCOMPARE(s.nav()->depth(), 1);
        // A drag towards the end edge does nothing.
        drag(card, card->width() * 0.6);
        PinnedSample::settle(350);
        QCOMPARE(ids(s.controller()).size(), 3);
        QCOMPARE(s.nav()->depth(), 1);
        click(card);
        PinnedSample::settle();
        auto *result = s.topAs<LoanResultScreen>();
        QVERIFY(result);
        QVERIFY(result->saved());
        QCOMPARE(result->saved()->id(), QStringLiteral("car"));
    }

    // Held part of the way, a swiped card runs on over the page's gutter to the screen's edge, over the
    // delete panel, which stays where the card was.
    void swipedCardRunsOnToTheScreensEdge()
    {
        // The drag helper is not used here because it releases at the end, and the picture has to
        // be taken while the card is still held.
        PinnedSample s;
        SavedScreen *screen = savedOf(s);
        PinnedSample::settle();
        SwipeItem *item = screen->items().at(1);
        QWidget *card = cardWidget(screen, QStringLiteral("car"));
        // The resting place is kept in window coordinates, the same ones the grabbed picture uses,
        // and serves again at the end to check that the card came back.
        const QRect rest(card->mapTo(&s.window, QPoint(0, 0)), card->size());
        QCOMPARE(rest.left(), SavedScreen::kGutter);
        const QPointF from = card->mapToGlobal(QPointF(card->width() * 0.8, card->height() / 2.0));
        send(card, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 8; ++i)
            send(card, QEvent::MouseMove, from - QPointF(10 * i, 0), Qt::LeftButton);
        // Eight moves of 10 give 80, and the offset must match in full: no part of the first move
        // is lost before the card starts to follow.
        QCOMPARE(item->offset(), -80.0);
        const QImage shot = s.window.grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        const LoanColors c = dw(card);
        // The picture is in device pixels, so window positions are scaled by its ratio: at a ratio
        // of 2, the point (6, 20) is read from pixel (12, 40).
        const auto at = [&](int x, int y) { return shot.pixelColor(QPoint(x, y) * dpr); };
        // Inside the left gutter, 6 from the screen's edge, just under the card's top edge.
        QVERIFY2(near(at(6, rest.top() + 8), c.surface), qPrintable(at(6, rest.top() + 8).name()));
        // The panel fills the card's place, not the gutter on the far side.
        const int middle = rest.center().y();
        // The card has moved 80 to the left, which uncovers the last 80 of its resting place; 6 in
        // from the right edge is therefore on the panel.
        QVERIFY2(near(at(rest.right() - 6, middle - 30), c.surfaceInterest),
                 qPrintable(at(rest.right() - 6, middle - 30).name()));
        QVERIFY2(near(at(s.window.width() - 6, middle - 30), c.canvas),
                 qPrintable(at(s.window.width() - 6, middle - 30).name()));
        // Let go at 80, the card has to spring back instead of being dismissed, which the offset
        // and position below confirm.
        send(card, QEvent::MouseButtonRelease, from - QPointF(80, 0), Qt::NoButton);
        PinnedSample::settle(350);
        QCOMPARE(item->offset(), 0.0);
        QCOMPARE(card->mapTo(&s.window, QPoint(0, 0)), rest.topLeft());
    }

    // Swipes the third item, repair, by wheel events instead of a pressed button. Twenty steps of
    // 20 pixels make 400 to the left. No Qt::ScrollEnd is sent, so the dismissal must not depend
    // on one.
    void trackpadScrollDismisses()
    {
        PinnedSample s;
        SavedScreen *screen = savedOf(s);
        SwipeItem *item = screen->items().at(2);
        const QPointF at(item->width() / 2.0, item->height() / 2.0);
        for (int i = 0; i < 20; ++i) {
            QWheelEvent e(at, item->mapToGlobal(at), QPoint(-20, 0), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                          i == 0 ? Qt::ScrollBegin : Qt::ScrollUpdate, false);
            QCoreApplication::sendEvent(item, &e);
        }
        PinnedSample::settle(350);
        QCOMPARE(ids(s.controller()), (QStringList{QStringLiteral("home"), QStringLiteral("car")}));
    }

    // Pro is switched on before saving because the three sample loans already fill the free plan.
    // With 40 more the list holds 43, hence 42 after the deletion.
    void longListArrivesWhole()
    {
        PinnedSample s;
        s.controller()->setPro(true);
        for (int i = 0; i < 40; ++i)
            s.controller()->save(QStringLiteral("Khoản vay %1").arg(i), LoanInput(100'000'000 + i * 1'000'000, 8, 10));
        SavedScreen *screen = savedOf(s);
        QVERIFY(screen->items().size() >= SavedScreen::kFirstBatch);
        // The first batch may be all there is at this point; the check polls while the event loop
        // brings in the rest, and only then is the order compared.
        QTRY_VERIFY(screen->isComplete());
        QStringList shown;
        for (SwipeItem *item : screen->items())
            shown << item->key();
        QCOMPARE(shown, ids(s.controller()));
        QVERIFY(!screen->freePlanCard()->isVisible());
        // A deletion and its undo in a long list.
        const QString fifth = shown.at(4);
        // Deletes through the screen's own method, without a swipe. The item count is checked
        // before any events run, so the item has to leave the list immediately.
        screen->delete_(s.controller(), loanOf(s.controller(), fifth));
        QCOMPARE(screen->items().size(), 42);
        PinnedSample::settle();
        QVERIFY(s.snack());
        QCOMPARE(screen->pendingUndos(), 1);
        click(s.snack()->actionButton());
        QCOMPARE(screen->pendingUndos(), 0);
        QCOMPARE(ids(s.controller()), shown);
        QCOMPARE(screen->items().at(4)->key(), fifth);
    }

    // Every loan gets a SwipeItem, 200 + 3 = 203, but its card is made only when needed. The
    // bounds of 30 and 60 leave slack for the page's height while still failing if the cards were
    // made for the whole list.
    void longListMakesCardsAsTheyComeIntoView()
    {
        PinnedSample s;
        s.controller()->setPro(true);
        for (int i = 0; i < 200; ++i)
            s.controller()->save(QStringLiteral("Khoản vay %1").arg(i), LoanInput(100'000'000 + i * 1'000'000, 8, 10));
        SavedScreen *screen = savedOf(s);
        QVERIFY(screen->isComplete());
        const QList<SwipeItem *> items = screen->items();
        QCOMPARE(items.size(), 203);
        // Counts the items that have a card, hasChild() adding 1 or 0 for each. The list is
        // captured by reference and never changed here, so later calls count the same items.
        auto made = [&items] {
            int n = 0;
            for (SwipeItem *item : items)
                n += item->hasChild();
            return n;
        };
        // The page shows a few; the far end of the list has no cards yet.
        QVERIFY2(made() < 30, qPrintable(QString::number(made())));
        QVERIFY(!items.last()->hasChild());
        QVERIFY(cardWidget(screen, ids(s.controller()).first())->isVisible());

        // Scrolled to the end: the last cards are there, drawn where their items are.
        auto *area = screen->findChild<QScrollArea *>();
        // The scroll range is zero until the page has been laid out; setting the value before that
        // would leave the page at the top.
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QTRY_VERIFY(items.last()->hasChild());
        QCOMPARE(items.last()->child()->geometry(), items.last()->cardRect());
        QVERIFY(made() < 60);
        // A card asked for by its loan is made on the spot, in the compare look when comparing.
        screen->setComparing(true);
        const QString middle = ids(s.controller()).at(100);
        // The jump to the end skipped the middle of the list, so item 100 has no card yet. This
        // has to be checked before cardOf, which makes it.
        QVERIFY(!items.at(100)->hasChild());
        QVERIFY(screen->cardOf(middle)->comparing());
    }

    // Keyboard focus must not stop at the last card made so far. The test focuses the card just
    // before the first item without one and expects Tab to make the next card and focus it.
    void tabReachesCardsNotMadeYet()
    {
        PinnedSample s;
        s.controller()->setPro(true);
        for (int i = 0; i < 60; ++i)
            s.controller()->save(QStringLiteral("Khoản vay %1").arg(i), LoanInput(100'000'000 + i * 1'000'000, 8, 10));
        SavedScreen *screen = savedOf(s);
        const QList<SwipeItem *> items = screen->items();
        int first = -1;
        for (int i = 0; i < items.size() && first < 0; ++i)
            if (!items[i]->hasChild())
                first = i;
        // Zero would mean that no card was made at all and -1 that all of them were; either way
        // there would be no border to tab across.
        QVERIFY(first > 0);
        screen->cardOf(items[first - 1]->key())->tappable()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // No events are run after the key press, so the card must be made while Tab is being
        // handled.
        QVERIFY(items[first]->hasChild());
        QVERIFY(screen->cardOf(items[first]->key())->tappable()->hasFocus());
        // Delete there removes that loan, as on any card.
        const QString key = items[first]->key();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        PinnedSample::settle(350);
        QVERIFY(!ids(s.controller()).contains(key));
    }

    // Follows the card's button to the Pro sheet and accepts there. The card has to vanish from
    // the screen already open, without the tab being opened again.
    void freePlanCard()
    {
        PinnedSample s;
        SavedScreen *screen = savedOf(s);
        QVERIFY(screen->freePlanCard()->isVisible());
        QCOMPARE(screen->freePlanText()->text(), QStringLiteral("Đã dùng 3/3 chỗ lưu miễn phí"));
        auto *button = screen->freePlanCard()->findChild<DwButton *>();
        QCOMPARE(button->config().labelText, QStringLiteral("Xem Pro"));
        click(button);
        PinnedSample::settle();
        QVERIFY(s.topAs<LoanProSheet>());
        click(s.topAs<LoanProSheet>()->tryButton());
        PinnedSample::settle();
        QVERIFY(s.controller()->isPro());
        QVERIFY(!screen->freePlanCard()->isVisible());
    }
};

// These tests show windows, move focus and send input to widgets, so they use the full main and
// not the guiless one that serves plain arithmetic tests.
LARK_TEST_MAIN(TestSavedScreen)
#include "tst_saved_screen.moc"
