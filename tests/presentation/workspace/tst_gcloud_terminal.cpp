// The dark terminal on a console driven by the fake CLI: keys, offers, history, chips and the log.
#include "support/test_main.h"
#include "core/design/lark_chip.h"
#include "data/services/gcloud/gcloud_console.h"
#include "data/services/gcloud/process_host.h"
#include "presentation/workspace/gcloud_terminal.h"

#include <QCoro/QCoroTask>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QtTest>
#include "test_paths.h"

namespace {

const QString kTerminalFixtures = QStringLiteral(LARKSPAN_TEST_FIXTURES "/gcloud");

// Turns the event loop until the condition holds or ten seconds pass. detected() ignores the
// result, so a test that needs the completer checks for it again.
bool waitForTerminal(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 10000); }

// One entry per command the fake has logged. The log is not emptied between tests here, so they
// compare the count before and after an action instead of expecting a fixed number.
QStringList calls(const QString &state)
{
    QFile file(state + QStringLiteral("/calls"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// A test takes a detected console, puts a terminal on it, sends real key or mouse events and
// compares the widget with the console. The environment and the account file are set up once and
// nothing is cleaned between tests, so a test that adds a state file must remove it again.
class TestGcloudTerminal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keys_data();
    void keys();
    void atMostSixOffers();
    void chipsFillAndRunNothing();
    void disabledStatesAndPlaceholders();
    void logColoursAnchorAndClear();
    void escapeClosesOnlyThePopup();
    void detailsThatFitShowWhole_data();
    void detailsThatFitShowWhole();

private:
    // The caller owns the console, while the terminal works on a plain pointer to it.
    std::unique_ptr<GcloudConsole> detected();
    QTemporaryDir state_;
};

void TestGcloudTerminal::initTestCase()
{
    QVERIFY(state_.isValid());
    qputenv("PATH", (kTerminalFixtures + QStringLiteral("/sdk/bin")).toUtf8());
    qputenv("SHELL", (kTerminalFixtures + QStringLiteral("/login_shell")).toUtf8());
    qputenv("FAKE_LOGIN_PATH", "");
    qputenv("FAKE_GCLOUD_STATE", state_.path().toUtf8());
    qunsetenv("APP_SANDBOX_CONTAINER_ID");
    QFile account(state_.filePath(QStringLiteral("account")));
    QVERIFY(account.open(QIODevice::WriteOnly));
    // The file is flushed when it goes out of scope at the end of this function, before the first
    // test starts a process.
    account.write("me@example.com\n");
}

std::unique_ptr<GcloudConsole> TestGcloudTerminal::detected()
{
    auto console = std::make_unique<GcloudConsole>();
    QCoro::waitFor(console->detect());
    // The completer can arrive later than the end of detection, so it gets a wait of its own.
    waitForTerminal([&] { return console->hasCompleter(); });
    return console;
}

// Tokens in "text": "=offerN" is the N-th offer's insert for the typed text.
void TestGcloudTerminal::keys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QString>("text");
    // An index into the offers, with -1 for none. In rows whose last key is Up, keys() turns -1
    // into the index of the last offer.
    QTest::addColumn<int>("selected"); // -2: not checked
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("inputFocused");

    using K = QList<int>;
    // Tab takes the first offer even when none is selected. The pop-up is expected open
    // afterwards, now with offers for the completed text.
    QTest::newRow("Tab, none selected: first offer") << "pubsub t" << K{Qt::Key_Tab} << "" << "=offer0" << -2 << true << true;
    QTest::newRow("Tab with a selection") << "pubsub " << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Tab} << "" << "=offer1" << -2 << true << true;
    QTest::newRow("Down from none selects the first") << "pubsub " << K{Qt::Key_Down} << "" << "pubsub " << 0 << true << true;
    // With six offers shown, the -1 here becomes 6 - 1 = 5 in keys().
    QTest::newRow("Up from none selects the last") << "pubsub " << K{Qt::Key_Up} << "" << "pubsub " << -1 << true << true;
    QTest::newRow("Up from the first wraps to the last") << "pubsub " << K{Qt::Key_Down, Qt::Key_Up} << "" << "pubsub " << -1 << true << true;
    QTest::newRow("Enter accepts the selected") << "pubsub " << K{Qt::Key_Down, Qt::Key_Return} << "" << "=offer0" << -2 << true << true;
    QTest::newRow("keypad Enter accepts too") << "pubsub " << K{Qt::Key_Down, Qt::Key_Enter} << "" << "=offer0" << -2 << true << true;
    QTest::newRow("Escape closes") << "pubsub " << K{Qt::Key_Escape} << "" << "pubsub " << -1 << false << true;
    // Escape closes the pop-up for the present text only; the next character opens it again with
    // nothing selected.
    QTest::newRow("Escape, then typing opens again") << "pubsub " << K{Qt::Key_Escape} << "t" << "pubsub t" << -1 << true << true;
    // Tab is swallowed as long as the line has text, even with nothing to complete, so a mistyped
    // word doesn't throw the focus out of the line.
    QTest::newRow("Tab with text and no offers keeps the focus") << "zzzz-none" << K{Qt::Key_Tab} << "" << "zzzz-none" << -1 << false << true;
    QTest::newRow("Tab on an empty input moves the focus") << "" << K{Qt::Key_Escape, Qt::Key_Tab} << "" << "" << -2 << false << false;
    // Escape comes first because Up and Down choose among the offers while the pop-up is open, and
    // walk the history only when it is closed. The three Ups then give "newer", "older" and
    // "older" again.
    QTest::newRow("history up x3 stays on the oldest") << "" << K{Qt::Key_Escape, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up} << "" << "test args older" << -1 << false << true;
    QTest::newRow("history up x3, down") << "" << K{Qt::Key_Escape, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down} << "" << "test args newer" << -1 << false << true;
    // From "older" the first Down gives "newer", and the second steps past the latest entry to an
    // empty line.
    QTest::newRow("history up x3, down, down empties") << "" << K{Qt::Key_Escape, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down} << "" << "" << -2 << false << true;
}

