// The account block against the fake backend: the first query's spinner, the signed-in rows, the
// avatar's initial, deletion with its confirmation and messages, redraws after a sign-in elsewhere,
// and a sign-out whose token store fails.
#include "support/test_main.h"

#include "core/design/lark_alert_dialog.h"
#include "core/design/lark_text.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_toast.h"
#include "core/dot_env.h"
#include "data/services/auth_service.h"
#include "plugins/client/memory_secure_store.h"
#include "presentation/settings/account_section.h"
#include "support/await_sync.h"
#include "support/fake_backend.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/route_host.h"

#include <QJsonObject>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The body of a GET /me answer: the account sits under "user", the same key that the login answer
// uses beside its token.
QJsonObject user(const QString &email)
{
    return {{"user", QJsonObject{{"id", "u-1"}, {"email", email}}}};
}

struct Window {
    // Builds the smallest shell the section works in: a navigator for the sign-in page and the
    // confirmation, and an overlay host that toast() reads from. The section makes its first query
    // from here, so a test sets up the token and the backend's answers before it creates a Window.
    Window()
    {
        root.resize(400, 760);
        auto *column = new QVBoxLayout(&root);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&root);
        column->addWidget(nav);
        OverlayHost::install(&root);
        // The builder stores the section in this object, so a Window has to stay where it was
        // constructed. The returned task is not awaited, as no test needs a result from the first
        // page.
        QCoro::Task<QVariant> first = nav->push(Route::page([this] {
            auto *page = new QWidget;
            auto *c = new QVBoxLayout(page);
            section = new AccountSection;
            c->addWidget(section);
            c->addStretch(1);
            return page;
        }));
        Q_UNUSED(first);
        root.show();
    }

    // Null when the section has no row of that name at the moment.
    LarkListTile *row(const char *name) const { return section->findChild<LarkListTile *>(QLatin1String(name)); }
    // Returns the dialog only if it is the content of the top route, has the expected name and is
    // visible; otherwise null. Tests use it both to reach the dialog and to prove that none is
    // open.
    LarkAlertDialog *confirmation() const
    {
        Route *top = nav->currentRoute();
        auto *d = top ? qobject_cast<LarkAlertDialog *>(top->content()) : nullptr;
        return d && d->objectName() == QLatin1String("deleteAccountConfirm") && d->isVisible() ? d : nullptr;
    }
    // An empty string stands for no snack as well as for one that is not a toast.
    QString toast() const
    {
        auto *view = qobject_cast<LarkToastView *>(OverlayHost::of(&root)->currentSnack());
        return view ? view->message() : QString();
    }
    // Opens the confirmation from the delete row.
    bool askToDelete() const
    {
        LarkListTile *remove = row("accountDelete");
        if (!remove)
            return false;
        // The dialog opens through the navigator and may take some turns of the event loop, so
        // this waits for it; false means that it did not appear in time.
        QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
        return QTest::qWaitFor([this] { return confirmation() != nullptr; });
    }

    QWidget root;
    Navigator *nav = nullptr;
    AccountSection *section = nullptr;
};

void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

}  // namespace

class TestAccountSection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void spinnerUntilTheFirstAnswerThenThreeRows();
    void signedOutOffersSignIn();
    void avatarInitial_data();
    void avatarInitial();
    void cancelAndBarrierChangeNothing_data();
    void cancelAndBarrierChangeNothing();
    void deletion_data();
    void deletion();
    void signInElsewhereRedraws();
    void failingSignOutLeavesItUsable();
    void signOutReturnsToTheSignInRow();

private:
    void signIn(const QString &email = QStringLiteral("bob@example.com"), int delayMs = 0);

    FakeBackend m_backend;
    // Not owned: initTestCase hands the object to SecureStore, and this pointer remains for making
    // it fail and for reaching the token.
    plugins::MemorySecureStore *m_secure = nullptr;
};

