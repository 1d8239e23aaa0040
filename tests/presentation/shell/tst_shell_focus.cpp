// Search and focus as a user meets them: the search field's close button while searching, the compact
// clear button inside the field, shortcuts that keep working after Esc, focus that stays on the
// sidebar row that was activated, rings only for keyboard focus, apart from the row's fill, and focus
// that stays with the account rows when signing in from Settings.
#include "support/test_main.h"
#include "shell_window.h"

#include "core/design/keyboard_focus.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tappable.h"
#include "core/dot_env.h"
#include "core/shell_tabs_controller.h"
#include "data/services/auth_service.h"
#include "plugins/client/memory_secure_store.h"
#include "presentation/search/search_view.h"
#include "presentation/shell/adaptive_tab_layout.h"
#include "presentation/shell/sidebar_nav_item.h"
#include "presentation/shell/sidebar_panel.h"
#include "presentation/shell/sidebar_search.h"
#include "presentation/shell/sidebar_shell_page.h"
#include "presentation/page/toolbar_button.h"
#include "support/fake_backend.h"
#include "toolkit/text_field.h"

#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

void focusClick(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY2(target, "nothing has focus");
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

// Every control of the window that shows a focus ring now.
QStringList ringsShown(QWidget *root)
{
    QStringList out;
    for (Tappable *t : root->findChildren<Tappable *>())
        if (t->isVisible() && t->showsFocusRing())
            out << (t->accessibleName().isEmpty() ? QString::fromLatin1(t->metaObject()->className()) : t->accessibleName());
    return out;
}

struct ActiveShell : ShellWindow {
    explicit ActiveShell(QSize size = QSize(1280, 820), ShellLook look = {}) : ShellWindow(size, look)
    {
        QApplication::setActiveWindow(root());
        active = QTest::qWaitForWindowActive(root());
        KeyboardFocus::setKeyboardNavigating(false);
    }
    bool active = false;
};

// An account backend on loopback that signs "ann@example.com" in, and an empty token store.
struct AccountBackend {
    explicit AccountBackend(int meDelayMs)
    {
        started = backend.start();
        plugins::SecureStore::setShared(std::make_unique<plugins::MemorySecureStore>());
        AuthService::usePreferences(nullptr);
        DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + backend.baseUrl().toString() + "\n"));
        const QJsonObject user{{"id", "u-1"}, {"email", "ann@example.com"}};
        backend.on("POST", "/api/v1/auth/login",
                   FakeBackend::Response::json(200, QJsonObject{{"token", "tok-1"}, {"user", user}}));
        FakeBackend::Response me = FakeBackend::Response::json(200, QJsonObject{{"user", user}});
        me.delayMs = meDelayMs;
        backend.on("GET", "/api/v1/me", me);
    }
    ~AccountBackend() { DotEnv::setCurrent(DotEnv()); }

    FakeBackend backend;
    bool started = false;
};

}  // namespace

class TstShellFocus : public QObject {
    Q_OBJECT

private slots:
    void init() { ShellTabsController::showComponents().setValue(false); }

    void closeButtonShowsWhileSearching_data()
    {
        QTest::addColumn<bool>("toolbarField");
        QTest::newRow("sidebar field") << false;
        QTest::newRow("toolbar field") << true;
    }

    void closeButtonShowsWhileSearching()
    {
        QFETCH(bool, toolbarField);
        ActiveShell w;
        if (toolbarField)
            w.shell()->toggleSidebar();
        SidebarSearch *search = toolbarField ? w.sidebarLayout()->shellPage()->toolbarSearch()
                                             : w.sidebarLayout()->sidebar()->search();
        QVERIFY(search);
        QTRY_VERIFY(search->isVisible());
        QTest::keyClicks(search->lineEdit(), QStringLiteral("pay"));
        QVERIFY(w.shell()->searching());
        QWidget *close = search->closeButton();
        QVERIFY(close);
        QTRY_VERIFY(close->isVisible());
        // Inside the field, at its trailing end, with room to be clicked.
        const QRect box(close->mapTo(search, QPoint(0, 0)), close->size());
        QVERIFY2(box.width() >= 16 && box.height() >= 16, qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
        QVERIFY(search->rect().contains(box));
        QVERIFY(box.left() > search->lineEdit()->geometry().left());
        focusClick(close);
        QVERIFY(!w.shell()->searching());
        QVERIFY(w.shell()->searchController()->text().isEmpty());
    }

    // A suggested chip fills the field and leaves focus in it, the caret after the text: typing goes on.
    void suggestionKeepsTypingInTheField_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("sidebarClosed");
        QTest::newRow("sidebar field") << QSize(1280, 820) << false;
        QTest::newRow("toolbar field") << QSize(1280, 820) << true;
        QTest::newRow("compact field") << QSize(600, 800) << false;
    }