void TestGcloudTerminal::keys()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, typedAfter);
    QFETCH(QString, text);
    QFETCH(int, selected);
    QFETCH(bool, open);
    QFETCH(bool, inputFocused);

    auto console = detected();
    QVERIFY(console->hasCompleter());
    // Each command is awaited before the next, so the history order is fixed: "older" first,
    // "newer" last.
    QCoro::waitFor(console->submit(QStringLiteral("test args older")));
    QCoro::waitFor(console->submit(QStringLiteral("test args newer")));

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *terminal = new GcloudTerminal(console.get(), 300, false, GcloudTerminal::defaultQuickCommands, &window);
    layout->addWidget(terminal);
    window.resize(600, 420);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    terminal->input()->setFocus();
    QVERIFY(waitForTerminal([&] { return terminal->input()->hasFocus(); }));
    QTest::keyClicks(terminal->input(), typed);
    // The expected offers come from the console itself, cut to the six the terminal shows, so the
    // rows needn't repeat the fixture's command list.
    const QList<GcloudCompletion> offers = console->complete(typed).mid(0, 6);
    // "=offer" has six characters, so mid(6) of "=offer1" is "1" and the second offer's insert is
    // expected. An index past the end yields an empty default instead of a crash.
    if (text.startsWith(u'='))
        text = offers.value(text.mid(6).toInt()).insert;
    // The number of offers isn't known when the table is written, so the last index is worked out
    // here.
    if (selected == -1 && !keys.isEmpty() && (keys.last() == Qt::Key_Up))
        selected = int(offers.size()) - 1;

    for (int key : keys)
        QTest::keyClick(terminal->input(), Qt::Key(key));
    QTest::keyClicks(terminal->input(), typedAfter);
    // Lets queued updates of the pop-up and the focus take effect before they are compared.
    QCoreApplication::processEvents();

    QCOMPARE(terminal->input()->text(), text);
    if (selected != -2)
        QCOMPARE(terminal->selectedOffer(), selected);
    QCOMPARE(terminal->popupOpen(), open);
    QCOMPARE(terminal->popup()->isVisible(), open);
    QCOMPARE(terminal->input()->hasFocus(), inputFocused);
}

