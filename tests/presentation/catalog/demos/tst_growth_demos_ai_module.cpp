// The AI and module growth demos as a user meets them: the streaming chat, the writer's wait and
// copy, the typed delete confirmation, the update modes, the language cards and the theme switcher
// bound to the real theme mode and its preference file.
#include "support/test_main.h"

#include "core/design/lark_button.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_colors.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_segmented_control.h"
#include "core/design/lark_skip_button.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_theme_x.h"
#include "core/design/text_editing_controller.h"
#include "core/holder_harness.h"
#include "core/l10n_context.h"
#include "core/theme_controller.h"
#include "presentation/catalog/demos/demo_harness.h"
#include "presentation/catalog/demos/growth_demos_ai_module.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace demotest;

namespace {

// Keys are inserted at the cursor, so text already in the field stays. A test that needs a fresh
// field empties it first with setText.
void typeInto(LarkTextField *field, const QString &text)
{
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), text);
}

// Reads the first LarkText found below the bubble. A bubble without one gives an empty string, the
// same as a bubble whose text is empty.
QString bubbleText(QWidget *bubble)
{
    auto *text = bubble->findChild<LarkText *>();
    return text ? text->text() : QString();
}

// Clicks the delete button, then polls until the dialog exists, is visible and the navigator holds
// two routes, the demo's page and the dialog's. On a timeout it returns null, so callers must
// verify the pointer before using it.
DeleteAccountDialog *openDialog(DemoHost<DeleteAccountDemo> &host)
{
    click(host.demo->deleteButton());
    DeleteAccountDialog *dialog = nullptr;
    const bool open = QTest::qWaitFor([&] {
        dialog = host.window.findChild<DeleteAccountDialog *>();
        return dialog && dialog->isVisible() && host.nav->depth() == 2;
    });
    return open ? dialog : nullptr;
}

}  // namespace

// The tests build their hosts on the stack, so no window or demo carries over to the next one. The
// clipboard and the ThemeController are shared by the whole process: init() empties the first, and
// the two tests that load a preference store end by loading a null one.
class TestGrowthDemosAiModule : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so text copied by an earlier test cannot
    // satisfy a later comparison.
    void init() { QGuiApplication::clipboard()->clear(); }

    void chatIgnoresBlankAndMidStreamSends();
    void chatChipSendsItsLabelAndClearsTheComposer();
    void chatReplyStreamsToItsFullLengthThenStops();
    void chatEverySendGetsTwoMessagesAndTheSameReply();
    void chatStreamedBeforeItIsShownLaysOutInFull();
    void chatComposerMeasuredApartReadsTheDarkWindow();

    void writerTakesNoSecondPressWhileGenerating();
    void writerUsesTheToneChosenDuringTheWait();
    void writerCopyPutsTheResultOnTheClipboard();
    void writerGoneBeforeTheWaitEndsChangesNothing();

    void socialButtonsSayWhatWasTapped();

    void deleteEnablesOnlyForTheExactWord_data();
    void deleteEnablesOnlyForTheExactWord();
    void deleteDismissedShowsNoToastAndReleasesTheText();
    void deleteConfirmedShowsTheToast();

    void forceUpdateModes_data();
    void forceUpdateModes();

    void languagePickerChangesOnlyTheGreeting();

    void themeSwitcherTapStoresTheModeAndMovesTheSelection();
    void themeSwitcherFollowsAModeSetElsewhere();
    void themeOptionsPaintTheFixedPalettes();
};

void TestGrowthDemosAiModule::chatComposerMeasuredApartReadsTheDarkWindow()
{
    // Measured while it is still loose (polished in the light default), then placed in a dark app.
    DemoHost<AiChatDemo> host(360, Brightness::dark, [] {
        auto *chat = new AiChatDemo;
        // adjustSize() runs while the chat has no parent, so the window's dark theme is out of its
        // reach. Colours taken at this point have to be replaced once the chat is placed in the
        // page.
        chat->adjustSize();
        return chat;
    });
    const QPalette pal = host.demo->composer()->lineEdit()->palette();
    QCOMPARE(pal.color(QPalette::Text), LarkColors::dark().ink);
}

