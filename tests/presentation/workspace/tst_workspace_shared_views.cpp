// The sales views' shared pieces, shown and used for real: the copy field and its masking, the pill,
// the live/test toggle, guard's toasts, and the confirm and prompt dialogs clicked and typed.
#include "support/test_main.h"

#include "core/design/design_harness.h"
#include "core/design/lark_alert_dialog.h"
#include "core/design/lark_icon_button.h"
#include "core/design/lark_selectable_text.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "data/services/network_failure.h"
#include "data/services/workspace_exception.h"
#include "l10n/lookup_app_localizations.h"
#include "presentation/sales_common/confirm.h"
#include "presentation/sales_common/copy_field.h"
#include "presentation/sales_common/data_mode_toggle.h"
#include "presentation/sales_common/guard.h"
#include "presentation/sales_common/prompt_text.h"
#include "presentation/sales_common/status_pill.h"
#include "presentation/sales_common/time_ago.h"
#include "support/await_sync.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/text_field.h"
#include "toolkit/tooltip.h"
#include "toolkit/timers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>
#include "core/design/space_breaks.h"

#include <QScrollBar>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {

const AppLocalizations &englishTexts() { return lookupAppLocalizations(Locale(QStringLiteral("en"))); }

// A themed window with its overlay host and a root navigator holding one page.
struct ViewsWindow {
    // The scope is attached before the page is pushed, so widgets added later find the theme. The
    // brightness is a parameter because the copy field is also checked in dark colours.
    explicit ViewsWindow(Brightness brightness = Brightness::light)
    {
        root.resize(520, 640);
        Scope<ThemeData>::attach(&root, adaptiveTheme(brightness, 0xFFE8623A));
        auto *column = new QVBoxLayout(&root);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&root);
        column->addWidget(nav);
        overlay = OverlayHost::install(&root);
        // The builder sets page and pageLayout, which add() and the dialog tests depend on.
        // Aligning to the top leaves widgets at their own height instead of stretching them over
        // the window.
        auto pushing = nav->push(Route::page([this] {
            page = new QWidget;
            pageLayout = new QVBoxLayout(page);
            pageLayout->setAlignment(Qt::AlignTop);
            return page;
        }));
        Q_UNUSED(pushing);
        root.show();
        // Clicks, focus and painted pixels are checked later, so the window has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }

    // The layout makes the page the widget's parent, so the page owns it from here on. Events are
    // processed before returning so that the caller can measure or click it straight away.
    template <typename W>
    W *add(W *widget)
    {
        pageLayout->addWidget(widget);
        widget->show();
        QCoreApplication::processEvents();
        return widget;
    }

    LarkAlertDialog *dialog() const { return root.findChild<LarkAlertDialog *>(); }
    // The dialog's actions in order, as the text buttons they are.
    QList<LarkDialogButton *> buttons() const
    {
        // Needs an open dialog, so call settle() first; the dialog is used without a check. The
        // order matters to the tests, which expect Cancel at index 0 and the action at 1.
        QList<LarkDialogButton *> out;
        for (QWidget *b : dialog()->actionButtons())
            out.append(qobject_cast<LarkDialogButton *>(b));
        return out;
    }
    // Null when no dialog is open or none of its buttons has that name.
    LarkDialogButton *button(const char *name) const
    {
        return dialog() ? dialog()->findChild<LarkDialogButton *>(QLatin1String(name)) : nullptr;
    }
    QString toast() const
    {
        auto *view = qobject_cast<LarkToastView *>(overlay->currentSnack());
        return view ? view->message() : QString();
    }
    // Call this once toast() has given a text: with no toast showing there is no view to ask.
    LarkToastType toastType() const { return qobject_cast<LarkToastView *>(overlay->currentSnack())->type(); }
    // Waits until the dialog's route has come in fully.
    void settle() const
    {
        // If the dialog does not come up in time this records a failure and returns to the test.
        QTRY_VERIFY(dialog() && dialog()->isVisible());
        QTest::qWait(1);
    }

    // Owns the navigator, the page and whatever was added to it; the pointers below just refer
    // into that tree.
    QWidget root;
    Navigator *nav = nullptr;
    OverlayHost *overlay = nullptr;
    QWidget *page = nullptr;
    QVBoxLayout *pageLayout = nullptr;
};