void TestGcloudTerminal::atMostSixOffers()
{
    QFile projects(state_.filePath(QStringLiteral("projects")));
    QVERIFY(projects.open(QIODevice::WriteOnly));
    projects.write("p-one1\np-two2\np-three\np-four\np-five\np-six6\np-seven\np-eight\n");
    // Closed before detection so that the fake finds all eight names on disk.
    projects.close();
    auto console = detected();
    // Detection has already read the names, so the file can go now; left behind, it would change
    // the offers in later tests.
    QFile::remove(projects.fileName());
    // The console offers all eight projects. The limit of six belongs to the terminal, as the
    // check on its offers below shows.
    QCOMPARE(console->complete(QStringLiteral("projects describe ")).size(), 8);
    GcloudTerminal terminal(console.get(), 300);
    terminal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&terminal));
    terminal.input()->setFocus();
    QTest::keyClicks(terminal.input(), QStringLiteral("projects describe "));
    QCOMPARE(terminal.offers().size(), 6);
    QVERIFY(terminal.popupOpen());

    // Enter with nothing selected runs the typed line.
    const int before = int(calls(state_.path()).size());
    QTest::keyClick(terminal.input(), Qt::Key_Return);
    QVERIFY(waitUntil([&] { return !console->running(); }));
    // Exactly one more call: Return must neither accept an offer nor start the command twice.
    QCOMPARE(calls(state_.path()).size(), before + 1);
    // The typed line ended in a space, and the history keeps it without.
    QCOMPARE(console->history().last(), QStringLiteral("projects describe"));
    QCOMPARE(terminal.input()->text(), QString());
}

void TestGcloudTerminal::chipsFillAndRunNothing()
{
    auto console = detected();
    GcloudTerminal terminal(console.get(), 300);
    terminal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&terminal));
    QStringList labels;
    for (LarkChip *chip : terminal.chips())
        labels << chip->config().label;
    QCOMPARE(labels, GcloudTerminal::defaultQuickCommands);
    const qsizetype before = calls(state_.path()).size();
    // The click lands on the fourth default command, whose text must appear in the line ready to
    // be edited.
    QTest::mouseClick(terminal.chips()[3], Qt::LeftButton);
    QCOMPARE(terminal.input()->text(), QStringLiteral("pubsub topics list"));
    QVERIFY(terminal.input()->hasFocus());
    // Gives a process started by mistake time to write itself into the calls file.
    QTest::qWait(50);
    QCOMPARE(calls(state_.path()).size(), before);
    QVERIFY(!console->running());
}

