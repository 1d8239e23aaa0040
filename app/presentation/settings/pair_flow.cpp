/*
 * Takes a pairing token through sign-in, preview, confirmation, registration and the closing
 * dialog. run() is the entry: it starts previewThenPair(), or the runner set for tests, and turns
 * unexpected exceptions into a PairingException. The result is true once pairing has gone through
 * and false when the user stopped or the context went away first. Since the view can disappear
 * during any wait, the steps check a ViewGuard before using the context again.
 */
#include "presentation/settings/pair_flow.h"

#include "core/debug_logger.h"
#include "core/design/lark_alert_dialog.h"
#include "core/design/lark_text.h"
#include "core/design/scheme_text.h"
#include "core/l10n_context.h"
#include "data/models/push_message.h"
#include "data/services/auth_service.h"
#include "data/services/pairing_exception.h"
#include "presentation/auth/sign_in_screen.h"
#include "data/services/push_notification_service.h"
#include "toolkit/view_guard.h"

#include <QJsonObject>
#include <QVBoxLayout>
#include <exception>

namespace {

const QColor kPairedGreen(0x4C, 0xAF, 0x50);

// One runner for the whole process, created empty on first use. It is returned by reference so
// that setRunnerForTests() replaces the very object run() reads.
PairFlow::Runner &runner()
{
    static PairFlow::Runner r;
    return r;
}

// The dialog's text: outside text (workspace and inviter names) shown as plain text.
QWidget *dialogText(const QString &text, const QString &name)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *body = new SchemeText(SchemeTextConfig{.text = text,
                                                 .style = larkTextStyle(14, 400, {}, 1.4),
                                                 .color = &SchemeText::onSurfaceVariant});
    body->setObjectName(name);
    column->addWidget(body);
    return box;
}

// The token is taken by value because the coroutine is suspended several times and must not depend
// on the caller's string.
QCoro::Task<bool> previewThenPair(QWidget *context, QString token)
{
    ViewGuard alive(context);
    // One shared instance per language: still valid after the context has gone.
    const AppLocalizations *t = &l10n(context);
    PushNotificationService &push = PushNotificationService::instance();
    // Signed out, nothing is previewed, asked or registered: the user is offered sign-in first.
    QCoro::Task<std::optional<QString>> reading = AuthService::storedToken();
    const std::optional<QString> account = co_await std::move(reading);
    if (!alive)
        co_return false;
    if (!account) {
        QCoro::Task<bool> offering = PairFlow::offerSignIn(context);
        const bool signedIn = co_await std::move(offering);
        if (!alive || !signedIn)
            co_return false;
    }
    // The token is passed without a move, as pair() needs it again after the confirmation.
    QCoro::Task<QJsonObject> previewing = push.previewPairing(token);
    const QJsonObject preview = co_await std::move(previewing);
    if (!alive)
        co_return false;
    const QString workspace = PairFlow::workspaceName(preview, t->navWorkspace());

    QCoro::Task<std::optional<bool>> asking = PairFlow::confirm(context, workspace, PairFlow::inviter(preview));
    const std::optional<bool> answer = co_await std::move(asking);
    // Only an explicit yes goes on: both false, from the cancel button, and an empty optional,
    // from a dialog closed without an answer, differ from true.
    if (!alive || answer != true)
        co_return false;

    QCoro::Task<QJsonObject> pairing = push.pair(token);
    const QJsonObject paired = co_await std::move(pairing);
    // From here the pairing has been made, so a vanished context only skips the dialog and the
    // result is still true. The workspace name shown is the one from the preview; the answer
    // supplies just the device code.
    if (alive) {
        QCoro::Task<void> telling = PairFlow::showPaired(context, workspace, PairFlow::deviceCode(paired));
        co_await std::move(telling);
    }
    co_return true;
}

}  // namespace

QString PairFlow::workspaceName(const QJsonObject &preview, const QString &fallback)
{
    // A missing workspace, or one that is not an object, becomes an empty object whose name is
    // undefined, so every such shape ends in the fallback.
    const QJsonValue name = preview.value(QStringLiteral("workspace")).toObject().value(QStringLiteral("name"));
    if (name.isUndefined() || name.isNull())
        return fallback;
    // Trimming serves only the blank test below: a name of two spaces gives the fallback, while "
    // Lab " is returned with its spaces.
    const QString text = PushMessage::textOf(name);
    // A blank name would read as `Add this computer to ""?`.
    return text.trimmed().isEmpty() ? fallback : text;
}

QString PairFlow::inviter(const QJsonObject &preview)
{
    const QJsonValue by = preview.value(QStringLiteral("invitedBy"));
    // Anything but a string counts as no inviter, and confirm() then uses the text that names
    // nobody.
    return by.isString() ? by.toString() : QString();
}

// An empty result makes showPaired() choose the text without a code.
std::optional<QString> PairFlow::deviceCode(const QJsonObject &answer)
{
    const QJsonValue code = answer.value(QStringLiteral("device")).toObject().value(QStringLiteral("code"));
    if (code.isUndefined() || code.isNull())
        return std::nullopt;
    return PushMessage::textOf(code);
}

