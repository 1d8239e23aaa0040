// Scopes: values found from descendants, change events, screen metrics and state holders.
#include "support/test_main.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/state_provider.h"
#include "toolkit/view.h"

#include <QtTest>
#include <optional>

namespace {

struct Accent {
    QColor color = Qt::black;
    bool operator==(const Accent &) const = default;
};

// Counts the scope changes it hears and what it reads then.
class Reader : public View {
public:
    using View::View;
    int changes = 0;
    QColor seen;

protected:
    void scopeChanged(std::type_index scope) override
    {
        if (scope == std::type_index(typeid(Accent))) {
            ++changes;
            seen = Scope<Accent>::of(this).color;
        }
    }
};

class Holder : public QObject {
    Q_OBJECT
};
class OtherHolder : public QObject {
    Q_OBJECT
};

}  // namespace

class TstScope : public QObject {
    Q_OBJECT
private slots:
    void nearestValueOrDefault()
    {
        QWidget root;
        auto *middle = new QWidget(&root);
        auto *leaf = new QWidget(middle);
        QCOMPARE(Scope<Accent>::of(leaf).color, QColor(Qt::black));
        QCOMPARE(Scope<Accent>::of(leaf, Accent{Qt::green}).color, QColor(Qt::green));
        Scope<Accent>::attach(&root, Accent{Qt::red});
        Scope<Accent>::attach(middle, Accent{Qt::blue});
        QCOMPARE(Scope<Accent>::of(leaf).color, QColor(Qt::blue));
        QCOMPARE(Scope<Accent>::of(&root).color, QColor(Qt::red));
        Scope<Accent>::detach(middle);
        QCOMPARE(Scope<Accent>::of(leaf).color, QColor(Qt::red));
    }

    void changeReachesEachReaderOnce()
    {
        QWidget root;
        Scope<Accent>::attach(&root, Accent{Qt::red});
        auto *a = new Reader(&root);
        auto *b = new Reader(new QWidget(&root));
        auto *shielded = new QWidget(&root);
        Scope<Accent>::attach(shielded, Accent{Qt::blue});
        auto *c = new Reader(shielded);
        c->changes = 0;

        Scope<Accent>::attach(&root, Accent{Qt::yellow});
        QCOMPARE(a->changes, 1);
        QCOMPARE(b->changes, 1);
        QCOMPARE(b->seen, QColor(Qt::yellow));
        // Below its own nearer value, nothing changed for c.
        QCOMPARE(c->changes, 0);

        // An equal value is no change.
        Scope<Accent>::attach(&root, Accent{Qt::yellow});
        QCOMPARE(a->changes, 1);
    }

    void listenerOnPlainWidget()
    {
        QWidget root;
        auto *leaf = new QWidget(&root);
        int heard = 0;
        Scope<Accent>::listen(leaf, [&] { ++heard; });
        Scope<Accent>::attach(&root, Accent{Qt::red});
        QCOMPARE(heard, 1);
    }

    void movedSubtreeHearsOnce()
    {
        QWidget window;
        Scope<Accent>::attach(&window, Accent{Qt::red});
        auto *outsider = new Reader(&window);
        int outsiderHeard = 0;
        Scope<Accent>::listen(outsider, [&] { ++outsiderHeard; });

        // Built apart, with a nearer value of its own part-way down: the move still reaches below it,
        // since other scopes there come from the new place.
        auto *moved = new QWidget;
        auto *middle = new QWidget(moved);
        auto *own = new QWidget(middle);
        Scope<Accent>::attach(own, Accent{Qt::blue});
        auto *leaf = new QWidget(own);
        QList<int> heard(4, 0);
        const QList<QWidget *> inside = {moved, middle, own, leaf};
        for (int i = 0; i < inside.size(); ++i)
            Scope<Accent>::listen(inside[i], [&heard, i] { ++heard[i]; });
        auto *reader = new Reader(middle);
        std::optional<QColor> readOnMove;
        Scope<Accent>::listen(reader, [&] { readOnMove = Scope<Accent>::of(reader).color; });

        moved->setParent(&window);
        // Told from the event loop, once, however many of its widgets moved meanwhile.
        QCOMPARE(heard, QList<int>({0, 0, 0, 0}));
        QCoreApplication::processEvents();
        QCOMPARE(heard, QList<int>({1, 1, 1, 1}));
        QCOMPARE(readOnMove, std::optional<QColor>(QColor(Qt::red)));
        QCOMPARE(outsiderHeard, 0);
        QCOMPARE(outsider->changes, 0);
        // A reader comparing the exact key counts value changes only, not moves.
        QCOMPARE(reader->changes, 0);

        // Taken out again: nothing to read from, nobody told.
        moved->setParent(nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(heard, QList<int>({1, 1, 1, 1}));
        delete moved;
    }

    // A window about to draw hears of what moved first: its frame shows the moved widgets in their
    // new place rather than as they were built, and the next frame does not move them.
    void movedSubtreeHearsBeforeTheFrame()
    {
        QWidget window;
        Scope<Accent>::attach(&window, Accent{Qt::red});
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *moved = new QWidget;
        std::optional<QColor> read;
        Scope<Accent>::listen(moved, [&] { read = Scope<Accent>::of(moved).color; });
        moved->setParent(&window);
        QVERIFY(!read);
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window.windowHandle(), &frame);
        QCOMPARE(read, std::optional<QColor>(QColor(Qt::red)));
        // Told once: the notice queued for the event loop finds nothing left.
        read.reset();
        QCoreApplication::processEvents();
        QVERIFY(!read);
    }

