// The pager: drags that snap or fling, the current-page signal mid-swipe, wheel and trackpad
// deltas, arrow keys, slides with a duration, and right-to-left.
#include "support/test_main.h"

#include "toolkit/page_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Pointer events with timestamps of our own, so speeds are exact and nothing waits.
struct Pointer {
    QWidget *target;
    quint64 time = 1000;

    // Moves the clock on by `after` milliseconds, then delivers the event at mid-height before
    // returning. `button` is the one that changed and `held` those down afterwards, so a move
    // names no button and a release holds none.
    void send(QEvent::Type type, qreal x, quint64 after, Qt::MouseButton button, Qt::MouseButtons held)
    {
        time += after;
        const QPointF local(x, target->height() / 2.0);
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(target, &event);
    }
    void press(qreal x) { send(QEvent::MouseButtonPress, x, 0, Qt::LeftButton, Qt::LeftButton); }
    void move(qreal x, quint64 after) { send(QEvent::MouseMove, x, after, Qt::NoButton, Qt::LeftButton); }
    void release(qreal x, quint64 after) { send(QEvent::MouseButtonRelease, x, after, Qt::LeftButton, Qt::NoButton); }
};

// Sends one wheel event to the middle of the target. Trackpad tests fill in `pixels`, while a
// notched wheel is imitated by leaving it empty and giving only `angle`.
void wheel(QWidget *target, QPoint pixels, QPoint angle, Qt::ScrollPhase phase)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, phase, false);
    QApplication::sendEvent(target, &event);
}

// A shown window whose view is 400 pixels wide, so a drag of 400 pixels is one whole page and 100
// pixels are 0.25 in position().
struct Pager {
    QWidget window;
    PageView *view;

    explicit Pager(int pages = 3)
    {
        window.resize(400, 200);
        view = new PageView(&window);
        view->setGeometry(0, 0, 400, 200);
        for (int i = 0; i < pages; ++i) {
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("page%1").arg(i));
            view->addPage(page);
        }
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("pager window not exposed");
    }

    // Waits up to 3 seconds for the view to be at rest exactly on `position`. It returns at once
    // if that already holds, so a test that expects no movement should also check something else,
    // such as the position right after the input.
    bool settlesAt(double position)
    {
        return QTest::qWaitFor([&] { return !view->isAnimating() && view->position() == position; }, 3000);
    }
};

}  // namespace

class TestPageView : public QObject {
    Q_OBJECT

private slots:
    void slowDragSnapsToTheNearestPage_data();
    void slowDragSnapsToTheNearestPage();
    void quickFlingGoesOnePageOn();
    void currentPageChangesMidSwipe();
    void dragStopsAtTheEnds();
    void pagesFollowThePosition();
    void arrowKeysMoveOnePage();
    void animateToPageSlidesAndReports();
    void trackpadScrollFollowsAndSnaps();
    void wheelNotchesStepAndVerticalPassesOn();
    void rightToLeftMirrorsDragsAndKeys();
};

// Qt Test calls this slot first and then runs the test of the same name once for each row, with
// QFETCH reading the columns by name.
void TestPageView::slowDragSnapsToTheNearestPage_data()
{
    QTest::addColumn<qreal>("to");
    QTest::addColumn<double>("settled");
    QTest::newRow("under half") << qreal(250) << 0.0;  // 150 of 400: back to the first page
    QTest::newRow("over half") << qreal(60) << 1.0;    // 340 of 400: on to the second
}

void TestPageView::slowDragSnapsToTheNearestPage()
{
    QFETCH(qreal, to);
    QFETCH(double, settled);
    Pager pager;
    Pointer p{pager.view};
    p.press(400);
    p.move(380, 200);
    p.move(to, 200);
    QVERIFY(pager.view->isDragging());
    // A pause before letting go: no speed left, so the distance decides.
    p.release(to, 300);
    // Dragging ends with the release itself, even though the slide to the nearest page may still
    // be running.
    QVERIFY(!pager.view->isDragging());
    QVERIFY(pager.settlesAt(settled));
}

