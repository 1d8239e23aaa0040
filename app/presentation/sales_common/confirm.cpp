/*
 * Asks a yes/no question by pushing a dialog on the root navigator and suspending until it
 * answers. The dialog's two actions carry the bools that confirm reads back.
 */
#include "presentation/sales_common/confirm.h"

#include "core/design/lark_alert_dialog.h"
#include "core/design/lark_text.h"
#include "core/l10n_context.h"
#include "toolkit/navigator.h"

LarkAlertDialog *confirmDialog(const AppLocalizations &t, const QString &title, const QString &message,
                               const std::optional<QString> &action)
{
    // The colour is passed as a member pointer, not a value, so it can be looked up in whichever
    // theme applies.
    auto *body = new LarkText(message, larkTextStyle(14.5, 400, {}, 1.4), &LarkColors::inkMuted);
    body->setObjectName(QStringLiteral("dialogMessage"));
    return new LarkAlertDialog(LarkAlertDialogConfig{
        .title = title,
        .content = body,
        .actions = {LarkAlertAction{.label = t.cancel(),
                                    .result = false,
                                    .objectName = QStringLiteral("dialogCancel"),
                                    .ink = &LarkColors::ink},
                    LarkAlertAction{.label = action.value_or(t.delete_()),
                                    .result = true,
                                    .destructive = true,
                                    .objectName = QStringLiteral("dialogAction")}},
        .style = LarkAlertStyle::compact});
}

QCoro::Task<bool> confirm(QWidget *context, QString title, QString message, std::optional<QString> action)
{
    // Without a context or a root navigator nothing can be asked, and that counts as a no.
    Navigator *nav = context ? Navigator::rootOf(context) : nullptr;
    if (!nav)
        co_return false;
    const AppLocalizations *t = &l10n(context);
    QCoro::Task<QVariant> asking =
        nav->push(Route::dialog([t, title, message, action] { return confirmDialog(*t, title, message, action); }));
    const QVariant answer = co_await std::move(asking);
    // The type is checked first because QVariant converts other types to bool too; an answer that
    // is no bool, such as an empty one, must not pass as a yes.
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}
