// The listing-check page and panel end to end: typing and pasting, counters, score and findings, stores,
// locales, the sample, and the copy actions with their toast.
#include "support/test_main.h"
#include "core/aso/aso_prompt.h"
#include "core/aso/aso_verify_cubit.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_colors.h"
#include "core/design/lark_segmented_control.h"
#include "core/design/lark_switch.h"
#include "core/design/lark_toast.h"
#include "presentation/aso/aso_verify_panel.h"
#include "presentation/aso/aso_verify_screen.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window with a toast host and a navigator whose first page holds whatever the test puts there.
struct Harness {
    // Owns the navigator through Qt's parent rule, so nav is a plain pointer that is not deleted
    // here.
    QWidget window;
    Navigator *nav = nullptr;
    // Set when the navigator builds the first page. The builder captures this, so a Harness must
    // stay where it was constructed.
    QWidget *home = nullptr;

    // The default gives an empty first page for tests that open the full screen; a test of the
    // compact panel passes its own builder.
    explicit Harness(std::function<QWidget *()> firstPage = [] { return new QWidget; })
    {
        window.resize(900, 1400);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&window);
        layout->addWidget(nav);
        // toast() uses the window's overlay host without a null check, so the host has to be
        // installed here.
        OverlayHost::install(&window);
        // The builder copies firstPage, so it does not depend on the constructor's argument
        // staying alive. The task is not awaited: the constructor goes on to show the window.
        QCoro::Task<QVariant> first = nav->push(Route::page([this, firstPage] { return home = firstPage(); }));
        Q_UNUSED(first);
        window.show();
    }

    // Null both when there is no route and when the top route holds something else, so it can be
    // polled while a page is opening.
    AsoVerifyScreen *top() const
    {
        Route *route = nav->currentRoute();
        return route ? qobject_cast<AsoVerifyScreen *>(route->content()) : nullptr;
    }

    // Opens the page from home and waits until its route is on top and the page is visible, since
    // the tests send it mouse and key events. Null means that this did not happen within the
    // default time of qWaitFor.
    AsoVerifyScreen *openPage()
    {
        QCoro::Task<QVariant> opening = AsoVerifyScreen::open(home);
        Q_UNUSED(opening);
        if (!QTest::qWaitFor([this] { return nav->depth() == 2 && top() && top()->isVisible(); }))
            return nullptr;
        return top();
    }

    // An empty string means that no snack shows, or one that is not a LarkToastView.
    QString toast() const
    {
        auto *view = qobject_cast<LarkToastView *>(OverlayHost::of(&window)->currentSnack());
        return view ? view->message() : QString();
    }
};

// mouseClick expects a position in the widget's own coordinates, hence rect() and not geometry().
void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Sends one key event per character, so the panel has to follow each step of the text and not only
// its final form.
void type(QPlainTextEdit *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// Goes through the real clipboard and the paste shortcut, so the text arrives in one step. It
// overwrites what the clipboard held.
void paste(QPlainTextEdit *edit, const QString &text)
{
    edit->setFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(edit, QKeySequence::Paste);
}

// A hidden label gives an empty string and is not left out, so index i here is still row i on
// screen. isHidden() asks about the label itself, whereas isVisible() would also depend on its
// parents.
QStringList texts(const QList<QLabel *> &labels)
{
    QStringList all;
    for (QLabel *label : labels)
        all << (label->isHidden() ? QString() : label->text());
    return all;
}

// The titles and details of the checks share their indexes, so the result also serves for
// checkDetails(). It is -1 when no row has exactly this title.
int rowOf(AsoVerifyPanel *panel, const QString &title)
{
    return int(texts(panel->checkTitles()).indexOf(title));
}

} // namespace

class TestAsoVerifyScreen : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The clipboard is shared by the whole process, so
    // without this a copy from an earlier test could satisfy a later one.
    void init() { QGuiApplication::clipboard()->clear(); }

    void typingUpdatesCountersScoreAndFindings();
    void counterColours_data();
    void counterColours();
    void sampleStoreSwitchAndClear();
    void copyChecklistWritesTheMarkdownAndToasts();
    void copyCommand_data();
    void copyCommand();
    void pastedMarkupStaysLiteral();
    void cjkTipFollowsTheLocale();
    void compactPanelOpensAFreshFullPage();
    void backPopsAndLateCopyShowsNoToast();
};