void TestGcloudTerminal::disabledStatesAndPlaceholders()
{
    // Never detected: no CLI yet.
    GcloudConsole fresh;
    GcloudTerminal terminal(&fresh, 240);
    terminal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&terminal));
    // A console that has never detected counts as one without a CLI, so line, run button and chips
    // are all off.
    QCOMPARE(terminal.input()->placeholderText(), QStringLiteral("gcloud not found"));
    QVERIFY(!terminal.input()->isEnabled());
    QVERIFY(!terminal.runButton()->isEnabled());
    for (LarkChip *chip : terminal.chips())
        QVERIFY(!chip->isEnabled());
    QCOMPARE(terminal.logView()->placeholderText(),
             QStringLiteral("Output of every gcloud command shows here. Type one below, e.g. projects list"));

    auto console = detected();
    // The checks follow without a turn of the event loop, so the swap must update placeholder,
    // enabled state and title at once.
    terminal.setConsole(console.get());
    QCOMPARE(terminal.input()->placeholderText(), QStringLiteral("projects list  (Tab completes)"));
    QVERIFY(terminal.input()->isEnabled());
    QCOMPARE(terminal.titleLabel()->text(), QStringLiteral("gcloud · me@example.com"));

    // Busy comes from the owner and blocks the input although the console runs nothing.
    terminal.setBusy(true);
    QCOMPARE(terminal.input()->placeholderText(), QStringLiteral("running…"));
    QVERIFY(!terminal.input()->isEnabled());
    QVERIFY(!terminal.chips()[0]->isEnabled());
    terminal.setBusy(false);

    // A running command: Stop shows and kills it.
    QFile hang(state_.filePath(QStringLiteral("hang")));
    QVERIFY(hang.open(QIODevice::WriteOnly));
    // The empty file is enough to keep the next command from finishing. It is created after
    // detected(), which would otherwise be held back itself.
    hang.close();
    // The run begins at this call; the task is kept so that its end can be awaited below.
    auto run = console->submit(QStringLiteral("projects list"));
    QVERIFY(waitUntil([&] { return console->running(); }));
    QVERIFY(terminal.stopButton()->isVisible());
    QCOMPARE(terminal.input()->placeholderText(), QStringLiteral("running…"));
    QVERIFY(!terminal.runButton()->isEnabled());
    QTest::mouseClick(terminal.stopButton(), Qt::LeftButton);
    // Removed as soon as Stop has been pressed, because the folder is shared and later detections
    // must not hang on it.
    QFile::remove(hang.fileName());
    QVERIFY(waitUntil([&] { return !console->running(); }));
    QVERIFY(!terminal.stopButton()->isVisible());
    // Collects the finished run, so that no coroutine is left using the console when it is
    // destroyed.
    QCoro::waitFor(std::move(run));
}

void TestGcloudTerminal::logColoursAnchorAndClear()
{
    auto console = detected();
    GcloudTerminal terminal(console.get(), 300);
    terminal.resize(500, 360);
    terminal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&terminal));
    QCoro::waitFor(console->submit(QStringLiteral("test lines")));
    QTextDocument *doc = terminal.logView()->document();
    QCOMPARE(doc->blockCount(), 5);
    // Reads the colour of the first piece of text in a block, so it must be asked only about
    // blocks that have text.
    auto colorAt = [&](int i) { return doc->findBlockByNumber(i).begin().fragment().charFormat().foreground().color(); };
    QCOMPARE(doc->findBlockByNumber(0).text(), QStringLiteral("$ gcloud test lines"));
    // The echoed command, the ordinary output in block 1 and the line in block 3 must each keep a
    // colour of their own.
    QCOMPARE(colorAt(0), QColor(0x8A, 0xB4, 0xF8));
    QCOMPARE(colorAt(1), QColor(0xE3, 0xE3, 0xE3));
    QCOMPARE(colorAt(3), QColor(0xFF, 0xB4, 0xA9));
    // Anchored at the bottom: the last line ends near the bottom of the view.
    const QRect viewport = terminal.logView()->viewport()->geometry();
    // The few lines don't fill the view, so its viewport is pushed down to end at the bottom; a
    // top beyond 100 pixels shows the free room above it.
    QVERIFY(viewport.top() > 100);

    for (int i = 1; i <= 520; ++i)
        console->echo(QStringLiteral("line %1").arg(i));
    // With the 5 blocks from before, 525 lines have gone in, which is enough to reach the limit.
    // The document must drop its oldest lines just as the console does, so that first and last
    // line still agree.
    QCOMPARE(doc->blockCount(), GcloudConsole::maxLines);
    QCOMPARE(doc->lastBlock().text(), QStringLiteral("line 520"));
    QCOMPARE(doc->firstBlock().text(), console->lines().first().text);
    QScrollBar *bar = terminal.logView()->verticalScrollBar();
    // New lines must keep the view scrolled to its end.
    QCOMPARE(bar->value(), bar->maximum());

    QVERIFY(terminal.clearButton()->isEnabled());
    QTest::mouseClick(terminal.clearButton(), Qt::LeftButton);
    QVERIFY(console->lines().isEmpty());
    QVERIFY(doc->isEmpty());
    QVERIFY(!terminal.clearButton()->isEnabled());
    // Clear empties the log of both console and view but leaves the history, so Up still recalls
    // earlier commands.
    QCOMPARE(console->history().last(), QStringLiteral("test lines"));
}

