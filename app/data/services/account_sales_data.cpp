/*
 * Deletes the sales data stored on the device when the account signs out or changes, or when a
 * workspace is deleted. signedOut wipes without asking, signedIn only when the recorded owner
 * differs or is unknown; both go through forgetAll, which moves the generation, removes the keys
 * and then signals.
 */
#include "data/services/account_sales_data.h"

#include "data/services/transaction_history_store.h"
#include "plugins/client/preference_store.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

int &counter()
{
    static int value = 0;
    return value;
}

QCoro::Task<plugins::PreferenceStore *> obtain(plugins::PreferenceStore *given)
{
    if (given)
        co_return given;
    QCoro::Task<plugins::PreferenceStore *> opening = plugins::PreferenceStore::getInstance();
    plugins::PreferenceStore *store = co_await std::move(opening);
    co_return store;
}

// Asked only when no owner is recorded, so the account key is not among those looked for.
bool holdsSalesData(const plugins::PreferenceStore &store)
{
    if (store.containsKey(AccountSalesData::kWorkspacesKey) || store.containsKey(AccountSalesData::kAlertMarksKey)
        || store.containsKey(AccountSalesData::kAlertMarksAsideKey))
        return true;
    for (const QString &key : store.keys()) {
        if (key.startsWith(TransactionHistoryStore::kKeyPrefix) || key.startsWith(TransactionHistoryStore::kAsidePrefix))
            return true;
    }
    return false;
}

}  // namespace

int AccountSalesData::generation() { return counter(); }

ChangeNotifier &AccountSalesData::forgotten()
{
    static ChangeNotifier *notifier = new ChangeNotifier;  // lives as long as the app
    return *notifier;
}

QCoro::Task<void> AccountSalesData::forgetAll(plugins::PreferenceStore *store)
{
    // Moved before the first suspension, so a load that resumes during the removals already sees
    // that its result is stale.
    ++counter();
    QStringList doomed;
    for (const QString &key : store->keys()) {
        // The account key goes too: after a sign-out no owner is on record, and the next sign-in
        // decides by holdsSalesData.
        if (key.startsWith(TransactionHistoryStore::kKeyPrefix) || key.startsWith(TransactionHistoryStore::kAsidePrefix)
            || key == kWorkspacesKey || key == kAccountKey || key == kAlertMarksKey || key == kAlertMarksAsideKey)
            doomed << key;
    }
    for (const QString &key : doomed) {
        QCoro::Task<void> removing = store->remove(key);
        co_await std::move(removing);
    }
    // Comes last, so that listeners who reload find the keys gone.
    emit forgotten().changed();
}

QCoro::Task<void> AccountSalesData::signedOut(plugins::PreferenceStore *given)
{
    QCoro::Task<plugins::PreferenceStore *> opening = obtain(given);
    plugins::PreferenceStore *store = co_await std::move(opening);
    QCoro::Task<void> forgetting = forgetAll(store);
    co_await std::move(forgetting);
}

QCoro::Task<void> AccountSalesData::signedIn(QString accountId, plugins::PreferenceStore *given)
{
    QCoro::Task<plugins::PreferenceStore *> opening = obtain(given);
    plugins::PreferenceStore *store = co_await std::move(opening);
    // With owner A stored, signing in as A keeps everything and B wipes first. With no owner and
    // no sales data the wipe is skipped and only the owner is written.
    const std::optional<QString> owner = store->getString(kAccountKey);
    if (owner && *owner == accountId)
        co_return;
    // Data without a recorded owner may be anyone's: it goes too.
    if (owner || holdsSalesData(*store)) {
        QCoro::Task<void> forgetting = forgetAll(store);
        co_await std::move(forgetting);
    }
    // Must follow the wipe, which deletes this very key.
    QCoro::Task<void> writing = store->setString(kAccountKey, accountId);
    co_await std::move(writing);
}

QCoro::Task<void> AccountSalesData::forgetWorkspace(QString workspaceId, plugins::PreferenceStore *given)
{
    QCoro::Task<plugins::PreferenceStore *> opening = obtain(given);
    plugins::PreferenceStore *store = co_await std::move(opening);
    // Read and changed before the first suspension, so a concurrent save of the map is not undone.
    QJsonObject names;
    bool namesChanged = false;
    if (const std::optional<QString> text = store->getString(kWorkspacesKey)) {
        // Text that is no JSON object gives an empty map, so namesChanged stays false and the
        // stored text is left alone.
        names = QJsonDocument::fromJson(text->toUtf8()).object();
        namesChanged = names.contains(workspaceId);
        names.remove(workspaceId);
    }
    // QCoro tasks start when called, so this removal and the write below are both under way before
    // the first co_await.
    QCoro::Task<void> removing = store->remove(TransactionHistoryStore::kKeyPrefix + workspaceId);
    if (namesChanged) {
        QCoro::Task<void> writing =
            store->setString(kWorkspacesKey, QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact)));
        co_await std::move(writing);
    }
    co_await std::move(removing);
}