void TestAsoVerifyScreen::typingUpdatesCountersScoreAndFindings()
{
    Harness h;
    AsoVerifyScreen *page = h.openPage();
    QVERIFY(page);
    AsoVerifyPanel *panel = page->panel();
    const LarkColors c = LarkColors::light();

    // The empty form: 6 passed, 4 to fix and 2 to improve make up the 12 checks.
    QCOMPARE(panel->scoreLabel()->text(), "6 of 12 checks passed");
    QCOMPARE(panel->summaryLabel()->text(), "4 to fix · 2 to improve");
    QCOMPARE(panel->ringColor(), c.danger);
    QCOMPARE(panel->checkTitles().size(), 12);
    QCOMPARE(panel->checkDetails().first()->text(), "Required: this field is empty");

    // Habit Tracker is 5 + 1 + 7 = 13 characters. Filling the name turns one check over: passed
    // goes from 6 to 7, to fix from 4 to 3, and to improve stays at 2.
    type(panel->editor(AsoFieldKind::name), "Habit Tracker");
    QCOMPARE(panel->counterText(AsoFieldKind::name), "13/30");
    QCOMPARE(panel->checkTitles().first()->text(), "App name: 13/30 characters");
    // A passed check hides its detail label, so the tests look at isHidden() as well as at the
    // text.
    QVERIFY(panel->checkDetails().first()->isHidden());
    QCOMPARE(panel->scoreLabel()->text(), "7 of 12 checks passed");
    QCOMPARE(panel->summaryLabel()->text(), "3 to fix · 2 to improve");

    // A finding appears under its rule, with the offending items quoted.
    type(panel->editor(AsoFieldKind::keywords), "habit,goals,goals");
    const int duplicates = rowOf(panel, "No repeated keywords");
    // Above 0, because -1 means not found and row 0 belongs to the app name.
    QVERIFY(duplicates > 0);
    // The word goals was typed twice but is quoted once.
    QCOMPARE(panel->checkDetails().at(duplicates)->text(), "Found: \u201Cgoals\u201D");
    QCOMPARE(panel->checkDetails().at(duplicates)->palette().color(QPalette::WindowText), c.warning);
    const int inTitle = rowOf(panel, "Keywords don't repeat words from the name or subtitle");
    // The name has Habit and the keywords have habit, so the comparison ignores case.
    QCOMPARE(panel->checkDetails().at(inTitle)->text(), "Found: \u201Chabit\u201D");
}

void TestAsoVerifyScreen::counterColours_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("detail");
    // 26 of 30 is about 87%, just under the 90% where the counter turns to the success colour; 27
    // of 30 is exactly 90% and already counts.
    QTest::newRow("26 of 30") << 26 << "26/30" << "inkMuted" << QString();
    QTest::newRow("27 of 30 is 90%") << 27 << "27/30" << "success" << QString();
    QTest::newRow("30 of 30") << 30 << "30/30" << "success" << QString();
    // 31 - 30 = 1 over the limit, and this is the one row whose check shows a detail.
    QTest::newRow("31 of 30") << 31 << "31/30" << "danger" << "1 characters over the limit";
}

void TestAsoVerifyScreen::counterColours()
{
    QFETCH(int, length);
    QFETCH(QString, counter);
    QFETCH(QString, token);
    QFETCH(QString, detail);
    Harness h;
    AsoVerifyPanel *panel = h.openPage()->panel();
    const LarkColors c = LarkColors::light();
    // The rows name their colour as text; a name other than danger or success falls through to
    // inkMuted.
    const QColor expected = token == "danger" ? c.danger : token == "success" ? c.success : c.inkMuted;

    // Surrounding white space is not counted; an emoji counts one.
    paste(panel->editor(AsoFieldKind::subtitle), "  \U0001F525" + QString(length - 1, u'a') + "\n");
    // For length 26 the pasted string has 2 spaces, an emoji of two UTF-16 units, 25 letters and a
    // line break. That is 30 units, yet the counter must say 26.
    QCOMPARE(panel->counterText(AsoFieldKind::subtitle), counter);
    QCOMPARE(panel->counterColor(AsoFieldKind::subtitle), expected);
    // The title contains the counter, so finding the row also proves that the check and the
    // counter agree on the length.
    const int row = rowOf(panel, "Subtitle: " + counter + " characters");
    QVERIFY(row >= 0);
    // A hidden label is read as empty, which is what the rows within the limit expect.
    QCOMPARE(panel->checkDetails().at(row)->isHidden() ? QString() : panel->checkDetails().at(row)->text(), detail);
}

