// The wrapping row layout's run alignment and cross centring: a row's free width split on both ends
// or spread around its items, items centred in a taller row, and the default left untouched.
#include "support/test_main.h"

#include "toolkit/wrap_layout.h"

#include <QtTest>

namespace {

struct FixedBox : QWidget {
    explicit FixedBox(QSize size) : m_size(size) {}
    QSize sizeHint() const override { return m_size; }
    QSize m_size;
};

struct AlignedRow {
    QWidget box;
    WrapLayout *layout = new WrapLayout(&box, 10, 6);
    QList<QWidget *> items;

    explicit AlignedRow(const QList<QSize> &sizes)
    {
        for (QSize s : sizes) {
            auto *item = new FixedBox(s);
            items << item;
            layout->addWidget(item);
        }
    }
    void layOut(int width)
    {
        box.resize(width, layout->heightForWidth(width));
        layout->setGeometry(QRect(0, 0, width, box.height()));
    }
};

}  // namespace

class TestWrapLayoutAlignment : public QObject {
    Q_OBJECT
private slots:
    void runAlignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QList<int>>("lefts");
        // Two items of 40 and 60 with 10 between them in a row of 200: 90 free.
        QTest::newRow("start") << int(WrapLayout::RunAlignment::start) << QList<int>{0, 50};
        QTest::newRow("center") << int(WrapLayout::RunAlignment::center) << QList<int>{45, 95};
        // 45 for each item, half of it before the item.
        QTest::newRow("space around") << int(WrapLayout::RunAlignment::spaceAround) << QList<int>{22, 117};
    }
    void runAlignment()
    {
        QFETCH(int, alignment);
        QFETCH(QList<int>, lefts);
        AlignedRow row({QSize(40, 20), QSize(60, 20)});
        row.layout->setRunAlignment(WrapLayout::RunAlignment(alignment));
        row.layOut(200);
        QCOMPARE((QList<int>{row.items[0]->x(), row.items[1]->x()}), lefts);
    }

    void eachRunAlignsOnItsOwn()
    {
        AlignedRow row({QSize(80, 20), QSize(80, 20), QSize(40, 20)});
        row.layout->setRunAlignment(WrapLayout::RunAlignment::center);
        row.layOut(180);
        // First run: 170 of 180; second: 40 of 180.
        QCOMPARE(row.items[0]->x(), 5);
        QCOMPARE(row.items[2]->x(), 70);
        QCOMPARE(row.items[2]->y(), 26);
        QCOMPARE(row.layout->heightForWidth(180), 46);
    }

    void crossCentring()
    {
        AlignedRow row({QSize(40, 60), QSize(40, 20)});
        row.layOut(200);
        QCOMPARE(row.items[1]->y(), 0);
        row.layout->setCrossCentred(true);
        row.layOut(200);
        QCOMPARE(row.items[0]->y(), 0);
        QCOMPARE(row.items[1]->y(), 20);
    }

    void centredRightToLeft()
    {
        AlignedRow row({QSize(40, 20), QSize(60, 20)});
        row.box.setLayoutDirection(Qt::RightToLeft);
        row.layout->setRunAlignment(WrapLayout::RunAlignment::center);
        row.layOut(200);
        // Mirrored: the first item at the right end of the centred run.
        QCOMPARE(row.items[0]->geometry().right() + 1, 200 - 45);
        QCOMPARE(row.items[1]->x(), 45);
    }
};

LARK_TEST_MAIN(TestWrapLayoutAlignment)
#include "tst_wrap_layout_alignment.moc"
