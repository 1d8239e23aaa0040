// Navigator: pages on top, returned results, covered pages, focus, observers and route kinds.
#include "support/test_main.h"
#include "toolkit/focus_handover.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A page with a button and a text field, as a screen would have.
struct Page : QWidget {
    // The name becomes the object name as well as the button's text; the recorder and the focus
    // tests tell pages apart by it. The button is created before the edit, so it is the page's
    // first control.
    explicit Page(const QString &name)
    {
        setObjectName(name);
        setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(this);
        button = new QPushButton(name, this);
        edit = new QLineEdit(this);
        layout->addWidget(button);
        layout->addWidget(edit);
        layout->addStretch();
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
    }
    QPushButton *button;
    QLineEdit *edit;
    int clicks = 0;
};

// An active window filled by one navigator. The navigator is a child of the window, so destroying
// this struct destroys the navigator and its pages too.
struct Window {
    QWidget top;
    Navigator *nav;
    Window()
    {
        top.resize(600, 500);
        auto *layout = new QVBoxLayout(&top);
        // Without margins the navigator covers the whole window, so a click near the corner still
        // lands on it.
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&top);
        layout->addWidget(nav);
        top.show();
        top.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&top));
    }
    // Clicks where the user would: through the window, so the widget under the pointer gets it.
    void clickAt(QWidget *w)
    {
        const QPoint p = w->mapTo(&top, w->rect().center());
        QTest::mouseClick(top.windowHandle(), Qt::LeftButton, {}, p);
    }
};

// Asks for 400 pixels, more than half of the 500-pixel window, so a sheet limited to half the
// height has to cut it down.
struct Tall : QWidget {
    QSize sizeHint() const override { return {300, 400}; }
};

// The cast is unchecked, so use this only on routes whose builder returns a Page. Some dialogs and
// sheets here hold other widgets.
Page *pageOf(Route *r) { return static_cast<Page *>(r->content()); }

// Writes each navigator event as a line of text, so a test can compare the whole history at once.
// Routes appear under the object name of their content, which a builder must set for the line to
// be readable.
struct Recorder : NavigatorObserver {
    QStringList events;
    void didPush(Route *route, Route *previous) override
    {
        // The first push has no route beneath it, so the previous one is null and is written as
        // "-".
        events << QStringLiteral("push %1 over %2").arg(route->content()->objectName(),
                                                        previous ? previous->content()->objectName() : "-");
    }
    void didPop(Route *route, Route *now) override
    {
        // No null check is needed here: the first page cannot be popped, so a pop leaves a route
        // to return to.
        events << QStringLiteral("pop %1 to %2").arg(route->content()->objectName(), now->content()->objectName());
    }
};

}  // namespace

// Each test opens its own Window, pushes routes and reads the page back through currentRoute(). A
// push returns a task that completes when its route goes away, carrying the value given to pop()
// or an invalid QVariant when there is none. QCoro::waitFor runs the event loop until then, so a
// route that failed to complete its task would hang the test. Changes that follow a transition are
// polled, while depth is compared directly, because it changes within the call.
class TstNavigator : public QObject {
    Q_OBJECT
private slots:
    void pushShowsPageOnTopAndPopReturnsResult()
    {
        Window w;
        w.nav->push(Route::page([] { return new Page("home"); }));
        // Reading the content straight after the push relies on the builder having run before
        // push() returns.
        auto *home = pageOf(w.nav->currentRoute());
        QVERIFY(home->isVisible());

        auto result = w.nav->push(Route::page([] { return new Page("detail"); }, "detail"));
        auto *detail = pageOf(w.nav->currentRoute());
        QCOMPARE(w.nav->depth(), 2);
        QTRY_VERIFY(detail->isVisible());
        // Once the page is in, the page below is off screen.
        QTRY_VERIFY(!home->isVisible());

        // The 42 handed over here is what the task from the push yields below.
        QVERIFY(w.nav->pop(42));
        QCOMPARE(QCoro::waitFor(result).toInt(), 42);
        QCOMPARE(w.nav->depth(), 1);
        // Checked without polling: the page below must show again as soon as the pop is done, not
        // when the transition ends.
        QVERIFY(home->isVisible());
    }

