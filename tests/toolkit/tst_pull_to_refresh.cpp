// The pull-to-refresh area: wheel and drag past the top run the action once, the spinner stays while
// it runs, F5 and Ctrl+R run it, and nothing happens away from the top.
#include "support/test_main.h"

#include "toolkit/completion.h"
#include "toolkit/navigator.h"
#include "toolkit/pull_to_refresh.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

struct Area {
    Area()
    {
        list = new QListWidget;
        for (int i = 0; i < 100; ++i)
            list->addItem(QStringLiteral("Row %1").arg(i));
        area = new PullToRefresh(list, [this]() -> QCoro::Task<void> {
            ++runs;
            const Completion<bool> gate = done;
            co_await gate.wait();
        });
        area->resize(300, 400);
        area->show();
        QVERIFY(QTest::qWaitForWindowExposed(area));
    }
    ~Area() { delete area; }

    void wheelUp(int degrees8ths)
    {
        const QPoint at(150, 100);
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, degrees8ths), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list->viewport(), &wheel);
    }
    void finish()
    {
        done.complete(true);
        QTRY_VERIFY(!area->isRefreshing());
        done = Completion<bool>();
    }

    // Pixels of the spinner that carry the arc's colour.
    int arcPixels() const
    {
        const QImage shot = area->indicator()->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qRed(shot.pixel(x, y)) < 128)
                    ++n;
        return n;
    }

    QListWidget *list = nullptr;
    PullToRefresh *area = nullptr;
    Completion<bool> done;
    int runs = 0;
};

}  // namespace

class TestPullToRefresh : public QObject {
    Q_OBJECT
private slots:
    void wheelPastTheTopRefreshesOnce();
    void awayFromTheTopTheListScrolls();
    void dragDownFromTheTop();
    void shortDragDoesNothing();
    void keysRefresh();
    void strokeWidthDrawsTheArc();
    void dragFromARowPullsWithoutPressingIt();
    void keysWorkFromAnywhereOnThePage();
};

void TestPullToRefresh::wheelPastTheTopRefreshesOnce()
{
    Area a;
    a.wheelUp(120);  // 30 points: not yet
    QCOMPARE(a.runs, 0);
    QVERIFY(a.area->pullDistance() > 0);
    QVERIFY(a.area->indicator()->isVisible());
    a.wheelUp(240);
    QCOMPARE(a.runs, 1);
    QVERIFY(a.area->isRefreshing());
    QVERIFY(a.area->indicator()->isVisible());
    // More pulls while it runs start nothing.
    a.wheelUp(480);
    QCOMPARE(a.runs, 1);
    a.finish();
    QVERIFY(!a.area->indicator()->isVisible());
    a.wheelUp(480);
    QCOMPARE(a.runs, 2);
    a.finish();
}

void TestPullToRefresh::awayFromTheTopTheListScrolls()
{
    Area a;
    a.list->verticalScrollBar()->setValue(20);
    a.wheelUp(960);
    QCOMPARE(a.runs, 0);
    QCOMPARE(a.area->pullDistance(), 0.0);
    QVERIFY(a.list->verticalScrollBar()->value() < 20);
}

void TestPullToRefresh::dragDownFromTheTop()
{
    Area a;
    QWidget *viewport = a.list->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(150, 20));
    for (int y = 40; y <= 220; y += 30)
        QTest::mouseMove(viewport, QPoint(150, y));
    QVERIFY(a.area->pullDistance() >= PullToRefresh::kTrigger);
    QCOMPARE(a.runs, 0);  // on release
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(150, 220));
    QCOMPARE(a.runs, 1);
    QVERIFY(a.area->isRefreshing());
    a.finish();
}

void TestPullToRefresh::shortDragDoesNothing()
{
    Area a;
    QWidget *viewport = a.list->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(150, 20));
    QTest::mouseMove(viewport, QPoint(150, 60));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(150, 60));
    QCOMPARE(a.runs, 0);
    QCOMPARE(a.area->pullDistance(), 0.0);
}