QCoro::Task<std::optional<bool>> PairFlow::confirm(QWidget *context, QString workspace, QString inviter)
{
    const AppLocalizations &t = l10n(context);
    LarkAlertDialogConfig dialog;
    dialog.objectName = QStringLiteral("pairConfirm");
    dialog.title = t.pairConfirmTitle(workspace);
    dialog.content = dialogText(inviter.isEmpty() ? t.pairConfirmBody() : t.pairConfirmBodyInvited(inviter),
                                QStringLiteral("pairConfirmBody"));
    dialog.actions = {
        LarkAlertAction{.label = t.cancel(), .result = false, .objectName = QStringLiteral("decline")},
        LarkAlertAction{.label = t.pairAddDevice(),
                        .result = true,
                        .kind = LarkAlertActionKind::filled,
                        .objectName = QStringLiteral("confirm")},
    };
    QCoro::Task<QVariant> showing = LarkAlertDialog::show(context, std::move(dialog));
    const QVariant answer = co_await std::move(showing);
    // The buttons deliver a bool; any other result means the dialog ended without a choice, which
    // is kept apart from a refusal.
    if (answer.typeId() != QMetaType::Bool)
        co_return std::nullopt;
    co_return answer.toBool();
}

// True only if the user accepts the offer, completes the sign-in and the context is still there
// afterwards. Cancelling and dismissing are not told apart here, unlike in confirm().
QCoro::Task<bool> PairFlow::offerSignIn(QWidget *context)
{
    ViewGuard alive(context);
    const AppLocalizations &t = l10n(context);
    LarkAlertDialogConfig dialog;
    dialog.objectName = QStringLiteral("pairSignInFirst");
    dialog.title = t.signInTitle();
    dialog.content = dialogText(PushNotificationService::kSignInFirst, QStringLiteral("pairSignInFirstBody"));
    dialog.actions = {
        LarkAlertAction{.label = t.cancel(), .result = false, .objectName = QStringLiteral("decline")},
        LarkAlertAction{.label = t.signInTitle(),
                        .result = true,
                        .kind = LarkAlertActionKind::filled,
                        .objectName = QStringLiteral("signIn")},
    };
    QCoro::Task<QVariant> showing = LarkAlertDialog::show(context, std::move(dialog));
    const QVariant answer = co_await std::move(showing);
    // An empty QVariant is not equal to true, so a dismissed dialog stops here like a cancelled
    // one. The guard comes first because the sign-in page needs the context.
    if (!alive || answer != QVariant(true))
        co_return false;
    QCoro::Task<bool> opening = SignInScreen::open(context);
    const bool signedIn = co_await std::move(opening);
    co_return alive && signedIn;
}

QCoro::Task<void> PairFlow::showPaired(QWidget *context, QString workspace, std::optional<QString> code)
{
    const AppLocalizations &t = l10n(context);
    LarkAlertDialogConfig dialog;
    dialog.icon = QStringLiteral("check_circle_rounded");
    dialog.iconSize = 40;
    dialog.iconColor = kPairedGreen;
    dialog.objectName = QStringLiteral("pairDone");
    dialog.title = t.pairDeviceAdded();
    dialog.content = dialogText(code ? t.pairDeviceAddedBodyCode(*code, workspace) : t.pairDeviceAddedBody(workspace),
                                QStringLiteral("pairDoneBody"));
    dialog.actions = {LarkAlertAction{.label = t.done(), .result = true, .objectName = QStringLiteral("done")}};
    QCoro::Task<QVariant> showing = LarkAlertDialog::show(context, std::move(dialog));
    co_await std::move(showing);
}

QCoro::Task<bool> PairFlow::run(QWidget *context, QString token)
{
    // Fetched before the flow starts, because the context may be gone by the time the failure text
    // is needed.
    const AppLocalizations *t = &l10n(context);
    std::optional<QString> unexpected;
    try {
        // A set runner replaces the whole flow, dialogs included. Only one branch runs, so the
        // token is moved once.
        QCoro::Task<bool> flow = runner() ? runner()(context, std::move(token)) : previewThenPair(context, std::move(token));
        // Awaited inside the try block: an exception from the flow surfaces at this await, and
        // handing the task back unawaited would bypass the handlers below.
        co_return co_await std::move(flow);
    } catch (const PairingException &) {
        // Passed on unchanged so the caller gets its specific message. This handler has to stay
        // ahead of the catch-all, which would replace that message with the general one.
        throw;
    } catch (const std::exception &e) {
        unexpected = QString::fromUtf8(e.what());
    } catch (...) {
        unexpected = QStringLiteral("unknown failure");
    }
    // Not a failure the user can read: logged, and reported with the general pairing text.
    DebugLogger::appError(QStringLiteral("Pairing failed"), unexpected);
    throw PairingException(t->pairFailed());
}

// The runner stays in place for the rest of the process until it is replaced; passing an empty one
// brings back the normal flow.
void PairFlow::setRunnerForTests(Runner runner_)
{
    runner() = std::move(runner_);
}
