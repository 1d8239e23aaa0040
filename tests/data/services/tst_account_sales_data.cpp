// One account's sales never show for another: what sign-out, an account change and a deleted
// workspace remove from the real preference file, and what the same account keeps.
#include "support/test_main.h"

#include "core/holder_harness.h"
#include "data/services/account_sales_data.h"

#include <QtTest>

namespace {

// Runs AccountSalesData on a real preference file and reads back what is left on disk. The seed
// belongs to acct-1 and holds sales data for the workspaces w1 and w2, their names and two keys
// that have nothing to do with sales. Every case opens its own PrefsHarness, waits for the call to
// finish and only then looks at the file. generation() outlives a single case, so it is compared
// with a value read earlier and not with a fixed number.
const QByteArray kSalesData = "{\"ls_tx_history_w1\": \"[]\", \"ls_tx_history_w2\": \"[]\", "
                               "\"ls_tx_unreadable_w1\": \"{\", "
                               "\"ls_notif_workspaces\": \"{\\\"w1\\\":\\\"Main\\\",\\\"w2\\\":\\\"Second\\\"}\", "
                               "\"ls_notif_account\": \"acct-1\", \"theme_mode\": \"dark\", \"push_inbox\": \"[]\"}";

// Picks the keys by prefix, so a new key that follows the naming is checked without a change here.
QStringList salesKeys(const QJsonObject &disk)
{
    QStringList keys;
    for (const QString &key : disk.keys()) {
        if (key.startsWith("ls_tx_") || key.startsWith("ls_notif_"))
            keys << key;
    }
    return keys;
}

}  // namespace

class TestAccountSalesData : public QObject {
    Q_OBJECT
private slots:
    void signOutForgetsEverySale();
    void anotherAccountStartsEmpty();
    void theSameAccountKeepsItsHistory();
    void dataWithoutAnOwnerIsForgotten();
    void firstSignInRecordsTheOwner();
    void deletedWorkspaceLosesItsHistoryAndName();
};

void TestAccountSalesData::signOutForgetsEverySale()
{
    PrefsHarness prefs(kSalesData);
    const int before = AccountSalesData::generation();
    awaitSync(AccountSalesData::signedOut(prefs.store.get()));
    const QJsonObject disk = prefs.onDisk();
    // The record of the owner goes as well, so the next sign-in finds no earlier account.
    QCOMPARE(salesKeys(disk), QStringList());
    // Everything else stays.
    QCOMPARE(disk.value("theme_mode").toString(), QStringLiteral("dark"));
    QVERIFY(disk.contains("push_inbox"));
    // The changed number tells work that is still under way that the data it started from is gone.
    QVERIFY(AccountSalesData::generation() != before);
}

void TestAccountSalesData::anotherAccountStartsEmpty()
{
    PrefsHarness prefs(kSalesData);
    awaitSync(AccountSalesData::signedIn(QStringLiteral("acct-2"), prefs.store.get()));
    const QJsonObject disk = prefs.onDisk();
    // Only the owner key is left, and it is written anew for acct-2.
    QCOMPARE(salesKeys(disk), QStringList{"ls_notif_account"});
    QCOMPARE(disk.value("ls_notif_account").toString(), QStringLiteral("acct-2"));
}

void TestAccountSalesData::theSameAccountKeepsItsHistory()
{
    PrefsHarness prefs(kSalesData);
    const int before = AccountSalesData::generation();
    awaitSync(AccountSalesData::signedIn(QStringLiteral("acct-1"), prefs.store.get()));
    // The five keys are two histories, one unreadable entry, the workspace names and the owner.
    QCOMPARE(salesKeys(prefs.onDisk()).size(), 5);
    // Nothing was dropped, so the generation stays as it was.
    QCOMPARE(AccountSalesData::generation(), before);
}

void TestAccountSalesData::dataWithoutAnOwnerIsForgotten()
{
    // There is no ls_notif_account here, so nothing shows that this history belongs to the account
    // signing in.
    PrefsHarness prefs("{\"ls_tx_history_w1\": \"[]\", \"ls_notif_workspaces\": \"{}\"}");
    awaitSync(AccountSalesData::signedIn(QStringLiteral("acct-1"), prefs.store.get()));
    QCOMPARE(salesKeys(prefs.onDisk()), QStringList{"ls_notif_account"});
}

void TestAccountSalesData::firstSignInRecordsTheOwner()
{
    PrefsHarness prefs("{\"theme_mode\": \"light\"}");
    const int before = AccountSalesData::generation();
    awaitSync(AccountSalesData::signedIn(QStringLiteral("acct-1"), prefs.store.get()));
    QCOMPARE(prefs.onDisk().value("ls_notif_account").toString(), QStringLiteral("acct-1"));
    // Recording an owner where there were no sales to forget does not count as a change.
    QCOMPARE(AccountSalesData::generation(), before);
}

void TestAccountSalesData::deletedWorkspaceLosesItsHistoryAndName()
{
    PrefsHarness prefs(kSalesData);
    awaitSync(AccountSalesData::forgetWorkspace(QStringLiteral("w1"), prefs.store.get()));
    const QJsonObject disk = prefs.onDisk();
    QVERIFY(!disk.contains("ls_tx_history_w1"));
    QVERIFY(disk.contains("ls_tx_history_w2"));
    // The names are stored as JSON text inside a string value, so they have to be parsed a second
    // time.
    QCOMPARE(QJsonDocument::fromJson(disk.value("ls_notif_workspaces").toString().toUtf8()).object(),
             (QJsonObject{{"w2", "Second"}}));
    // A workspace that is not there changes nothing.
    awaitSync(AccountSalesData::forgetWorkspace(QStringLiteral("nope"), prefs.store.get()));
    QCOMPARE(prefs.onDisk(), disk);
}

LARK_TEST_GUILESS_MAIN(TestAccountSalesData)
#include "tst_account_sales_data.moc"