// Where collect() leaves a result. Tests poll done while the event loop runs and read value
// afterwards, so the object has to stay alive until the task has ended.
template <typename T>
struct Outcome {
    bool done = false;
    T value{};
};

// Lets a test start a task and carry on, which it must do to click in the dialog the task is
// waiting for. The task is a by-value parameter, so it lives in the coroutine's own frame after
// the caller has moved on.
template <typename T>
QCoro::Task<> collect(QCoro::Task<T> task, Outcome<T> *out)
{
    // The value is written before done, so whoever sees done can rely on it. If the task throws,
    // done stays false and the waiting test fails.
    out->value = co_await std::move(task);
    out->done = true;
}

// Fails after about 20 ms and not during the call, so the caller gets time to act in between, such
// as deleting a view. Taking an exception_ptr lets one helper throw different types. It never
// returns an int; the type is there to match what guard() is given elsewhere.
QCoro::Task<int> failLater(QWidget *context, std::exception_ptr failure)
{
    QCoro::Task<bool> waiting = delay(context, std::chrono::milliseconds(20));
    co_await std::move(waiting);
    std::rethrow_exception(failure);
}

// Finishes without suspending, the plain success case for guard().
QCoro::Task<int> fortyTwo() { co_return 42; }

}  // namespace

// Tests that show something build their own ViewsWindow; the time texts need none. The clipboard
// belongs to the whole application, so the tests that could be misled by an earlier copy clear it
// first.
class TestWorkspaceSharedViews : public QObject {
    Q_OBJECT
private slots:
    void timeAgoBoundaries_data();
    void timeAgoBoundaries();
    void copyFieldMasking_data();
    void copyFieldMasking();
    void copyTakesTheWholeValueAndSaysSo();
    void statusPillTones();
    void dataModeTogglePicks();
    void guardShowsFailuresWhileTheViewLives();
    void guardAfterItsViewIsGoneShowsNothing();
    void confirmAnswers_data();
    void confirmAnswers();
    void promptGivesTheTrimmedText_data();
    void promptGivesTheTrimmedText();
    void promptKeepsSixtyCharacters();
    void promptWaitsForANonBlankText();
    void copyFieldBreaksCommandsAtSpacesOnly_data();
    void copyFieldBreaksCommandsAtSpacesOnly();
};

// Rows sit on both sides of each change of unit. The value is cut, not rounded: 59 * 60 + 59 =
// 3599 seconds is still "59m ago", and 3600 is "1h ago". From 30 days on a date is shown instead.
void TestWorkspaceSharedViews::timeAgoBoundaries_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("expected");
    const qint64 minute = 60, hour = 3600, day = 86400;
    QTest::newRow("59 s") << qint64(59) << "just now";
    QTest::newRow("60 s") << minute << "1m ago";
    QTest::newRow("59 min 59 s") << 59 * minute + 59 << "59m ago";
    QTest::newRow("1 h") << hour << "1h ago";
    QTest::newRow("23 h 59 min") << 23 * hour + 59 * minute << "23h ago";
    QTest::newRow("24 h") << day << "1d ago";
    QTest::newRow("29 d 23 h") << 29 * day + 23 * hour << "29d ago";
    // Thirty days before 7 March 2025 is 5 February, as February has 28 days that year.
    QTest::newRow("30 d") << 30 * day << "2025-02-05";
    // A negative age is a time ahead of now, as when two clocks differ; it reads "just now" and
    // not as a negative number.
    QTest::newRow("5 min ahead") << -5 * minute << "just now";
}

void TestWorkspaceSharedViews::timeAgoBoundaries()
{
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, expected);
    // A fixed date keeps the expected texts constant. Noon leaves room on both sides, so a clock
    // change of an hour within the 30 days cannot move the result to another date.
    const QDateTime now(QDate(2025, 3, 7), QTime(12, 0));
    QCOMPARE(timeAgo(englishTexts(), now.addSecs(-secondsAgo), now), expected);
    // No time at all has its own word, the one shown for something that has not happened yet.
    QCOMPARE(timeAgo(englishTexts(), std::nullopt, now), QStringLiteral("never"));
    // Month and day keep two digits.
    QCOMPARE(timeAgo(englishTexts(), QDateTime(QDate(2024, 1, 2), QTime(8, 0)), now), QStringLiteral("2024-01-02"));
}

