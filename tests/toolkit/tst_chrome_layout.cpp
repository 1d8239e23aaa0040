// Toolkit pieces of the shell's chrome: a text field's views at the leading and trailing ends
// (mirrored right to left, a fixed-size view given its room, a hidden one giving room back), snacks
// kept within the area a layout names, and a nested navigator that leaves focus where the user is.
#include "support/test_main.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A view that fixes its size and has no size hint of its own, as small buttons often do.
QWidget *fixedButton()
{
    auto *b = new QWidget;
    b->setFixedSize(28, 28);
    return b;
}

QWidget *hintedIcon()
{
    auto *icon = new QLabel(QStringLiteral("@"));
    icon->setFixedWidth(36);
    return icon;
}

}  // namespace

class TstChromeLayout : public QObject {
    Q_OBJECT
private slots:
    void textFieldViewsSitAtTheirEnds_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }

    void textFieldViewsSitAtTheirEnds()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QWidget window;
        window.setLayoutDirection(direction);
        auto *field = new TextField(&window);
        TextFieldStyle style;
        style.padding = QMargins(0, 0, 10, 0);
        style.gap = 0;
        style.height = 40;
        field->setStyle(style);
        QWidget *leading = hintedIcon();
        QWidget *trailing = fixedButton();
        field->setLeading(leading);
        field->setTrailing(trailing);
        field->setGeometry(0, 0, 240, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QRect edit = field->lineEdit()->geometry();
        // The fixed-size button gets its whole size, inside the box.
        QCOMPARE(trailing->size(), QSize(28, 28));
        QVERIFY(field->rect().contains(trailing->geometry()));
        if (direction == Qt::LeftToRight) {
            QCOMPARE(leading->x(), 0);
            QVERIFY(leading->geometry().right() < edit.left());
            QVERIFY(edit.right() < trailing->x());
            QCOMPARE(trailing->geometry().right(), 240 - 10 - 1);
        } else {
            QCOMPARE(leading->geometry().right(), 239);
            QVERIFY(edit.right() < leading->x());
            QVERIFY(trailing->geometry().right() < edit.left());
            QCOMPARE(trailing->x(), 10);
        }
        // A hidden trailing view leaves its room to the text.
        const int width = edit.width();
        trailing->hide();
        QTRY_VERIFY(field->lineEdit()->width() > width);
        trailing->show();
        QTRY_COMPARE(field->lineEdit()->width(), width);
    }

    void snacksStayInTheirArea()
    {
        QWidget window;
        window.resize(1000, 600);
        auto *side = new QWidget(&window);
        side->setGeometry(0, 0, 300, 600);
        auto *pane = new QWidget(&window);
        pane->setGeometry(300, 0, 700, 600);
        OverlayHost *host = OverlayHost::install(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto *first = new QLabel(QStringLiteral("Saved"));
        first->setMinimumHeight(40);
        host->showSnack(first, std::chrono::seconds(10));
        QCoreApplication::processEvents();
        // No area: across the window, less the standard margins.
        QCOMPARE(first->mapTo(&window, QPoint(0, 0)).x(), 15);

        host->setSnackArea(pane, QMargins(32, 0, 32, 0));
        QRect box(first->mapTo(&window, QPoint(0, 0)), first->size());
        QCOMPARE(box.left(), 300 + 32);
        QCOMPARE(box.right(), 1000 - 32 - 1);
        // The area moves and grows (a sidebar closing): the snack follows.
        pane->setGeometry(0, 0, 1000, 600);
        QCoreApplication::processEvents();
        box = QRect(first->mapTo(&window, QPoint(0, 0)), first->size());
        QCOMPARE(box.left(), 32);
        // A hidden area no longer holds it.
        pane->hide();
        QCoreApplication::processEvents();
        QCOMPARE(first->mapTo(&window, QPoint(0, 0)).x(), 15);
        delete pane;
        QVERIFY(!host->snackArea());
    }

    // A page pushed on a navigator beside the control that opened it leaves focus on that control;
    // it takes focus when focus was inside the navigator, or nowhere.
    void nestedNavigatorLeavesFocusOutsideAlone()
    {
        QWidget window;
        window.resize(800, 500);
        auto *row = new QHBoxLayout(&window);
        auto *opener = new QPushButton(QStringLiteral("Open"));
        auto *nav = new Navigator;
        row->addWidget(opener);
        row->addWidget(nav, 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto first = nav->push(Route::page([] { return new QLineEdit; }));
        Q_UNUSED(first);
        opener->setFocus(Qt::MouseFocusReason);

        QPointer<QLineEdit> pageEdit;
        auto second = nav->push(Route::page([&pageEdit] {
            pageEdit = new QLineEdit;
            return pageEdit.data();
        }));
        Q_UNUSED(second);
        QTRY_VERIFY(pageEdit && pageEdit->isVisible());
        QTest::qWait(400);  // the page has entered
        QCOMPARE(QApplication::focusWidget(), opener);
        nav->pop();
        QTest::qWait(400);
        QCOMPARE(QApplication::focusWidget(), opener);

        // Focus inside the navigator: the new page takes it.
        nav->currentRoute()->content()->setFocus(Qt::OtherFocusReason);
        auto third = nav->push(Route::page([&pageEdit] {
            pageEdit = new QLineEdit;
            return pageEdit.data();
        }));
        Q_UNUSED(third);
        QTRY_COMPARE(QApplication::focusWidget(), pageEdit.data());
    }
};

LARK_TEST_MAIN(TstChromeLayout)
#include "tst_chrome_layout.moc"
