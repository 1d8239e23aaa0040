// The sign-in page end to end: typing, field checks, the backend's answers and how the page closes.
#include "support/test_main.h"
#include "toolkit/scope.h"
#include "core/design/style_themes.h"
#include "core/design/lark_theme_x.h"
#include "core/design/theme_data.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_button.h"
#include "core/design/lark_text_field.h"
#include "core/dot_env.h"
#include "data/services/auth_service.h"
#include "plugins/client/memory_secure_store.h"
#include "presentation/auth/sign_in_screen.h"
#include "support/fake_backend.h"
#include "toolkit/navigator.h"
#include "toolkit/text_field.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The answer of a successful login or registration. The same token is later looked up in the
// secure store, so the two texts must agree.
QJsonObject signedIn()
{
    return {{"token", "tok-screen-1"}, {"user", QJsonObject{{"id", "u-9"}, {"email", "ann@example.com"}}}};
}

// A window with a navigator whose first page opens the sign-in page, as the account section does.
struct Harness {
    // Shared with the task: a page still open when the harness goes completes in a later turn.
    std::shared_ptr<std::optional<bool>> result = std::make_shared<std::optional<bool>>();
    QWidget window;
    Navigator *nav = nullptr;
    QWidget *home = nullptr;

    // Shows the window with its first page in place; home is what open() later starts the sign-in
    // page from.
    Harness()
    {
        window.resize(480, 720);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&window);
        layout->addWidget(nav);
        QCoro::Task<QVariant> first = nav->push(Route::page([this] { return home = new QWidget; }));
        Q_UNUSED(first);
        window.show();
    }

    // Opens the page and waits until it can take input. The shared result stays empty while the
    // page is open, then holds true after a sign-in or false when the user left. Null means the
    // page did not settle in time.
    SignInScreen *open()
    {
        // The lambda captures nothing and takes its inputs as parameters. Parameters are copied
        // into the coroutine, while captures would live in the lambda object, which is gone after
        // this statement although the coroutine still waits for the page to close.
        QCoro::Task<void> opening = [](QWidget *from, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
            QCoro::Task<bool> pushing = SignInScreen::open(from);
            const bool yes = co_await std::move(pushing);
            *out = yes;
        }(home, result);
        // Settled: its transition has ended and the page itself shows.
        if (!QTest::qWaitFor([this] { return nav->depth() == 2 && screen() && screen()->isVisible(); }))
            return nullptr;
        return screen();
    }

    // Null when the top route holds something other than the sign-in page, for example a dialog
    // that covers it.
    SignInScreen *screen() const
    {
        Route *top = nav->currentRoute();
        return top ? qobject_cast<SignInScreen *>(top->content()) : nullptr;
    }
};

// Types into the inner line edit, because the outer field is only its frame for these events. The
// text goes in at the cursor, one key at a time.
void type(LarkTextField *field, const QString &text)
{
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), text);
}

void click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

// An empty string means that the field shows no error.
QString fieldError(LarkTextField *field) { return field->field()->errorText(); }

}  // namespace

class TestSignInScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void fieldChecksOnSubmit_data();
    void fieldChecksOnSubmit();
    void refusalShowsTheServerTextAndModeSwitchClearsIt();
    void modeSwitchHandsTypingToTheFirstField();
    void otherFailuresShowUnreachable_data();
    void otherFailuresShowUnreachable();
    void successClosesWithYes_data();
    void successClosesWithYes();
    void oneRequestAtATime();
    void leavingDropsTheOutcome();
    void aCoveredPageKeepsItsOutcome_data();
    void aCoveredPageKeepsItsOutcome();
    void badgeIsInThePrimaryColour();

private:
    // One server for the whole class. Its answers and recorded requests are reset before each test
    // in init().
    FakeBackend m_backend;
    // Not an owner: the shared store holds the object, and this pointer lets the tests look inside
    // it.
    plugins::MemorySecureStore *m_secure = nullptr;
};

void TestSignInScreen::initTestCase()
{
    // The server has to run before init() asks for its address.
    QVERIFY(m_backend.start());
    auto secure = std::make_unique<plugins::MemorySecureStore>();
    // Taken before the move, because the unique_ptr is empty afterwards.
    m_secure = secure.get();
    plugins::SecureStore::setShared(std::move(secure));
    AuthService::usePreferences(nullptr);
}