// A secret shows its first ten characters and then eight bullets, whatever its length, so the
// bullets do not tell how long it is. The 40 characters become "whsec_0123" with bullets; "abc" is
// shorter than ten and appears whole; an empty secret is bullets alone.
void TestWorkspaceSharedViews::copyFieldMasking_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("secret");
    QTest::addColumn<std::optional<QString>>("display");
    QTest::addColumn<QString>("shown");
    const QString bullets = QStringLiteral("••••••••");
    const QString forty = QStringLiteral("whsec_0123456789abcdefghijklmnopqrstuvwx");
    QTest::newRow("plain") << "https://hooks.example.test/w/1" << false << std::optional<QString>()
                           << "https://hooks.example.test/w/1";
    QTest::newRow("secret of 3") << "abc" << true << std::optional<QString>() << "abc" + bullets;
    QTest::newRow("secret empty") << "" << true << std::optional<QString>() << bullets;
    QTest::newRow("secret of 40") << forty << true << std::optional<QString>() << forty.left(10) + bullets;
    // A display text replaces the masking altogether, even when secret is set.
    QTest::newRow("display wins over secret") << forty << true << std::optional<QString>("Bearer whsec_01…")
                                              << "Bearer whsec_01…";
}

// Two things have to hold in each row: the field shows the masked or replaced text, and the button
// still copies the real value.
void TestWorkspaceSharedViews::copyFieldMasking()
{
    QFETCH(QString, value);
    QFETCH(bool, secret);
    QFETCH(std::optional<QString>, display);
    QFETCH(QString, shown);
    ViewsWindow w;
    auto *field = w.add(new CopyField(CopyFieldConfig{QStringLiteral("Secret"), value, display, secret}));
    // Shown as given; the joiners that hold its words together are not part of it.
    QCOMPARE(releaseWords(field->valueView()->editor()->toPlainText()), shown);
    // Cleared first, so that a value left by an earlier row cannot pass for a fresh copy.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(field->copyButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), value);
}

// A command in a narrow field wraps between its words only, never after a hyphen, slash, dot or
// at-sign inside a name; a word longer than the line stays whole and scrolls sideways; copying a
// selection gives the text as it was.
void TestWorkspaceSharedViews::copyFieldBreaksCommandsAtSpacesOnly_data()
{
    // Each width is chosen with its command so that the text takes more than one line, which the
    // test insists on. The names hold hyphens, slashes, dots, colons and an at-sign, places where
    // ordinary wrapping might break.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("width");
    QTest::newRow("hyphenated names") << QStringLiteral(
        "pubsub subscriptions create play-rtdn-larkspan --topic=play-rtdn --ack-deadline=30") << 260;
    QTest::newRow("service account and role") << QStringLiteral(
        "pubsub topics add-iam-policy-binding play-rtdn "
        "--member=serviceAccount:google-play-developer-notifications@system.gserviceaccount.com "
        "--role=roles/pubsub.publisher") << 300;
    QTest::newRow("project id") << QStringLiteral("services enable pubsub.googleapis.com --project pebble-notes-prod")
                                << 200;
}