void TestGrowthDemosAiModule::chatIgnoresBlankAndMidStreamSends()
{
    DemoHost<AiChatDemo> host;
    AiChatDemo *chat = host.demo;
    typeInto(chat->composer(), QStringLiteral("   "));
    click(chat->sendButton());
    // The greeting is the only message. A refused send must also leave the typed spaces alone,
    // which shows that the composer is cleared only when something is sent.
    QCOMPARE(chat->thread().size(), 1);
    QCOMPARE(chat->composer()->text(), QStringLiteral("   "));
    QVERIFY(!chat->isStreaming());

    // Removes the spaces left by the refused send, so that "Hello" goes into an empty field.
    chat->composer()->setText(QString());
    typeInto(chat->composer(), QStringLiteral("Hello"));
    QTest::keyClick(chat->composer()->lineEdit(), Qt::Key_Return);
    // One send adds two messages at once, the user's and the assistant's still empty one: 1 + 2 =
    // 3.
    QCOMPARE(chat->thread().size(), 3);
    QVERIFY(chat->isStreaming());
    QCOMPARE(chat->composer()->text(), QString());

    // While the reply streams, neither Return, the arrow nor a chip sends.
    typeInto(chat->composer(), QStringLiteral("again"));
    QTest::keyClick(chat->composer()->lineEdit(), Qt::Key_Return);
    click(chat->sendButton());
    click(chat->chips().first());
    // All three attempts follow the first send without a wait, so they land while the reply is
    // still growing. Had any been accepted, the thread would hold at least 5 messages and "again"
    // would be gone from the composer.
    QCOMPARE(chat->thread().size(), 3);
    QCOMPARE(chat->composer()->text(), QStringLiteral("again"));
}

void TestGrowthDemosAiModule::chatChipSendsItsLabelAndClearsTheComposer()
{
    DemoHost<AiChatDemo> host;
    AiChatDemo *chat = host.demo;
    typeInto(chat->composer(), QStringLiteral("half a thought"));
    // The chip sends its own label, not the half-typed text, and that text is dropped rather than
    // kept for later.
    click(chat->chips()[1]);
    QCOMPARE(chat->thread().size(), 3);
    QCOMPARE(chat->thread()[1], (AiChatDemo::Message{true, QStringLiteral("Explain this chart")}));
    QCOMPARE(chat->composer()->text(), QString());
    // The chips act as buttons here, so the one just clicked must not stay marked as selected.
    for (LarkChip *chip : chat->chips())
        QVERIFY(!chip->config().selected);
}

void TestGrowthDemosAiModule::chatReplyStreamsToItsFullLengthThenStops()
{
    DemoHost<AiChatDemo> host;
    AiChatDemo *chat = host.demo;
    // The length is pinned because the tick count below is worked out from it: 44 ticks of three
    // show 132 characters, which leaves one for the last tick. Changing the reply means changing
    // these numbers too.
    QCOMPARE(AiChatDemo::reply().size(), 133);
    // The spy has to exist before send(), since the change raised by the send itself is part of
    // the count.
    QSignalSpy changes(chat, &AiChatDemo::threadChanged);
    chat->send(QStringLiteral("  Plan something  "));
    QCOMPARE(chat->thread()[1].text, QStringLiteral("Plan something"));
    // Before the first tick the assistant bubble is a typing mark.
    QCOMPARE(chat->thread().last().text, QString());
    QCOMPARE(bubbleText(chat->bubbles().last()), QStringLiteral("•••"));

    // Ten seconds is a ceiling, not the expected duration: the wait returns as soon as streaming
    // stops.
    QVERIFY(QTest::qWaitFor([&] { return !chat->isStreaming(); }, 10000));
    // One change for the send, then one per tick: 44 ticks of three and a 45th clamped at 133.
    QCOMPARE(changes.count(), 1 + 45);
    QCOMPARE(chat->shownCount(), 133);
    QCOMPARE(chat->thread().last(), (AiChatDemo::Message{false, AiChatDemo::reply()}));
    QCOMPARE(bubbleText(chat->bubbles().last()), AiChatDemo::reply());
    // Stopped: no further ticks arrive.
    QTest::qWait(60);
    // A timer that kept running past the end could leave the text unchanged, so it is the signal
    // count, not the text, that shows the ticking has stopped.
    QCOMPARE(changes.count(), 46);

    // The user's bubble sits at the right, the reply at the left, none wider than 260.
    QTest::qWait(50);
    // Bubbles follow the order of the thread: 0 is the greeting, 1 the user's message, 2 the
    // reply.
    QWidget *user = chat->bubbles()[1];
    QWidget *assistant = chat->bubbles()[2];
    QWidget *panel = user->parentWidget();
    QVERIFY(assistant->width() <= AiChatDemo::kBubbleMaxWidth);
    QVERIFY(user->width() <= AiChatDemo::kBubbleMaxWidth);
    // Up to 20 px of padding is allowed at either side. In a panel 300 px wide, the user's right
    // edge must lie beyond 280 and the reply's left edge before 20.
    QVERIFY(user->geometry().right() > panel->width() - 20);
    QVERIFY(assistant->geometry().left() < 20);
    // The reply wraps inside its bubble: the bubble is tall enough for every line.
    auto *replyText = assistant->findChild<LarkText *>();
    QVERIFY(replyText->lines().size() > 1);
    // heightForWidth() gives the height the text needs at its present width. A bubble still sized
    // for the typing mark would fall short of it.
    QVERIFY(replyText->height() >= replyText->heightForWidth(replyText->width()));
}