void TestAccountSection::initTestCase()
{
    // Runs once, before the first init(), which needs the address of the started server.
    QVERIFY(m_backend.start());
    auto secure = std::make_unique<plugins::MemorySecureStore>();
    // Taken before the move, which leaves the unique_ptr empty.
    m_secure = secure.get();
    plugins::SecureStore::setShared(std::move(secure));
    AuthService::usePreferences(nullptr);
}

void TestAccountSection::init()
{
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + m_backend.baseUrl().toString() + "\n"));
    m_backend.clearRequests();
    // Comes before the removal: a test that stopped while the store was set to fail would
    // otherwise keep the next one from starting signed out.
    m_secure->setFailing(false);
    awaitSync(m_secure->remove(AuthService::kTokenKey));
    // A request that no test prepared for gets a 404 instead of waiting for an answer.
    m_backend.setFallback([](const FakeBackend::Request &) { return FakeBackend::Response::json(404, QJsonObject{}); });
    m_backend.on("POST", "/api/v1/auth/logout", FakeBackend::Response::json(200, QJsonObject{}));
}

// Makes no login call: it writes a token to the store and lets GET /me answer with the account.
// Call it before creating the Window, whose section asks for the account at the start.
void TestAccountSection::signIn(const QString &email, int delayMs)
{
    awaitSync(m_secure->write(AuthService::kTokenKey, QStringLiteral("tok-1")));
    FakeBackend::Response me = FakeBackend::Response::json(200, user(email));
    me.delayMs = delayMs;
    m_backend.on("GET", "/api/v1/me", me);
}

void TestAccountSection::spinnerUntilTheFirstAnswerThenThreeRows()
{
    // The 300 ms delay keeps the first query open long enough to look at the waiting state.
    signIn(QStringLiteral("bob@example.com"), 300);
    Window w;
    QCOMPARE(w.section->look(), AccountSection::Look::waiting);
    LarkListTile *in = w.row("accountSignIn");
    QVERIFY(in);
    QVERIFY(qobject_cast<LarkSpinner *>(in->config().trailing));
    QCOMPARE(in->config().trailing->size(), QSize(18, 18));
    // The row already has its sign-in title while waiting, but a tap does nothing until the answer
    // is in.
    QVERIFY(!in->config().onTap);
    QCOMPARE(in->title(), QStringLiteral("Sign in or create an account"));

    QTRY_COMPARE(w.section->look(), AccountSection::Look::signedIn);
    QCOMPARE(w.section->rows().size(), 3);
    QCOMPARE(w.row("accountSignedIn")->title(), QStringLiteral("Signed in as"));
    QCOMPARE(w.row("accountSignedIn")->accessibleDescription(), QStringLiteral("bob@example.com"));
    QVERIFY(!w.row("accountSignedIn")->config().onTap);
    QCOMPARE(w.row("accountSignOut")->title(), QStringLiteral("Sign out"));
    QCOMPARE(w.row("accountDelete")->title(), QStringLiteral("Delete account"));
    QCOMPARE(w.row("accountDelete")->subtitle(), QStringLiteral("Permanently erase your account and its data"));
    // The stored token "tok-1" goes out as a bearer token. The signed-in look was reached above,
    // so at least one request is there for first().
    QCOMPARE(m_backend.requests("GET", "/api/v1/me").first().header("authorization"), QByteArray("Bearer tok-1"));
}

void TestAccountSection::signedOutOffersSignIn()
{
    // init() removed the token and signIn() is not called, so the section settles on signed out.
    Window w;
    QTRY_COMPARE(w.section->look(), AccountSection::Look::signedOut);
    LarkListTile *in = w.row("accountSignIn");
    QVERIFY(in->config().onTap);
    click(in);
    // The sign-in page opens on the nearest navigator.
    QTRY_COMPARE(w.nav->depth(), 2);
    // Checked by class name, which works without including the screen's header.
    QVERIFY(w.nav->currentRoute()->content()->inherits("SignInScreen"));
}

void TestAccountSection::avatarInitial_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("initial");
    QTest::newRow("lower case") << "bob@x" << "B";
    QTest::newRow("empty") << "" << "?";
    // The emoji takes two UTF-16 units, so cutting after the first QChar would leave half a
    // character.
    QTest::newRow("an emoji is one code point") << QString::fromUtf8("😀x@y") << QString::fromUtf8("😀");
    QTest::newRow("accented") << QString::fromUtf8("élise@x") << QString::fromUtf8("É");
}