void TestWorkspaceSharedViews::copyFieldBreaksCommandsAtSpacesOnly()
{
    QFETCH(QString, command);
    QFETCH(int, width);
    ViewsWindow w;
    auto *field = w.add(new CopyField(CopyFieldConfig{QStringLiteral("gcloud"), command}));
    // Set after the field is in the layout; the events processed next let the editor take its new
    // width before it is read.
    field->setFixedWidth(width);
    QCoreApplication::processEvents();
    QTextEdit *editor = field->valueView()->editor();
    QTextDocument *doc = editor->document();
    // Lines are wrapped to the visible width of the editor, the same width that the overlong check
    // below measures against.
    doc->setTextWidth(editor->viewport()->width());
    // Qt lays a document out when its size is asked for, so this check also makes sure that the
    // block's lines exist before they are counted.
    QVERIFY(doc->documentLayout()->documentSize().height() > 0);
    QTextBlock block = doc->firstBlock();
    QTextLayout *layout = block.layout();
    QVERIFY(layout->lineCount() > 1);
    // The positions of the lines refer to the text in the document, which may hold joiners that
    // the command does not have, so characters are looked up here and not in command.
    const QString shown = block.text();
    const QFontMetricsF metrics(field->valueView()->textFont());
    bool overlong = false;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // One past the last character: a line starting at 0 with length 12 ends at 12, and the
        // character at 11 has to be the space.
        const int end = line.textStart() + line.textLength();
        // Each line but the last ends at a space: the text after it starts a new word.
        if (i + 1 < layout->lineCount())
            QVERIFY2(shown.at(end - 1) == QLatin1Char(' '), qPrintable(shown.mid(line.textStart(), line.textLength())));
        // Half a pixel of slack, so that rounding in the text widths does not make a fitting line
        // count as too long.
        overlong = overlong || line.naturalTextWidth() > editor->viewport()->width() + 0.5;
    }
    // A word wider than the field scrolls sideways inside it.
    QCOMPARE(editor->horizontalScrollBar()->maximum() > 0, overlong);
    editor->selectAll();
    QGuiApplication::clipboard()->clear();
    editor->copy();
    // The selection is compared with the original command, so any joiner left in the copied text
    // would fail here.
    QCOMPARE(QGuiApplication::clipboard()->text(), command);
}

