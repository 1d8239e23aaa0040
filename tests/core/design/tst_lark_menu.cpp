// The design system's menu: labels centred in their rows, arrows moving between entries, and a
// choice closing the host's pop-up with its index.
#include "support/test_main.h"
#include "design_harness.h"

#include "core/design/lark_menu.h"
#include "core/design/lark_text.h"
#include "toolkit/overlay_host.h"

#include <QtTest>

// Tests the menu first as a plain view in a host, comparing each label's geometry with its row,
// and then as a pop-up over a shown window, moving the focus by keys and waiting for the result.
// Entries are found by object name, menuEntry-0 being the first. The pop-up is reached through the
// OverlayHost installed on the window before the menu is opened.
class TstLarkMenu : public QObject {
    Q_OBJECT
private slots:
    void labelsSitInTheMiddleOfTheirRows()
    {
        DesignHost host;
        QWidget *menu = host.add(larkMenuView({{"Rename"}, {"Delete workspace", &LarkColors::danger}}));
        // Lets pending layout work run, so the geometry read below is settled.
        QCoreApplication::processEvents();
        for (const QString &name : {QStringLiteral("menuEntry-0"), QStringLiteral("menuEntry-1")}) {
            auto *entry = menu->findChild<QWidget *>(name);
            QVERIFY(entry);
            auto *label = entry->findChild<LarkText *>();
            QVERIFY(label);
            QCOMPARE(entry->height(), 48);
            // In a 48-high row the middle is 24. A label 20 high at y 14 has its centre at 23,
            // since QRect rounds down, so 1 off is allowed.
            QVERIFY2(std::abs(label->geometry().center().y() - entry->height() / 2) <= 1,
                     qPrintable(QStringLiteral("label at %1..%2").arg(label->y()).arg(label->geometry().bottom())));
            QVERIFY(label->height() < entry->height());
        }
    }

    void arrowsMoveAndEnterChooses()
    {
        QWidget window;
        window.resize(400, 300);
        OverlayHost *host = OverlayHost::install(&window);
        auto *anchor = new QWidget(&window);
        anchor->setGeometry(20, 20, 40, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto chosen = showLarkMenu(anchor, {{"One"}, {"Two"}, {"Three"}});
        QCoreApplication::processEvents();
        QWidget *menu = host->currentPopup();
        QVERIFY(menu);
        // The keys below go to whichever widget has the focus, so the first entry must hold it
        // before they are sent.
        QTRY_VERIFY(menu->findChild<QWidget *>("menuEntry-0")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(menu->findChild<QWidget *>("menuEntry-1")->hasFocus());
        // From the second entry, one Up reaches the first and another wraps round to the last.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(menu->findChild<QWidget *>("menuEntry-2")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Return completes the task that showLarkMenu gave back, with the zero-based index of
        // "Three".
        QCOMPARE(QCoro::waitFor(chosen), 2);
    }
};

LARK_TEST_MAIN(TstLarkMenu)
#include "tst_lark_menu.moc"
