// The desktop layout's keyboard shortcuts, pressed with focus in the search field as a user would, and
// their absence in the tab layouts.
#include "support/test_main.h"
#include "app_shell_harness.h"

#include "core/holder_harness.h"
#include "core/shell_tabs_controller.h"
#include "presentation/shell/shell_shortcuts.h"
#include "presentation/shell/sidebar_layout.h"
#include "presentation/shell/sidebar_panel.h"
#include "presentation/shell/sidebar_search.h"
#include "presentation/shell/sidebar_shell_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

namespace {

// Where focus and the shell stand before the key is pressed. Each value has its own case in the
// first switch of firesInTheSidebarLayout().
enum class Start { SearchField, SearchFieldWithText, Layout, ClosedSidebar, PageInPane, ClaimingFieldInPane };
// What must hold after the key. Only Tab reads the row's tab column; the other rows put 0 there.
enum class Expect { SidebarSearchFocused, ToolbarSearchFocused, SidebarClosed, SearchLeft, PagePopped, PageKept, Tab };

// A control that uses Esc itself (a pop-up's field): it claims the key before any shortcut.
class EscapeTaker : public QLineEdit {
public:
    int escapes = 0;

protected:
    // Qt offers a key to the focused widget as ShortcutOverride before it matches shortcuts.
    // Accepting it makes Qt deliver Esc as an ordinary key press, so it reaches keyPressEvent()
    // below and no shortcut fires.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            e->accept();
            return true;
        }
        return QLineEdit::event(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // Accepting the press also keeps it from passing on to the parent widgets. The count lets
        // the test tell that the key arrived here, and how often.
        if (e->key() == Qt::Key_Escape) {
            ++escapes;
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

// One shell in a window of the given size over its own preference store. The size picks the
// layout: 1280 wide gives the sidebar layout, 400 wide a tab layout.
struct Desktop {
    explicit Desktop(QSize size) : prefs()
    {
        // The store is in place before the harness builds the shell, so the shell starts on this
        // test's preferences.
        AppShell::usePreferenceStore(prefs.store.get());
        h = std::make_unique<AppShellHarness>(size);
        QApplication::setActiveWindow(h->root.get());
        // Kept as a flag because a QVERIFY here would only leave the constructor, and the test
        // body would run on. Each test checks it first, since key presses need an active window.
        active = QTest::qWaitForWindowActive(h->root.get());
    }
    ~Desktop()
    {
        // The shell goes first, while its store still exists; then the store pointer is cleared,
        // and prefs is destroyed last as a member. Another order would leave the pointer or the
        // shell holding a dead store.
        h.reset();
        AppShell::usePreferenceStore(nullptr);
    }
    AppShell *shell() const { return h->shell; }
    // Null when the current layout is not the sidebar one, which the tab layout test relies on.
    ShellSidebarLayout *layout() const { return qobject_cast<ShellSidebarLayout *>(h->shell->currentLayout()); }

    PrefsHarness prefs;
    std::unique_ptr<AppShellHarness> h;
    bool active = false;
};

// Sends the first chord of the sequence to whichever widget has focus, as a keyboard would. A
// failed check here marks the test as failed but returns only from this helper, so the caller goes
// on to its own checks.
void press(const QKeySequence &keys)
{
    const QKeyCombination combo = keys[0];
    QWidget *target = QApplication::focusWidget();
    QVERIFY2(target, "nothing has focus");
    QTest::keyClick(target, combo.key(), combo.keyboardModifiers());
    QCoreApplication::processEvents();
}

}  // namespace

Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Expect)

class TstShortcuts : public QObject {
    Q_OBJECT

private slots:
    // The setting outlives a single test, so it is reset on both sides; a row that turns
    // components on must not affect the next.
    void init() { ShellTabsController::showComponents().setValue(false); }
    void cleanup() { ShellTabsController::showComponents().setValue(false); }