// Runs before each test and each data row, so that none depends on the one before it.
void TestSignInScreen::init()
{
    // Set anew each time because one row of otherFailuresShowUnreachable points the address at a
    // closed port.
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + m_backend.baseUrl().toString() + "\n"));
    m_backend.clearRequests();
    // The default answer is a refusal, which leaves the page open. Tests that need another answer
    // replace it.
    m_backend.setFallback([](const FakeBackend::Request &) {
        return FakeBackend::Response::json(401, QJsonObject{{"error", "Wrong password"}});
    });
    // Without this, a token saved by an earlier row could make the check in successClosesWithYes
    // pass.
    QCoro::waitFor(m_secure->remove(AuthService::kTokenKey));
}

void TestSignInScreen::fieldChecksOnSubmit_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("emailOk");
    QTest::addColumn<bool>("passwordOk");
    // Empty in the rows where the form must not send anything.
    QTest::addColumn<QString>("sentEmail");

    QTest::newRow("spaces around the address are dropped") << "  ann@example.com  " << "secret" << true << true
                                                           << "ann@example.com";
    // The check wants an @ and a dot but does not ask for the dot to come after the @.
    QTest::newRow("a dot only before the @ passes") << "ann.lee@localhost" << "secret" << true << true
                                                    << "ann.lee@localhost";
    QTest::newRow("no @") << "ann.example.com" << "secret" << false << true << "";
    QTest::newRow("no dot") << "ann@example" << "secret" << false << true << "";
    // One short of the minimum of 6.
    QTest::newRow("5 characters") << "ann@example.com" << "12345" << true << false << "";
    // The password is 2 spaces, a letter and 3 spaces: 6 characters, enough only because it is not
    // trimmed, unlike the address.
    QTest::newRow("white space counts") << "ann@example.com" << "  a   " << true << true << "ann@example.com";
    // Both fields must show their error from the same press; the first failure does not hide the
    // second.
    QTest::newRow("both wrong") << "   " << "" << false << false << "";
}

void TestSignInScreen::fieldChecksOnSubmit()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, emailOk);
    QFETCH(bool, passwordOk);
    QFETCH(QString, sentEmail);

    Harness h;
    SignInScreen *page = h.open();
    QVERIFY(page);
    type(page->emailField(), email);
    type(page->passwordField(), password);
    // Nothing is checked while typing.
    QVERIFY(fieldError(page->emailField()).isEmpty());
    QVERIFY(fieldError(page->passwordField()).isEmpty());

    click(page->submitButton());
    // The field errors are set during the click itself, so they are compared without waiting.
    QCOMPARE(fieldError(page->emailField()), emailOk ? QString() : QString("Enter a valid email"));
    QCOMPARE(fieldError(page->passwordField()), passwordOk ? QString() : QString("At least 6 characters"));
    if (!emailOk || !passwordOk) {
        // Gives a request that should not exist the time to arrive, so that the empty list means
        // something.
        QTest::qWait(100);
        QVERIFY(m_backend.requests().isEmpty());
        QVERIFY(!page->isBusy());
        return;
    }
    // The refusal set in init() ends the request but leaves the page open, so page may still be
    // used afterwards.
    QTRY_VERIFY(!page->isBusy());
    QCOMPARE(m_backend.requests().size(), 1);
    const QJsonObject body = m_backend.requests().first().json().toObject();
    QCOMPARE(m_backend.requests().first().path, QString("/api/v1/auth/login"));
    QCOMPARE(body.value("email").toString(), sentEmail);
    // The password is compared as it was typed, spaces included, while the address is compared
    // after trimming.
    QCOMPARE(body.value("password").toString(), password);
}

