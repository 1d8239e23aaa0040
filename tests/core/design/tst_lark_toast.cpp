// LarkToast.show: one toast at a time, gone after its three seconds, the type's icon colour, and
// nothing at all without a host.
#include "support/test_main.h"
#include "design_harness.h"

#include "core/design/lark_toast.h"
#include "toolkit/overlay_host.h"

#include <QPushButton>
#include <QtTest>

// Drives LarkToast::show in a plain widget and in real host windows, then checks what the user
// would meet. With a host, the tests install an OverlayHost on the window first, since show finds
// it from the widget passed in, and then read the toast back through currentSnack(). The last test
// follows that slot from the first toast to its replacement and on until it is empty.
class TstLarkToast : public QObject {
    Q_OBJECT
private slots:
    void noHostNoEffect()
    {
        QWidget lonely;
        auto *leaf = new QWidget(&lonely);
        LarkToast::show(leaf, "Copied", LarkToastType::success);
        LarkToast::show(nullptr, "Copied", LarkToastType::success);
        // findChildren searches the whole tree, so a view parented to the leaf or to the window
        // would be found. The null call only has to return.
        QVERIFY(lonely.findChildren<LarkToastView *>().isEmpty());
    }

    // A click on the toast lands on what it covers.
    void clicksPassThroughToWhatItCovers()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(480, 360));
        OverlayHost::install(&host.window);
        auto *under = host.add(new QPushButton(QStringLiteral("Share")));
        // At 340 of the window's 360 the button reaches under the toast, which the contains check
        // below confirms.
        under->setMinimumHeight(340);
        int clicks = 0;
        QObject::connect(under, &QPushButton::clicked, [&clicks] { ++clicks; });
        LarkToast::show(under, "Copied", LarkToastType::success);
        auto *toast = qobject_cast<LarkToastView *>(OverlayHost::of(under)->currentSnack());
        QVERIFY(toast);
        QTRY_VERIFY(toast->isVisible());
        const QPoint middle = toast->mapTo(&host.window, toast->rect().center());
        QVERIFY(QRect(under->mapTo(&host.window, QPoint()), under->size()).contains(middle));
        // Sent to the window rather than to the button, so Qt itself picks the receiver; a toast
        // that took the mouse would leave clicks at 0.
        QTest::mouseClick(host.window.windowHandle(), Qt::LeftButton, {}, middle);
        QCOMPARE(clicks, 1);
    }

    void replacesThePreviousAndLeavesAfterItsTime()
    {
        DesignHost host(adaptiveTheme(Brightness::dark, 0xFFE8623A), QSize(480, 360));
        OverlayHost *overlay = OverlayHost::install(&host.window);
        auto *page = host.add(new QWidget);

        LarkToast::show(page, "Copied", LarkToastType::success);
        // The replaced toast may be deleted while the test waits, so a guarded pointer is needed
        // to ask about it later.
        QPointer<LarkToastView> first = qobject_cast<LarkToastView *>(overlay->currentSnack());
        QVERIFY(first);
        LarkToast::show(page, "Could not save", LarkToastType::error);
        auto *second = qobject_cast<LarkToastView *>(overlay->currentSnack());
        QVERIFY(second && second != first);
        QCOMPARE(second->message(), QStringLiteral("Could not save"));
        QTRY_VERIFY(!first || !first->isVisible());
        QVERIFY(second->isVisible());

        // Ink box, the type's icon colour.
        const LarkColors &c = LarkColors::dark();
        QCOMPARE(LarkToast::iconColor(c, LarkToastType::error), c.danger);
        QCOMPARE(LarkToast::iconColor(c, LarkToastType::success), c.success);
        QCOMPARE(LarkToast::iconColor(c, LarkToastType::info), c.inkSubtle);
        QCOMPARE(LarkToast::iconColor(c, LarkToastType::warning), c.warning);
        QCOMPARE(second->tokens().ink, c.ink);
        QVERIFY(near(pixelAt(second, QPoint(second->width() / 2, 2)), c.ink));

        QPointer<LarkToastView> gone = second;
        // Half the toast's time: it must still be there now and be gone within the next 2 seconds,
        // which brackets the three seconds from both sides.
        QTest::qWait(1500);
        QCOMPARE(overlay->currentSnack(), second);
        QTRY_VERIFY_WITH_TIMEOUT(overlay->currentSnack() == nullptr, 2000);
        QTRY_VERIFY(gone.isNull());
    }
};

LARK_TEST_MAIN(TstLarkToast)
#include "tst_lark_toast.moc"