void TestGrowthDemosAiModule::chatEverySendGetsTwoMessagesAndTheSameReply()
{
    DemoHost<AiChatDemo> host;
    AiChatDemo *chat = host.demo;
    chat->send(QStringLiteral("What is MRR?"));
    // This wait is required between the sends: a second one made while the first reply streams
    // would be ignored, and the thread would stop at three messages.
    QVERIFY(QTest::qWaitFor([&] { return !chat->isStreaming(); }, 10000));
    chat->send(QStringLiteral("Tell me a joke"));
    QVERIFY(QTest::qWaitFor([&] { return !chat->isStreaming(); }, 10000));
    const QList<AiChatDemo::Message> expected = {
        {false, AiChatDemo::greeting()},
        {true, QStringLiteral("What is MRR?")},
        {false, AiChatDemo::reply()},
        {true, QStringLiteral("Tell me a joke")},
        {false, AiChatDemo::reply()},
    };
    QCOMPARE(chat->thread(), expected);
    // There is one bubble per message: the greeting plus two for each send, 1 + 2 × 2 = 5.
    QCOMPARE(chat->bubbles().size(), 5);
}

void TestGrowthDemosAiModule::chatStreamedBeforeItIsShownLaysOutInFull()
{
    // The catalog builds a demo before it shows it: a reply that grew meanwhile still gets its lines.
    DemoHost<AiChatDemo> host(360, Brightness::light, [] {
        // The host calls this builder while it creates its page, so the whole reply streams before
        // the chat has a parent or a final width. qWaitFor keeps the event loop running, which
        // lets the ticks arrive.
        auto *chat = new AiChatDemo;
        chat->send(QStringLiteral("Plan my week"));
        // QVERIFY returns without a value and so cannot be used in a lambda that returns a
        // pointer. A reply cut short is only warned about here and then fails the text comparison
        // below.
        if (!QTest::qWaitFor([chat] { return !chat->isStreaming(); }, 10000))
            qWarning("the reply did not finish");
        return chat;
    });
    // Gives pending layout requests time to run before any heights are read.
    QTest::qWait(20);
    QWidget *assistant = host.demo->bubbles().last();
    auto *replyText = assistant->findChild<LarkText *>();
    QCOMPARE(replyText->text(), AiChatDemo::reply());
    // Makes sure the text really wraps. With a single line, the height check that follows would
    // pass even if the bubble had never grown.
    QVERIFY(replyText->lines().size() > 3);
    QVERIFY2(replyText->height() >= replyText->heightForWidth(replyText->width()),
             qPrintable(QStringLiteral("%1 < %2").arg(replyText->height()).arg(replyText->heightForWidth(replyText->width()))));
}