void TestSignInScreen::refusalShowsTheServerTextAndModeSwitchClearsIt()
{
    Harness h;
    SignInScreen *page = h.open();
    QVERIFY(page);
    QCOMPARE(page->appBar()->config().title, QString("Sign in"));
    QCOMPARE(page->heading()->text(), QString("Welcome back"));
    QVERIFY(page->errorLine()->isHidden());
    // Typing starts in the email field.
    QTRY_VERIFY(page->emailField()->lineEdit()->hasFocus() || h.window.focusWidget() == page->emailField()->lineEdit());
    // Kept from before the message appears, to compare with the position afterwards.
    const int fieldTop = page->emailField()->mapTo(page, QPoint()).y();

    type(page->emailField(), "ann@example.com");
    type(page->passwordField(), "wrong-one");
    QTest::keyClick(page->passwordField()->lineEdit(), Qt::Key_Return);  // Enter submits
    QTRY_VERIFY(page->errorLine()->isVisible());
    QCOMPARE(page->errorLine()->text(), QString("Wrong password"));
    // The message grows the form downwards; what the user was typing into stays where it was.
    QTRY_COMPARE(page->emailField()->mapTo(page, QPoint()).y(), fieldTop);
    // The message comes from the server, so it must be shown as text and not read as markup.
    QCOMPARE(page->errorLine()->textFormat(), Qt::PlainText);
    QCOMPARE(h.nav->depth(), 2);  // a failure never closes the page
    // Tests whether the optional holds a value, not the value itself: the page has not closed with
    // either answer.
    QVERIFY(!*h.result);

    // The server sent no "error": the client's own text.
    m_backend.setFallback([](const FakeBackend::Request &) { return FakeBackend::Response::json(403, QJsonObject{}); });
    // Sends the same texts again. The line still shows the first message, so the next check waits
    // for it to change.
    click(page->submitButton());
    QTRY_COMPARE(page->errorLine()->text(), QString("Authentication failed"));

    click(page->modeSwitch());
    QVERIFY(page->isCreateAccountMode());
    // The message belongs to the failed sign-in, so it must not stay on in the other mode.
    QVERIFY(page->errorLine()->isHidden());
    QCOMPARE(page->appBar()->config().title, QString("Create account"));
    QCOMPARE(page->heading()->text(), QString("Create your account"));
    QCOMPARE(page->submitButton()->config().label, QString("Create account"));
    QCOMPARE(page->modeSwitch()->config().label, QString("Already have an account? Sign in"));
    // The typed texts stay.
    QCOMPARE(page->emailField()->text(), QString("ann@example.com"));
    QCOMPARE(page->passwordField()->text(), QString("wrong-one"));
    // The switch must not turn the password into readable text.
    QCOMPARE(page->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
}

void TestSignInScreen::modeSwitchHandsTypingToTheFirstField()
{
    Harness h;
    SignInScreen *page = h.open();
    QVERIFY(page);
    type(page->emailField(), "ann@example.com");
    QLineEdit *email = page->emailField()->lineEdit();
    // From the keyboard, both ways: Enter on "Don't have an account?", Space on "Already have an account?".
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        // The mode is read afresh in each round, so the first key goes to account creation and the
        // second goes back.
        const bool wasCreating = page->isCreateAccountMode();
        page->modeSwitch()->setFocus(Qt::TabFocusReason);
        // Asks the window and not the widget, because focusWidget() also answers when the window
        // is not the active one.
        QCOMPARE(h.window.focusWidget(), page->modeSwitch());
        QTest::keyClick(page->modeSwitch(), key);
        QCOMPARE(page->isCreateAccountMode(), !wasCreating);
        // A line edit selects all its text when it gets the focus by Tab, and the next key would
        // then replace the address. The checks below make sure that this does not happen here.
        QCOMPARE(h.window.focusWidget(), email);
        // Typing goes on where it was: the text stays, unselected.
        QVERIFY(!email->hasSelectedText());
        QCOMPARE(email->cursorPosition(), email->text().size());
    }
    // Typed straight after the last switch without a click, so the result shows that the cursor
    // was at the end.
    QTest::keyClicks(email, ".uk");
    QCOMPARE(page->emailField()->text(), QString("ann@example.com.uk"));
}

void TestSignInScreen::otherFailuresShowUnreachable_data()
{
    QTest::addColumn<bool>("noServer");
    QTest::addColumn<QByteArray>("body");
    // The body is not used in this row, as the request does not get to the server.
    QTest::newRow("no connection") << true << QByteArray();
    QTest::newRow("an answer that is not JSON") << false << QByteArray("<html>502</html>");
}