// The page's Esc-goes-back (a shortcut on the window here) waits while the pop-up takes the key.
void TestGcloudTerminal::escapeClosesOnlyThePopup()
{
    auto console = detected();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *terminal = new GcloudTerminal(console.get(), 300, false, GcloudTerminal::defaultQuickCommands, &window);
    layout->addWidget(terminal);
    int backs = 0;
    auto *back = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    // With this context the shortcut also fires while a child such as the command line has the
    // focus. Qt first offers the key to the focused widget, which can claim it, and the backs
    // counter shows whether the terminal did.
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, &window, [&backs] { ++backs; });
    window.resize(600, 420);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    terminal->input()->setFocus();
    QVERIFY(waitForTerminal([&] { return terminal->input()->hasFocus(); }));
    QTest::keyClicks(terminal->input(), QStringLiteral("pubsub "));
    QVERIFY(terminal->popupOpen());

    QTest::keyClick(terminal->input(), Qt::Key_Escape);
    QVERIFY(!terminal->popupOpen());
    // The first Esc was used up by the pop-up: the page didn't go back and the typed text is
    // untouched.
    QCOMPARE(backs, 0);
    QCOMPARE(terminal->input()->text(), QStringLiteral("pubsub "));
    // With the pop-up closed, Esc empties the line, and only then is the page's again.
    QTest::keyClick(terminal->input(), Qt::Key_Escape);
    QCOMPARE(backs, 0);
    QVERIFY(terminal->input()->text().isEmpty());
    // Pop-up closed and line empty, the terminal has no more use for Esc, so this third press
    // reaches the shortcut.
    QTest::keyClick(terminal->input(), Qt::Key_Escape);
    QCOMPARE(backs, 1);
}

void TestGcloudTerminal::detailsThatFitShowWhole_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<qreal>("extra");  // room beyond the detail's own width
    QTest::addColumn<bool>("whole");
    // No extra room at all is the boundary case: a detail exactly as wide as its space must not be
    // shortened.
    QTest::newRow("command, exact room") << "command" << 0.0 << true;
    QTest::newRow("group, exact room") << "group" << 0.0 << true;
    QTest::newRow("flag, more room") << "flag" << 40.0 << true;
    QTest::newRow("too long") << "a detail far longer than the room" << -60.0 << false;
}

void TestGcloudTerminal::detailsThatFitShowWhole()
{
    QFETCH(QString, detail);
    QFETCH(qreal, extra);
    QFETCH(bool, whole);
    QFont font;
    font.setFamilies(GcloudTerminal::fontFamilies());
    font.setPixelSize(11);
    // Measured with the same font that is passed on, so the rows hold whichever font family the
    // machine provides. An extra of -60 leaves 60 pixels less than the text needs.
    const qreal room = QFontMetricsF(font).horizontalAdvance(detail) + extra;
    // A detail that doesn't fit comes back shorter and ends in the single ellipsis character
    // U+2026, not in three dots.
    const QString shown = GcloudTerminal::shownDetail(detail, font, room);
    if (whole)
        QCOMPARE(shown, detail);
    else
        QVERIFY(shown.endsWith(QChar(0x2026)) && shown.size() < detail.size());
}

LARK_TEST_MAIN(TestGcloudTerminal)
#include "tst_gcloud_terminal.moc"
