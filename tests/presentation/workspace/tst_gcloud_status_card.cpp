// The status card's states, the manual note and the terminal page against the fake CLI.
#include "support/test_main.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_button.h"
#include "core/l10n_context.h"
#include "core/design/lark_icon_button.h"
#include "core/design/lark_subtitle.h"
#include "core/design/lark_text.h"
#include "data/services/gcloud/gcloud_console.h"
#include "data/services/gcloud/process_host.h"
#include "presentation/workspace/gcloud_manual_note.h"
#include "presentation/workspace/gcloud_settings.h"
#include "presentation/workspace/gcloud_status_card.h"
#include "presentation/workspace/gcloud_terminal.h"
#include "presentation/workspace/gcloud_terminal_screen.h"
#include "core/design/lark_alert_dialog.h"
#include "presentation/sales_common/status_pill.h"
#include "toolkit/navigator.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include "test_paths.h"

namespace {

// LARKSPAN_TEST_FIXTURES has to expand to a string literal, because it is joined to "/gcloud" by
// literal concatenation.
const QString kCardFixtures = QStringLiteral(LARKSPAN_TEST_FIXTURES "/gcloud");

// Keeps the event loop turning until the condition holds, which is what lets process output and
// queued updates arrive. It returns false after ten seconds, so callers wrap it in QVERIFY.
bool waitForCard(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 10000); }

} // namespace

// Test and fake CLI talk through files in one folder: a test writes the state it wants with
// writeState(), lets a console detect or run, then reads the card's widgets, and calls() shows
// which commands were started. State has to be in place before detect(), since the card shows what
// detection found.
class TestGcloudStatusCard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void beforeDetectOnlyTheSpinner();
    void signedInLine_data();
    void signedInLine();
    void notSignedInOffersSignIn();
    void whileRunningNothingCanBePressed();
    void notFound();
    void addresses();
    void pageHeights_data();
    void pageHeights();
    void sandboxedPageStartsNothing();
    void pageFocusesItsCommandLine();
    void pageTakesTheFocusFromItsOpener();
    void escapeClearsTheLineThenLeaves();
    void leavingWhileACommandRunsAsksFirst();

private:
    void writeState(const QString &name, const QByteArray &content);
    QStringList calls() const;
    // Handed to the fake CLI as FAKE_GCLOUD_STATE and emptied by init(), so no test may count on a
    // file from an earlier one.
    QTemporaryDir state_;
    // The single folder on PATH. It holds a copy of the fake so that notFound() can rename it
    // without touching the fixtures.
    QTemporaryDir bin_;
};

void TestGcloudStatusCard::initTestCase()
{
    QVERIFY(state_.isValid());
    QVERIFY(bin_.isValid());
    // A copy of the fake on its own PATH folder, so a test can take it away.
    QVERIFY(QFile::copy(kCardFixtures + QStringLiteral("/sdk/bin/gcloud"), bin_.filePath(QStringLiteral("gcloud"))));
    // PATH is replaced, not extended, so a real gcloud elsewhere on the machine's PATH can't be
    // picked up through it.
    qputenv("PATH", bin_.path().toUtf8());
    // Code that starts the shell named by SHELL gets the fixture instead of the login shell of
    // whoever runs the test.
    qputenv("SHELL", (kCardFixtures + QStringLiteral("/login_shell")).toUtf8());
    qputenv("FAKE_LOGIN_PATH", "");
    qputenv("FAKE_GCLOUD_STATE", state_.path().toUtf8());
    qunsetenv("APP_SANDBOX_CONTAINER_ID");
}

// Qt Test calls this before every test function and every data row. Without it the second row of
// signedInLine() would still find the project file of the first and show alpha-prod.
void TestGcloudStatusCard::init()
{
    for (const QString &name : QDir(state_.path()).entryList(QDir::Files))
        QFile::remove(state_.filePath(name));
    // Repeated here because sandboxedPageStartsNothing() sets the variable, and a failed check
    // there returns before its own unset.
    qunsetenv("APP_SANDBOX_CONTAINER_ID");
}