    void coveredPageTakesNoInputAndBarrierDismisses()
    {
        Window w;
        w.nav->push(Route::page([] { return new Page("home"); }));
        auto *home = pageOf(w.nav->currentRoute());
        auto result = w.nav->push(Route::dialog([] {
            auto *box = new QWidget;
            box->setFixedSize(200, 100);
            return box;
        }));
        QTRY_VERIFY(w.nav->currentRoute()->content()->isVisible());
        // The home page still shows under the barrier, but the click lands on the barrier.
        QVERIFY(home->button->isVisible());
        // The click goes through the window at the button's position, so whatever lies on top
        // receives it. Sent to the button directly, it would bypass the barrier.
        w.clickAt(home->button);
        QCOMPARE(home->clicks, 0);
        // Closing through the barrier gives no answer, so the result is an invalid QVariant.
        QVERIFY(!QCoro::waitFor(result).isValid());
        QCOMPARE(w.nav->depth(), 1);
        QTest::qWait(250);  // the dialog fades out; clicks already reach home
        w.clickAt(home->button);
        QCOMPARE(home->clicks, 1);
    }

    void nonDismissibleDialogKeepsBarrierClosed()
    {
        Window w;
        w.nav->push(Route::page([] { return new Page("home"); }));
        // The false switches off closing by a click on the barrier; the dialog in the test above
        // keeps the default options.
        w.nav->push(Route::dialog([] { return new Page("ask"); }, DialogOptions{QColor(0, 0, 0, 100), false}));
        QTRY_VERIFY(w.nav->currentRoute()->content()->isVisible());
        QTest::mouseClick(w.top.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        // Both routes are still there, so the click closed nothing.
        QCOMPARE(w.nav->depth(), 2);
    }

    void focusMovesToTopAndIsRestored()
    {
        Window w;
        w.nav->push(Route::page([] { return new Page("home"); }));
        auto *home = pageOf(w.nav->currentRoute());
        home->edit->setFocus();
        QVERIFY(home->edit->hasFocus());

        w.nav->push(Route::page([] { return new Page("detail"); }));
        auto *detail = pageOf(w.nav->currentRoute());
        // Any widget inside the new page will do. Polled, because focus may move only once the
        // page is in.
        QTRY_VERIFY(detail->isAncestorOf(QApplication::focusWidget()));
        // A covered page cannot take focus back.
        QTRY_VERIFY(!home->isVisible());
        // Asked for while the page is hidden, so the request must not take focus from the page on
        // top.
        home->edit->setFocus();
        QVERIFY(!home->edit->hasFocus());

        w.nav->pop();
        // Focus returns to the edit that had it, not to the button, which is the page's first
        // control.
        QTRY_VERIFY(home->edit->hasFocus());
    }

    // A control rebuilt away while the user is elsewhere: focus comes back to what took its place when
    // handed over, else to the nearest part of the page still there, never to the page's first control.
    void focusComesBackNearARebuiltControl_data()
    {
        // Whether another page lies on top while the button is replaced.
        QTest::addColumn<bool>("covered");
        // Whether the old button names its successor before it is deleted.
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<QString>("expected");
        QTest::newRow("covered, handed over") << true << true << "new b";
        // With no successor named, focus goes to "a", the remaining neighbour in the same section,
        // although "new b" stands there too.
        QTest::newRow("covered, just gone") << true << false << "a";
        QTest::newRow("shown, handed over") << false << true << "new b";
    }

    void focusComesBackNearARebuiltControl()
    {
        QFETCH(bool, covered);
        QFETCH(bool, handedOver);
        QFETCH(QString, expected);
        Window w;
        QWidget *section = nullptr;
        // The builder stores the section in a local variable so the test can reach inside the page
        // later. That works because the builder runs during the push.
        w.nav->push(Route::page([&section] {
            auto *page = new Page("home");
            section = new QWidget(page);
            auto *rows = new QVBoxLayout(section);
            for (const char *name : {"a", "b"}) {
                auto *row = new QPushButton(QString::fromLatin1(name));
                row->setObjectName(QString::fromLatin1(name));
                rows->addWidget(row);
            }
            page->layout()->addWidget(section);
            return page;
        }));
        auto *b = section->findChild<QPushButton *>("b");
        b->setFocus(Qt::TabFocusReason);
        QVERIFY(b->hasFocus());
        if (covered) {
            w.nav->push(Route::page([] { return new Page("detail"); }));
            // Waits until the page is really off screen, so the button is replaced while the page
            // cannot hold focus.
            QTRY_VERIFY(!section->isVisible());
        }

        // The order matters: the replacement is placed and shown first, then named as successor,
        // and only then is the old button deleted, since the handover needs both to be alive.
        auto *replacement = new QPushButton(QStringLiteral("new b"));
        replacement->setObjectName(QStringLiteral("new b"));
        section->layout()->addWidget(replacement);
        replacement->show();
        if (handedOver)
            FocusHandover::pass(b, replacement);
        delete b;
        if (covered)
            w.nav->pop();
        // There may be no focus widget for a moment after the deletion or the pop, and the next
        // line needs one to read its name.
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }

    // A page is built apart and placed after: while it builds it reads the values of its place, as
    // do pages its own navigators build, but not a window of its own or anything built later.
    void pageReadsItsPlacesScopesWhileBuilt()
    {
        Window w;
        // Attached above the navigator and before the push, so it is already in force when the
        // page builds.
        Scope<QString>::attach(&w.top, QStringLiteral("outer"));
        QString pageRead, leafRead, windowRead;
        w.nav->push(Route::page([&] {
            auto *page = new Page("page");
            // The page has no parent yet, so walking up its parents would find nothing. The value
            // has to come from the place it is being built for.
            pageRead = Scope<QString>::of(page, QStringLiteral("none"));
            Scope<QString>::attach(page, QStringLiteral("inner"));
            // Created after "inner" was attached to its parent page, so the leaf must read that
            // nearer value and not "outer".
            auto *inner = new Navigator(page);
            inner->push(Route::page([&] {
                auto *leaf = new Page("leaf");
                leafRead = Scope<QString>::of(leaf, QStringLiteral("none"));
                return leaf;
            }));
            // This widget has no parent either, but it is shown as a window of its own, so it must
            // get the fallback although the page is still being built.
            QWidget window;
            window.show();
            windowRead = Scope<QString>::of(&window, QStringLiteral("none"));
            return page;
        }));
        QCOMPARE(pageRead, QStringLiteral("outer"));
        QCOMPARE(leafRead, QStringLiteral("inner"));
        QCOMPARE(windowRead, QStringLiteral("none"));
        // Made after the push has returned. The build's values must no longer apply, or unrelated
        // widgets would pick them up.
        QWidget later;
        QCOMPARE(Scope<QString>::of(&later, QStringLiteral("none")), QStringLiteral("none"));
    }

    void maybePopKeepsFirstPageAndAsksRoute()
    {
        Window w;
        w.nav->push(Route::page([] { return new Page("home"); }));
        // With a single page left, all three calls refuse and the depth stays at 1.
        QVERIFY(!w.nav->canPop());
        QVERIFY(!w.nav->maybePop());
        QVERIFY(!w.nav->pop());
        QCOMPARE(w.nav->depth(), 1);

        // Kept in a variable so the callback can be set before the route is moved into the
        // navigator.
        auto route = Route::page([] { return new Page("preview"); });
        int asked = 0;
        // Refuses once and then agrees: the first call compares 1 > 1, the second 2 > 1.
        route->setWillPop([&] { return ++asked > 1; });
        w.nav->push(std::move(route));
        // True means that the request was dealt with, not that a page was removed, so the depth is
        // checked separately.
        QVERIFY(w.nav->maybePop());  // handled by the route itself
        QCOMPARE(w.nav->depth(), 2);
        QVERIFY(w.nav->maybePop());
        QCOMPARE(w.nav->depth(), 1);
    }

    void popToFirstAndDestructionCompleteEmpty()
    {
        // Held by pointer so the test can destroy the window while a route is still open.
        auto w = std::make_unique<Window>();
        w->nav->push(Route::page([] { return new Page("home"); }));
        auto a = w->nav->push(Route::page([] { return new Page("a"); }));
        auto b = w->nav->push(Route::bottomSheet([] { return new Page("b"); }));
        // Removes two routes of different kinds in one call, and both waiting tasks must complete
        // empty.
        w->nav->popToFirst();
        QCOMPARE(w->nav->depth(), 1);
        QVERIFY(!QCoro::waitFor(a).isValid());
        QVERIFY(!QCoro::waitFor(b).isValid());

        auto pending = w->nav->push(Route::fullScreenDialog([] { return new Page("c"); }));
        // Destroys the navigator with the route still open. The task is read afterwards, so it
        // must be completed by the destruction and must not need the navigator any more.
        w.reset();
        QVERIFY(!QCoro::waitFor(pending).isValid());
    }

    void observersAndNestedNavigators()
    {
        Window w;
        Recorder rec;
        // Added before the first push, so the history begins with "home" over nothing.
        w.nav->addObserver(&rec);
        w.nav->push(Route::page([] { return new Page("home"); }));
        Navigator *inner = nullptr;
        w.nav->push(Route::fadeScale(
            [&] {
                auto *box = new QWidget;
                box->setObjectName("preview");
                auto *l = new QVBoxLayout(box);
                inner = new Navigator(box);
                l->addWidget(inner);
                return box;
            },
            std::chrono::milliseconds(260), std::chrono::milliseconds(200)));
        // Goes to the inner navigator, so the observer on the outer one must not hear of it; no
        // "inside" appears in the events compared below.
        inner->push(Route::page([] { return new Page("inside"); }));
        Page *inside = pageOf(inner->currentRoute());
        // Looking up from a page finds the nearest navigator, rootOf() goes on to the outermost,
        // and a navigator asked about itself is its own answer.
        QCOMPARE(Navigator::of(inside), inner);
        QCOMPARE(Navigator::rootOf(inside), w.nav);
        QCOMPARE(Navigator::of(w.nav), w.nav);
        // A fade-and-scale route counts as a page, unlike the bottom sheet in the next test.
        QVERIFY(w.nav->currentRoute()->isPageRoute());
        w.nav->pop();
        QCOMPARE(rec.events, (QStringList{"push home over -", "push preview over home", "pop preview to home"}));
        QVERIFY(w.nav->routes().first()->isFirst());
    }

    void bottomSheetSitsAtBottomWithinItsHeightShare()
    {
        Window w;
        w.nav->push(Route::page([] { return new Page("home"); }));
        SheetOptions options;
        options.maxHeightFraction = 0.5;
        options.dragHandle = true;
        w.nav->push(Route::bottomSheet(
            [] { return new Tall; },
            options));
        QWidget *content = w.nav->currentRoute()->content();
        QTRY_VERIFY(content->isVisible());
        // The content's rectangle in the navigator's coordinates, since its own position is
        // relative to its parent.
        const QRect r(content->mapTo(w.nav, QPoint()), content->size());
        // QRect::bottom() is the last row inside the rectangle, so in a navigator 500 high it is
        // 499.
        QCOMPARE(r.bottom(), w.nav->height() - 1);
        // Half the height, less the drag handle's strip.
        QCOMPARE(r.height(), w.nav->height() / 2 - 48);
        QVERIFY(!w.nav->currentRoute()->isPageRoute());
    }
};

LARK_TEST_MAIN(TstNavigator)
#include "tst_navigator.moc"