void TestPullToRefresh::keysRefresh()
{
    Area a;
    a.list->setFocus();
    QTRY_VERIFY(a.list->hasFocus());
    QTest::keyClick(a.list, Qt::Key_F5);
    QCOMPARE(a.runs, 1);
    QTest::keyClick(a.list, Qt::Key_R, Qt::ControlModifier);  // already running
    QCOMPARE(a.runs, 1);
    a.finish();
    QTest::keyClick(a.list, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(a.runs, 2);
    a.finish();
}

// Rows take their own presses; a drag that starts on one still pulls, and the row is let go untapped.
void TestPullToRefresh::dragFromARowPullsWithoutPressingIt()
{
    auto *scroll = new QScrollArea;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *row = new QPushButton(QStringLiteral("A row"));
    row->setMinimumHeight(80);
    column->addWidget(row);
    column->addStretch(1);
    content->setMinimumHeight(1200);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    int runs = 0;
    PullToRefresh area(scroll, [&runs]() -> QCoro::Task<void> {
        ++runs;
        co_return;
    });
    area.resize(300, 400);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    int clicks = 0;
    connect(row, &QPushButton::clicked, row, [&clicks] { ++clicks; });

    const QPoint start = row->rect().center();
    QTest::mousePress(row, Qt::LeftButton, {}, start);
    for (int dy = 20; dy <= 200; dy += 30)
        QTest::mouseMove(row, start + QPoint(0, dy));
    QVERIFY(area.pullDistance() >= PullToRefresh::kTrigger);
    QVERIFY(!row->isDown());
    QTest::mouseRelease(row, Qt::LeftButton, {}, start + QPoint(0, 200));
    QCOMPARE(runs, 1);
    QCOMPARE(clicks, 0);

    // A plain click on the row is still the row's.
    QTest::mouseClick(row, Qt::LeftButton, {}, start);
    QCOMPARE(clicks, 1);
    QCOMPARE(runs, 1);
}

// F5 works wherever the focus is on the list's page (its bar's field here), and only the shown list
// of a page answers: a kept, hidden one on the same page stays still.
void TestPullToRefresh::keysWorkFromAnywhereOnThePage()
{
    Navigator nav;
    nav.resize(400, 500);
    int shownRuns = 0, keptRuns = 0;
    QLineEdit *field = nullptr;
    QCoro::Task<QVariant> pushing = nav.push(Route::page([&] {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        field = new QLineEdit;
        column->addWidget(field);
        auto *shown = new PullToRefresh(new QListWidget, [&shownRuns]() -> QCoro::Task<void> {
            ++shownRuns;
            co_return;
        });
        auto *kept = new PullToRefresh(new QListWidget, [&keptRuns]() -> QCoro::Task<void> {
            ++keptRuns;
            co_return;
        });
        column->addWidget(shown);
        column->addWidget(kept);
        kept->hide();
        return page;
    }));
    Q_UNUSED(pushing);
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_F5);
    QCOMPARE(shownRuns, 1);
    QCOMPARE(keptRuns, 0);
}

void TestPullToRefresh::strokeWidthDrawsTheArc()
{
    Area a;
    a.area->setColors(Qt::black, Qt::white);
    a.wheelUp(480);
    QVERIFY(a.area->isRefreshing());
    const int standard = a.arcPixels();
    QVERIFY(standard > 0);
    a.area->setStrokeWidth(1);
    const int thin = a.arcPixels();
    a.area->setStrokeWidth(5);
    const int thick = a.arcPixels();
    QVERIFY2(thin < standard && standard < thick,
             qPrintable(QStringLiteral("%1 %2 %3").arg(thin).arg(standard).arg(thick)));
    // No width falls back to the standard arc rather than a hairline.
    a.area->setStrokeWidth(0);
    // (The arc turns between shots, so edge pixels may differ a little.)
    QVERIFY(qAbs(a.arcPixels() - standard) <= standard / 8);
    a.finish();
}

LARK_TEST_MAIN(TestPullToRefresh)
#include "tst_pull_to_refresh.moc"