void TestPageView::quickFlingGoesOnePageOn()
{
    Pager pager;
    Pointer p{pager.view};
    // 60 pixels in 30 ms: far short of half a page, but fast.
    p.press(300);
    // Steps of 20 pixels in 10 ms make 2000 pixels a second. The position only gets to 60 / 400 =
    // 0.15, so going by distance alone would end on page 0.
    p.move(280, 10);
    p.move(260, 10);
    p.release(240, 10);
    QVERIFY(pager.settlesAt(1.0));

    // The same fling the other way from page 1 goes back to page 0.
    p.press(100);
    // This fling leaves the position at 0.85, where page 1 is still the nearest. Only its speed
    // and direction can take it to page 0.
    p.move(120, 10);
    p.move(140, 10);
    p.release(160, 10);
    QVERIFY(pager.settlesAt(0.0));
}

void TestPageView::currentPageChangesMidSwipe()
{
    Pager pager;
    QSignalSpy changes(pager.view, &PageView::currentPageChanged);
    Pointer p{pager.view};
    p.press(390);
    // 90 of 400 pixels is 0.225, so page 0 is still the nearest and no signal is due.
    p.move(300, 100);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(pager.view->currentPage(), 0);
    // Past half way while the finger is still down.
    p.move(150, 100);
    // 240 of 400 pixels is 0.6. The signal has to come from the move event itself, without waiting
    // for the release.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.last().first().toInt(), 1);
    QCOMPARE(pager.view->currentPage(), 1);
    // Back again, still mid-swipe.
    p.move(300, 100);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.last().first().toInt(), 0);
    p.release(300, 300);
    QVERIFY(pager.settlesAt(0.0));
    // Settling on page 0 adds no third signal, because page 0 became current again during the
    // drag.
    QCOMPARE(changes.count(), 2);
}

void TestPageView::dragStopsAtTheEnds()
{
    Pager pager;
    Pointer p{pager.view};
    p.press(10);
    p.move(200, 100);
    p.move(390, 100);
    // Unclamped, 380 pixels to the right from page 0 would give -0.95. The position has to stay at
    // 0 while the button is still held, not just spring back afterwards.
    QCOMPARE(pager.view->position(), 0.0);
    p.release(390, 300);
    QVERIFY(pager.settlesAt(0.0));

    pager.view->jumpToPage(2);
    p.press(390);
    p.move(100, 100);
    p.move(10, 100);
    // The same at the other end: 2 + 0.95 is held at 2, the last of three pages.
    QCOMPARE(pager.view->position(), 2.0);
    p.release(10, 300);
    QVERIFY(pager.settlesAt(2.0));
    // Pages are numbered 0 to 2, so a jump to 7 must not take the view past the last one.
    pager.view->jumpToPage(7);
    QCOMPARE(pager.view->currentPage(), 2);
}

void TestPageView::pagesFollowThePosition()
{
    Pager pager;
    QWidget *first = pager.view->pageAt(0);
    QWidget *second = pager.view->pageAt(1);
    QCOMPARE(first->geometry(), QRect(0, 0, 400, 200));
    // Page 2 lies wholly outside the view, and such a page is hidden as well as moved away.
    QVERIFY(!pager.view->pageAt(2)->isVisible());
    Pointer p{pager.view};
    p.press(300);
    p.move(200, 100);
    // A quarter of the way: the second page shows a quarter of itself at the right.
    QCOMPARE(first->x(), -100);
    // Page i sits at (i - position) * 400. At 0.25 that is -100 for page 0 and 300 for page 1, so
    // the distance counts in full from the press.
    QCOMPARE(second->x(), 300);
    QVERIFY(second->isVisible());
    p.release(200, 300);
    QVERIFY(pager.settlesAt(0.0));
}

void TestPageView::arrowKeysMoveOnePage()
{
    Pager pager;
    pager.view->setFocus();
    QTest::keyClick(pager.view, Qt::Key_Right);
    // Each slide is left to finish before the next key, so every press starts from a page at rest.
    QVERIFY(pager.settlesAt(1.0));
    QTest::keyClick(pager.view, Qt::Key_Right);
    QVERIFY(pager.settlesAt(2.0));
    QTest::keyClick(pager.view, Qt::Key_Right);
    // On the last page another Right changes nothing: no wrapping round to page 0.
    QVERIFY(pager.settlesAt(2.0));
    QTest::keyClick(pager.view, Qt::Key_Left);
    QVERIFY(pager.settlesAt(1.0));
}