void TestGrowthDemosAiModule::writerTakesNoSecondPressWhileGenerating()
{
    DemoHost<AiWriterDemo> host;
    AiWriterDemo *writer = host.demo;
    // Counts finished results, so a second run would show up as a second signal even though its
    // text would be the same.
    QSignalSpy results(writer, &AiWriterDemo::resultChanged);
    LarkButton *button = writer->generateButton()->button();
    click(button);
    QVERIFY(writer->isGenerating());
    QVERIFY(button->config().loading);
    QVERIFY(!button->isActive());
    click(button);
    // The inactive button may swallow the click by itself, so generate() is also called directly
    // to test the guard in the method.
    writer->generate();
    QVERIFY(QTest::qWaitFor([&] { return !writer->isGenerating(); }, 5000));
    // Waits one more full period plus 100 ms. If either extra press had started a run of its own,
    // it would have ended by now and the count would be 2.
    QTest::qWait(AiWriterDemo::kWait.count() + 100);
    QCOMPARE(results.count(), 1);
    // No chip was clicked, so the result comes from the first tone.
    QCOMPARE(writer->result(), AiWriterDemo::tones()[0].result);
    QVERIFY(button->isActive());
}

void TestGrowthDemosAiModule::writerUsesTheToneChosenDuringTheWait()
{
    DemoHost<AiWriterDemo> host;
    AiWriterDemo *writer = host.demo;
    click(writer->generateButton()->button());
    QVERIFY(writer->isGenerating());
    // The tone changes after the press but before the result arrives. The writer must therefore
    // read the selection at the end of the wait; reading it at the press would give the text of
    // tone 0.
    click(writer->chips()[2]);
    QCOMPARE(writer->selectedTone(), 2);
    QVERIFY(writer->chips()[2]->config().selected);
    QVERIFY(!writer->chips()[0]->config().selected);
    QVERIFY(QTest::qWaitFor([&] { return !writer->result().isEmpty(); }, 5000));
    QCOMPARE(writer->result(), QStringLiteral("Dark mode is live. Update to try it."));

    // A new tone alone leaves the result as it is.
    click(writer->chips()[1]);
    QCOMPARE(writer->result(), QStringLiteral("Dark mode is live. Update to try it."));
}

void TestGrowthDemosAiModule::writerCopyPutsTheResultOnTheClipboard()
{
    DemoHost<AiWriterDemo> host;
    AiWriterDemo *writer = host.demo;
    // isVisibleTo() asks whether the button would show if the writer did, so it tests the button's
    // own hidden state and not that of the window.
    QVERIFY(!writer->copyButton()->isVisibleTo(writer));
    click(writer->chips()[1]);
    writer->generate();
    QVERIFY(QTest::qWaitFor([&] { return !writer->result().isEmpty(); }, 5000));
    // The copy button has only just appeared. Handling the pending events lets the layout place it
    // before its centre is clicked.
    QCoreApplication::processEvents();
    QVERIFY(writer->copyButton()->isVisible());
    click(writer->copyButton());
    QCOMPARE(QGuiApplication::clipboard()->text(), AiWriterDemo::tones()[1].result);
    QCOMPARE(host.toast(), QStringLiteral("Copied"));
    QCOMPARE(host.toastType(), LarkToastType::success);
}

