// Files the native sides write hold sales, e-mails, tokens and logs: only their user may read them.
#include "support/test_main.h"
#include "engine/method_channel.h"
#include "plugins/client/preference_store.h"
#include "plugins/native/cloud_messaging_native.h"
#include "plugins/native/crash_reporting_native.h"
#include "plugins/native/preference_store_native.h"
#include "plugins/native/private_file.h"
#include "plugins/plugin_channels.h"

#include "await_sync.h"

#include <QtTest>
#include <sys/stat.h>

namespace {

// The permission bits of a path, as the system keeps them.
int fileModeOf(const QString &path)
{
    // Bits outside the permissions are masked off, and a path that cannot be examined gives -1, so
    // a missing file never passes for a private one.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// The strings and the map are taken by value because a coroutine can still be running after the
// caller's temporaries are gone; its frame keeps these copies, and the channel object, until the
// call is answered. The messenger is only pointed to and must outlive the task.
QCoro::Task<void> invoke(engine::BinaryMessenger *messenger, QString channel, QString method, QVariantMap args)
{
    const engine::MethodChannel calls(messenger, channel);
    co_await calls.invokeMethod(method, args);
}

}  // namespace

// Each test lets one writer create or replace files in a fresh temporary folder and then reads the
// modes from the file system, so it is the result on disk that counts and not what the writer
// reports.
class TestPrivateFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void newFoldersAndFilesAreTheUsersAlone();
    void olderLooseFilesAreTightenedOnTheNextWrite();
    void preferencesAndTheirUnreadableCopy();
    void messagingToken();
    void crashRecords();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
};

void TestPrivateFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestPrivateFiles::newFoldersAndFilesAreTheUsersAlone()
{
    QString error;
    QVERIFY2(plugins::PrivateFile::save(path("a/b/file.json"), "{}", &error), qPrintable(error));
    // Neither folder existed, so both levels had to be created, and the outer one must be as
    // closed as the inner one.
    QCOMPARE(fileModeOf(path("a")), 0700);
    QCOMPARE(fileModeOf(path("a/b")), 0700);
    QCOMPARE(fileModeOf(path("a/b/file.json")), 0600);
    QFile file(path("a/b/file.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("{}"));
}

void TestPrivateFiles::olderLooseFilesAreTightenedOnTheNextWrite()
{
    // The modes are set with chmod after creation, so the loose starting point of 0755 and 0644
    // does not depend on the umask of whoever runs the test.
    QDir().mkpath(path("old"));
    ::chmod(QFile::encodeName(path("old")).constData(), 0755);
    {
        QFile loose(path("old/state.json"));
        QVERIFY(loose.open(QIODevice::WriteOnly));
        loose.write("{}");
    }
    ::chmod(QFile::encodeName(path("old/state.json")).constData(), 0644);
    QVERIFY(plugins::PrivateFile::save(path("old/state.json"), "{\"a\":1}"));
    QCOMPARE(fileModeOf(path("old")), 0700);
    QCOMPARE(fileModeOf(path("old/state.json")), 0600);
}

void TestPrivateFiles::preferencesAndTheirUnreadableCopy()
{
    const QString file = path("config/larkspan/preferences.json");
    QDir().mkpath(QFileInfo(file).path());
    {
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The JSON stops in the middle of a string, so the store will move the file aside. Its
        // content is personal all the same, which is why the copy has to be closed as well.
        broken.write("{\"push_inbox\": \"customer@example.org");
    }
    ::chmod(QFile::encodeName(file).constData(), 0644);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable"));
    engine::BinaryMessenger messenger;
    plugins::PreferenceStoreNative native(&messenger, file);
    plugins::PreferenceStore store(&messenger);
    awaitSync(store.open());
    // The file was readable by everyone with 0644 before it was moved. A plain rename would have
    // kept that mode.
    QCOMPARE(fileModeOf(native.file().movedAsidePath()), 0600);

    // The two writes reach different files: the history goes to one of its own and theme_mode to
    // the shared file, so both ways of saving are checked.
    awaitSync(store.setString("ls_tx_history_w1", "[]"));
    awaitSync(store.setString("theme_mode", "dark"));
    QCOMPARE(fileModeOf(file), 0600);
    QCOMPARE(fileModeOf(native.entryFiles().pathOf("ls_tx_history_w1")), 0600);
    QCOMPARE(fileModeOf(QFileInfo(file).path()), 0700);
}

void TestPrivateFiles::messagingToken()
{
    const QString file = path("data/larkspan/cloud_messaging.json");
    engine::BinaryMessenger messenger;
    plugins::CloudMessagingNative native(&messenger, file);
    // Refreshing makes the native side obtain a token and write its file, together with both
    // missing folders above it.
    native.refreshToken();
    QVERIFY(!native.token().isEmpty());
    QCOMPARE(fileModeOf(file), 0600);
    QCOMPARE(fileModeOf(path("data")), 0700);
    QCOMPARE(fileModeOf(path("data/larkspan")), 0700);
}

void TestPrivateFiles::crashRecords()
{
    engine::BinaryMessenger messenger;
    plugins::CrashReportingNative native(&messenger, path("crash_reports"));
    // Collection is switched on before the error is recorded, and each call is awaited, so the
    // files are complete when they are examined. The checks below cover the single report as well
    // as state.json, which lies beside the reports.
    awaitSync(invoke(&messenger, plugins::channels::crashReporting, "setCollectionEnabled", {{"enabled", true}}));
    awaitSync(invoke(&messenger, plugins::channels::crashReporting, "recordError",
                     {{"exception", "StateError"}, {"reason", "boom"}, {"fatal", false}}));
    const QStringList reports = QDir(native.reportsFolder()).entryList({"*.json"}, QDir::Files);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(fileModeOf(native.reportsFolder() + "/" + reports.first()), 0600);
    QCOMPARE(fileModeOf(native.reportsFolder()), 0700);
    QCOMPARE(fileModeOf(path("crash_reports")), 0700);
    QCOMPARE(fileModeOf(path("crash_reports/state.json")), 0600);
}

LARK_TEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_private_files.moc"
