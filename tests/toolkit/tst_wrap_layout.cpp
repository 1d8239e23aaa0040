// The wrapping row layout: items flow onto new rows when the width runs out, the height follows the
// width, and right-to-left mirrors the rows.
#include "support/test_main.h"

#include "toolkit/wrap_layout.h"

#include <QtTest>

namespace {

// A fixed size hint lets the expected rows be worked out by hand.
struct Fixed : QWidget {
    explicit Fixed(QSize size) : m_size(size) {}
    QSize sizeHint() const override { return m_size; }
    QSize m_size;
};

struct Row {
    QWidget box;
    // 8 between items in a row, 6 between rows. Declared after box, which has to be constructed
    // before a layout is installed on it.
    WrapLayout *layout = new WrapLayout(&box, 8, 6);
    QList<QWidget *> items;

    explicit Row(const QList<int> &widths)
    {
        for (int w : widths) {
            auto *item = new Fixed(QSize(w, 30));
            items << item;
            layout->addWidget(item);
        }
    }
    // Sets the geometry directly, so positions can be read without waiting for the event loop. The
    // height is derived from the width first, because the box has to hold every row.
    void layOut(int width)
    {
        box.resize(width, layout->heightForWidth(width));
        layout->setGeometry(QRect(0, 0, width, box.height()));
    }
};

}  // namespace

class TestWrapLayout : public QObject {
    Q_OBJECT

private slots:
    void wrapsWhenTheWidthRunsOut_data();
    void wrapsWhenTheWidthRunsOut();
    void rightToLeftMirrorsEachRow();
    void hiddenItemsTakeNoPlace();
};

void TestWrapLayout::wrapsWhenTheWidthRunsOut_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("rows");  // the row of each item
    QTest::addColumn<int>("height");
    // Items 100, 120 and 90 wide, 8 apart.
    QTest::newRow("all fit") << 400 << QList<int>{0, 0, 0} << 30;
    // 100 + 8 + 120 + 8 + 90 = 326, with no gap after the last item. One pixel less sends the
    // third item down, and two rows take 30 + 6 + 30 = 66.
    QTest::newRow("exactly") << 326 << QList<int>{0, 0, 0} << 30;
    QTest::newRow("one short") << 325 << QList<int>{0, 0, 1} << 66;
    QTest::newRow("one each") << 120 << QList<int>{0, 1, 2} << 102;
    // No item fits, yet each gets a row of its own: 3 * 30 + 2 * 6 = 102.
    QTest::newRow("narrower than an item") << 50 << QList<int>{0, 1, 2} << 102;
}

void TestWrapLayout::wrapsWhenTheWidthRunsOut()
{
    QFETCH(int, width);
    QFETCH(QList<int>, rows);
    QFETCH(int, height);
    Row row({100, 120, 90});
    QCOMPARE(row.layout->heightForWidth(width), height);
    row.layOut(width);
    for (int i = 0; i < rows.size(); ++i) {
        // Rows start 36 apart: 30 of item height and 6 of gap.
        QCOMPARE(row.items[i]->y(), rows[i] * 36);
        // right() is left + width - 1, so at width 50 the item of 100 has to be narrowed to pass.
        QVERIFY(row.items[i]->geometry().right() < std::max(width, 1));
    }
    // The first item of every row starts at the left edge.
    QCOMPARE(row.items[0]->x(), 0);
    if (rows[2] != rows[1])
        QCOMPARE(row.items[2]->x(), 0);
    // The hint is the size of a single row, whatever width was laid out before.
    QCOMPARE(row.layout->sizeHint(), QSize(326, 30));
}

void TestWrapLayout::rightToLeftMirrorsEachRow()
{
    Row row({100, 120, 90});
    row.box.setLayoutDirection(Qt::RightToLeft);
    row.layOut(240);
    QCOMPARE(row.items[0]->geometry().right(), 239);
    // 100 + 8 + 120 = 228 fits into 240, so the second item ends 108 left of the first one's right
    // edge; the third wraps.
    QCOMPARE(row.items[1]->geometry().right(), 239 - 108);
    QCOMPARE(row.items[2]->geometry().right(), 239);
    QCOMPARE(row.items[2]->y(), 36);
}

void TestWrapLayout::hiddenItemsTakeNoPlace()
{
    Row row({100, 120, 90});
    row.box.show();
    row.items[1]->hide();
    // 100 + 8 + 90 = 198 fits only if the hidden item gives up both its width and its gap.
    QCOMPARE(row.layout->heightForWidth(200), 30);
    row.layOut(200);
    QCOMPARE(row.items[2]->x(), 108);
}

LARK_TEST_MAIN(TestWrapLayout)
#include "tst_wrap_layout.moc"
