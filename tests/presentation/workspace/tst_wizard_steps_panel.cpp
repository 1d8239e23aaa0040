// The wizard's steps panel and checklist: item counts, progress from the cloud steps, a received event,
// which rows can be tapped and how unreached rows look.
#include "support/test_main.h"

#include "core/design/lark_colors.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "presentation/workspace/wizard_steps_panel.h"
#include "support/metatypes.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"

#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QtTest>

namespace {

using S = WizardStage;

// Fills only the source kind and the workspace flag; the tests rely on the other fields' defaults,
// such as no webhook, no finished steps and a furthest stage that has not passed the workspace.
WizardProgress start(const QString &kind, bool workspaceGiven = false)
{
    WizardProgress p;
    p.kind = kind;
    p.workspaceGiven = workspaceGiven;
    return p;
}

// Google Play with the webhook made and the cloud stage current.
WizardProgress afterCreate()
{
    // The true flag marks the workspace as given, which ticks its checklist item. With the source
    // and the webhook that makes three ticks before any cloud step is finished, the base for the
    // sums in twoFinishedSteps.
    WizardProgress p = start(QStringLiteral("googleplay"), true);
    p.workspaceLabel = QStringLiteral("Pebble Apps");
    p.appName = QStringLiteral("Tidewell Notes");
    p.webhookExists = true;
    p.current = S::cloud;
    p.furthest = S::cloud;
    return p;
}

// Counts on the checklist itself, so a test can set the expected number beside what the panel
// shows. The cast brings count_if's wider difference type down to the int used by the expected
// values.
int ticked(const QList<WizardChecklistItem> &items)
{
    return int(std::count_if(items.begin(), items.end(), [](const WizardChecklistItem &i) { return i.ticked; }));
}

}  // namespace

// Qt Test runs the private slots in declaration order and calls a slot ending in _data first to
// fill the table for its namesake. Most tests build a WizardProgress, ask the free functions about
// it, and give the same value to a panel or row to see that the widgets agree.
class TestWizardStepsPanel : public QObject {
    Q_OBJECT
private slots:
    void checklistAtTheStart_data();
    void checklistAtTheStart();
    void twoFinishedSteps();
    void aReceivedEventTicksEverything_data();
    void aReceivedEventTicksEverything();
    void whichRowsCanBeTapped();
    void rowsShowTheirState();
    void workspaceItemWithoutAName();
    void stageDetails();
    void longDetailEndsInAnEllipsis_data();
    void longDetailEndsInAnEllipsis();
    void sheetFitsAShortWindowAndScrolls();
};

void TestWizardStepsPanel::checklistAtTheStart_data()
{
    // Google Play has 10 items: source, workspace, webhook, five cloud steps, console
    // notifications and the received event. Custom puts one item, the server's posts, in place of
    // the five steps and the console, which leaves 5.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("items");
    QTest::newRow("Google Play") << "googleplay" << 10;
    QTest::newRow("custom") << "custom" << 5;
}

void TestWizardStepsPanel::checklistAtTheStart()
{
    QFETCH(QString, kind);
    QFETCH(int, items);
    // The expected texts are English literals, so this needs l10n(nullptr) to give the English
    // strings without a widget to look them up from.
    const QList<WizardChecklistItem> list = wizardChecklist(l10n(nullptr), start(kind));
    QCOMPARE(list.size(), items);
    QCOMPARE(ticked(list), 0);
    QCOMPARE(list.first().text, QStringLiteral("Source: ") + (kind == "custom" ? "Custom JSON" : "Google Play"));
    QCOMPARE(list.last().text, QStringLiteral("First event received"));
    if (kind == QLatin1String("googleplay")) {
        // Index 3 is the first of the five cloud steps, which run to index 7; that puts the
        // console item at 8 and the event at 9. An item inserted earlier shifts these indices in
        // the other tests too.
        QCOMPARE(list[3].text, QStringLiteral("Enable the Pub/Sub API"));
        QCOMPARE(list[8].text, QStringLiteral("Play Console notifications on"));
    } else {
        QCOMPARE(list[3].text, QStringLiteral("Server posts to the URL"));
    }

    // The empty second field leaves out the tap handler, since only texts, progress and row count
    // are read here.
    WizardStepsPanel panel(WizardStepsPanelConfig{start(kind), {}});
    QCOMPARE(panel.counter()->text(), QStringLiteral("0 / %1").arg(items));
    QCOMPARE(panel.barValue(), 0.0);
    // Rows stand for stages, not checklist items: custom has the single connect stage where Google
    // Play has cloud and console, hence 6 against 7.
    QCOMPARE(panel.rows().size(), kind == "custom" ? 6 : 7);
    // A workspace given to the wizard counts as chosen.
    QVERIFY(wizardChecklist(l10n(nullptr), start(kind, true))[1].ticked);
}

