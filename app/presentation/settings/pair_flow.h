#pragma once
// Pairs this device with a workspace from a pair token: preview, confirmation, pairing, result.

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QJsonObject;
class QWidget;

class PairFlow {
public:
    // True when paired (the success dialog was shown if the context was still there); false when
    // declined or the context went away before pairing. Throws PairingException when the preview or
    // the pairing fails; a failure of any other kind comes as PairingException with `pairFailed`.
    static QCoro::Task<bool> run(QWidget *context, QString token);

    // The confirmation on the root navigator above the context: true (add), false (cancel), or none
    // when dismissed. An empty inviter shows the plain body.
    static QCoro::Task<std::optional<bool>> confirm(QWidget *context, QString workspace, QString inviter);
    // Signed out: says that pairing needs an account and offers sign-in; true once signed in.
    static QCoro::Task<bool> offerSignIn(QWidget *context);
    // The success dialog; a device code, when the backend gave one, is named in its text.
    static QCoro::Task<void> showPaired(QWidget *context, QString workspace, std::optional<QString> code);

    // What the confirmation names: the preview's workspace name written as text, "Workspace" when it
    // has none (a "workspace" that is no object counts as none), and the inviter, empty when none
    // (an "invitedBy" that is no text counts as none).
    static QString workspaceName(const QJsonObject &preview, const QString &fallback);
    static QString inviter(const QJsonObject &preview);
    // The pairing answer's "device" "code" as text, or none.
    static std::optional<QString> deviceCode(const QJsonObject &answer);

    using Runner = std::function<QCoro::Task<bool>(QWidget *context, QString token)>;
    // Tests put a flow of their own in place; an empty runner restores the real one.
    static void setRunnerForTests(Runner runner);
};