void TestAsoVerifyScreen::sampleStoreSwitchAndClear()
{
    Harness h;
    AsoVerifyPanel *panel = h.openPage()->panel();

    click(panel->sampleButton());
    // 5 passed, 1 to fix and 6 to improve again make 12.
    QCOMPARE(panel->scoreLabel()->text(), "5 of 12 checks passed");
    QCOMPARE(panel->summaryLabel()->text(), "1 to fix · 6 to improve");
    QCOMPARE(panel->editor(AsoFieldKind::title)->toPlainText(), "Habit Tracker \U0001F525 FREE");

    // Tapped while the App Store is selected, where the code is ja. After the switch the state
    // must hold ja-JP, the code used for Google Play.
    panel->tapLocale("ja");
    click(panel->storeControl()->segmentViews().at(1));
    QCOMPARE(panel->cubit()->state().store, AsoStore::googlePlay);
    QCOMPARE(panel->cubit()->state().locale, "ja-JP");
    QVERIFY(!panel->isFieldShown(AsoFieldKind::name));
    QVERIFY(panel->isFieldShown(AsoFieldKind::fullDescription));
    // Google Play has 9 checks here: 5 passed, 2 to fix and 2 to improve.
    QCOMPARE(panel->scoreLabel()->text(), "5 of 9 checks passed");
    QCOMPARE(panel->summaryLabel()->text(), "2 to fix · 2 to improve");
    QVERIFY(panel->commandText().contains("fastlane/metadata/android/"));
    QVERIFY(!panel->commandText().contains("fastlane/metadata/ios/"));
    // The asterisk marks the selected chip.
    QVERIFY(panel->localeChips().contains("*ja-JP"));
    QVERIFY(panel->localeChips().contains("es-419"));
    // The App Store texts were kept.
    QCOMPARE(panel->editor(AsoFieldKind::name)->toPlainText(), "Best Habit Tracker - Free Daily Planner");

    click(panel->clearButton());
    // Goes through the fields of both stores, so the clear must also reach the App Store texts
    // that are not on screen.
    for (AsoFieldKind kind : asoFieldKindValues)
        QVERIFY(panel->editor(kind)->toPlainText().isEmpty());
    // The editors being empty is not enough; the state behind them has to be cleared too.
    QVERIFY(panel->cubit()->state().texts.value(AsoFieldKind::name).isEmpty());
    QCOMPARE(panel->editor(AsoFieldKind::title)->textCursor().position(), 0);
}

void TestAsoVerifyScreen::copyChecklistWritesTheMarkdownAndToasts()
{
    Harness h;
    AsoVerifyPanel *panel = h.openPage()->panel();
    click(panel->sampleButton());
    click(panel->storeControl()->segmentViews().at(1));
    // No toast yet, so the one seen after the click comes from the copy.
    QVERIFY(h.toast().isEmpty());

    click(panel->copyChecklistButton());
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(h.toast(), "Copied to clipboard");
    // Empty lines stay in the list, so the fixed indexes below count every line. value() gives an
    // empty string past the end, so a short checklist fails a comparison and does not stop the
    // run.
    QStringList lines = copied.split(u'\n');
    QCOMPARE(lines.value(0), "## ASO Verify · Google Play · en-US");
    QCOMPARE(lines.value(2), "5 of 9 checks passed · 2 to fix · 2 to improve");
    // The sample title has 13 characters for Habit Tracker, then a space, one emoji, a space and
    // the 4 of FREE: 20 in all.
    QCOMPARE(lines.value(4), "- [x] Title: 20/30 characters");
    QCOMPARE(lines.value(8),
             "- [ ] \u274C No price or ranking claims (free, best, #1, sale) \u2014 Found: \u201Cfree\u201D, \u201C#1\u201D");
    QCOMPARE(lines.value(10), "- [ ] \u26A0\uFE0F No ALL-CAPS words in the title or short description \u2014 Found: "
                              "\u201CFREE\u201D");
    // Same order, titles and details as the rows on screen.
    const QStringList titles = texts(panel->checkTitles());
    // Hidden details come back empty from texts(), which the dash test in the loop relies on.
    const QStringList details = texts(panel->checkDetails());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        // The copied line also has a check box, and on some rows a symbol, before the title, so it
        // is searched and not compared whole.
        QVERIFY(lines.value(4 + i).contains(" " + titles.at(i)));
        // The long dash appears exactly when the row on screen shows a detail.
        QCOMPARE(lines.value(4 + i).contains(" \u2014 "), !details.at(i).isEmpty());
    }
    QCOMPARE(lines.value(4 + titles.size() + 1), "### Before you submit");
    QCOMPARE(lines.last(), "- [ ] Review notes explain sign-in and where to delete the account");
    // No final line break, which is also why lines.last() is a real item and not an empty string.
    QVERIFY(!copied.endsWith(u'\n'));
}