void TestWizardStepsPanel::twoFinishedSteps()
{
    WizardProgress p = afterCreate();
    // Steps are matched by name: "api" ticks item 3 and "topic" item 4. The other three of the
    // five stay open, so the stage reads 2 of 5 and is not complete.
    p.finishedSteps = {QStringLiteral("api"), QStringLiteral("topic")};
    QCOMPARE(wizardStageDetail(l10n(nullptr), p, S::cloud), QStringLiteral("2 of 5 commands passed"));
    QVERIFY(!wizardStageComplete(p, S::cloud));
    const QList<WizardChecklistItem> list = wizardChecklist(l10n(nullptr), p);
    QVERIFY(list[3].ticked && list[4].ticked);
    QVERIFY(!list[5].ticked && !list[6].ticked && !list[7].ticked);
    // Source, workspace and webhook, plus the two steps.
    QCOMPARE(ticked(list), 5);
    // The panel counts the same items as the checklist: 5 ticked of 10 gives a bar value of 5 / 10
    // = 0.5.
    WizardStepsPanel panel(WizardStepsPanelConfig{p, {}});
    QCOMPARE(panel.counter()->text(), QStringLiteral("5 / 10"));
    QCOMPARE(panel.barValue(), 0.5);
    // The flag overrides the step names: finishedSteps still holds two, yet all five cloud items
    // tick. That makes 3 + 5 = 8, with the console item and the received event still open.
    p.cloudDone = true;
    QCOMPARE(wizardStageDetail(l10n(nullptr), p, S::cloud), QStringLiteral("Ready"));
    QCOMPARE(ticked(wizardChecklist(l10n(nullptr), p)), 8);
}

void TestWizardStepsPanel::aReceivedEventTicksEverything_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<WizardStage>>("completed");
    // The lists name the stages after the webhook that an event must complete, since an event can
    // only arrive once the whole chain before it works.
    QTest::newRow("Google Play") << "googleplay" << QList<S>{S::cloud, S::console, S::test};
    QTest::newRow("custom") << "custom" << QList<S>{S::connect, S::test};
}

void TestWizardStepsPanel::aReceivedEventTicksEverything()
{
    QFETCH(QString, kind);
    QFETCH(QList<WizardStage>, completed);
    // Starts from the Google Play progress and swaps the kind, so the custom row also has its
    // workspace, app name and webhook in place.
    WizardProgress p = afterCreate();
    p.kind = kind;
    p.current = S::test;
    p.furthest = S::test;
    // The stages have to be incomplete first, or the second loop would not show that the event
    // completed them. connect is exempt here and is checked only after the event.
    for (S s : completed)
        QVERIFY(!wizardStageComplete(p, s) || s == S::connect);
    // Only this field changes; cloudDone, consoleDone and finishedSteps keep their defaults. The
    // full list of ticks therefore comes from the event alone.
    p.received = true;
    for (S s : completed)
        QVERIFY(wizardStageComplete(p, s));
    const QList<WizardChecklistItem> list = wizardChecklist(l10n(nullptr), p);
    QCOMPARE(ticked(list), list.size());
    QCOMPARE(wizardStageDetail(l10n(nullptr), p, S::test), QStringLiteral("Received"));
    WizardStepsPanel panel(WizardStepsPanelConfig{p, {}});
    QCOMPARE(panel.barValue(), 1.0);
}

