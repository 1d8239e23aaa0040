// Navigator::replace: the new page takes the old one's place, and whoever awaited the old page hears
// when the new one goes.
#include "support/test_main.h"
#include "toolkit/navigator.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A shown window that one navigator fills. `top` is a member and owns `nav` through the parent
// link, so everything in it goes when the test's local Window does.
struct Window {
    QWidget top;
    Navigator *nav;
    Window()
    {
        top.resize(500, 400);
        auto *layout = new QVBoxLayout(&top);
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&top);
        layout->addWidget(nav);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
    }
};

// The builder captures the name by copy, so it stays valid when the route calls it after this
// function has returned. The object name set here is what topName() and the findChild() further
// down look for.
std::unique_ptr<Route> named(const QString &name)
{
    return Route::page([name] {
        auto *page = new QLabel(name);
        page->setObjectName(name);
        page->setAutoFillBackground(true);
        return page;
    }, name);
}

// An empty navigator gives an empty string, so a comparison fails with a message instead of
// reading through a null route.
QString topName(Navigator *nav) { return nav->currentRoute() ? nav->currentRoute()->content()->objectName() : QString(); }

}  // namespace

class TestNavigatorReplace : public QObject {
    Q_OBJECT
private slots:
    void replacesTheTopAndKeepsTheDepth();
    void theReplacedResultCompletesWithTheReplacement();
    void chainedReplacesAllComplete();
    void theOldPageGoesOnceTheNewOneIsIn();
    void withoutRoutesItPushes();
};

void TestNavigatorReplace::replacesTheTopAndKeepsTheDepth()
{
    Window w;
    auto home = w.nav->push(named("home"));
    auto wizard = w.nav->push(named("wizard"));
    QCOMPARE(w.nav->depth(), 2);
    auto screen = w.nav->replace(named("screen"));
    // Home and wizard made 2. The screen takes the wizard's slot, so the depth stays 2 where a
    // push would give 3.
    QCOMPARE(w.nav->depth(), 2);
    QCOMPARE(topName(w.nav), QStringLiteral("screen"));
    // One pop from the screen must land on home. Landing on the wizard would mean it had stayed in
    // the stack beneath its replacement.
    QVERIFY(w.nav->pop());
    QCOMPARE(topName(w.nav), QStringLiteral("home"));
    QVERIFY(!w.nav->canPop());
}

void TestNavigatorReplace::theReplacedResultCompletesWithTheReplacement()
{
    Window w;
    auto home = w.nav->push(named("home"));
    auto wizard = w.nav->push(named("wizard"));
    auto screen = w.nav->replace(named("screen"));
    // The wizard's caller is still waiting while the screen stands in its place.
    QTest::qWait(50);
    // The event loop has run for 50 ms by now, so a result completed too early by a queued call
    // would show up here.
    QVERIFY(!wizard.isReady());
    // A single pop has to complete both results with the same value, 7.
    QVERIFY(w.nav->pop(QVariant(7)));
    QCOMPARE(QCoro::waitFor(wizard).toInt(), 7);
    QCOMPARE(QCoro::waitFor(screen).toInt(), 7);
}

void TestNavigatorReplace::chainedReplacesAllComplete()
{
    Window w;
    auto home = w.nav->push(named("home"));
    auto a = w.nav->push(named("a"));
    auto b = w.nav->replace(named("b"));
    auto c = w.nav->replace(named("c"));
    QCOMPARE(w.nav->depth(), 2);
    // The value given to c's pop has to travel back through two replacements: c stood in for b,
    // which stood in for a.
    w.nav->pop(QVariant(QStringLiteral("bye")));
    QCOMPARE(QCoro::waitFor(a).toString(), QStringLiteral("bye"));
    QCOMPARE(QCoro::waitFor(b).toString(), QStringLiteral("bye"));
    QCOMPARE(QCoro::waitFor(c).toString(), QStringLiteral("bye"));
}

void TestNavigatorReplace::theOldPageGoesOnceTheNewOneIsIn()
{
    Window w;
    auto home = w.nav->push(named("home"));
    auto wizard = w.nav->push(named("wizard"));
    QTRY_VERIFY(w.nav->currentRoute()->content()->isVisible());
    // QPointer turns null when the page is deleted, so the test can watch for that without owning
    // the page or touching freed memory.
    QPointer<QWidget> old = w.nav->currentRoute()->content();
    auto screen = w.nav->replace(named("screen"));
    QWidget *incoming = w.nav->currentRoute()->content();
    QTRY_VERIFY(old.isNull());
    QTRY_VERIFY(incoming->isVisible());
    // Searches the whole tree under the navigator by object name, so a second copy of the wizard
    // page would be found too.
    QVERIFY(!w.nav->findChild<QLabel *>(QStringLiteral("wizard")));
}

void TestNavigatorReplace::withoutRoutesItPushes()
{
    Window w;
    // With an empty stack there is no page to take the place of, so the depth goes from 0 to 1 as
    // with a push.
    auto first = w.nav->replace(named("first"));
    QCOMPARE(w.nav->depth(), 1);
    QCOMPARE(topName(w.nav), QStringLiteral("first"));
}

LARK_TEST_MAIN(TestNavigatorReplace)
#include "tst_navigator_replace.moc"