    void suggestionKeepsTypingInTheField()
    {
        QFETCH(QSize, size);
        QFETCH(bool, sidebarClosed);
        ActiveShell w(size);
        QVERIFY(w.active);
        if (sidebarClosed)
            w.shell()->toggleSidebar();
        w.shell()->toggleSearch(true);
        if (w.sidebarLayout())
            w.shell()->focusSearch();
        SearchView *view = nullptr;
        QTRY_VERIFY((view = w.root()->findChild<SearchView *>()) && view->isVisible()
                    && !view->suggestionChips().isEmpty());
        LarkChip *chip = view->suggestionChips().at(1);
        const QString suggestion = chip->config().label;
        focusClick(chip);
        QCOMPARE(w.shell()->searchController()->text(), suggestion);
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(edit, QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        QCOMPARE(edit->text(), suggestion);
        QCOMPARE(edit->cursorPosition(), int(suggestion.size()));
        QTest::keyClicks(edit, QStringLiteral("s"));
        QCOMPARE(w.shell()->searchController()->text(), suggestion + QLatin1Char('s'));
    }

    void compactClearButtonSitsInsideTheField()
    {
        ActiveShell w(QSize(600, 800));
        auto *layout = qobject_cast<AdaptiveTabLayout *>(w.shell()->currentLayout());
        QVERIFY(layout);
        w.shell()->toggleSearch(true);
        w.shell()->searchController()->setText(QStringLiteral("chart"));
        QToolButton *clear = layout->clearButton();
        QTRY_VERIFY(clear && clear->isVisible());
        QWidget *field = layout->searchField();
        const QRect box(clear->mapTo(field, QPoint(0, 0)), clear->size());
        QVERIFY2(field->rect().contains(box), qPrintable(QStringLiteral("clear at %1,%2 %3x%4 in a field %5 wide")
                                                             .arg(box.x()).arg(box.y()).arg(box.width())
                                                             .arg(box.height()).arg(field->width())));
        // The text stops before it.
        QVERIFY(layout->searchField()->lineEdit()->geometry().right() < clear->geometry().left());
    }

    // Esc leaves search with focus back in the layout, so every shortcut still acts, without a click.
    void shortcutsLiveOnAfterEscape()
    {
        ActiveShell w;
        QVERIFY(w.active);
        w.sidebarLayout()->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(w.shell()->searching());
        press(Qt::Key_Escape);
        QVERIFY(!w.shell()->searching());
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus && (focus == w.sidebarLayout() || w.sidebarLayout()->isAncestorOf(focus)), "focus went nowhere");
        press(Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(w.shell()->index(), 3);
        press(Qt::Key_Backslash, Qt::ControlModifier);
        QVERIFY(!w.shell()->sidebarOpen());
        press(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(w.shell()->searching());
        // The same from the toolbar's field, with the sidebar closed.
        press(Qt::Key_Escape);
        QVERIFY(!w.shell()->searching());
        press(Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(w.shell()->index(), 0);
    }

    // Tab passes through the sidebar's search field without leaving the open page; typing there
    // searches (the page goes), and so does Ctrl+K while focus already sits in the field.
    void tabIntoTheSearchFieldKeepsThePage()
    {
        ActiveShell w;
        QVERIFY(w.active);
        NavItem *skills = w.sidebarLayout()->sidebar()->item(QStringLiteral("AI skills"));
        focusClick(skills);
        QVERIFY(w.settled());
        QWidget *page = w.topPage();
        QLineEdit *field = w.sidebarLayout()->sidebar()->search()->lineEdit();
        for (bool typing : {true, false}) {
            if (!w.topPage()) {
                focusClick(skills);
                QVERIFY(w.settled());
                page = w.topPage();
            }
            KeyboardFocus::setKeyboardNavigating(true);
            field->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QVERIFY(field->hasFocus());
            QVERIFY(!w.shell()->searching());
            QCOMPARE(w.topPage(), page);
            if (typing)
                QTest::keyClicks(field, QStringLiteral("a"));
            else
                press(Qt::Key_K, Qt::ControlModifier);
            QTRY_VERIFY(w.shell()->searching());
            QTRY_VERIFY(!w.topPage());
            press(Qt::Key_Escape);
            QVERIFY(!w.shell()->searching());
        }
    }

    // A click or Enter on a row keeps focus on it, and a click shows no ring anywhere.
    void activatedRowKeepsFocusWithoutARing()
    {
        ActiveShell w;
        Sidebar *sidebar = w.sidebarLayout()->sidebar();
        NavItem *store = sidebar->item(QStringLiteral("Asset Store"));
        focusClick(store);
        QCOMPARE(w.shell()->index(), 2);
        QCOMPARE(QApplication::focusWidget(), store);
        QVERIFY(store->isSelected());
        QCOMPARE(ringsShown(w.root()), QStringList{});

        // From the keyboard: Tab onto a row, Enter; the ring stays on that row.
        NavItem *settings = sidebar->item(QStringLiteral("Settings"));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), settings);
        press(Qt::Key_Return);
        QCOMPARE(w.shell()->index(), 3);
        QCOMPARE(QApplication::focusWidget(), settings);
        QCOMPARE(ringsShown(w.root()), QStringList{QStringLiteral("Settings")});
    }

    // A page opened from the sidebar leaves focus on its row; Esc and the back button bring the user
    // back with no ring left behind for a pointer user.
    void pagesGiveFocusBackWithoutARing()
    {
        ActiveShell w;
        NavItem *skills = w.sidebarLayout()->sidebar()->item(QStringLiteral("AI skills"));
        focusClick(skills);
        QVERIFY(w.settled());
        QCOMPARE(QApplication::focusWidget(), skills);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!w.topPage());
        QCOMPARE(ringsShown(w.root()), QStringList{});

        // The bell: Esc brings focus back to it, without a ring.
        ToolbarButton *bell = w.sidebarLayout()->shellPage()->bellButton();
        focusClick(bell);
        QVERIFY(w.settled());
        press(Qt::Key_Escape);
        QTRY_VERIFY(!w.topPage());
        QTRY_VERIFY(bell->isVisible());
        QCOMPARE(ringsShown(w.root()), QStringList{});

        // The page's own back button.
        focusClick(skills);
        QVERIFY(w.settled());
        auto *bar = w.topPage()->findChild<LarkAppBar *>();
        QVERIFY(bar);
        QWidget *back = bar->config().leading;
        QVERIFY(back);
        focusClick(back);
        QTRY_VERIFY(!w.topPage());
        QCOMPARE(ringsShown(w.root()), QStringList{});
    }