void TestAccountSection::avatarInitial()
{
    QFETCH(QString, email);
    QFETCH(QString, initial);
    QCOMPARE(AccountAvatar::initialOf(email), initial);
    // The empty address is tried on initialOf() alone; the others are also checked in the avatar
    // that the section builds.
    if (!email.isEmpty()) {
        signIn(email);
        Window w;
        QTRY_COMPARE(w.section->look(), AccountSection::Look::signedIn);
        auto *avatar = qobject_cast<AccountAvatar *>(w.row("accountSignedIn")->config().leading);
        QVERIFY(avatar);
        QCOMPARE(avatar->initial(), initial);
        QCOMPARE(avatar->size(), QSize(32, 32));
    }
}

void TestAccountSection::cancelAndBarrierChangeNothing_data()
{
    QTest::addColumn<bool>("barrier");
    QTest::newRow("Cancel") << false;
    QTest::newRow("barrier") << true;
}

void TestAccountSection::cancelAndBarrierChangeNothing()
{
    QFETCH(bool, barrier);
    signIn();
    Window w;
    QTRY_COMPARE(w.section->look(), AccountSection::Look::signedIn);
    QVERIFY(w.askToDelete());
    LarkAlertDialog *d = w.confirmation();
    QCOMPARE(d->config().style, LarkAlertStyle::platform);
    QCOMPARE(d->titleView()->text(), QStringLiteral("Delete your account?"));
    QCOMPARE(d->config().actions.size(), 2);
    QCOMPARE(d->config().actions.at(0).label, QStringLiteral("Cancel"));
    QCOMPARE(d->config().actions.at(1).label, QStringLiteral("Delete permanently"));
    QVERIFY(d->config().actions.at(1).destructive);
    // The barrier is the RouteHost that holds the dialog, clicked at (3, 3), a corner away from
    // the dialog.
    if (barrier)
        QTest::mouseClick(qobject_cast<RouteHost *>(d->parentWidget()), Qt::LeftButton, {}, QPoint(3, 3));
    else
        click(d->findChild<QWidget *>("deleteCancel"));
    QTRY_COMPARE(w.nav->depth(), 1);
    // Gives a request or a toast set off by the closing a chance to appear before the checks that
    // there is none.
    QCoreApplication::processEvents();
    QVERIFY(m_backend.requests("DELETE", "/api/v1/me").isEmpty());
    QCOMPARE(w.toast(), QString());
    QCOMPARE(w.section->look(), AccountSection::Look::signedIn);
}

void TestAccountSection::deletion_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("signedOut");
    QTest::newRow("200") << 200 << "Your account has been deleted." << true;
    // A 401 ends like a 200, with the same message and the token gone; a 500 keeps the account
    // signed in.
    QTest::newRow("401 counts as done") << 401 << "Your account has been deleted." << true;
    QTest::newRow("500") << 500 << "Could not delete the account. Please try again." << false;
}