// Uses the dark theme, so that ink and fill are seen to come from the theme and not from fixed
// colours.
void TestWorkspaceSharedViews::copyTakesTheWholeValueAndSaysSo()
{
    ViewsWindow w(Brightness::dark);
    auto *field = w.add(new CopyField(CopyFieldConfig{QStringLiteral("Secret"), QStringLiteral("whsec_live_secret_value"),
                                                     std::nullopt, true}));
    QCOMPARE(Tooltip::textOf(field->copyButton()), QStringLiteral("Copy"));
    QCOMPARE(field->labelView()->text(), QStringLiteral("Secret"));
    // The shown text is selectable, monospace and in ink; the box is the dark fill.
    QVERIFY(field->valueView()->editor()->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(field->valueView()->textFont().styleHint(), QFont::Monospace);
    QCOMPARE(field->valueView()->editor()->palette().color(QPalette::Text), LarkColors::dark().ink);
    // The spot is halfway across and three pixels above the lower edge, clear of the border and
    // below the text.
    QVERIFY(near(pixelAt(field, QPoint(field->width() / 2, field->height() - 3)), LarkColors::dark().fill));

    QTest::mouseClick(field->copyButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("whsec_live_secret_value"));
    // The toast is put together from the field's label, "Secret", and never shows the value.
    QCOMPARE(w.toast(), QStringLiteral("Secret copied"));
    QCOMPARE(w.toastType(), LarkToastType::success);
}

// Tone, tint and size are checked on real painting. The flag in the config picks the tone: true
// gives success, false gives danger.
void TestWorkspaceSharedViews::statusPillTones()
{
    ViewsWindow w;
    auto *ok = w.add(new StatusPill(StatusPillConfig{QStringLiteral("Verified"), true}));
    auto *bad = w.add(new StatusPill(StatusPillConfig{QStringLiteral("Not sent"), false}));
    QCOMPARE(ok->toneColor(), LarkColors::light().success);
    QCOMPARE(bad->toneColor(), LarkColors::light().danger);
    // 12 % of the tone over the canvas at a corner-free spot inside the pill.
    QColor tint = LarkColors::light().success;
    const QColor canvas = LarkColors::light().canvas;
    // Whole-number mixing of each channel: a tone of 0 over a canvas of 255 gives 255 * 88 / 100 =
    // 224.
    const QColor expected((tint.red() * 12 + canvas.red() * 88) / 100, (tint.green() * 12 + canvas.green() * 88) / 100,
                          (tint.blue() * 12 + canvas.blue() * 88) / 100);
    QImage painted(ok->size(), QImage::Format_ARGB32_Premultiplied);
    // The picture starts as plain canvas and the pill is drawn without its window background, so
    // the tint blends with a known colour.
    painted.fill(canvas);
    ok->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
    // Two pixels in from the left at half height is inside the pill but before the text. The
    // tolerance of 4 allows for rounding in the blending.
    QVERIFY2(near(painted.pixelColor(2, ok->height() / 2), expected, 4),
             qPrintable(painted.pixelColor(2, ok->height() / 2).name() + " vs " + expected.name()));
    // The text height rounded up plus 6, three above and three below if shared evenly.
    QCOMPARE(ok->sizeHint().height(), int(std::ceil(QFontMetricsF(ok->textFont()).height())) + 6);
    QCOMPARE(ok->textFont().weight(), QFont::Bold);
}

void TestWorkspaceSharedViews::dataModeTogglePicks()
{
    ViewsWindow w;
    QList<DataMode> picked;
    auto *toggle = w.add(new DataModeToggle(DataModeToggleConfig{DataMode::live, [&](DataMode m) { picked << m; }}));
    const QList<QWidget *> segments = toggle->toggle()->segmentViews();
    QCOMPARE(segments.size(), 2);
    QCOMPARE(segments[0]->accessibleName(), QStringLiteral("Live"));
    QCOMPARE(segments[1]->accessibleName(), QStringLiteral("Test"));
    // Two 54-wide segments inside the pill's 4-point inset, 36 high.
    QCOMPARE(segments[1]->width(), 54);
    // Two segments of 54 and an inset of 4 on either side: 108 + 8 = 116 wide.
    QCOMPARE(toggle->toggle()->size(), QSize(2 * 54 + 8, 36));
    QCOMPARE(toggle->toggle()->selectedIndex(), 0);
    QTest::mouseClick(segments[1], Qt::LeftButton);
    // Exactly one call, with the mode of the segment that was clicked.
    QCOMPARE(picked, QList<DataMode>{DataMode::test});
    // The owner holds the value: rebuilt with it, the thumb moves.
    toggle->setConfig(DataModeToggleConfig{DataMode::test, {}});
    QCOMPARE(toggle->toggle()->selectedIndex(), 1);
}

// guard() turns a failure into std::nullopt and a toast. Success comes first, so that the empty
// toast shows that nothing is said when all goes well.
void TestWorkspaceSharedViews::guardShowsFailuresWhileTheViewLives()
{
    ViewsWindow w;
    auto *view = w.add(new QWidget);
    QCOMPARE(awaitSync(guard(view, fortyTwo())), std::optional<int>(42));
    QVERIFY(w.toast().isEmpty());

    // The message of a WorkspaceException is meant for the user and is shown word for word.
    QCOMPARE(awaitSync(guard(view, failLater(view, std::make_exception_ptr(WorkspaceException(
                                                 QStringLiteral("Webhook limit reached"), false))))),
             std::nullopt);
    QCOMPARE(w.toast(), QStringLiteral("Webhook limit reached"));
    QCOMPARE(w.toastType(), LarkToastType::error);

    // A NetworkFailure carries a technical text, here "timeout", which must not reach the user; a
    // general sentence takes its place.
    QCOMPARE(awaitSync(guard(view, failLater(view, std::make_exception_ptr(NetworkFailure(QStringLiteral("timeout"), true))))),
             std::nullopt);
    QCOMPARE(w.toast(), QStringLiteral("Could not reach the server. Please try again."));
}

// The result still has to arrive after the view is deleted, but without a toast, as there is no
// view left to show it for.
void TestWorkspaceSharedViews::guardAfterItsViewIsGoneShowsNothing()
{
    ViewsWindow w;
    auto *view = w.add(new QWidget);
    Outcome<std::optional<int>> out;
    // The delay hangs on the page and not on the view, so deleting the view does not take the
    // timer with it and the failure really happens afterwards.
    collect(guard(view, failLater(w.page, std::make_exception_ptr(WorkspaceException(QStringLiteral("Nope"), false)))),
            &out);
    delete view;
    QTRY_VERIFY(out.done);
    // The exception is still caught: the caller gets std::nullopt just as it would with the view
    // alive.
    QCOMPARE(out.value, std::nullopt);
    QCOMPARE(w.overlay->currentSnack(), nullptr);
}

// Of the four ways to close the dialog only the action button means yes. "dialogAction" and
// "dialogCancel" are object names to click; "barrier" and "escape" are handled apart in the test.
void TestWorkspaceSharedViews::confirmAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answer");
    QTest::newRow("action") << "dialogAction" << true;
    QTest::newRow("cancel") << "dialogCancel" << false;
    QTest::newRow("outside") << "barrier" << false;
    QTest::newRow("escape") << "escape" << false;
}

