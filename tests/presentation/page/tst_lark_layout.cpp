// Page layout: breakpoints, the insets of scrolling pages and what the shell's scope tells them.
#include "support/test_main.h"
#include "presentation/page/lark_layout.h"
#include "presentation/page/lark_shell_scope.h"
#include "toolkit/screen_metrics.h"

#include <QtTest>

// The cases hang a ScreenMetrics, a LarkShellScope or both on plain widgets and then ask about
// that widget or one below it. No widget here is shown, so the answers rest on what was attached.
class TestLarkLayout : public QObject {
    Q_OBJECT
private slots:
    void breakpoints_data();
    void breakpoints();
    void scrollPadding_data();
    void scrollPadding();
    void scopeDefaultsAndNearest();
    void readersHearOnlyRealChanges();
    void paneSizeDecides();
};

// The rows sit on both sides of each limit: width 719 is narrow and 720 is wide, while the sidebar
// also needs a height of 480, so 720x479 is wide without a sidebar.
void TestLarkLayout::breakpoints_data()
{
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("sidebar");
    QTest::newRow("719x800") << QSizeF(719, 800) << false << false;
    QTest::newRow("720x479") << QSizeF(720, 479) << true << false;
    QTest::newRow("720x480") << QSizeF(720, 480) << true << true;
    QTest::newRow("1280x820") << QSizeF(1280, 820) << true << true;
}

void TestLarkLayout::breakpoints()
{
    QFETCH(QSizeF, window);
    QFETCH(bool, wide);
    QFETCH(bool, sidebar);
    QWidget page;
    ScreenMetrics::attach(&page, ScreenMetrics{window, {}, {}, {}});
    QCOMPARE(LarkLayout::isWide(&page), wide);
    QCOMPARE(LarkLayout::useSidebar(&page), sidebar);
}

// Sides are 16 below the wide limit and 32 from it on, or half the width left beside maxWidth once
// that is more. The top is the app bar height plus 16, here 44 + 16 = 60 without a scope. The
// bottom is 24, or 104 with a tab bar.
void TestLarkLayout::scrollPadding_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<QMarginsF>("safe");
    QTest::addColumn<int>("scope");  // 0 none, 1 the sidebar layout's shell page, 2 the adaptive layout
    QTest::addColumn<bool>("hasTabBar");
    QTest::addColumn<qreal>("maxWidth");
    QTest::addColumn<QMarginsF>("expected");
    const QMarginsF none;
    // Left, top, right, bottom.
    QTest::newRow("narrow") << 400.0 << none << 0 << true << 1120.0 << QMarginsF(16, 60, 16, 104);
    QTest::newRow("719") << 719.0 << none << 0 << true << 1120.0 << QMarginsF(16, 60, 16, 104);
    QTest::newRow("1100 wide, column negative") << 1100.0 << none << 0 << true << 1120.0 << QMarginsF(32, 60, 32, 104);
    QTest::newRow("1184 not more than twice") << 1184.0 << none << 0 << true << 1120.0 << QMarginsF(32, 60, 32, 104);
    // (1186 - 1120) / 2 = 33 just beats the minimum of 32, whereas 1184 gives exactly 32.
    QTest::newRow("1186 centres") << 1186.0 << none << 0 << true << 1120.0 << QMarginsF(33, 60, 33, 104);
    QTest::newRow("1400 centres") << 1400.0 << none << 0 << true << 1120.0 << QMarginsF(140, 60, 140, 104);
    QTest::newRow("pushed page 760") << 1400.0 << none << 0 << false << 760.0 << QMarginsF(320, 60, 320, 24);
    // Safe insets are added after centring: the left is 140 + 5, the right 140 + 7, the top 60 +
    // 20 and the bottom 104 + 30.
    QTest::newRow("safe insets added") << 1400.0 << QMarginsF(5, 20, 7, 30) << 0 << true << 1120.0
                                       << QMarginsF(145, 80, 147, 134);
    // The scope says there is no tab bar, and that wins over the argument true: the bottom is 8 +
    // 24, not 8 + 104.
    QTest::newRow("sidebar shell page") << 1400.0 << QMarginsF(0, 10, 0, 8) << 1 << true << 1120.0
                                        << QMarginsF(140, 10 + 52 + 16, 140, 8 + 24);
    QTest::newRow("adaptive body") << 600.0 << none << 2 << true << 1120.0 << QMarginsF(16, 16, 16, 24);
}