void TestSignInScreen::otherFailuresShowUnreachable()
{
    QFETCH(bool, noServer);
    QFETCH(QByteArray, body);
    if (noServer) {
        // Listening and closing again finds a port on which nobody answers. The port is read
        // before the close, because serverPort() is 0 afterwards.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        DotEnv::setCurrent(DotEnv::parse(QString("ZAVUZ_API_BASE=http://127.0.0.1:%1\n").arg(port)));
    }
    // Set for both rows, but only the second one reaches it. The status is the same in either
    // case; what matters is a body that cannot be parsed.
    m_backend.setFallback([body](const FakeBackend::Request &) { return FakeBackend::Response::raw(502, body); });

    Harness h;
    SignInScreen *page = h.open();
    QVERIFY(page);
    type(page->emailField(), "ann@example.com");
    type(page->passwordField(), "secret1");
    click(page->submitButton());
    QTRY_COMPARE(page->errorLine()->text(), QString("Could not reach the server. Please try again."));
    QVERIFY(page->errorLine()->isVisible());
    QVERIFY(!page->isBusy());
    // The button can be pressed again, so the user can try once more without reopening the page.
    QVERIFY(page->submitButton()->isActive());
    QCOMPARE(h.nav->depth(), 2);
}

void TestSignInScreen::successClosesWithYes_data()
{
    QTest::addColumn<bool>("createAccount");
    QTest::newRow("sign-in") << false;
    QTest::newRow("registration") << true;
}

void TestSignInScreen::successClosesWithYes()
{
    QFETCH(bool, createAccount);
    // Both rows get the same answer, so only the request path tells signing in from registering.
    m_backend.setFallback([](const FakeBackend::Request &) { return FakeBackend::Response::json(200, signedIn()); });

    Harness h;
    SignInScreen *page = h.open();
    QVERIFY(page);
    if (createAccount)
        click(page->modeSwitch());
    type(page->emailField(), " ann@example.com");
    type(page->passwordField(), "secret1");
    click(page->submitButton());
    // From here on the page may already be deleted, so the checks use just the harness, the server
    // and the store.
    QTRY_COMPARE(*h.result, std::optional<bool>(true));
    QTRY_COMPARE(h.nav->depth(), 1);
    QCOMPARE(m_backend.requests().size(), 1);
    QCOMPARE(m_backend.requests().first().path,
             createAccount ? QString("/api/v1/auth/register") : QString("/api/v1/auth/login"));
    // The token from the answer has been stored under the key that AuthService reads.
    QCOMPARE(m_secure->entries().value(AuthService::kTokenKey), QString("tok-screen-1"));
}

void TestSignInScreen::oneRequestAtATime()
{
    FakeBackend::Response slow = FakeBackend::Response::json(401, QJsonObject{{"error", "Wrong password"}});
    // Keeps the first request open long enough for the extra presses below to fall inside it.
    slow.delayMs = 400;
    m_backend.setFallback([slow](const FakeBackend::Request &) { return slow; });

    Harness h;
    SignInScreen *page = h.open();
    QVERIFY(page);
    type(page->emailField(), "ann@example.com");
    type(page->passwordField(), "secret1");
    QTest::keyClick(page->passwordField()->lineEdit(), Qt::Key_Return);
    // Busy is set within the key press, with no wait, so no second press can slip in between.
    QVERIFY(page->isBusy());
    // Busy: the button shows its loading state and neither it nor the mode switch can be pressed.
    QVERIFY(page->submitButton()->config().loading);
    QVERIFY(!page->submitButton()->isActive());
    // An empty handler is how the switch is turned off.
    QVERIFY(!page->modeSwitch()->config().onTap);
    // Tries the three ways in: Enter in the field, the button and the mode switch. The single
    // request counted at the end shows that none got through.
    QTest::keyClick(page->passwordField()->lineEdit(), Qt::Key_Return);
    click(page->submitButton());
    click(page->modeSwitch());
    QVERIFY(!page->isCreateAccountMode());

    QTRY_VERIFY(!page->isBusy());
    QCOMPARE(page->errorText(), QString("Wrong password"));
    QCOMPARE(m_backend.requests().size(), 1);
    // Once the answer is in, the button works again.
    QVERIFY(page->submitButton()->isActive());
}