void TestGrowthDemosAiModule::writerGoneBeforeTheWaitEndsChangesNothing()
{
    DemoHost<AiWriterDemo> host;
    // A known text makes any later write to the clipboard visible, which an empty clipboard would
    // not do as clearly.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // The QPointer turns null on deletion. host.demo does not, so it must not be used once the
    // writer is deleted below.
    QPointer<AiWriterDemo> gone = host.demo;
    // A second writer, started just after, is the clock: once it is done, so is the gone one's wait.
    auto *clock = new AiWriterDemo;
    host.demo->parentWidget()->layout()->addWidget(clock);
    // The order matters: the writer that will be deleted starts first, so its wait is due no later
    // than that of the clock.
    gone->generate();
    clock->generate();
    // Deleted in the middle of its wait, which is the case under test: whatever resumes afterwards
    // must not touch the destroyed widget.
    delete gone.data();
    QVERIFY(gone.isNull());
    // Keeps the event loop running until the clock has its result, so the end of the earlier wait
    // is handled as well.
    QTRY_COMPARE(clock->result(), AiWriterDemo::tones()[0].result);
    // The end of the gone writer's wait reached nothing: no toast, the clipboard as it was, and the
    // window holds only the other writer.
    QCOMPARE(host.toast(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    const QList<AiWriterDemo *> writers = host.window.findChildren<AiWriterDemo *>();
    QCOMPARE(writers.size(), 1);
    QCOMPARE(writers.first(), clock);
}

void TestGrowthDemosAiModule::socialButtonsSayWhatWasTapped()
{
    DemoHost<SocialLoginDemo> host;
    const QStringList labels = {QStringLiteral("Continue with Apple"), QStringLiteral("Continue with Google"),
                                QStringLiteral("Continue with email")};
    QCOMPARE(host.demo->buttons().size(), 3);
    for (int i = 0; i < 3; ++i) {
        LarkButton *button = host.demo->buttons()[i];
        QCOMPARE(button->config().label, labels[i]);
        // Each takes the full width of the column.
        QCOMPARE(button->width(), host.demo->width());
        // toast() reads the current snack, so each click has to replace the toast left by the
        // previous button.
        click(button);
        QCOMPARE(host.toast(), labels[i] + QStringLiteral(" tapped"));
    }
    QCOMPARE(host.demo->buttons()[1]->config().leadingGlyph, QStringLiteral("G"));
}

void TestGrowthDemosAiModule::deleteEnablesOnlyForTheExactWord_data()
{
    // Each failing row rules out one looser comparison: ignoring case, trimming at the front,
    // trimming at the back, or accepting the start of the word.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("exact") << QStringLiteral("DELETE") << true;
    QTest::newRow("lower case") << QStringLiteral("delete") << false;
    QTest::newRow("space before") << QStringLiteral(" DELETE") << false;
    QTest::newRow("space after") << QStringLiteral("DELETE ") << false;
    QTest::newRow("part") << QStringLiteral("DELET") << false;
}

void TestGrowthDemosAiModule::deleteEnablesOnlyForTheExactWord()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    DemoHost<DeleteAccountDemo> host;
    DeleteAccountDialog *dialog = openDialog(host);
    QVERIFY(dialog);
    // The field has the focus as the dialog opens, so typing goes straight in.
    QVERIFY(QTest::qWaitFor([&] { return dialog->field()->lineEdit()->hasFocus(); }));
    // The field is still empty here, so confirming must be off before the first key as well as
    // after a wrong word.
    QVERIFY(!dialog->confirmButton()->isActive());
    QTest::keyClicks(dialog->field()->lineEdit(), typed);
    QCOMPARE(dialog->confirmButton()->isActive(), enabled);
    // The demo's controller must hold exactly what was typed, spaces included, so the button is
    // judged on the unaltered text.
    QCOMPARE(host.demo->dialogText()->text(), typed);
    QVERIFY(dialog->cancelButton()->isActive());
}

void TestGrowthDemosAiModule::deleteDismissedShowsNoToastAndReleasesTheText()
{
    DemoHost<DeleteAccountDemo> host;
    QSignalSpy closed(host.demo, &DeleteAccountDemo::dialogClosed);

    // Tapping outside the dialog.
    DeleteAccountDialog *dialog = openDialog(host);
    QVERIFY(dialog);
    // The right word is typed on purpose: confirming is now possible, yet dismissing the dialog
    // must still report false.
    QTest::keyClicks(dialog->field()->lineEdit(), QStringLiteral("DELETE"));
    // The controller has to be fetched while the dialog is open, because the demo gives it up on
    // closing. The QPointer then shows whether it was destroyed and not merely let go.
    QPointer<TextEditingController> text = host.demo->dialogText();
    QVERIFY(text);
    // The dialog's parent covers the area around it, and a point 3 px in from its corner lies
    // outside the dialog itself.
    QWidget *barrier = dialog->parentWidget();
    click(barrier, QPoint(3, 3));
    // The spy is never cleared, so the expected count rises by one with each way of closing: 1 for
    // the tap outside, 2 for Cancel, 3 for Esc.
    QVERIFY(QTest::qWaitFor([&] { return closed.count() == 1; }));
    // The signal's first argument tells whether the deletion was confirmed.
    QCOMPARE(closed.last().first().toBool(), false);
    QVERIFY(text.isNull());
    QCOMPARE(host.toast(), QString());

    // Cancel, after a fresh dialog with an empty field.
    dialog = openDialog(host);
    QVERIFY(dialog);
    // The "DELETE" typed into the previous dialog must not carry over, or the new one would open
    // ready to confirm.
    QCOMPARE(dialog->field()->text(), QString());
    // Fetched again for each dialog, since the previous controller is gone and this pointer is
    // null by now.
    text = host.demo->dialogText();
    click(dialog->cancelButton());
    QVERIFY(QTest::qWaitFor([&] { return closed.count() == 2; }));
    QVERIFY(text.isNull());

    // Esc.
    dialog = openDialog(host);
    QVERIFY(dialog);
    text = host.demo->dialogText();
    QTest::keyClick(dialog->field()->lineEdit(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return closed.count() == 3; }));
    QVERIFY(text.isNull());
    QCOMPARE(host.toast(), QString());
}