void TestWizardStepsPanel::whichRowsCanBeTapped()
{
    // Before the webhook: reached rows other than the current one.
    WizardProgress p = start(QStringLiteral("googleplay"));
    // The state of a user who has gone back one stage: app was reached, workspace is open again. A
    // rule based on current alone would wrongly close the app row.
    p.current = S::workspace;
    p.furthest = S::app;
    QList<S> taps;
    // The handler writes to taps by reference, so taps is declared before the panel and outlives
    // it.
    WizardStepsPanel panel(WizardStepsPanelConfig{p, [&taps](S s) { taps << s; }});
    const QList<WizardStepRow *> rows = panel.rows();
    // A row that can't be tapped has an empty onTap, so testing the function as a bool is enough
    // to tell the two kinds apart.
    QVERIFY(rows[0]->config().onTap);   // source
    QVERIFY(!rows[1]->config().onTap);  // current
    QVERIFY(rows[2]->config().onTap);   // app, the furthest
    QVERIFY(!rows[3]->config().onTap);  // cloud lies ahead
    // isVisibleTo is used because the panel is not shown, and isVisible would be false for both
    // chevrons. The chevron follows the row's tappable state.
    QVERIFY(rows[0]->chevron()->isVisibleTo(rows[0]));
    QVERIFY(!rows[3]->chevron()->isVisibleTo(rows[3]));
    // Calls the handler directly to check that the row passes on its own stage: the third row must
    // report app, not its index or the current stage.
    rows[2]->config().onTap();
    QCOMPARE(taps, QList<S>{S::app});
    // Nothing while creating.
    p.creating = true;
    QVERIFY(!p.canJump(S::source));
    // Once the webhook exists the rows up to the app's are locked.
    WizardProgress made = afterCreate();
    // All stages up to test are reached, so a refusal for source and app comes from the webhook
    // lock, while test is refused as the current stage. Only cloud and console, between the two,
    // stay open.
    made.current = S::test;
    made.furthest = S::test;
    for (S s : {S::source, S::app, S::test})
        QVERIFY(!made.canJump(s));
    QVERIFY(made.canJump(S::cloud) && made.canJump(S::console));
    QVERIFY(!made.canJump(S::done));
    QVERIFY(!made.canJump(S::workspace));  // not in the list
}

void TestWizardStepsPanel::rowsShowTheirState()
{
    WizardProgress p = start(QStringLiteral("custom"));
    // With current and furthest both at workspace, the first three rows cover the three looks:
    // source is passed, workspace is current and app lies ahead.
    p.current = S::workspace;
    p.furthest = S::workspace;
    WizardStepsPanel panel(WizardStepsPanelConfig{p, {}});
    // The palette is looked up through the panel, so the expected colours come from the same theme
    // as the painted ones.
    const LarkColors c = lark(&panel);
    const QList<WizardStepRow *> rows = panel.rows();
    // Passed: a success check; current: ink with the number in onInk; ahead: the number in inkSubtle.
    QVERIFY(rows[0]->showsCheck());
    QCOMPARE(rows[0]->circleFill(), c.success);
    QCOMPARE(rows[0]->connectorColor(), c.success);
    QVERIFY(!rows[1]->showsCheck());
    QCOMPARE(rows[1]->circleFill(), c.ink);
    QCOMPARE(rows[1]->numberColor(), c.onInk);
    QCOMPARE(rows[2]->circleFill(), c.fill);
    QCOMPARE(rows[2]->numberColor(), c.inkSubtle);
    QCOMPARE(rows[2]->connectorColor(), c.line);
    // The last row has no row below to connect to and says so with an invalid colour.
    QVERIFY(!rows.last()->connectorColor().isValid());
    QCOMPARE(rows[0]->detailText()->text(), QStringLiteral("Custom JSON"));
    // A workspace not yet passed has an empty detail, and the row hides the label instead of
    // leaving a blank line under the title.
    QVERIFY(!rows[1]->detailText()->isVisibleTo(rows[1]));
    // The done row is complete only while current.
    p.current = S::done;
    QVERIFY(wizardStageComplete(p, S::done));
}

