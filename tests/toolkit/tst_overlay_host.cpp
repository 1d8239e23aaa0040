// Overlay host: one snack at a time with timed dismissal, plain-text tooltips, pop-ups with results.
#include "support/test_main.h"
#include "toolkit/overlay_host.h"
#include "toolkit/tooltip.h"

#include <QGraphicsOpacityEffect>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// The label has no parent when it is handed over. The tests expect the host to place it and, for
// showSnack(), to delete it in the end.
QLabel *snack(const QString &text)
{
    auto *l = new QLabel(text);
    l->setMinimumHeight(48);
    return l;
}
}  // namespace

class TstOverlayHost : public QObject {
    Q_OBJECT
private slots:
    void noHostMeansNoOverlay()
    {
        QWidget lonely;
        // Looking up a host must not create one: in a window without install() the answer is null.
        QCOMPARE(OverlayHost::of(new QWidget(&lonely)), nullptr);
    }

    void newSnackReplacesOldAndGoesAwayInTime()
    {
        QWidget window;
        window.resize(500, 400);
        auto *content = new QWidget(&window);
        content->setGeometry(window.rect());
        OverlayHost *host = OverlayHost::install(&window);
        // A second install() on the same window returns the host that is already there, so callers
        // may repeat it.
        QCOMPARE(OverlayHost::install(&window), host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto *leaf = new QWidget(content);
        // The leaf is a grandchild of the window, so the lookup has to climb past its direct
        // parent.
        QCOMPARE(OverlayHost::of(leaf), host);
        QPointer<QLabel> first = snack("Copied");
        // These 3000 ms are longer than the 2000 ms allowed below, so the test passes only if the
        // second snack's 300 ms count once it has taken over.
        host->showSnack(first, std::chrono::milliseconds(3000));
        QPointer<QLabel> second = snack("Saved");
        host->showSnack(second, std::chrono::milliseconds(300));
        QCOMPARE(host->currentSnack(), second.data());
        // Hidden and deleted both pass, because the old snack may outlive the call that replaced
        // it.
        QVERIFY(!first || !first->isVisible());
        QVERIFY(second->isVisible());
        // Floating at the bottom, inset from the sides.
        const QRect r(second->mapTo(&window, QPoint()), second->size());
        QCOMPARE(r.left(), 15);
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1: in a window 400
        // high with a gap of 10 it is 389.
        QCOMPARE(r.bottom(), window.height() - 10 - 1);
        // A widget added later still stays under the snack.
        auto *late = new QWidget(&window);
        // The late widget covers the whole window and is newer than the snack, so by default
        // stacking it would hide it. The check retries, which leaves the host time to raise its
        // layer.
        late->setGeometry(window.rect());
        late->show();
        QTRY_VERIFY(window.childAt(r.center()) == second || second->isAncestorOf(window.childAt(r.center())));

        QTRY_VERIFY_WITH_TIMEOUT(host->currentSnack() == nullptr, 2000);
        // The snack stops being current first and is deleted after that, so the two are waited for
        // separately.
        QTRY_VERIFY(second.isNull());
    }

    void keptSnackWaitsHiddenAndComesBack()
    {
        QWidget window;
        window.resize(500, 400);
        OverlayHost *host = OverlayHost::install(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QPointer<QLabel> kept = snack("Copied");
        host->showKeptSnack(kept, std::chrono::milliseconds(300), {});
        QVERIFY(kept->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(host->currentSnack() == nullptr, 2000);
        QTRY_VERIFY(!kept->isVisible());
        // Runs every deletion still pending from deleteLater(). Had the host scheduled one for the
        // kept snack, the pointer would be null on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept);

        // Shown again, changed: at the bottom in its new size, fading in from nothing, until hidden.
        kept->setText("Saved");
        // Growing from 48 to 80 means the old placement no longer fits: with the bottom row still
        // at 389, the top has to move up to 310.
        kept->setMinimumHeight(80);
        host->showKeptSnack(kept, std::chrono::milliseconds::zero(), {});
        QCOMPARE(host->currentSnack(), kept.data());
        QVERIFY(kept->isVisible());
        // The fade is on the snack's parent widget, not on the snack itself, so the effect is
        // looked up there.
        auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(kept->parentWidget()->graphicsEffect());
        QVERIFY(opacity);
        // Read before the event loop runs again, so the animation has had no chance to advance
        // from its starting value.
        QCOMPARE(opacity->opacity(), 0.0);
        QTRY_COMPARE(opacity->opacity(), 1.0);
        const QRect r(kept->mapTo(&window, QPoint()), kept->size());
        QCOMPARE(r.left(), 15);
        QCOMPARE(r.bottom(), window.height() - 10 - 1);
        QCOMPARE(r.height(), 80);
        QCOMPARE(host->snackDuration(), std::chrono::milliseconds::zero());

        // Replaced by one that is not kept: the kept one goes off at once, the other goes for good.
        QPointer<QLabel> other = snack("Deleted");
        host->showSnack(other, std::chrono::milliseconds(300));
        // Checked without waiting: the kept snack has to be hidden by the time showSnack()
        // returns.
        QVERIFY(!kept->isVisible());
        QVERIFY(other->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(other.isNull(), 2000);
        QVERIFY(kept);
        QVERIFY(!kept->isVisible());
    }

    void tooltipShowsPlainTextOnRestAndHidesOnLeave()
    {
        QWidget window;
        window.resize(400, 300);
        OverlayHost *host = OverlayHost::install(&window);
        auto *button = new QPushButton("x", &window);
        button->setGeometry(100, 100, 32, 32);
        // The markup is there to show that tags appear as typed instead of turning the text bold.
        Tooltip::attach(button, "<b>Hide sidebar</b>");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Sending the help event directly stands in for a resting pointer and skips the usual
        // delay. (16, 16) is the middle of the 32 pixel button.
        QHelpEvent rest(QEvent::ToolTip, QPoint(16, 16), button->mapToGlobal(QPoint(16, 16)));
        QApplication::sendEvent(button, &rest);
        auto *tip = qobject_cast<QLabel *>(host->currentTooltip());
        QVERIFY(tip);
        QCOMPARE(tip->textFormat(), Qt::PlainText);
        QCOMPARE(tip->text(), QStringLiteral("<b>Hide sidebar</b>"));
        // The button's last row is 100 + 32 - 1 = 131, so the tip has to start at 132 or lower
        // down.
        QVERIFY(tip->y() > button->geometry().bottom());

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        // No wait here either: the tooltip is no longer current as soon as the leave event has
        // been handled.
        QCOMPARE(host->currentTooltip(), nullptr);
    }

    void popupReturnsChoiceOrNothingOnOutsidePress()
    {
        QWidget window;
        window.resize(400, 300);
        OverlayHost *host = OverlayHost::install(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto *menu = new QPushButton("Delete");
        menu->setFixedSize(120, 40);
        // The pop-up's own content decides the result: whatever is passed to closePopup() is what
        // the caller of showPopup() receives.
        connect(menu, &QPushButton::clicked, host, [host] { host->closePopup(QStringLiteral("delete")); });
        auto chosen = host->showPopup(menu, QRect(50, 20, 80, 30));
        // The menu lines up with the anchor's left edge and starts right under it: x is 50 and y
        // is 20 + 30 = 50.
        QCOMPARE(menu->mapTo(&window, QPoint()), QPoint(50, 50));
        // The click goes to the native window, so Qt's own hit testing picks the receiver. The
        // menu covers 50 to 169 across and 50 to 89 down, so (110, 70) is inside it.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(110, 70));
        QCOMPARE(QCoro::waitFor(chosen).toString(), QStringLiteral("delete"));

        auto dismissed = host->showPopup(new QLabel("menu"), QRect(50, 20, 80, 30));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(350, 250));
        // A press outside still completes the result, with an invalid QVariant, so a waiting
        // caller is never left hanging and can tell this from a choice.
        QVERIFY(!QCoro::waitFor(dismissed).isValid());
        QCOMPARE(host->currentPopup(), nullptr);
    }

    // A menu opened from a button at the window's right edge stays inside the window, clear of its
    // edge, also when its minimum width is more than its size hint.
    void popupStaysInsideTheWindow()
    {
        QWidget window;
        window.resize(400, 300);
        OverlayHost *host = OverlayHost::install(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *menu = new QWidget;
        menu->setMinimumSize(200, 40);
        // Guards the premise of the test: if the size hint were as wide as the minimum, placing by
        // the hint alone would pass as well.
        QVERIFY(menu->sizeHint().width() < 200);
        auto showing = host->showPopup(menu, QRect(360, 10, 32, 32));
        const QRect placed(menu->mapTo(&window, QPoint()), menu->size());
        QVERIFY2(window.rect().contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y())
                                                                .arg(placed.width()).arg(placed.height())));
        // From the anchor's left edge the menu would run to 360 + 200 = 560, past the window's
        // 400. It has to move left until its last column is 391, which leaves 8 pixels free.
        QCOMPARE(placed.right(), window.width() - 1 - 8);
        host->closePopup();
        // Closing without a value gives the same invalid result as a press outside.
        QVERIFY(!QCoro::waitFor(showing).isValid());
    }
};

LARK_TEST_MAIN(TstOverlayHost)
#include "tst_overlay_host.moc"
