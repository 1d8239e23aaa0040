/*
 * Asks for one line of text in a dialog whose field, counter and action button are kept in step by
 * the line edit's change signal. That handler cuts text that is too long, then updates the counter
 * and enables the action when the text is not blank. The action and Enter both yield the trimmed
 * text as a string, and promptText takes any other kind of answer as none.
 */
#include "presentation/sales_common/prompt_text.h"

#include "core/design/lark_alert_dialog.h"
#include "core/design/lark_input_style.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "toolkit/navigator.h"
#include "toolkit/text_field.h"
#include "toolkit/view.h"

#include <QLineEdit>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace {

// User-perceived characters, so an emoji counts once and is never cut in half.
int characters(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    // The finder returns -1 past the end: "ab" gives 1, 2, -1 and so a count of 2.
    while (finder.toNextBoundary() > 0)
        ++n;
    return n;
}

QString firstCharacters(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // Text shorter than the count runs out of boundaries here and is returned whole.
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

// The field with its length counter below it at the end, styled by the theme it is shown in.
class PromptBody : public View {
public:
    PromptBody(const QString &label, const QString &initial)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        field = new TextField;
        field->setObjectName(QStringLiteral("promptField"));
        field->setLabel(label);
        field->setText(initial);
        counter = new LarkText(LarkTextConfig{.alignment = Qt::AlignTrailing, .wrap = false});
        counter->setObjectName(QStringLiteral("promptCounter"));
        column->addWidget(field);
        column->addWidget(counter);
        restyle();
    }

    TextField *field;
    LarkText *counter;

protected:
    // The constructor styles the field before it has a place in a page, so the theme around it is
    // read again once it is shown.
    void firstShown() override { restyle(); }
    void scopeChanged(std::type_index scope) override
    {
        View::scopeChanged(scope);
        restyle();
    }

private:
    void restyle()
    {
        TextFieldStyle style = larkInputStyle(lark(this));
        style.fontPixelSize = 15;
        field->setStyle(style);
    }
};

}  // namespace

LarkAlertDialog *promptTextDialog(const AppLocalizations &t, const QString &title, const QString &label,
                                  const std::optional<QString> &action, const QString &initial)
{
    // The initial text is cut here because the handler that enforces the limit is connected later
    // and would not see it.
    auto *body = new PromptBody(label, firstCharacters(initial, kPromptMaxLength));
    TextField *field = body->field;
    LarkText *counter = body->counter;
    QPointer<TextField> typed(field);
    // The text is read when the action calls this, not when the dialog is built. The guarded
    // pointer covers a field that is already gone.
    const auto entered = [typed]() -> QVariant { return typed ? typed->text().trimmed() : QString(); };
    auto *dialog = new LarkAlertDialog(LarkAlertDialogConfig{
        .title = title,
        .content = body,
        .actions = {LarkAlertAction{.label = t.cancel(),
                                    .objectName = QStringLiteral("dialogCancel"),
                                    .ink = &LarkColors::ink},
                    LarkAlertAction{.label = action.value_or(t.save()),
                                    .objectName = QStringLiteral("dialogAction"),
                                    .read = entered}},
        .style = LarkAlertStyle::compact});
    dialog->setInitialFocus(field->lineEdit());
    QLineEdit *edit = field->lineEdit();
    const auto count = [counter, edit] {
        counter->setConfig(LarkTextConfig{
            .spans = {LarkTextSpan{QStringLiteral("%1/%2").arg(characters(edit->text())).arg(kPromptMaxLength),
                                   larkTextStyle(12), &LarkColors::inkMuted}},
            .alignment = Qt::AlignTrailing,
            .wrap = false});
    };
    // A blank name is no answer: the action waits for some text.
    QPointer<QWidget> actionButton;
    // The action button is found by the object name given to it in the configuration above.
    for (QWidget *b : dialog->actionButtons())
        if (b->objectName() == QLatin1String("dialogAction"))
            actionButton = b;
    const auto gate = [actionButton, edit] {
        if (actionButton)
            actionButton->setEnabled(!edit->text().trimmed().isEmpty());
    };
    QObject::connect(edit, &QLineEdit::textChanged, counter, [edit, count, gate](const QString &text) {
        if (characters(text) > kPromptMaxLength) {
            // setText moves the caret to the end, so its position is saved first. The cut drops
            // the end of the text, not what was just typed: inserting at the start of 60
            // characters loses the last one.
            const int caret = edit->cursorPosition();
            const QString kept = firstCharacters(text, kPromptMaxLength);
            edit->setText(kept);
            edit->setCursorPosition(std::min<int>(caret, int(kept.size())));
            // setText has already run this handler again with the shortened text, which updated
            // the counter and the button.
            return;
        }
        count();
        gate();
    });
    QObject::connect(edit, &QLineEdit::returnPressed, dialog, [dialog, edit] {
        // Enter bypasses the button, so the check for blank text is repeated here.
        if (!edit->text().trimmed().isEmpty())
            dialog->close(edit->text().trimmed());
    });
    // The initial text was set before the handler was connected, so the counter and the button get
    // their first state by hand.
    count();
    gate();
    return dialog;
}

QCoro::Task<std::optional<QString>> promptText(QWidget *context, QString title, QString label,
                                               std::optional<QString> action, QString initial)
{
    Navigator *nav = context ? Navigator::rootOf(context) : nullptr;
    if (!nav)
        co_return std::nullopt;
    // The dialog is built inside the route's callback, so the texts are captured as a pointer and
    // must outlive that call.
    const AppLocalizations *t = &l10n(context);
    QCoro::Task<QVariant> asking = nav->push(Route::dialog(
        [t, title, label, action, initial] { return promptTextDialog(*t, title, label, action, initial); }));
    const QVariant answer = co_await std::move(asking);
    // The type decides, not the content: toString would turn an answer without a value into an
    // empty string, which a caller could take for entered text.
    if (answer.typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return answer.toString();
}