void TestGrowthDemosAiModule::deleteConfirmedShowsTheToast()
{
    DemoHost<DeleteAccountDemo> host;
    QSignalSpy closed(host.demo, &DeleteAccountDemo::dialogClosed);
    DeleteAccountDialog *dialog = openDialog(host);
    QVERIFY(dialog);
    QTest::keyClicks(dialog->field()->lineEdit(), QStringLiteral("DELETE"));
    // The click has an effect only because the full word was typed first; the button is inactive
    // until then.
    click(dialog->confirmButton());
    QVERIFY(QTest::qWaitFor([&] { return closed.count() == 1; }));
    QCOMPARE(closed.last().first().toBool(), true);
    QCOMPARE(host.toast(), QStringLiteral("Account scheduled for deletion"));
    QCOMPARE(host.toastType(), LarkToastType::success);
    // Confirming must release the controller just as dismissing does.
    QVERIFY(!host.demo->dialogText());
}

void TestGrowthDemosAiModule::forceUpdateModes_data()
{
    // The mode is the index of the segment to click. Only mode 0 may be put off, so it is the only
    // row with a skip button.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("skip");
    QTest::newRow("optional") << 0 << QStringLiteral("Update available") << QStringLiteral("Update") << true;
    QTest::newRow("forced") << 1 << QStringLiteral("Update required") << QStringLiteral("Update now") << false;
    QTest::newRow("maintenance") << 2 << QStringLiteral("Back soon") << QStringLiteral("Retry") << false;
}

void TestGrowthDemosAiModule::forceUpdateModes()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, action);
    QFETCH(bool, skip);
    DemoHost<ForceUpdateDemo> host;
    ForceUpdateDemo *demo = host.demo;
    QCOMPARE(demo->selectedMode(), 0);
    // In the "optional" row this clicks the segment that is already selected, which must leave
    // everything as it was.
    click(demo->segments()->segmentViews()[mode]);
    QCOMPARE(demo->selectedMode(), mode);
    // The demo's mode and the control's highlighted segment are checked separately, so that one
    // cannot change without the other.
    QCOMPARE(demo->segments()->config().selectedIndex, mode);
    QCOMPARE(demo->title()->text(), title);
    QCOMPARE(demo->actionButton()->button()->config().label, action);
    QCOMPARE(demo->skipButton()->isVisibleTo(demo), skip);
    if (skip) {
        QCOMPARE(demo->skipButton()->button()->config().label, QStringLiteral("Later"));
        // "Later" must raise no toast. This also means that the toast checked below can only come
        // from the action button.
        click(demo->skipButton()->button());
        QCOMPARE(host.toast(), QString());
    }
    // The action raises the same toast in all three modes, even where its label is "Retry".
    click(demo->actionButton()->button());
    QCOMPARE(host.toast(), QStringLiteral("Opening store…"));
}

void TestGrowthDemosAiModule::languagePickerChangesOnlyTheGreeting()
{
    DemoHost<LanguagePickerDemo> host;
    LanguagePickerDemo *demo = host.demo;
    QCOMPARE(demo->greeting()->text(), QStringLiteral("Welcome back!"));
    QVERIFY(demo->cards()[0]->config().selected);
    click(demo->cards()[2]);
    QCOMPARE(demo->selectedLanguage(), 2);
    QCOMPARE(demo->greeting()->text(), QStringLiteral("おかえりなさい！"));
    // Exactly one card may be selected, so the first card must have lost its mark when the third
    // was clicked.
    for (int i = 0; i < demo->cards().size(); ++i)
        QCOMPARE(demo->cards()[i]->config().selected, i == 2);
    QCOMPARE(demo->cards()[2]->config().title, QStringLiteral("日本語"));
    // The choice is the demo's own state. The locale seen from inside the demo must stay English,
    // or picking a card would translate the app around it.
    QCOMPARE(L10nContext::localeOf(demo).languageCode(), QStringLiteral("en"));
    QCOMPARE(l10n(demo).localeName(), QStringLiteral("en"));
}