void TestAccountSection::deletion()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(bool, signedOut);
    signIn();
    // The body is the same for each status, so the outcome depends on the status alone, and the
    // server's "boom" is not what the user is shown.
    FakeBackend::Response answer = FakeBackend::Response::json(status, QJsonObject{{"error", "boom"}});
    // Leaves 200 ms in which the busy state can be seen and a second deletion tried.
    answer.delayMs = 200;
    m_backend.on("DELETE", "/api/v1/me", answer);
    Window w;
    QTRY_COMPARE(w.section->look(), AccountSection::Look::signedIn);
    QVERIFY(w.askToDelete());
    click(w.confirmation()->findChild<QWidget *>("deleteConfirm"));
    // Busy while the call runs: the spinner on the account row, a second deletion is not asked.
    QTRY_VERIFY(w.section->isBusy());
    QVERIFY(qobject_cast<LarkSpinner *>(w.row("accountSignedIn")->config().trailing));
    // The confirmation has to be gone first: the click below is meant for the row, and a dialog
    // still open would make the check after it fail.
    QTRY_COMPARE(w.nav->depth(), 1);
    click(w.row("accountDelete"));
    QCoreApplication::processEvents();
    QVERIFY(!w.confirmation());

    QTRY_COMPARE(w.toast(), message);
    QTRY_VERIFY(!w.section->isBusy());
    // The click made while busy must not have sent a second request either.
    QCOMPARE(m_backend.requests("DELETE", "/api/v1/me").size(), 1);
    // The stored token has to agree with the message: removed after 200 and 401, still there after
    // 500.
    QCOMPARE(awaitSync(AuthService::storedToken()).has_value(), !signedOut);
    if (signedOut) {
        QTRY_COMPARE(w.section->look(), AccountSection::Look::signedOut);
    } else {
        QCOMPARE(w.section->look(), AccountSection::Look::signedIn);
        QVERIFY(!w.row("accountSignedIn")->config().trailing);
    }
}

void TestAccountSection::signInElsewhereRedraws()
{
    Window w;
    QTRY_COMPARE(w.section->look(), AccountSection::Look::signedOut);
    m_backend.on("POST", "/api/v1/auth/login",
                 FakeBackend::Response::json(200, QJsonObject{{"token", "tok-2"},
                                                              {"user", QJsonObject{{"id", "u-2"}, {"email", "ann@x.io"}}}}));
    m_backend.on("GET", "/api/v1/me", FakeBackend::Response::json(200, user("ann@x.io")));
    // A service object of its own, as another screen would have. The section was not handed it, so
    // it has to learn of the sign-in some other way.
    AuthService other;
    awaitSync(other.login("ann@x.io", "secret1"));
    QTRY_COMPARE(w.section->look(), AccountSection::Look::signedIn);
    QCOMPARE(w.section->account()->email, QStringLiteral("ann@x.io"));

    // An expired token found by another query signs out here too.
    m_backend.on("GET", "/api/v1/me", FakeBackend::Response::json(401, QJsonObject{}));
    // me() reports the 401 as an empty optional. The query went out through the other service, yet
    // the section has to follow it.
    QCOMPARE(awaitSync(other.me()), std::nullopt);
    QTRY_COMPARE(w.section->look(), AccountSection::Look::signedOut);
}

void TestAccountSection::failingSignOutLeavesItUsable()
{
    signIn();
    Window w;
    QTRY_COMPARE(w.section->look(), AccountSection::Look::signedIn);
    // Switched on only after the section is signed in, since writing and reading the token need a
    // working store.
    m_secure->setFailing(true);
    click(w.row("accountSignOut"));
    QTRY_VERIFY(!w.section->isBusy());
    // The token could not be removed, so the account stays shown, with its sign-out row active and
    // no spinner left, ready for another try.
    QCOMPARE(w.section->look(), AccountSection::Look::signedIn);
    QVERIFY(w.row("accountSignOut")->config().onTap);
    QVERIFY(!w.row("accountSignedIn")->config().trailing);

    // Once the store works again, sign-out goes through.
    m_secure->setFailing(false);
    click(w.row("accountSignOut"));
    QTRY_COMPARE(w.section->look(), AccountSection::Look::signedOut);
}

void TestAccountSection::signOutReturnsToTheSignInRow()
{
    signIn();
    Window w;
    QTRY_COMPARE(w.section->look(), AccountSection::Look::signedIn);
    click(w.row("accountSignOut"));
    QTRY_COMPARE(w.section->look(), AccountSection::Look::signedOut);
    QVERIFY(!awaitSync(AuthService::storedToken()));
    // Waited for, because the request may reach the backend after the section has changed its
    // look. It has to be exactly one.
    QTRY_COMPARE(m_backend.requests("POST", "/api/v1/auth/logout").size(), 1);
    // Only the sign-in row is left of the three.
    QCOMPARE(w.section->rows().size(), 1);
}

LARK_TEST_MAIN(TestAccountSection)
#include "tst_account_section.moc"
