#pragma once
// The sales data kept on the device for the signed-in account (event histories and workspace names),
// and the rule that one account's sales never show for another.

#include "core/value_notifier.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace plugins {
class PreferenceStore;
}

class AccountSalesData {
public:
    // The account's workspaces as last fetched: JSON object text, workspace id to name.
    static inline const QString kWorkspacesKey = QStringLiteral("ls_notif_workspaces");
    // What the alert watch has seen of the account's workspaces, and where an unreadable copy of it
    // is kept for the user to recover from.
    static inline const QString kAlertMarksKey = QStringLiteral("ls_alert_marks");
    static inline const QString kAlertMarksAsideKey = QStringLiteral("ls_alert_marks_unreadable");
    // The id of the account the stored sales data belongs to.
    static inline const QString kAccountKey = QStringLiteral("ls_notif_account");

    // The account client calls these. After sign-out or account deletion: forget everything. After a
    // successful sign-in or registration: forget what belongs to another (or an unknown) account,
    // then record the owner. A refused token calls neither, so the account keeps its offline history.
    // A null store means the app-wide one. Failures of the store reach the caller.
    static QCoro::Task<void> signedOut(plugins::PreferenceStore *store = nullptr);
    static QCoro::Task<void> signedIn(QString accountId, plugins::PreferenceStore *store = nullptr);

    // After a workspace was deleted: its history and its saved name.
    static QCoro::Task<void> forgetWorkspace(QString workspaceId, plugins::PreferenceStore *store = nullptr);

    // Moves on every forget; a load that saw another value at its start must not write what it fetched.
    static int generation();
    // Emits changed() after every forget.
    static ChangeNotifier &forgotten();

private:
    static QCoro::Task<void> forgetAll(plugins::PreferenceStore *store);
};