void TestGrowthDemosAiModule::themeSwitcherTapStoresTheModeAndMovesTheSelection()
{
    // The stored mode must be loaded before the host is built, because the demo's initial
    // selection is checked without any further change. The controller receives a raw pointer into
    // `prefs`, and load(nullptr) at the end runs before `prefs` is destroyed.
    PrefsHarness prefs(R"({"theme_mode": "system"})");
    ThemeController::load(prefs.store.get());
    DemoHost<ThemeSwitcherDemo> host;
    QList<ThemeOption *> options = host.demo->options();
    QCOMPARE(options.size(), 3);
    // The options stand in the order system, light, dark, so the stored "system" selects index 0.
    QVERIFY(options[0]->config().selected);

    click(options[2]);
    QCOMPARE(ThemeController::mode().value(), ThemeMode::dark);
    // The mode in memory changes with the click, but the file may be written later, so the file is
    // polled.
    QVERIFY(QTest::qWaitFor([&] { return prefs.onDisk().value("theme_mode").toString() == "dark"; }));
    QCOMPARE(options[0]->config().selected, false);
    QCOMPARE(options[1]->config().selected, false);
    QCOMPARE(options[2]->config().selected, true);
    // The border moves to ink and 2.5 over 200 ms.
    QVERIFY(QTest::qWaitFor([&] { return options[2]->borderWidth() == 2.5; }));
    // The ink is looked up from the option itself, so it matches the theme in force where the
    // option is drawn.
    QCOMPARE(options[2]->borderColor(), lark(options[2]).ink);
    QCOMPARE(options[0]->borderWidth(), 1.5);

    // The mode already in force is stored again and nothing moves.
    click(options[2]);
    QCOMPARE(ThemeController::mode().value(), ThemeMode::dark);
    QVERIFY(options[2]->config().selected);

    ThemeController::load(nullptr);
}

void TestGrowthDemosAiModule::themeSwitcherFollowsAModeSetElsewhere()
{
    PrefsHarness prefs(R"({"theme_mode": "dark"})");
    ThemeController::load(prefs.store.get());
    DemoHost<ThemeSwitcherDemo> host;
    QVERIFY(host.demo->options()[2]->config().selected);
    // Waits for the task to finish, so the file can be read directly below, without the polling
    // that a click needs.
    awaitTask(ThemeController::set(ThemeMode::light));
    QVERIFY(host.demo->options()[1]->config().selected);
    QVERIFY(!host.demo->options()[2]->config().selected);
    QCOMPARE(prefs.onDisk().value("theme_mode").toString(), QStringLiteral("light"));

    // A demo opened again shows the app's mode, not a state of its own.
    DemoHost<ThemeSwitcherDemo> again;
    // The first host is still alive here. The new demo must select light, set a moment ago, and
    // not the dark mode that the file held at the start.
    QVERIFY(again.demo->options()[1]->config().selected);
    ThemeController::load(nullptr);
}

void TestGrowthDemosAiModule::themeOptionsPaintTheFixedPalettes()
{
    // In a dark app the light previews stay light: the palettes are fixed, never the app's.
    DemoHost<ThemeSwitcherDemo> host(360, Brightness::dark);
    QCoreApplication::processEvents();
    const QColor light = LarkColors::light().canvas;
    const QColor dark = LarkColors::dark().canvas;
    // The system option is split, light on the left and dark on the right, while the other two
    // have one palette on both sides.
    const struct {
        int option;
        QColor left;
        QColor right;
    } cases[] = {{0, light, dark}, {1, light, light}, {2, dark, dark}};
    for (const auto &c : cases) {
        ThemeOption *option = host.demo->options()[c.option];
        // Samples are taken 6 px left of the middle and 8 px in from the right edge, clear of the
        // dividing line and of the border. For an option 110 px wide, that is x = 49 and x = 102.
        const int half = option->width() / 2;
        QVERIFY2(near(pixelAt(option, QPoint(half - 6, 50)), c.left), qPrintable(QString::number(c.option)));
        QVERIFY2(near(pixelAt(option, QPoint(option->width() - 8, 50)), c.right), qPrintable(QString::number(c.option)));
    }
}

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included here, after
// the class definition.
LARK_TEST_MAIN(TestGrowthDemosAiModule)
#include "tst_growth_demos_ai_module.moc"