    // Signing in from Settings by keyboard: back on Settings, focus is on the rows that took the sign-in
    // row's place, with its ring, however soon the account arrives; not on a control further down.
    void signingInKeepsFocusWithTheAccountRows_data()
    {
        QTest::addColumn<int>("meDelayMs");
        QTest::newRow("account at once") << 0;
        QTest::newRow("account after the page has gone") << 600;
    }

    void signingInKeepsFocusWithTheAccountRows()
    {
        QFETCH(int, meDelayMs);
        AccountBackend account(meDelayMs);
        QVERIFY(account.started);
        ActiveShell w;
        KeyboardFocus::setKeyboardNavigating(true);
        NavItem *settings = w.sidebarLayout()->sidebar()->item(QStringLiteral("Settings"));
        settings->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        QCOMPARE(w.shell()->index(), 3);
        LarkListTile *signIn = nullptr;
        QTRY_VERIFY((signIn = w.shell()->findChild<LarkListTile *>(QStringLiteral("accountSignIn")))
                    && signIn->isVisible() && signIn->config().onTap);
        signIn->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        QPointer<QWidget> below = QApplication::focusWidget();  // the first control after the account
        QVERIFY(below && below != signIn);
        press(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), signIn);
        press(Qt::Key_Return);
        QVERIFY(w.settled());

        // Typing starts in the email field.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("email"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ann@example.com"));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("password"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("secret1"));
        press(Qt::Key_Return);
        QTRY_VERIFY(!w.topPage());
        QTRY_VERIFY(w.shell()->findChild<LarkListTile *>(QStringLiteral("accountSignOut")));
        QTest::qWait(meDelayMs + 100);  // nothing moves it on afterwards

        auto *out = w.shell()->findChild<LarkListTile *>(QStringLiteral("accountSignOut"));
        QCOMPARE(QApplication::focusWidget(), out);
        QVERIFY(out->showsFocusRing());
        // The new rows stand where the old one stood in Tab order too.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("accountDelete"));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), below.data());
    }

    // The selected row is filled with ink: its ring is drawn in a colour that stands apart from it.
    void selectedRowsRingStandsApart_data()
    {
        QTest::addColumn<UiStyle>("style");
        QTest::addColumn<Brightness>("brightness");
        QTest::newRow("adaptive light") << UiStyle::adaptive << Brightness::light;
        QTest::newRow("adaptive dark") << UiStyle::adaptive << Brightness::dark;
        QTest::newRow("classic light") << UiStyle::classic << Brightness::light;
        QTest::newRow("classic dark") << UiStyle::classic << Brightness::dark;
    }

    void selectedRowsRingStandsApart()
    {
        QFETCH(UiStyle, style);
        QFETCH(Brightness, brightness);
        ActiveShell w(QSize(1280, 820), ShellLook{style, brightness});
        NavItem *home = w.sidebarLayout()->sidebar()->item(QStringLiteral("Home"));
        QVERIFY(home->isSelected());
        KeyboardFocus::setKeyboardNavigating(true);
        home->setFocus(Qt::TabFocusReason);
        QVERIFY(home->showsFocusRing());
        QTest::qWait(250);  // past the row's colour fade
        const LarkColors c = lark(home);
        const QColor fill = w.colourAt(home, QPoint(home->width() / 2, home->height() / 2 - 12));
        // The ring runs just inside the fill.
        const QColor ring = w.colourAt(home, QPoint(home->width() / 2, 4));
        QVERIFY2(std::abs(fill.lightness() - c.ink.lightness()) < 12, qPrintable(fill.name()));
        const int apart = std::abs(ring.red() - fill.red()) + std::abs(ring.green() - fill.green())
                          + std::abs(ring.blue() - fill.blue());
        QVERIFY2(apart > 120, qPrintable(ring.name() + " on " + fill.name()));
    }
};

LARK_TEST_MAIN(TstShellFocus)
#include "tst_shell_focus.moc"