    void movedNoticeConcernsEveryScope()
    {
        QWidget window;
        Scope<Accent>::attach(&window, Accent{Qt::red});
        auto *view = new Reader;
        std::optional<ScopeChangeEvent> last;
        struct Catcher : QObject {
            std::optional<ScopeChangeEvent> *into;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == ScopeChangeEvent::eventType())
                    into->emplace(static_cast<ScopeChangeEvent *>(e)->scope());
                return false;
            }
        } catcher;
        catcher.into = &last;
        view->installEventFilter(&catcher);
        view->setParent(&window);
        QCoreApplication::processEvents();
        QVERIFY(last);
        QVERIFY(last->moved());
        QVERIFY(last->is<Accent>());
        QVERIFY(last->is<ScreenMetrics>());
        QVERIFY(Scope<Accent>::concerns(last->scope()));
        // A plain change stays about its own scope.
        last.reset();
        Scope<Accent>::attach(&window, Accent{Qt::green});
        QVERIFY(last);
        QVERIFY(!last->moved());
        QVERIFY(last->is<Accent>());
        QVERIFY(!last->is<ScreenMetrics>());
    }

    void logicalParentMoveIsHeard()
    {
        QWidget host;
        Scope<Accent>::attach(&host, Accent{Qt::red});
        QWidget floating;
        auto *leaf = new QWidget(&floating);
        int heard = 0;
        Scope<Accent>::listen(leaf, [&] { ++heard; });
        ScopeTree::setLogicalParent(&floating, &host);
        QCoreApplication::processEvents();
        QCOMPARE(heard, 1);
        // The same place again is no move.
        ScopeTree::setLogicalParent(&floating, &host);
        QCoreApplication::processEvents();
        QCOMPARE(heard, 1);
    }

    void logicalParentCarriesScopes()
    {
        QWidget host;
        Scope<Accent>::attach(&host, Accent{Qt::red});
        QWidget floating;  // shown elsewhere, as through a proxy
        auto *reader = new Reader(&floating);
        ScopeTree::setLogicalParent(&floating, &host);
        QCOMPARE(Scope<Accent>::of(reader).color, QColor(Qt::red));
        Scope<Accent>::attach(&host, Accent{Qt::cyan});
        QCOMPARE(reader->changes, 1);
        QCOMPARE(reader->seen, QColor(Qt::cyan));
    }

    void screenMetricsFollowAndOverride()
    {
        QWidget window;
        window.resize(1000, 700);
        QCOMPARE(ScreenMetrics::of(&window).size, QSizeF(1000, 700));

        auto *pane = new QWidget(&window);
        auto *page = new QWidget(pane);
        ScreenMetrics windowMetrics;
        windowMetrics.size = QSizeF(1000, 700);
        windowMetrics.padding = QMarginsF(10, 20, 0, 8);
        ScreenMetrics::attach(&window, windowMetrics);
        // The pane reads its own size, no left inset, 52 more on top.
        ScreenMetrics::follow(pane, [](ScreenMetrics m, QSizeF own) {
            m.size = own;
            m.padding.setLeft(0);
            m.padding.setTop(m.padding.top() + 52);
            return m;
        });
        int heard = 0;
        Scope<ScreenMetrics>::listen(page, [&] { ++heard; });
        window.show();
        pane->resize(600, 500);
        QCOMPARE(ScreenMetrics::of(page).size, QSizeF(600, 500));
        QCOMPARE(ScreenMetrics::of(page).padding, QMarginsF(0, 72, 0, 8));
        QVERIFY(heard >= 1);

        windowMetrics.padding.setBottom(30);
        ScreenMetrics::attach(&window, windowMetrics);
        QCOMPARE(ScreenMetrics::of(page).padding.bottom(), 30.0);
        QCOMPARE(ScreenMetrics::of(&window).padding.top(), 20.0);
    }

    void stateHolderFoundByType()
    {
        QWidget root;
        auto *leaf = new QWidget(new QWidget(&root));
        QCOMPARE(StateProvider::of<Holder>(leaf), nullptr);
        auto *holder = new Holder;
        holder->setParent(&root);
        auto *other = new OtherHolder;
        other->setParent(&root);
        StateProvider::provide(&root, holder);
        StateProvider::provide(leaf->parentWidget(), other);
        QCOMPARE(StateProvider::of<Holder>(leaf), holder);
        QCOMPARE(StateProvider::of<OtherHolder>(leaf), other);
        QCOMPARE(StateProvider::of<OtherHolder>(&root), nullptr);
        delete holder;
        QCOMPARE(StateProvider::of<Holder>(leaf), nullptr);
    }
};

LARK_TEST_MAIN(TstScope)
#include "tst_scope.moc"