void TestWizardStepsPanel::workspaceItemWithoutAName()
{
    const QList<WizardChecklistItem> list = wizardChecklist(l10n(nullptr), start(QStringLiteral("custom")));
    QCOMPARE(list[1].text, QStringLiteral("Workspace “…”"));
    WizardProgress named = start(QStringLiteral("custom"));
    // Only the label is set, not workspaceGiven, so the item's text depends on the name and not on
    // whether the item is ticked.
    named.workspaceLabel = QStringLiteral("Pebble Apps");
    QCOMPARE(wizardChecklist(l10n(nullptr), named)[1].text, QStringLiteral("Workspace “Pebble Apps”"));
}

void TestWizardStepsPanel::stageDetails()
{
    const AppLocalizations &t = l10n(nullptr);
    WizardProgress p = start(QStringLiteral("googleplay"));
    p.workspaceLabel = QStringLiteral("Pebble Apps");
    // The workspace shows once passed.
    QVERIFY(wizardStageDetail(t, p, S::workspace).isEmpty());
    // Moving furthest past the workspace is enough to show its name; current stays at its default.
    p.furthest = S::app;
    QCOMPARE(wizardStageDetail(t, p, S::workspace), QStringLiteral("Pebble Apps"));
    QVERIFY(wizardStageDetail(t, p, S::app).isEmpty());
    // The app's detail has a fallback order: empty without a webhook, a general text once it
    // exists, and the app's name as soon as there is one.
    p.webhookExists = true;
    QCOMPARE(wizardStageDetail(t, p, S::app), QStringLiteral("Webhook created"));
    p.appName = QStringLiteral("Tidewell Notes");
    QCOMPARE(wizardStageDetail(t, p, S::app), QStringLiteral("Tidewell Notes"));
    p.watching = true;
    QCOMPARE(wizardStageDetail(t, p, S::test), QStringLiteral("Waiting for the first event…"));
    p.consoleDone = true;
    QCOMPARE(wizardStageDetail(t, p, S::console), QStringLiteral("Notifications on"));
}

// A detail longer than two lines stops at the second with an ellipsis and shows whole in the row's
// tooltip and the detail's accessible name; one that fits shows whole and brings no tooltip.
void TestWizardStepsPanel::longDetailEndsInAnEllipsis_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");
    const QString long_ = QStringLiteral("Pebble Apps for the whole family, their friends and every one of the "
                                         "friends' neighbours across the wide world");
    // The first two rows share one text and differ only in width, so the cut has to come from the
    // laid-out lines and not from a limit on characters.
    QTest::newRow("long, narrow") << long_ << 240 << true;
    QTest::newRow("long, wide enough") << long_ << 1400 << false;
    QTest::newRow("short") << QStringLiteral("Pebble Apps") << 240 << false;
}