void TestAsoVerifyScreen::copyCommand_data()
{
    QTest::addColumn<bool>("fix");
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("otherScope");
    // The raw strings use the delimiter x because the command itself contains a closing bracket
    // followed by a quote, which would end a plain raw string early.
    QTest::newRow("report, App Store")
        << false << 0 << R"x(cat <<'ASO_PROMPT' | claude -p --allowedTools "Read Glob Grep Bash(python3 *) Bash(ls *)")x"
        << "- App Store: every locale folder under `fastlane/metadata/ios/`" << "fastlane/metadata/android";
    // With the switch on, the list of allowed tools gains Edit; the rest of the opening line is
    // the same as in the report.
    QTest::newRow("fix, Google Play")
        << true << 1 << R"x(cat <<'ASO_PROMPT' | claude -p --allowedTools "Read Glob Grep Bash(python3 *) Bash(ls *) Edit")x"
        << "- Google Play: every locale folder under `fastlane/metadata/android/`" << "fastlane/metadata/ios";
}

void TestAsoVerifyScreen::copyCommand()
{
    QFETCH(bool, fix);
    QFETCH(int, store);
    Harness h;
    AsoVerifyPanel *panel = h.openPage()->panel();
    // The same number picks the segment here and the entry of asoStoreValues below, so the two
    // have to keep the same order.
    click(panel->storeControl()->segmentViews().at(store));
    if (fix)
        click(panel->fixSwitch());
    // Checks both rows: the switch is off from the start, and one click turns it on.
    QCOMPARE(panel->cubit()->state().fix, fix);

    QFETCH(QString, opening);
    QFETCH(QString, scope);
    QFETCH(QString, otherScope);

    click(panel->copyCommandButton());
    // What a terminal receives: the quoted here-document into the assistant, for the store on
    // screen only, with the tools that the fix switch allows.
    const QString copied = QGuiApplication::clipboard()->text();
    const QStringList lines = copied.split(u'\n');
    QCOMPARE(lines.first(), opening);
    QCOMPARE(lines.last(), QString("ASO_PROMPT"));
    // The closing word must stand alone on one line only. A second such line would end the
    // here-document early and leave the rest to the shell. The opening line contains the word but
    // is not equal to it.
    QCOMPARE(lines.count("ASO_PROMPT"), 1);
    // Only the start of the line is compared, as the text may go on after the folder.
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.startsWith(scope); }));
    QVERIFY(!copied.contains(otherScope));
    QVERIFY(copied.contains("You are an App Store Optimization reviewer."));
    // Ties the panel to the prompt builder: the whole command must match, not just the pieces
    // checked above.
    QCOMPARE(copied, AsoPrompt::command(fix, {asoStoreValues.at(store)}, "English"));
    // The box shows exactly what was copied.
    QCOMPARE(panel->commandText(), copied);
    QCOMPARE(h.toast(), "Copied to clipboard");
}