void TestWorkspaceSharedViews::confirmAnswers()
{
    QFETCH(QString, how);
    QFETCH(bool, answer);
    ViewsWindow w;
    Outcome<bool> out;
    // Starts as the opposite of the expected answer, so a result that was never written cannot
    // pass.
    out.value = !answer;
    collect(confirm(w.page, QStringLiteral("Delete workspace?"), QStringLiteral("Its webhooks stop.")), &out);
    w.settle();
    QCOMPARE(w.dialog()->titleView()->text(), QStringLiteral("Delete workspace?"));
    QCOMPARE(w.dialog()->findChild<LarkText *>(QStringLiteral("dialogMessage"))->text(), QStringLiteral("Its webhooks stop."));
    // Read after settle(), since buttons() needs the dialog. Without a label of its own the action
    // is called "Delete" and takes the danger colour.
    const QList<LarkDialogButton *> buttons = w.buttons();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons[0]->label(), QStringLiteral("Cancel"));
    QCOMPARE(buttons[1]->label(), QStringLiteral("Delete"));
    QCOMPARE(buttons[1]->token(), &LarkColors::danger);
    // Compares real positions, as the order in the list does not prove the order on screen.
    QVERIFY(buttons[0]->geometry().right() < buttons[1]->geometry().left());

    // The dialog is the content of its route, and its parent covers the area around it; a point
    // near the corner misses the dialog and lands on the barrier.
    if (how == QLatin1String("barrier"))
        QTest::mouseClick(w.nav->currentRoute()->content()->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    else if (how == QLatin1String("escape"))
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.dialog(), Qt::Key_Escape);
    else
        QTest::mouseClick(w.button(how.toLatin1().constData()), Qt::LeftButton);
    QTRY_VERIFY(out.done);
    QCOMPARE(out.value, answer);
    // The first dialog's route has to be gone before the next opens, or dialog() might still find
    // the old one.
    QTRY_COMPARE(w.nav->depth(), 1);

    // Another action label in place of "Delete".
    Outcome<bool> second;
    collect(confirm(w.page, QStringLiteral("Rotate?"), QStringLiteral("The old secret stops working."),
                    QStringLiteral("Rotate")),
            &second);
    w.settle();
    QCOMPARE(w.buttons()[1]->label(), QStringLiteral("Rotate"));
    QTest::mouseClick(w.button("dialogAction"), Qt::LeftButton);
    QTRY_VERIFY(second.done);
    QVERIFY(second.value);
}

// An empty optional means no answer. It is kept apart from an empty string, which the prompt does
// not give.
void TestWorkspaceSharedViews::promptGivesTheTrimmedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::newRow("name between spaces") << "  Shop  " << "dialogAction" << std::optional<QString>("Shop");
    QTest::newRow("enter") << " Shop" << "enter" << std::optional<QString>("Shop");
    QTest::newRow("cancel") << "Shop" << "dialogCancel" << std::optional<QString>();
    QTest::newRow("escape") << "Shop" << "escape" << std::optional<QString>();
}