void TestWizardStepsPanel::longDetailEndsInAnEllipsis()
{
    QFETCH(QString, detail);
    QFETCH(int, width);
    QFETCH(bool, cut);
    QWidget host;
    // The overlay host must be in place before the tooltip event, because the test reads the
    // tooltip from it.
    OverlayHost *overlay = OverlayHost::install(&host);
    auto *column = new QVBoxLayout(&host);
    auto *row = new WizardStepRow(WizardStepRowConfig{.number = 2, .title = QStringLiteral("Workspace"),
                                                      .detail = detail, .reached = true},
                                  &host);
    column->addWidget(row);
    // The stretch takes the spare height of the 400 pixel host. Without it the layout could
    // stretch the row, and the height check below would pass even for a row that asks for too
    // little.
    column->addStretch(1);
    host.resize(width, 400);
    host.show();
    // The lines depend on the label's final width, so they are read only once the window is
    // exposed and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    LarkText *text = row->detailText();
    const QStringList lines = text->lines();
    QCOMPARE(row->detailIsCut(), cut);
    // One comparison covers both directions: a cut text must have two lines with an ellipsis at
    // the end, and a text that fits must not.
    QCOMPARE(lines.size() == 2 && lines.last().endsWith(QChar(0x2026)), cut);
    QVERIFY(lines.size() <= 2);
    // Every line it lays out has its room: none is clipped by the row.
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
    // Assistive technology gets the whole detail in both cases, whatever is visible.
    QCOMPARE(text->accessibleName(), detail);
    QCOMPARE(row->accessibleDescription(), detail);

    const QPoint at = text->rect().center();
    // The event goes straight to the row, as a hover would need a real pointer and a delay. Its
    // position is therefore mapped from the label to the row, and to the screen for the global
    // one.
    QHelpEvent help(QEvent::ToolTip, text->mapTo(row, at), text->mapToGlobal(at));
    QCoreApplication::sendEvent(row, &help);
    auto *tip = qobject_cast<QLabel *>(overlay->currentTooltip());
    // Without a tooltip the cast gives null, which counts as an empty string. A detail that fits
    // thus proves that no tooltip came up.
    QCOMPARE(tip ? tip->text() : QString(), cut ? detail : QString());
}

// On a window too short for the whole panel the sheet stops at 80 % of its height and scrolls to
// the last checklist item.
void TestWizardStepsPanel::sheetFitsAShortWindowAndScrolls()
{
    Navigator nav;
    nav.resize(700, 500);
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    // The page and sheet tasks are held, not awaited, so that the test can go on while the sheet
    // is open.
    QCoro::Task<QVariant> home = nav.push(Route::page([] { return new QWidget; }));
    Q_UNUSED(home);
    QCoro::Task<void> showing = WizardStepsPanel::showSheet(&nav, start(QStringLiteral("googleplay")), {});
    Q_UNUSED(showing);
    QWidget *panel = nullptr;
    // The sheet is looked up by object name on each poll, because it may not exist yet right after
    // showSheet returns.
    QVERIFY(QTest::qWaitFor([&] {
        panel = nav.findChild<QWidget *>(QStringLiteral("wizardStepsSheetPanel"));
        return panel && panel->isVisible();
    }));
    QTest::qWait(400);  // the sheet's rise
    // The panel sits inside the scroll area's content widget, which Qt places in the viewport:
    // three parents up is the scroll area. A change in nesting makes the cast null, which the next
    // check reports.
    auto *scroll = qobject_cast<QScrollArea *>(panel->parentWidget()->parentWidget()->parentWidget());
    QVERIFY(scroll);
    const QRect sheet(scroll->mapTo(&nav, QPoint()), scroll->size());
    // QRect::bottom() is top + height - 1, so a sheet flush with a 500 pixel window ends at 499
    // and still passes the strict comparison.
    QVERIFY2(sheet.bottom() < nav.height(), qPrintable(QString::number(sheet.bottom())));
    // For a height of 500 the limit is 400 pixels.
    QVERIFY(sheet.height() <= int(nav.height() * 0.8));
    // Scrolled to its end, the whole panel has passed through the sheet.
    QScrollBar *bar = scroll->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // The scroll range is the content's height less the viewport's: content of 600 in a viewport
    // of 400 would give 200. At that position the content's last pixel is in view, and the next
    // check places the panel's bottom inside the content.
    QCOMPARE(bar->maximum(), scroll->widget()->height() - scroll->viewport()->height());
    QVERIFY(panel->geometry().bottom() < scroll->widget()->height());
}

// The .moc include that follows holds the meta-object code for the Q_OBJECT class declared in this
// .cpp; without it the test does not link.
LARK_TEST_MAIN(TestWizardStepsPanel)
#include "tst_wizard_steps_panel.moc"