// Replaces the whole file, and creates it even for empty content, which is all that "hang" needs.
// The file is flushed and closed on return, so a process started afterwards reads it complete. A
// failed QVERIFY leaves this helper but not the calling test.
void TestGcloudStatusCard::writeState(const QString &name, const QByteArray &content)
{
    QFile file(state_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Gives one entry per non-empty line. A missing file counts as no calls, which is what the sandbox
// test relies on.
QStringList TestGcloudStatusCard::calls() const
{
    QFile file(state_.filePath(QStringLiteral("calls")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// detect() is deliberately not called here, so the console has no info yet and the card must show
// neither a result nor a button.
void TestGcloudStatusCard::beforeDetectOnlyTheSpinner()
{
    GcloudConsole console;
    GcloudStatusCard card(&console);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QVERIFY(card.lookingText()->isVisible());
    QCOMPARE(card.lookingText()->text(), QStringLiteral("Looking for the Google Cloud CLI…"));
    QVERIFY(!card.titleText()->isVisible());
    QVERIFY(!card.checkAgainButton()->isVisible());
    QVERIFY(!card.signInButton()->isVisible());
    QVERIFY(!card.installButton()->isVisible());
}

void TestGcloudStatusCard::signedInLine_data()
{
    QTest::addColumn<QByteArray>("project");
    QTest::addColumn<QString>("line");
    // The state file ends in a newline and the expected line doesn't, so this row also checks that
    // the newline is dropped on the way to the card.
    QTest::newRow("with a project") << QByteArray("alpha-prod\n") << "Signed in as me@example.com · project alpha-prod";
    // An empty project means that no project file is written at all, and the card then leaves out
    // the separator as well as the name.
    QTest::newRow("without a project") << QByteArray() << "Signed in as me@example.com";
}

void TestGcloudStatusCard::signedInLine()
{
    QFETCH(QByteArray, project);
    QFETCH(QString, line);
    writeState(QStringLiteral("account"), "me@example.com\n");
    if (!project.isEmpty())
        writeState(QStringLiteral("project"), project);
    GcloudConsole console;
    GcloudStatusCard card(&console);
    card.show();
    // Runs the detection coroutine to its end in a nested event loop. The card is read right
    // after, so it must have updated itself by then.
    QCoro::waitFor(console.detect());
    QVERIFY(!card.lookingText()->isVisible());
    QCOMPARE(card.titleText()->text(), QStringLiteral("gcloud"));
    QVERIFY(card.versionPill()->isVisible());
    // Compared with what the console found, not with a literal, so the fixture's version number
    // can change freely.
    QCOMPARE(card.versionPill()->config().text, console.info()->version);
    QVERIFY(card.versionPill()->config().ok);
    QCOMPARE(card.bodyText()->text(), line);
    QVERIFY(!card.signInButton()->isVisible());
    QVERIFY(card.checkAgainButton()->isVisible());
    // These tests tell a pressable button by a set onTap handler; busy or running states are
    // expected to leave it empty.
    QVERIFY(card.checkAgainButton()->config().onTap);
    // The header's parts share one centre line.
    const auto middle = [&card](const QWidget *w) { return w->mapTo(&card, w->rect().center()).y(); };
    // QRect::center() works in whole pixels: a height of 20 gives row 9 and a height of 21 gives
    // row 10. One pixel of difference is therefore rounding, not a misaligned header.
    QVERIFY(std::abs(middle(card.titleText()) - middle(card.versionPill())) <= 1);
    QVERIFY(std::abs(middle(card.titleText()) - middle(card.checkAgainButton())) <= 1);
}

// init() has emptied the state folder, so there is no account file and detection ends with a CLI
// that is installed but signed out.
void TestGcloudStatusCard::notSignedInOffersSignIn()
{
    GcloudConsole console;
    GcloudStatusCard card(&console);
    card.show();
    QCoro::waitFor(console.detect());
    QCOMPARE(card.bodyText()->text(),
             QStringLiteral("Not signed in. Sign in with the Google account that owns the Cloud project."));
    QVERIFY(card.signInButton()->isVisible());
    QCOMPARE(card.signInButton()->config().label, QStringLiteral("Sign in to Google Cloud"));
    QVERIFY(card.signInButton()->config().onTap);

    // Sign-in runs the CLI's login, then detects again.
    QTest::mouseClick(card.signInButton(), Qt::LeftButton);
    QVERIFY(waitForCard([&] { return calls().contains(QStringLiteral("auth login --brief")); }));
    // Login and the detection after it are separate phases of the console, so both flags are
    // awaited before the card is looked at again.
    QVERIFY(waitForCard([&] { return !console.running() && !console.detecting(); }));
    // The fake login leaves no account behind here, so the new detection must offer sign-in once
    // more.
    QVERIFY(card.signInButton()->isVisible());

    // Busy is set from outside while the console itself is idle, and it must still take both
    // handlers away.
    card.setBusy(true);
    QVERIFY(!card.signInButton()->config().onTap);
    QVERIFY(!card.checkAgainButton()->config().onTap);
}

void TestGcloudStatusCard::whileRunningNothingCanBePressed()
{
    GcloudConsole console;
    GcloudStatusCard card(&console);
    card.show();
    QCoro::waitFor(console.detect());
    // Written only after detection is over, so that it holds back the run below and not the
    // detection.
    writeState(QStringLiteral("hang"), "");
    // A QCoro task starts running at the call. It is kept in a variable so that it can be awaited
    // after the cancel.
    auto run = console.run({QStringLiteral("projects"), QStringLiteral("list")});
    QVERIFY(waitForCard([&] { return console.running(); }));
    QVERIFY(card.disabled());
    QVERIFY(!card.checkAgainButton()->config().onTap);
    QVERIFY(!card.signInButton()->config().onTap);
    QVERIFY(card.signInButton()->config().loading);
    console.cancel();
    // The task can only be moved, not copied. Awaiting it lets the run finish before the console
    // goes out of scope, and the card is checked for its idle state after that.
    QCoro::waitFor(std::move(run));
    QVERIFY(!card.disabled());
    QVERIFY(card.checkAgainButton()->config().onTap);
}

void TestGcloudStatusCard::notFound()
{
    // Taking the copy off PATH proves nothing on a machine with a real CLI in one of the fixed
    // folders, so the test skips there.
    for (const QString &folder : ProcessHost::fixedFolders(QDir::homePath()))
        if (QFileInfo(folder + QStringLiteral("/gcloud")).isExecutable())
            QSKIP("a cloud CLI is installed in one of the fixed folders of this machine");
    const QString cli = bin_.filePath(QStringLiteral("gcloud"));
    QVERIFY(QFile::rename(cli, cli + QStringLiteral(".away")));
    GcloudConsole console;
    GcloudStatusCard card(&console);
    card.show();
    QCoro::waitFor(console.detect());
    // Put back before the first check of the result, because a failed check returns at once and
    // would leave the later tests without a CLI.
    QVERIFY(QFile::rename(cli + QStringLiteral(".away"), cli));
    // On failure the message names the path that was found, which tells where the unexpected CLI
    // sits.
    QVERIFY2(!console.installed(), qPrintable(console.info()->path.value_or(QString())));
    QCOMPARE(card.titleText()->text(), QStringLiteral("Google Cloud CLI not found"));
    QCOMPARE(card.bodyText()->text(), QStringLiteral("Install gcloud, press ↻ and this app runs every command for you. "
                                                     "Until then, use Cloud Shell."));
    QVERIFY(!card.versionPill()->isVisible());
    QVERIFY(card.installButton()->isVisible());
    QCOMPARE(card.installButton()->config().variant, LarkButtonVariant::secondary);
    QCOMPARE(card.cloudShellButton()->config().label, QStringLiteral("Open Cloud Shell"));
    QCOMPARE(card.cloudShellButton()->config().variant, LarkButtonVariant::outline);
    QVERIFY(!card.signInButton()->isVisible());

    // Check again finds it once it is back.
    QTest::mouseClick(card.checkAgainButton(), Qt::LeftButton);
    // Only the console is waited for. The title is compared straight after, so the card has to
    // follow the console without delay.
    QVERIFY(waitForCard([&] { return console.installed(); }));
    QCOMPARE(card.titleText()->text(), QStringLiteral("gcloud"));
}

void TestGcloudStatusCard::addresses()
{
    QCOMPARE(GcloudSettings::cloudShellUrl(), QUrl(QStringLiteral("https://shell.cloud.google.com/?show=terminal")));
    QCOMPARE(GcloudSettings::installDocsUrl(), QUrl(QStringLiteral("https://cloud.google.com/sdk/docs/install")));
}

void TestGcloudStatusCard::pageHeights_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("terminal");
    // The terminal takes no fixed share of the window: from 600 to 900 it gains 200 pixels, from
    // 900 to 1200 only 160.
    QTest::newRow("600") << 600 << 280;
    QTest::newRow("900") << 900 << 480;
    QTest::newRow("1200") << 1200 << 640;
}

void TestGcloudStatusCard::pageHeights()
{
    QFETCH(int, window);
    QFETCH(int, terminal);
    GcloudTerminalScreen page;
    page.resize(1000, window);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.terminal());
    QCOMPARE(page.terminal()->box()->height(), terminal);
    QVERIFY(page.statusCard()->isVisible());
    QCOMPARE(page.subtitle()->config().text, l10n(&page).gcloudIntro());
    // Nothing starts under the app bar.
    QVERIFY(page.statusCard()->mapTo(&page, QPoint()).y() >= page.appBar()->height());
    // The page starts detection by itself. Waiting for the result keeps it from being destroyed
    // with that work still under way.
    QVERIFY(waitForCard([&] { return page.console()->info().has_value(); }));
}

void TestGcloudStatusCard::sandboxedPageStartsNothing()
{
    // Set before the page is built, so that the page meets it from its constructor on.
    qputenv("APP_SANDBOX_CONTAINER_ID", "");
    GcloudTerminalScreen page;
    page.resize(900, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // In the sandbox these two accessors return null, not hidden widgets, so code using them has
    // to check first.
    QVERIFY(!page.terminal());
    QVERIFY(!page.statusCard());
    QVERIFY(page.manualNote()->isVisible());
    QCOMPARE(page.subtitle()->config().text,
             QStringLiteral("The gcloud terminal is part of Larkspan for Mac, Windows and Linux."));
    QCOMPARE(page.manualNote()->text()->text(),
             QStringLiteral("This build runs in the macOS App Sandbox, so it can't start gcloud. Copy each command "
                            "into Terminal or Cloud Shell."));
    QCOMPARE(page.manualNote()->cloudShellButton()->config().label, QStringLiteral("Open Cloud Shell"));
    // That nothing happens can't be waited for as a condition, so a late start gets 100 ms to show
    // up in the calls file.
    QTest::qWait(100);
    QVERIFY(calls().isEmpty());
    qunsetenv("APP_SANDBOX_CONTAINER_ID");
    // Built by itself with the variable gone, the note gives the general advice in place of the
    // sandbox explanation.
    GcloudManualNote plain;
    QCOMPARE(plain.text()->text(), QStringLiteral("Run these in Cloud Shell or any terminal with gcloud. On Larkspan for "
                                                  "Mac, Windows or Linux the app runs them for you."));
}

// Opened, the page puts the cursor in its command line as soon as it can be typed into.
void TestGcloudStatusCard::pageFocusesItsCommandLine()
{
    writeState(QStringLiteral("account"), "me@example.com\n");
    Navigator nav;
    nav.resize(1000, 800);
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    nav.activateWindow();
    // The task is kept but not awaited, so the test goes on while the page stays open.
    QCoro::Task<QVariant> first = nav.push(Route::page([] { return new QWidget; }));
    Q_UNUSED(first);
    QCoro::Task<void> opening = GcloudTerminalScreen::open(&nav);
    Q_UNUSED(opening);
    auto *page = nav.findChild<GcloudTerminalScreen *>();
    QVERIFY(page);
    // The focus can't be there at once: the command line is disabled until a CLI is detected, and
    // Qt gives no keyboard focus to a disabled widget.
    QVERIFY(waitForCard([&] { return page->terminal()->input()->hasFocus(); }));
}

// Opened from a sidebar entry that took the focus with the click, the page still takes it over.
void TestGcloudStatusCard::pageTakesTheFocusFromItsOpener()
{
    writeState(QStringLiteral("account"), "me@example.com\n");
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *entry = new QPushButton(QStringLiteral("gcloud terminal"));
    auto *nav = new Navigator;
    row->addWidget(entry);
    row->addWidget(nav, 1);
    window.resize(1200, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QCoro::Task<QVariant> first = nav->push(Route::page([] { return new QWidget; }));
    Q_UNUSED(first);
    entry->setFocus(Qt::MouseFocusReason);
    // Makes sure that the entry really holds the focus first; otherwise the check that it lost it
    // would pass without proving anything.
    QVERIFY(waitForCard([&] { return entry->hasFocus(); }));
    QCoro::Task<void> opening = GcloudTerminalScreen::open(nav);
    Q_UNUSED(opening);
    auto *page = nav->findChild<GcloudTerminalScreen *>();
    QVERIFY(page);
    // From the first moment on, keys stay on the new page.
    QVERIFY(!entry->hasFocus());
    // The command line may still be disabled at this moment, so the focus need only be somewhere
    // inside the navigator.
    QVERIFY(nav->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(waitForCard([&] { return page->terminal()->input()->hasFocus(); }));
}

namespace {

// A navigator with a first page and the terminal page above it, its command line focused.
struct TerminalOnTop {
    // Opening the page starts detection, so a test must write its account file before creating
    // this. A missed exposure only warns, since a check macro would leave the constructor and not
    // the test; the tests verify page themselves.
    TerminalOnTop()
    {
        nav.resize(1000, 800);
        nav.show();
        if (!QTest::qWaitForWindowExposed(&nav))
            qWarning("terminal window not exposed");
        nav.activateWindow();
        QCoro::Task<QVariant> first = nav.push(Route::page([] { return new QWidget; }));
        Q_UNUSED(first);
        QCoro::Task<void> opening = GcloudTerminalScreen::open(&nav);
        Q_UNUSED(opening);
        page = nav.findChild<GcloudTerminalScreen *>();
    }
    // Types into whatever has the focus, so the same call reaches the command line or the dialog
    // on top of it. Some widget must hold the focus.
    void esc() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }
    // Null when there is no route or when the top one shows something else, which is how the tests
    // see that the question has closed.
    LarkAlertDialog *dialog() const
    {
        Route *top = nav.currentRoute();
        return top ? qobject_cast<LarkAlertDialog *>(top->content()) : nullptr;
    }
    // The question is up and has the keyboard.
    bool asking() const
    {
        // Visible alone isn't enough: esc() goes to the focused widget, so a dialog without the
        // focus would miss the key.
        LarkAlertDialog *d = dialog();
        return d && d->isVisible() && d->isAncestorOf(QApplication::focusWidget());
    }
    Navigator nav;
    // Turns null when the page is deleted, so a test can tell a destroyed page from one merely
    // taken off the stack.
    QPointer<GcloudTerminalScreen> page;
};

} // namespace

void TestGcloudStatusCard::escapeClearsTheLineThenLeaves()
{
    writeState(QStringLiteral("account"), "me@example.com\n");
    TerminalOnTop t;
    QVERIFY(t.page);
    QVERIFY(waitForCard([&] { return t.page->terminal()->input()->hasFocus(); }));
    QTest::keyClicks(t.page->terminal()->input(), QStringLiteral("projects li"));
    // The first Esc closes the completion pop-up, if one opened; then the line empties.
    for (int i = 0; i < 2 && !t.page->terminal()->input()->text().isEmpty(); ++i)
        t.esc();
    QVERIFY(t.page->terminal()->input()->text().isEmpty());
    // Two routes, the empty first page and the terminal. The Esc presses so far must not have
    // popped either.
    QCOMPARE(t.nav.depth(), 2);
    t.esc();
    QVERIFY(waitForCard([&] { return t.nav.depth() == 1; }));
}

// A running command keeps the page: Esc and back ask, and only "Stop" ends the run and the page.
void TestGcloudStatusCard::leavingWhileACommandRunsAsksFirst()
{
    writeState(QStringLiteral("account"), "me@example.com\n");
    TerminalOnTop t;
    QVERIFY(t.page);
    QVERIFY(waitForCard([&] { return t.page->terminal()->input()->hasFocus(); }));
    QTest::keyClicks(t.page->terminal()->input(), QStringLiteral("test sleep"));
    // No offer is selected, so Return runs the typed line instead of accepting a completion.
    QTest::keyClick(t.page->terminal()->input(), Qt::Key_Return);
    QVERIFY(waitForCard([&] { return t.page->console()->running(); }));

    t.esc();
    QVERIFY(waitForCard([&] { return t.asking(); }));
    QCOMPARE(t.dialog()->config().title, QStringLiteral("Stop the running command?"));
    // Esc on the question counts as a refusal: the dialog goes, the command and the page stay.
    t.esc();
    QVERIFY(waitForCard([&] { return t.dialog() == nullptr; }));
    // The answer reaches the page on the next turn of the event loop.
    QTest::qWait(50);
    QVERIFY(t.page);
    QVERIFY(t.page->console()->running());
    QCOMPARE(t.nav.depth(), 2);

    // The bar's back button asks the same; "Stop" stops the command and leaves.
    QVERIFY(t.nav.maybePop());
    QVERIFY(waitForCard([&] { return t.asking(); }));
    QWidget *stop = t.dialog()->findChild<QWidget *>(QStringLiteral("dialogAction"));
    QVERIFY(stop);
    QTest::mouseClick(stop, Qt::LeftButton, {}, stop->rect().center());
    // Depth 1 shows that the route has gone, and the null pointer that the page object was deleted
    // too.
    QVERIFY(waitForCard([&] { return t.nav.depth() == 1 && t.page.isNull(); }));
}

LARK_TEST_MAIN(TestGcloudStatusCard)
#include "tst_gcloud_status_card.moc"