void TestAsoVerifyScreen::pastedMarkupStaysLiteral()
{
    Harness h;
    AsoVerifyPanel *panel = h.openPage()->panel();
    QPlainTextEdit *keywords = panel->editor(AsoFieldKind::keywords);
    keywords->setFocus();
    // Offers HTML and plain text together, as a browser does. The editor must take the plain text,
    // tags included. The clipboard takes ownership of the object, so it is not deleted here.
    auto *mime = new QMimeData;
    mime->setHtml("<b>bold</b>");
    mime->setText("<b>goals</b>,<b>goals</b>");
    QGuiApplication::clipboard()->setMimeData(mime);
    QTest::keySequence(keywords, QKeySequence::Paste);

    QCOMPARE(keywords->toPlainText(), "<b>goals</b>,<b>goals</b>");
    // Each tagged word is 12 characters, so 12 + 1 + 12 = 25: the tags count like other text.
    QCOMPARE(panel->counterText(AsoFieldKind::keywords), "25/100");
    QLabel *detail = panel->checkDetails().at(rowOf(panel, "No repeated keywords"));
    QCOMPARE(detail->text(), "Found: \u201C<b>goals</b>\u201D");
    // A QLabel guesses the format by default and would show the quoted tags as bold text, so the
    // format must be set to plain.
    QCOMPARE(detail->textFormat(), Qt::PlainText);
    // Covers every label inside the panel, since pasted text could turn up in more than one of
    // them.
    for (QLabel *label : panel->findChildren<QLabel *>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestAsoVerifyScreen::cjkTipFollowsTheLocale()
{
    Harness h;
    AsoVerifyPanel *panel = h.openPage()->panel();
    QVERIFY(!panel->showsCjkHint());
    QCOMPARE(panel->localeChips().size(), 14);
    QCOMPARE(panel->localeChips().first(), "*en-US");

    // The tip comes with Chinese, stays when the locale moves to Korean and goes with Arabic, so
    // it must be worked out again at each tap.
    panel->tapLocale("zh-Hans");
    QCOMPARE(panel->cubit()->state().locale, "zh-Hans");
    QVERIFY(panel->showsCjkHint());
    panel->tapLocale("ko");
    QVERIFY(panel->showsCjkHint());
    panel->tapLocale("ar-SA");
    QVERIFY(!panel->showsCjkHint());
}

void TestAsoVerifyScreen::compactPanelOpensAFreshFullPage()
{
    // Declared before the harness because the builder writes to it through a reference. The check
    // after the construction shows that the builder has run by then.
    AsoVerifyPanel *compact = nullptr;
    Harness h([&compact] { return compact = new AsoVerifyPanel(true); });
    QVERIFY(compact);
    // The compact panel gives null for the command button, so code shared with the full page has
    // to allow for that.
    QVERIFY(!compact->copyCommandButton());
    QVERIFY(!compact->isFieldShown(AsoFieldKind::description));
    QVERIFY(compact->isFieldShown(AsoFieldKind::keywords));
    // The compact form runs 9 checks for the App Store, where the full page runs 12.
    QCOMPARE(compact->checkTitles().size(), 9);

    click(compact->sampleButton());
    QVERIFY(!compact->showsCjkHint());
    click(compact->storeControl()->segmentViews().at(1));
    // The full description has no visible editor here, yet its rule still reports a finding below.
    QVERIFY(!compact->isFieldShown(AsoFieldKind::fullDescription));
    const int row = rowOf(compact, "Description uses the words in your title");
    QVERIFY(row >= 0);
    QCOMPARE(compact->checkDetails().at(row)->text(), "Found: \u201Chabit\u201D, \u201Ctracker\u201D, \u201Cfree\u201D");
    click(compact->clearButton());
    // Clearing must also empty a field whose editor the compact panel does not show.
    QVERIFY(compact->cubit()->state().texts.value(AsoFieldKind::fullDescription).isEmpty());
    // Leaves a text behind in the compact panel, so that the empty title on the full page proves
    // that nothing was carried over.
    type(compact->editor(AsoFieldKind::title), "Keep");

    click(compact->openFullButton());
    QVERIFY(QTest::qWaitFor([&h] { return h.nav->depth() == 2 && h.top() && h.top()->isVisible(); }));
    AsoVerifyPanel *full = h.top()->panel();
    QVERIFY(!full->isCompact());
    QCOMPARE(full->cubit()->state(), AsoVerifyState::initial(false));
    QVERIFY(full->editor(AsoFieldKind::title)->toPlainText().isEmpty());
}

void TestAsoVerifyScreen::backPopsAndLateCopyShowsNoToast()
{
    Harness h;
    AsoVerifyScreen *page = h.openPage();
    // A QPointer turns null when the panel is deleted, which the last check of this test waits
    // for.
    QPointer<AsoVerifyPanel> panel = page->panel();
    auto *back = page->appBar()->findChild<LarkBarButton *>();
    QVERIFY(back);
    click(back);
    // The depth drops at once, without a wait, although the page object still exists.
    QCOMPARE(h.nav->depth(), 1);

    // The page is still on its way out: a copy then writes the clipboard but does not confirm.
    QVERIFY(panel);
    // Calls the handler directly, so the test does not depend on a leaving page still taking mouse
    // input. It has to happen before the event loop runs again, while the panel is alive.
    panel->copyChecklistButton()->config().onTap();
    QVERIFY(QGuiApplication::clipboard()->text().startsWith("## ASO Verify · App Store · en-US"));
    QVERIFY(h.toast().isEmpty());
    // Ends only when the page has really been deleted, so a copy that outlives its page would show
    // up here.
    QVERIFY(QTest::qWaitFor([&panel] { return !panel; }));
}

LARK_TEST_MAIN(TestAsoVerifyScreen)
#include "tst_aso_verify_screen.moc"