    void firesInTheSidebarLayout_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("components");
        QTest::addColumn<Start>("start");
        QTest::addColumn<Expect>("expect");
        QTest::addColumn<int>("tab");
        const QKeySequence ctrlK(Qt::CTRL | Qt::Key_K);
        const QKeySequence backslash(Qt::CTRL | Qt::Key_Backslash);
        const QKeySequence metaCtrlS(Qt::META | Qt::CTRL | Qt::Key_S);
        const QKeySequence esc(Qt::Key_Escape);
        // Key_0 plus n gives the digit key, so digit(3) is Ctrl+3.
        auto digit = [](int n) { return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + n)); };
        QTest::newRow("Ctrl+K, sidebar open") << ctrlK << false << Start::Layout << Expect::SidebarSearchFocused << 0;
        QTest::newRow("Ctrl+K, sidebar closed") << ctrlK << false << Start::ClosedSidebar << Expect::ToolbarSearchFocused << 0;
        QTest::newRow("Ctrl+\\") << backslash << false << Start::SearchField << Expect::SidebarClosed << 0;
        QTest::newRow("Meta+Ctrl+S") << metaCtrlS << false << Start::SearchField << Expect::SidebarClosed << 0;
        QTest::newRow("Esc leaves search") << esc << false << Start::SearchFieldWithText << Expect::SearchLeft << 0;
        QTest::newRow("Esc goes back") << esc << false << Start::PageInPane << Expect::PagePopped << 0;
        QTest::newRow("Esc taken by a focused control") << esc << false << Start::ClaimingFieldInPane << Expect::PageKept << 0;
        QTest::newRow("Ctrl+1") << digit(1) << true << Start::SearchField << Expect::Tab << 0;
        QTest::newRow("Ctrl+2, all tabs") << digit(2) << true << Start::SearchField << Expect::Tab << 1;
        // Digits count the visible tabs while the tab column holds the tab's own index. With
        // components hidden, tab 1 drops out and 0, 2, 3 remain, so Ctrl+2 lands on 2 here but on
        // 1 in the row above.
        QTest::newRow("Ctrl+2, components hidden") << digit(2) << false << Start::SearchField << Expect::Tab << 2;
        QTest::newRow("Ctrl+3, components hidden") << digit(3) << false << Start::SearchField << Expect::Tab << 3;
        QTest::newRow("Ctrl+4, all tabs") << digit(4) << true << Start::SearchField << Expect::Tab << 3;
    }

    void firesInTheSidebarLayout()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(bool, components);
        QFETCH(Start, start);
        QFETCH(Expect, expect);
        QFETCH(int, tab);
        // Set before the shell is built, so it starts with the right set of tabs.
        ShellTabsController::showComponents().setValue(components);
        Desktop d(QSize(1280, 820));
        QVERIFY(d.active);
        QVERIFY(d.layout());
        AppShell *shell = d.shell();
        QLineEdit *field = d.layout()->sidebar()->search()->lineEdit();
        // Turns null by itself when the page is destroyed, which is how a completed pop is
        // recognised.
        QPointer<QWidget> page;

        switch (start) {
        case Start::SearchField:
        case Start::SearchFieldWithText:
            field->setFocus();
            // Focusing the field is what starts the search, so both are awaited before the key is
            // sent.
            QVERIFY(QTest::qWaitFor([&] { return field->hasFocus() && shell->searching(); }));
            if (start == Start::SearchFieldWithText)
                QTest::keyClicks(field, QStringLiteral("pay"));
            break;
        case Start::Layout:
            QVERIFY(QTest::qWaitFor([&] { return d.layout()->isAncestorOf(QApplication::focusWidget())
                                                 || QApplication::focusWidget() == d.layout(); }));
            break;
        case Start::ClosedSidebar:
            shell->toggleSidebar();
            QVERIFY(d.layout()->shellPage()->toolbarSearch());
            // Focus is put on the layout, away from any search field, so finding it in the
            // toolbar's field later proves the shortcut moved it.
            d.layout()->setFocus();
            break;
        case Start::PageInPane:
            shell->openInContent([&page](QWidget *context) {
                auto pushing = Navigator::of(context)->push(Route::page([&page] {
                    page = new QWidget;
                    page->setFocusPolicy(Qt::StrongFocus);
                    return page.data();
                }));
                Q_UNUSED(pushing);
            });
            QVERIFY(QTest::qWaitFor([&] { return page && page->isVisible(); }));
            page->setFocus();
            break;
        case Start::ClaimingFieldInPane:
            shell->openInContent([&page](QWidget *context) {
                auto pushing = Navigator::of(context)->push(Route::page([&page] {
                    page = new EscapeTaker;
                    return page.data();
                }));
                Q_UNUSED(pushing);
            });
            QVERIFY(QTest::qWaitFor([&] { return page && page->isVisible(); }));
            page->setFocus();
            // The control can claim Esc only while it has focus, so the key must not be sent
            // earlier.
            QVERIFY(QTest::qWaitFor([&] { return page->hasFocus(); }));
            break;
        }
        // Read after the setup above, because the ClosedSidebar start toggles the sidebar itself.
        const bool wasOpen = shell->sidebarOpen();

        press(keys);

        switch (expect) {
        case Expect::SidebarSearchFocused:
            QVERIFY(field->hasFocus());
            QVERIFY(shell->searching());
            break;
        case Expect::ToolbarSearchFocused:
            QVERIFY(d.layout()->shellPage()->toolbarSearch()->lineEdit()->hasFocus());
            QVERIFY(shell->searching());
            break;
        case Expect::SidebarClosed:
            QCOMPARE(shell->sidebarOpen(), !wasOpen);
            // The preference may reach the disk later than the state changes, so the file is
            // polled for the new value.
            QVERIFY(QTest::qWaitFor([&] {
                return d.prefs.onDisk().value("sidebar_open") == QJsonValue(!wasOpen);
            }));
            break;
        case Expect::SearchLeft:
            QVERIFY(!shell->searching());
            // The query is held by the controller and shown by the field; leaving the search must
            // empty both.
            QVERIFY(shell->searchController()->text().isEmpty());
            QVERIFY(field->text().isEmpty());
            QVERIFY(!field->hasFocus());
            break;
        case Expect::PagePopped:
            // The page is not necessarily gone when the key press returns, so its destruction is
            // awaited. A depth of 1 then means only the shell page is left.
            QVERIFY(QTest::qWaitFor([&] { return page.isNull(); }));
            QCOMPARE(shell->contentNavigator()->depth(), 1);
            // On the shell page alone, Esc changes nothing.
            if (QApplication::focusWidget())
                press(keys);
            QCOMPARE(shell->contentNavigator()->depth(), 1);
            QVERIFY(!shell->searching());
            break;
        case Expect::PageKept:
            // Nothing is expected to happen, so there is no condition to poll. The pause gives a
            // wrongly started pop time to show.
            QTest::qWait(50);
            QVERIFY(page);
            QCOMPARE(shell->contentNavigator()->depth(), 2);
            // The cast holds because only the ClaimingFieldInPane row expects PageKept. One escape
            // means the key reached the control exactly once.
            QCOMPARE(static_cast<EscapeTaker *>(page.data())->escapes, 1);
            break;
        case Expect::Tab:
            // Choosing a tab also ends the search that the focused field had started.
            QCOMPARE(shell->index(), tab);
            QVERIFY(!shell->searching());
            break;
        }
    }

    void hiddenComponentsLeavesTheLastDigitUnbound()
    {
        Desktop d(QSize(1280, 820));
        QVERIFY(d.active);
        QLineEdit *field = d.layout()->sidebar()->search()->lineEdit();
        // Tab 2 differs from both wrong outcomes: Ctrl+4 moving to the last tab would give 3, and
        // Ctrl+Shift+1 taken as Ctrl+1 would give 0.
        d.shell()->select(2);
        field->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); }));
        press(QKeySequence(Qt::CTRL | Qt::Key_4));
        QCOMPARE(d.shell()->index(), 2);
        // Shift held: not the binding.
        press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_1));
        QCOMPARE(d.shell()->index(), 2);
    }

    void nothingIsBoundInTheTabLayouts_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Ctrl+K") << QKeySequence(Qt::CTRL | Qt::Key_K);
        QTest::newRow("Ctrl+\\") << QKeySequence(Qt::CTRL | Qt::Key_Backslash);
        QTest::newRow("Meta+Ctrl+S") << QKeySequence(Qt::META | Qt::CTRL | Qt::Key_S);
        QTest::newRow("Ctrl+3") << QKeySequence(Qt::CTRL | Qt::Key_3);
    }

    void nothingIsBoundInTheTabLayouts()
    {
        QFETCH(QKeySequence, keys);
        Desktop d(QSize(400, 760));
        QVERIFY(d.active);
        QVERIFY(!d.layout());
        QVERIFY(d.shell()->currentLayout());
        d.shell()->currentLayout()->setFocusPolicy(Qt::StrongFocus);
        // press() needs a focused widget, and without one the test would fail before trying the
        // shortcut.
        d.shell()->currentLayout()->setFocus();
        QVERIFY(QApplication::focusWidget());
        // The whole state is compared, so a change of tab, search or sidebar made through the
        // cubit shows up without a check for each.
        const ShellState before = d.shell()->shellCubit()->state();
        press(keys);
        QCOMPARE(d.shell()->shellCubit()->state(), before);
        // Toggling the sidebar writes this key, as the sidebar rows above check, so its absence
        // shows that no toggle was stored.
        QVERIFY(!d.prefs.onDisk().contains("sidebar_open"));
    }
};

LARK_TEST_MAIN(TstShortcuts)
#include "tst_shortcuts.moc"