void TestSignInScreen::leavingDropsTheOutcome()
{
    FakeBackend::Response slow = FakeBackend::Response::json(200, signedIn());
    slow.delayMs = 300;
    m_backend.setFallback([slow](const FakeBackend::Request &) { return slow; });

    Harness h;
    SignInScreen *page = h.open();
    QVERIFY(page);
    type(page->emailField(), "ann@example.com");
    type(page->passwordField(), "secret1");
    click(page->submitButton());
    // Waits until the server has the request, so the page is left with an answer really under way.
    QTRY_COMPARE(m_backend.requests().size(), 1);
    QVERIFY(h.nav->maybePop());  // the user leaves by the top bar

    // Left without a result; the closed page's request ends with it, and nothing is shown or popped.
    QTRY_COMPARE(*h.result, std::optional<bool>(false));
    QTRY_COMPARE(h.nav->depth(), 1);
    // Longer than the 300 ms delay, so an answer that still had an effect would have shown it by
    // now.
    QTest::qWait(500);
    QCOMPARE(h.nav->depth(), 1);
    // The first page is on top again, which also rules out a second pop.
    QVERIFY(h.nav->currentRoute()->content() == h.home);
}

// A request that ends while another route covers the page still counts: busy clears, a refusal
// shows, and a success closes the page with yes once the route above has gone.
void TestSignInScreen::aCoveredPageKeepsItsOutcome_data()
{
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("refused") << false;
    QTest::newRow("signed in") << true;
}

void TestSignInScreen::aCoveredPageKeepsItsOutcome()
{
    QFETCH(bool, succeeds);
    FakeBackend::Response slow = succeeds ? FakeBackend::Response::json(200, signedIn())
                                          : FakeBackend::Response::json(401, QJsonObject{{"error", "Wrong password"}});
    slow.delayMs = 300;
    m_backend.setFallback([slow](const FakeBackend::Request &) { return slow; });

    Harness h;
    // A QPointer, since the page closes and is deleted in the row that succeeds.
    QPointer<SignInScreen> page = h.open();
    QVERIFY(page);
    type(page->emailField(), "ann@example.com");
    type(page->passwordField(), "secret1");
    click(page->submitButton());
    QTRY_COMPARE(m_backend.requests().size(), 1);
    // Pushed while the answer is still delayed, so the request ends with the dialog on top of the
    // page.
    QCoro::Task<QVariant> covering = h.nav->push(Route::dialog([] { return new QWidget; }));
    Q_UNUSED(covering);
    QCOMPARE(h.nav->depth(), 3);

    QTRY_VERIFY(!page->isBusy());
    // Still 3 after the answer: a success must not pop the dialog, nor take the page out from
    // under it.
    QCOMPARE(h.nav->depth(), 3);
    if (!succeeds) {
        QCOMPARE(page->errorText(), QString("Wrong password"));
        return;
    }
    // Removes only the dialog. The page then closes by itself, so the depth goes from 3 over 2 to
    // 1 without further input.
    QVERIFY(h.nav->pop());
    QTRY_COMPARE(*h.result, std::optional<bool>(true));
    QTRY_COMPARE(h.nav->depth(), 1);
}

// The adaptive theme's primary colour is its ink, whatever the accent.
void TestSignInScreen::badgeIsInThePrimaryColour()
{
    Harness h;
    // Attached to the window before the page opens, so the page finds this theme when it looks
    // upwards. The accent is a colour clearly unlike the ink, so a badge that used it would fail.
    Scope<ThemeData>::attach(&h.window, StyleThemes::of(UiStyle::adaptive, Brightness::light, QColor(0xFFE8623A)));
    SignInScreen *page = h.open();
    QVERIFY(page);
    QCOMPARE(page->badge()->color(), themeOf(page).colorScheme.primary);
    // Together with the line above this also shows that the primary colour and the ink are the
    // same in this theme.
    QCOMPARE(page->badge()->color(), lark(page).ink);
}

LARK_TEST_MAIN(TestSignInScreen)
#include "tst_sign_in_screen.moc"