void TestLarkLayout::scrollPadding()
{
    QFETCH(qreal, width);
    QFETCH(QMarginsF, safe);
    QFETCH(int, scope);
    QFETCH(bool, hasTabBar);
    QFETCH(qreal, maxWidth);
    QFETCH(QMarginsF, expected);
    QWidget shell;
    ScreenMetrics::attach(&shell, ScreenMetrics{QSizeF(width, 900), safe, safe, {}});
    if (scope == 1)
        LarkShellScope::attach(&shell, false, 52);
    else if (scope == 2)
        LarkShellScope::attach(&shell, false, 0);
    // Metrics and scope sit on the shell, so the page has to find both through its parent.
    auto *page = new QWidget(&shell);
    QCOMPARE(LarkLayout::scrollPadding(page, hasTabBar, maxWidth), expected);
}

void TestLarkLayout::scopeDefaultsAndNearest()
{
    QWidget outside;
    QCOMPARE(LarkShellScope::hasTabBarOf(&outside), true);
    QCOMPARE(LarkShellScope::appBarHeightOf(&outside), 44.0);

    QWidget shell;
    LarkShellScope::attach(&shell, false, 52);
    auto *search = new QWidget(&shell);
    LarkShellScope::attach(search, true, 0);
    auto *page = new QWidget(search);
    QCOMPARE(LarkShellScope::hasTabBarOf(page), true);
    QCOMPARE(LarkShellScope::appBarHeightOf(page), 0.0);
    // With the nearer scope gone, the same page falls back to the shell's values, not to the
    // defaults of a widget outside any scope.
    LarkShellScope::detach(search);
    QCOMPARE(LarkShellScope::hasTabBarOf(page), false);
    QCOMPARE(LarkShellScope::appBarHeightOf(page), 52.0);
}

void TestLarkLayout::readersHearOnlyRealChanges()
{
    QWidget shell;
    LarkShellScope::attach(&shell, false, 52);
    auto *page = new QWidget(&shell);
    int heard = 0;
    LarkShellScope::listen(page, [&heard] { ++heard; });
    LarkShellScope::attach(&shell, false, 52);
    // The event loop gets a turn before each count, so a notice that was merely queued would be
    // counted as well.
    QCoreApplication::processEvents();
    QCOMPARE(heard, 0);
    LarkShellScope::attach(&shell, false, 0);
    QCoreApplication::processEvents();
    QCOMPARE(heard, 1);
    LarkShellScope::attach(&shell, true, 0);
    QCoreApplication::processEvents();
    QCOMPARE(heard, 2);
}

void TestLarkLayout::paneSizeDecides()
{
    // Inside the sidebar's content pane the pane's size counts, not the window's.
    QWidget window;
    ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(1280, 820), {}, {}, {}});
    auto *pane = new QWidget(&window);
    pane->resize(700, 820);
    // From here on the pane supplies metrics of its own size, 700 wide, which hides the window's
    // 1280 from the page below it.
    ScreenMetrics::follow(pane);
    auto *page = new QWidget(pane);
    QVERIFY(LarkLayout::useSidebar(&window));
    QVERIFY(!LarkLayout::isWide(page));
    // 16 is the narrow inset; judged by the window's 1280 it would be (1280 - 1120) / 2 = 80.
    QCOMPARE(LarkLayout::scrollPadding(page).left(), 16.0);
}

LARK_TEST_MAIN(TestLarkLayout)
#include "tst_lark_layout.moc"