void TestPageView::animateToPageSlidesAndReports()
{
    Pager pager;
    QSignalSpy changes(pager.view, &PageView::currentPageChanged);
    QList<double> seen;
    // Records each position the slide reports, so its course can be checked as well as its end.
    connect(pager.view, &PageView::positionChanged, this, [&](double position) { seen << position; });
    pager.view->animateToPage(2, std::chrono::milliseconds(300), Curves::easeOut);
    QVERIFY(pager.view->isAnimating());
    QVERIFY(pager.settlesAt(2.0));
    // Through page 1 on the way: both changes reported, in order.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes[0].first().toInt(), 1);
    QCOMPARE(changes[1].first().toInt(), 2);
    // More than two values show a slide instead of a jump, and sorted order shows that it never
    // steps back on the way.
    QVERIFY(seen.size() > 2);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    pager.view->animateToPage(0, std::chrono::milliseconds(0), Curves::easeOut);
    // With a duration of zero the view is there when the call returns, so there is nothing to wait
    // for.
    QCOMPARE(pager.view->position(), 0.0);
}

void TestPageView::trackpadScrollFollowsAndSnaps()
{
    Pager pager;
    wheel(pager.view, {}, {}, Qt::ScrollBegin);
    wheel(pager.view, QPoint(-120, 0), QPoint(-120, 0), Qt::ScrollUpdate);
    wheel(pager.view, QPoint(-120, 0), QPoint(-120, 0), Qt::ScrollUpdate);
    // Two deltas of -120 add up to 240 of 400 pixels, or 0.6. Negative deltas lead on to later
    // pages, and the position follows them directly with no animation.
    QCOMPARE(pager.view->position(), 0.6);
    QCOMPARE(pager.view->currentPage(), 1);
    // The end of the gesture is what starts the snap, and from 0.6 the nearest page is 1.
    wheel(pager.view, {}, {}, Qt::ScrollEnd);
    QVERIFY(pager.settlesAt(1.0));

    // Deltas without phases snap once they pause.
    wheel(pager.view, QPoint(80, 0), QPoint(80, 0), Qt::NoScrollPhase);
    // From page 1 a delta of +80 goes back by 80 / 400 = 0.2. No end event follows, so the view
    // has to notice the pause by itself before it returns to 1.
    QCOMPARE(pager.view->position(), 0.8);
    QVERIFY(pager.settlesAt(1.0));
}

void TestPageView::wheelNotchesStepAndVerticalPassesOn()
{
    Pager pager;
    // An angle of 120 without pixels is one notch of an ordinary wheel. A notch moves a whole
    // page, however wide the page is.
    wheel(pager.view, {}, QPoint(-120, 0), Qt::NoScrollPhase);
    QVERIFY(pager.settlesAt(1.0));
    wheel(pager.view, {}, QPoint(120, 0), Qt::NoScrollPhase);
    QVERIFY(pager.settlesAt(0.0));

    // Vertical scrolling is for the page around the pager.
    const QPointF at(200, 100);
    // Built here instead of through wheel(), because the test has to read the event's accepted
    // flag after delivery.
    QWheelEvent vertical(at, pager.view->mapToGlobal(at), QPoint(0, -120), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    // The flag starts out true, so finding it false afterwards shows that delivery cleared it and
    // the scroll was left for others.
    vertical.accept();
    QApplication::sendEvent(pager.view, &vertical);
    QVERIFY(!vertical.isAccepted());
    QCOMPARE(pager.view->position(), 0.0);
}

void TestPageView::rightToLeftMirrorsDragsAndKeys()
{
    Pager pager;
    pager.view->setLayoutDirection(Qt::RightToLeft);
    // Lets events posted by the change of direction run before the pages are measured.
    QCoreApplication::processEvents();
    // The second page waits at the left.
    QCOMPARE(pager.view->pageAt(1)->x(), -400);
    Pointer p{pager.view};
    p.press(10);
    p.move(200, 100);
    p.move(300, 100);
    // Mirrored, a drag to the right leads on: 290 of 400 pixels is 0.725, which makes page 1 the
    // nearest.
    QCOMPARE(pager.view->currentPage(), 1);
    p.release(300, 300);
    QVERIFY(pager.settlesAt(1.0));
    QCOMPARE(pager.view->pageAt(1)->x(), 0);
    pager.view->setFocus();
    // The keys follow what is on screen: page 2 lies to the left of page 1, so Left goes on and
    // Right goes back.
    QTest::keyClick(pager.view, Qt::Key_Left);
    QVERIFY(pager.settlesAt(2.0));
    QTest::keyClick(pager.view, Qt::Key_Right);
    QVERIFY(pager.settlesAt(1.0));
}

LARK_TEST_MAIN(TestPageView)
#include "tst_page_view.moc"