void TestWorkspaceSharedViews::promptGivesTheTrimmedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(std::optional<QString>, answer);
    ViewsWindow w;
    Outcome<std::optional<QString>> out;
    // No action label is passed, which gives "Save"; the last argument fills the field with the
    // current name.
    collect(promptText(w.page, QStringLiteral("Rename"), QStringLiteral("Name"), std::nullopt, QStringLiteral("Old")),
            &out);
    w.settle();
    auto *field = w.dialog()->findChild<TextField *>(QStringLiteral("promptField"));
    QVERIFY(field);
    QCOMPARE(field->text(), QStringLiteral("Old"));
    // Focused at once: typing goes straight into the field.
    QTRY_COMPARE(QApplication::focusWidget(), field->lineEdit());
    QCOMPARE(w.buttons()[0]->label(), QStringLiteral("Cancel"));
    QCOMPARE(w.buttons()[1]->label(), QStringLiteral("Save"));
    // Removes "Old" first, so that the typed text is the whole content and not an addition to it.
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), typed);
    // The counter goes by what is in the field, spaces included: "  Shop  " shows 8/60 although
    // the answer has four letters.
    QCOMPARE(w.dialog()->findChild<LarkText *>(QStringLiteral("promptCounter"))->text(),
             QStringLiteral("%1/60").arg(typed.size()));
    if (how == QLatin1String("enter"))
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
    else
        QTest::mouseClick(w.button(how.toLatin1().constData()), Qt::LeftButton);
    QTRY_VERIFY(out.done);
    QCOMPARE(out.value, answer);
    QTRY_COMPARE(w.nav->depth(), 1);
}

// A blank name is no answer: the action button and Enter wait until something is typed.
void TestWorkspaceSharedViews::promptWaitsForANonBlankText()
{
    ViewsWindow w;
    Outcome<std::optional<QString>> out;
    // The task stays open through the refused tries below; done shows whether any of them got
    // through.
    collect(promptText(w.page, QStringLiteral("New workspace"), QStringLiteral("Name"), QStringLiteral("Create")), &out);
    w.settle();
    auto *field = w.dialog()->findChild<TextField *>(QStringLiteral("promptField"));
    QVERIFY(field);
    QWidget *create = w.button("dialogAction");
    QVERIFY(!create->isEnabled());
    QTest::keyClicks(field->lineEdit(), QStringLiteral("   "));
    QVERIFY(!create->isEnabled());
    // Both ways to accept are tried on the blank text, as Enter could slip past a disabled button.
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(create, Qt::LeftButton);
    // Leaves time for a wrong answer to come through before checking that there is none.
    QTest::qWait(50);
    QVERIFY(!out.done);
    // Added to the three spaces already typed, so the field holds "   Shop" and the answer below
    // is trimmed.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("Shop"));
    QVERIFY(create->isEnabled());
    QTest::mouseClick(create, Qt::LeftButton);
    QTRY_VERIFY(out.done);
    QCOMPARE(out.value, std::optional<QString>(QStringLiteral("Shop")));
}

void TestWorkspaceSharedViews::promptKeepsSixtyCharacters()
{
    ViewsWindow w;
    Outcome<std::optional<QString>> out;
    collect(promptText(w.page, QStringLiteral("New workspace"), QStringLiteral("Name"), QStringLiteral("Create")), &out);
    w.settle();
    auto *field = w.dialog()->findChild<TextField *>(QStringLiteral("promptField"));
    QCOMPARE(w.buttons()[1]->label(), QStringLiteral("Create"));
    QTest::keyClicks(field->lineEdit(), QString(70, QLatin1Char('a')));
    // Seventy typed letters leave sixty: the surplus is dropped and the text stays usable.
    QCOMPARE(field->text().size(), 60);
    // An emoji counts once and is never cut in half.
    field->lineEdit()->setText(QString(59, QLatin1Char('b')) + QStringLiteral("🙂🙂"));
    // 59 letters and two emoji are 61 characters, one too many, so the second emoji goes. The one
    // that stays takes two UTF-16 units, which makes 61 units in the string; the limit therefore
    // counts characters, not units.
    QCOMPARE(field->text(), QString(59, QLatin1Char('b')) + QStringLiteral("🙂"));
    QCOMPARE(w.dialog()->findChild<LarkText *>(QStringLiteral("promptCounter"))->text(), QStringLiteral("60/60"));
    QTest::mouseClick(w.button("dialogAction"), Qt::LeftButton);
    QTRY_VERIFY(out.done);
    QCOMPARE(out.value, std::optional<QString>(QString(59, QLatin1Char('b')) + QStringLiteral("🙂")));
}

// As the class is declared in this .cpp, its .moc has to be included after it.
LARK_TEST_MAIN(TestWorkspaceSharedViews)
#include "tst_workspace_shared_views.moc"
