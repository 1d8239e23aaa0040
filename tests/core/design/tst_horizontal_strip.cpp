// A sideways row holds back the items out of sight until the first frame that shows it has gone out,
// then shows them all; a row that is never painted shows them soon all the same.
#include "support/test_main.h"
#include "core/design/horizontal_strip.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

class TestHorizontalStrip : public QObject {
    Q_OBJECT
private slots:
    void itemsOutOfSightWaitForTheFirstFrame_data();
    void itemsOutOfSightWaitForTheFirstFrame();
    void rowNeverPaintedShowsItsItemsSoon();
};

namespace {

class Box : public QWidget {
public:
    Box() { setFocusPolicy(Qt::TabFocus); }
    QSize sizeHint() const override { return QSize(100, 40); }
};

// Ten items of 100 px, 10 apart: a 350-px row sees the first four.
HorizontalStripConfig tenItems()
{
    HorizontalStripConfig config;
    config.spacing = 10;
    for (int i = 0; i < 10; ++i)
        config.items << new Box;
    return config;
}

QList<bool> shown(const HorizontalStrip &strip)
{
    QList<bool> out;
    for (QWidget *item : strip.items())
        out << item->isVisible();
    return out;
}

// What the items showed at the band's first paint.
class FirstPaint : public QObject {
public:
    FirstPaint(HorizontalStrip *strip) : m_strip(strip) { strip->band()->installEventFilter(this); }
    std::optional<QList<bool>> seen;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen)
            seen = shown(*m_strip);
        return false;
    }

private:
    HorizontalStrip *m_strip;
};

}  // namespace

void TestHorizontalStrip::itemsOutOfSightWaitForTheFirstFrame_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void TestHorizontalStrip::itemsOutOfSightWaitForTheFirstFrame()
{
    QFETCH(Qt::LayoutDirection, direction);
    QWidget window;
    window.setLayoutDirection(direction);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *strip = new HorizontalStrip(tenItems(), &window);
    column->addWidget(strip);
    column->addStretch(1);
    window.resize(350, 120);
    FirstPaint first(strip);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(first.seen.has_value());
    QCOMPARE(*first.seen, (QList<bool>{true, true, true, true, false, false, false, false, false, false}));
    // Then every item is there for the keys and for assistive technology.
    QTRY_COMPARE(shown(*strip), QList<bool>(10, true));
    QWidget *last = strip->items().last();
    last->setFocus(Qt::TabFocusReason);
    QVERIFY(last->hasFocus());
    QCOMPARE(strip->offset(), strip->maxOffset());
}

void TestHorizontalStrip::rowNeverPaintedShowsItsItemsSoon()
{
    QWidget window;
    window.resize(350, 120);
    auto *strip = new HorizontalStrip(tenItems(), &window);
    // Below the window's bottom edge: no frame paints it.
    strip->setGeometry(0, 400, 350, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(shown(*strip), QList<bool>(10, true));
}

LARK_TEST_MAIN(TestHorizontalStrip)
#include "tst_horizontal_strip.moc"
