// The preference store keeps four kinds of values in one JSON file, written atomically; the sales
// histories each in a file of their own beside it.
#include "support/test_main.h"
#include "plugins/client/plugin_exception.h"
#include "plugins/client/preference_store.h"
#include "plugins/native/preference_entry_files.h"
#include "plugins/native/preference_file.h"
#include "plugins/native/private_file.h"
#include "plugins/native/preference_store_native.h"

#include "await_sync.h"

#include <QtTest>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <qcoro/qcorotask.h>

using plugins::PreferenceStore;
using plugins::PreferenceStoreNative;

namespace {

// Both ends of the store on a private messenger.
struct Harness {
    // Waiting for open() here means a test body starts with the stored values already loaded, so
    // getters can be called straight away. It also means that anything expected of opening, such
    // as a warning about an unreadable file, must be set up before a Harness is built.
    explicit Harness(const QString &path)
        : native(&messenger, path), store(&messenger)
    {
        awaitSync(store.open());
    }
    // The order of these members matters: C++ builds them from top to bottom and destroys them in
    // reverse. Both ends take the messenger's address, so it must be declared first and outlive
    // them, and the native side must be there before the constructor body calls open().
    engine::BinaryMessenger messenger;
    PreferenceStoreNative native;
    PreferenceStore store;
};

// A file that is missing or cannot be opened gives the same empty result as an empty file. A
// comparison with non-empty bytes therefore also proves that the file exists; where emptiness is
// possible, existence has to be checked separately.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// This truncates and rewrites the file in place, unlike the store's own atomic save. The parent
// folder must exist already. A failing QVERIFY leaves only this helper, so the calling test
// carries on, marked as failed.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The same program plays parent and child. Whichever of these two variables is set makes the entry
// point at the end of the file run a crashing writer instead of the tests, and its value is the
// path of the store to write.
constexpr const char *kChildEnv = "LARKSPAN_PREFS_CRASH_CHILD";
constexpr const char *kChildEntryEnv = "LARKSPAN_PREFS_CRASH_ENTRY";

// Runs a copy of this program that begins a write of the store at path and is killed before it
// commits (childEnv picks which write).
void runKilledPreferenceWriter(const char *childEnv, const QString &path)
{
    // The child gets no arguments, only the inherited environment plus one variable. Checks that
    // fail in here return from this function alone, so callers look at QTest::currentTestFailed()
    // before they go on.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(childEnv, path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    // SIGKILL shows up as CrashExit. A child that could not begin its write returns 2, and one
    // that survived the signal returns 3; both would be normal exits and fail here, so a test
    // cannot pass without the kill having happened.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
}

// Which file a path is now: an atomic rewrite puts a new one in its place.
qint64 inodeOf(const QString &path)
{
    struct stat info {};
    // An inode number that stays the same means the file was not replaced. A path that cannot be
    // examined gives -1, so two missing files would compare as equal.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_ino) : -1;
}

int modeOf(const QString &path)
{
    struct stat info {};
    // The mask drops the file type but keeps the set-id and sticky bits along with the
    // permissions, so comparing with 0600 or 0700 is exact. A missing path gives -1, which matches
    // no mode.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// A sales history as the app stores it: a compact JSON list of a few thousand bytes or more.
QString history(int events, const QString &tag = QStringLiteral("e"))
{
    // history(2, "a") gives a list of two objects with the ids a_0 and a_1, and history(0) would
    // give []. Changing either the count or the tag changes the text, which is how tests tell one
    // version from another. The dot in the title is not ASCII, so comparing file bytes also checks
    // the UTF-8 encoding.
    QStringList items;
    for (int i = 0; i < events; ++i)
        items << QStringLiteral(R"({"id":"%1_%2","title":"Renewal · Pro","amount":29.99})").arg(tag).arg(i);
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

// While it lives, no file of this process may grow past the given size (as when the disk is
// full): writes beyond it fail with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The signal has to be ignored before the limit is lowered, because SIGXFSZ ends the
        // process by default and the test needs to see a failed write instead.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Only the soft limit is lowered. The hard limit keeps its old value, because an ordinary
        // process that lowered it could not raise it again, and the destructor has to restore what
        // was there.
        const rlimit limited{bytes, m_old.rlim_max};
        m_active = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // Undone in reverse order: the limit goes back first, so there is no moment at which the low
    // limit is in force with the old signal handling.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    // Tells whether the limit was really set. A test must check it, since without a limit the
    // write would simply succeed and the failure would be blamed on the store.
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
    bool m_active = false;
};

}  // namespace

// Qt Test runs each private slot as a test, apart from init(), which it calls before each test and
// each data row, and the slots ending in _data, which supply the rows for the test of the same
// name. Tests share no files, because init() gives each run a new folder.
class TestPreferenceStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void roundTripAcrossReopen();
    void wrongTypeReadsGiveNone_data();
    void wrongTypeReadsGiveNone();
    void unreadableFileIsKeptAsideAndStoreStartsEmpty_data();
    void unreadableFileIsKeptAsideAndStoreStartsEmpty();
    void interruptedWriteLeavesOldFileWhole();
    void copiesLeftByKilledWritesAreRemovedAtOpen();
    void failedWriteIsReportedAndValueStaysForTheRun();
    void writeThatRunsOutOfSpaceGivesTheSystemsReasonAndStoresNothing();
    void reloadSeesOtherWriters();
    void removeAndClear();
    void writesQueuedBehindOneOnItsWayKeepTheirOrderAndOutcomes();
    void queuedWritesThatCannotBeSavedAllFail();
    void queuedWritesStillGoWhenTheStoreIsGone();
    void historiesLiveInFilesOfTheirOwnWrittenOnlyWhenChanged();
    void historyKeysMakeSafeDistinctFileNames();
    void fileWrittenByTheEarlierLayoutMovesItsHistoriesOutOnce();
    void historyFileWinsOverACopyLeftInTheSharedFile();
    void unreadableHistoryFileIsKeptAsideAndTheRestLoads();
    void interruptedHistoryWriteLeavesOldFileWhole();
    void reloadSeesHistoriesChangedByOthers();
    void removedAndClearedHistoriesLeaveNoFile();
    void historyWritesQueuedTogetherKeepTheirOutcomes();

private:
    // Asks the store's own naming code for the file of a key, so the tests do not repeat the rule
    // that turns keys into file names.
    QString entryPath(const QString &key) const { return plugins::PreferenceEntryFiles(m_path).pathOf(key); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestPreferenceStore::init()
{
    // Replacing the pointer deletes the previous run's folder with all its files. The config
    // folder inside the new one is not created here: the store's first save has to make it, and
    // tests that place files by hand call mkpath first.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath("config/preferences.json");
}

void TestPreferenceStore::roundTripAcrossReopen()
{
    {
        // The inner scope destroys this store before the next one opens, so the values checked
        // below can only have come from the file.
        Harness h(m_path);
        QVERIFY(h.store.keys().isEmpty());
        awaitSync(h.store.setString("theme_mode", "dark"));
        awaitSync(h.store.setBool("show_components_tab", true));
        // This number is far beyond the 32-bit maximum of 2147483647, yet below 2^53, so it
        // survives even where JSON numbers are held as doubles. A path through a 32-bit int would
        // spoil it.
        awaitSync(h.store.setInt("push_inbox_seen_at", 1765000000123LL));
        awaitSync(h.store.setInt("small", -7));
        awaitSync(h.store.setStringList("push_inbox_read", {"push:a", "event:b", ""}));
        awaitSync(h.store.setStringList("empty_list", {}));
        awaitSync(h.store.setString("unicode", QStringLiteral("Tiếng Việt · 日本語 · 🚀")));
    }
    Harness h(m_path);
    QCOMPARE(h.store.getString("theme_mode"), std::optional<QString>("dark"));
    QCOMPARE(h.store.getBool("show_components_tab"), std::optional<bool>(true));
    QCOMPARE(h.store.getInt("push_inbox_seen_at"), std::optional<qint64>(1765000000123LL));
    QCOMPARE(h.store.getInt("small"), std::optional<qint64>(-7));
    QCOMPARE(h.store.getStringList("push_inbox_read"), std::optional<QStringList>({"push:a", "event:b", ""}));
    // A stored empty list comes back as a value that holds no items, which is not the same as the
    // nullopt given for a missing key.
    QCOMPARE(h.store.getStringList("empty_list"), std::optional<QStringList>(QStringList{}));
    QCOMPARE(h.store.getString("unicode"), std::optional<QString>(QStringLiteral("Tiếng Việt · 日本語 · 🚀")));
    QCOMPARE(h.store.getString("missing"), std::nullopt);
}

void TestPreferenceStore::wrongTypeReadsGiveNone_data()
{
    // Each row is a valid JSON object whose key k holds a value that the asked getter must refuse.
    // Nothing is converted: "true" is not a bool, 3 is not a string, and 2.5 is not rounded to an
    // int.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("asked");
    QTest::newRow("string read as bool") << QByteArray(R"({"k": "true"})") << "bool";
    QTest::newRow("bool read as string") << QByteArray(R"({"k": true})") << "string";
    QTest::newRow("int read as string") << QByteArray(R"({"k": 3})") << "string";
    QTest::newRow("string read as int") << QByteArray(R"({"k": "3"})") << "int";
    QTest::newRow("fraction read as int") << QByteArray(R"({"k": 2.5})") << "int";
    QTest::newRow("bool read as int") << QByteArray(R"({"k": false})") << "int";
    QTest::newRow("string read as list") << QByteArray(R"({"k": "a"})") << "list";
    // One element that is not a string makes the whole list unreadable as a string list; the
    // getter does not return the part that fits.
    QTest::newRow("mixed list read as list") << QByteArray(R"({"k": ["a", 1]})") << "list";
    QTest::newRow("list read as string") << QByteArray(R"({"k": ["a"]})") << "string";
    QTest::newRow("object read as string") << QByteArray(R"({"k": {"a": "b"}})") << "string";
    QTest::newRow("null read as bool") << QByteArray(R"({"k": null})") << "bool";
}

void TestPreferenceStore::wrongTypeReadsGiveNone()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, asked);
    // writeAll does not create folders, and no store has saved anything yet, so the folder has to
    // be made by hand.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    writeAll(m_path, json);
    Harness h(m_path);
    if (asked == "bool")
        QCOMPARE(h.store.getBool("k"), std::nullopt);
    else if (asked == "string")
        QCOMPARE(h.store.getString("k"), std::nullopt);
    else if (asked == "int")
        QCOMPARE(h.store.getInt("k"), std::nullopt);
    else
        QCOMPARE(h.store.getStringList("k"), std::nullopt);
    // A readable file is never moved aside for one odd value.
    QCOMPARE(readAll(m_path), json);
}

void TestPreferenceStore::unreadableFileIsKeptAsideAndStoreStartsEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The length is passed because the first byte is zero: without it the array would end there
    // and this row would repeat the empty file. The count of 19 takes in the literal's closing
    // zero as well.
    QTest::newRow("garbage") << QByteArray("\x00\xff not json at all", 19);
    QTest::newRow("truncated") << QByteArray(R"({"theme_mode": "da)");
    // This is valid JSON, but the top level has to be an object with keys, so the store treats it
    // like damaged content.
    QTest::newRow("array") << QByteArray(R"(["theme_mode", "dark"])");
    QTest::newRow("empty file") << QByteArray();
}

void TestPreferenceStore::unreadableFileIsKeptAsideAndStoreStartsEmpty()
{
    QFETCH(QByteArray, bytes);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    writeAll(m_path, bytes);

    // The warning is expected while the Harness opens the store, so it has to be announced first.
    // Qt Test also fails the test if the announced message never comes, which makes this a check
    // that the user's log mentions the problem.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable"));
    Harness h(m_path);
    QVERIFY(h.store.keys().isEmpty());

    const QString aside = h.native.file().movedAsidePath();
    QVERIFY(!aside.isEmpty());
    QCOMPARE(readAll(aside), bytes);
    // The bad file was moved and not copied, so its path is free for the next save and the damaged
    // bytes exist in one place only.
    QVERIFY(!QFileInfo::exists(m_path));

    // The store works on; the kept file stays where it was put.
    awaitSync(h.store.setString("theme_mode", "light"));
    QVERIFY(QFileInfo::exists(m_path));
    QCOMPARE(readAll(aside), bytes);
    Harness reopened(m_path);
    QCOMPARE(reopened.store.getString("theme_mode"), std::optional<QString>("light"));
}

void TestPreferenceStore::interruptedWriteLeavesOldFileWhole()
{
    {
        Harness h(m_path);
        awaitSync(h.store.setString("theme_mode", "dark"));
        awaitSync(h.store.setStringList("push_inbox_read", {"push:1"}));
    }
    // The exact bytes are kept for comparison, since equal values alone would not show whether the
    // file had been rewritten.
    const QByteArray before = readAll(m_path);

    // A second process dies after writing most of a large update but before committing it.
    runKilledPreferenceWriter(kChildEnv, m_path);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(readAll(m_path), before);
    Harness h(m_path);
    QVERIFY(h.native.file().movedAsidePath().isEmpty());
    // The killed child had set theme_mode to "light" and added half_written. Reading "dark" and
    // finding no such key shows that nothing of its update was taken over.
    QCOMPARE(h.store.getString("theme_mode"), std::optional<QString>("dark"));
    QCOMPARE(h.store.getStringList("push_inbox_read"), std::optional<QStringList>(QStringList{"push:1"}));
    QVERIFY(!h.store.containsKey("half_written"));
}

void TestPreferenceStore::copiesLeftByKilledWritesAreRemovedAtOpen()
{
    {
        Harness h(m_path);
        awaitSync(h.store.setString("theme_mode", "dark"));
        awaitSync(h.store.setString("ls_tx_history_w1", "[1]"));
    }
    // Two writes killed before their commit, of the shared file and of a history.
    for (const char *childEnv : {kChildEnv, kChildEntryEnv}) {
        runKilledPreferenceWriter(childEnv, m_path);
        if (QTest::currentTestFailed())
            return;
    }
    // What such a kill leaves where the file system has no unnamed temporaries, beside names that
    // are not the store's temporaries.
    const QDir folder = QFileInfo(m_path).dir();
    // A temporary is the target's file name followed by a dot and six characters. The second name
    // belongs to a history that has no file of its own here, so leftovers must be recognised by
    // their form and not by looking for their target.
    const QStringList stale{"preferences.json.Ab3dEf", "preferences.ls_tx_history_w2.json.q9ZxYw"};
    // Each of these falls outside the pattern in its own way: the suffix of a kept unreadable
    // copy, five characters instead of six, another base name, a capital in the key part. The last
    // has the right form, so only its recent time protects it, as it could belong to a write still
    // under way in another process.
    const QStringList kept{"preferences.json.unreadable-20250101-000000", "preferences.json.Ab3dE",
                           "other.json.Ab3dEf", "preferences.ls_tx_history_W2.json.q9ZxYw", "preferences.json.Fresh1"};
    for (const QString &name : stale + kept)
        writeAll(folder.filePath(name), "{\"theme_mode\": \"light\"}");
    // Every temporary but the fresh one was last written more than a minute ago.
    const QDateTime earlier = QDateTime::currentDateTimeUtc().addSecs(-120);
    // The real preference files are aged along with the rest, which shows that age alone does not
    // get a file removed. Hidden entries are included so that no leftover escapes the listing.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name == u"preferences.json.Fresh1")
            continue;
        QFile file(folder.filePath(name));
        // ReadWrite opens the file without truncating it, and setFileTime needs an open file.
        // Nothing is written, so closing the file does not bring its time up to date again.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(earlier, QFileDevice::FileModificationTime));
    }

    Harness h(m_path);
    QCOMPARE(h.store.getString("theme_mode"), std::optional<QString>("dark"));
    QCOMPARE(h.store.getString("ls_tx_history_w1"), std::optional<QString>("[1]"));
    // Comparing the full listing catches errors both ways: a temporary that stayed, including any
    // left by the two killed children, and a file removed that should have been kept.
    QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
    QStringList expected = kept + QStringList{"preferences.json", "preferences.ls_tx_history_w1.json"};
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

void TestPreferenceStore::failedWriteIsReportedAndValueStaysForTheRun()
{
    // The config folder's place is taken by a plain file, so nothing can be written there.
    const QString blocker = m_dir->filePath("blocked");
    writeAll(blocker, "not a folder");
    // Opening a store at a path that cannot exist must succeed with no values; only the write that
    // follows reports a failure.
    Harness h(blocker + "/preferences.json");
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(h.store.setString("ui_style", "classic")));
    // The value is kept in memory although saving it failed, so the setting works until the
    // program ends.
    QCOMPARE(h.store.getString("ui_style"), std::optional<QString>("classic"));
}

void TestPreferenceStore::writeThatRunsOutOfSpaceGivesTheSystemsReasonAndStoresNothing()
{
    Harness h(m_path);
    awaitSync(h.store.setString("theme_mode", "dark"));
    const QByteArray before = readAll(m_path);
    QString message;
    {
        // The limit leaves 16 bytes beyond the present file, so the old content would still fit
        // but 2000 more characters cannot. It covers the whole process, so the scope is kept down
        // to the one write and the limit is gone before the file is read and written again.
        FileSizeLimit full(before.size() + 16);
        QVERIFY(full.active());
        // The exception is caught by hand because its message is examined afterwards, once the
        // limit is lifted.
        try {
            awaitSync(h.store.setString("push_inbox", QString(2000, u'x')));
            QFAIL("a write beyond the space left was reported as saved");
        } catch (const plugins::PluginException &e) {
            message = e.message();
        }
    }
    // The message must end with the system's own text for EFBIG. The next check rules out the
    // generic text Qt gives when no reason was recorded.
    QVERIFY2(message.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(message));
    QVERIFY(!message.contains("Unknown error"));
    QCOMPARE(readAll(m_path), before);

    // A later write that succeeds stores only what was reported as saved.
    awaitSync(h.store.setString("accent_color", "blue"));
    Harness reopened(m_path);
    QCOMPARE(reopened.store.getString("theme_mode"), std::optional<QString>("dark"));
    QCOMPARE(reopened.store.getString("accent_color"), std::optional<QString>("blue"));
    // The failed value may still be held in memory, as for any write that could not be saved. If a
    // later save wrote out everything in memory, push_inbox would reach the disk here after its
    // caller had been told that it failed.
    QVERIFY(!reopened.store.containsKey("push_inbox"));
}

void TestPreferenceStore::reloadSeesOtherWriters()
{
    Harness h(m_path);
    awaitSync(h.store.setString("a", "1"));
    // Writing the file directly stands for another process. The store goes on answering from
    // memory until reload(), which is why the next check still expects "1".
    writeAll(m_path, R"({"a": "2", "push_inbox": "[]"})");
    QCOMPARE(h.store.getString("a"), std::optional<QString>("1"));
    awaitSync(h.store.reload());
    QCOMPARE(h.store.getString("a"), std::optional<QString>("2"));
    QCOMPARE(h.store.getString("push_inbox"), std::optional<QString>("[]"));
}

void TestPreferenceStore::removeAndClear()
{
    {
        Harness h(m_path);
        awaitSync(h.store.setString("a", "1"));
        awaitSync(h.store.setString("b", "2"));
        awaitSync(h.store.remove("a"));
        // Removing a key that was never there counts as a success and does not throw.
        awaitSync(h.store.remove("never_there"));
        QVERIFY(!h.store.containsKey("a"));
    }
    {
        Harness h(m_path);
        QCOMPARE(h.store.keys(), QStringList{"b"});
        awaitSync(h.store.clear());
    }
    Harness h(m_path);
    QVERIFY(h.store.keys().isEmpty());
}

void TestPreferenceStore::writesQueuedBehindOneOnItsWayKeepTheirOrderAndOutcomes()
{
    {
        Harness h(m_path);
        awaitSync(h.store.setString("gone", "x"));
        awaitSync(h.store.setString("wiped", "y"));
        // The first is on its way; the rest wait behind it and are saved together, in order.
        QCoro::Task<void> first = h.store.setString("a", "1");
        // Calling a method starts its work at once; awaiting the task later only collects the
        // outcome. Starting from gone and wiped, the steps give a=1, then nothing after the clear,
        // then b=2, gone="back", gone removed, and a=3. The end is a=3 and b=2; any other order
        // would leave different keys or an older a.
        QCoro::Task<void> cleared = h.store.clear();
        QCoro::Task<void> second = h.store.setString("b", "2");
        QCoro::Task<void> kept = h.store.setString("gone", "back");
        QCoro::Task<void> removed = h.store.remove("gone");
        QCoro::Task<void> refused = h.store.setString("", "no key");
        QCoro::Task<void> last = h.store.setInt("a", 3);
        awaitSync(std::move(first));
        awaitSync(std::move(cleared));
        awaitSync(std::move(second));
        awaitSync(std::move(kept));
        awaitSync(std::move(removed));
        // An empty key is refused, and the refusal must reach this caller only. The writes saved
        // together with it still succeed.
        QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(std::move(refused)));
        awaitSync(std::move(last));
        QCOMPARE(h.store.keys(), (QStringList{"", "a", "b"}));  // the refused one stays for this run only
    }
    Harness h(m_path);
    QCOMPARE(h.store.keys(), (QStringList{"a", "b"}));
    QCOMPARE(h.store.getInt("a"), std::optional<qint64>(3));
    QCOMPARE(h.store.getString("b"), std::optional<QString>("2"));
}

void TestPreferenceStore::queuedWritesThatCannotBeSavedAllFail()
{
    const QString blocker = m_dir->filePath("blocked");
    writeAll(blocker, "not a folder");
    Harness h(blocker + "/preferences.json");
    QCoro::Task<void> first = h.store.setString("a", "1");
    QCoro::Task<void> second = h.store.setString("b", "2");
    // Removing an absent key succeeds when the store can save, but here it shares the fate of the
    // batch, since its outcome is that of the save.
    QCoro::Task<void> third = h.store.remove("c");
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(std::move(first)));
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(std::move(second)));
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(std::move(third)));
    QCOMPARE(h.store.getString("b"), std::optional<QString>("2"));
}

void TestPreferenceStore::queuedWritesStillGoWhenTheStoreIsGone()
{
    {
        // The parts are built by hand because the store has to be destroyed before the messenger
        // and the native side, which a Harness does not allow.
        engine::BinaryMessenger messenger;
        PreferenceStoreNative native(&messenger, m_path);
        auto store = std::make_unique<PreferenceStore>(&messenger);
        awaitSync(store->open());
        QCoro::Task<void> first = store->setString("a", "1");
        QCoro::Task<void> queued = store->setString("b", "2");
        // At this point one write is on its way and another waits behind it. Both tasks are
        // awaited after the store is gone, so neither may depend on the store object still being
        // alive.
        store.reset();
        awaitSync(std::move(first));
        awaitSync(std::move(queued));
    }
    Harness h(m_path);
    QCOMPARE(h.store.getString("b"), std::optional<QString>("2"));
}

void TestPreferenceStore::historiesLiveInFilesOfTheirOwnWrittenOnlyWhenChanged()
{
    const QString text = history(300);
    {
        Harness h(m_path);
        awaitSync(h.store.setString("theme_mode", "dark"));
        awaitSync(h.store.setString("ls_tx_history_w1", text));
    }
    // The shared file keeps the small values; the history is its own file, the text as it is.
    QVERIFY(!QJsonDocument::fromJson(readAll(m_path)).object().contains("ls_tx_history_w1"));
    QCOMPARE(QJsonDocument::fromJson(readAll(m_path)).object().value("theme_mode").toString(), QString("dark"));
    const QString entry = entryPath("ls_tx_history_w1");
    QCOMPARE(QFileInfo(entry).absolutePath(), QFileInfo(m_path).absolutePath());
    // The history file holds the text itself as UTF-8, not a JSON string with quotes and escapes
    // around it.
    QCOMPARE(readAll(entry), text.toUtf8());
    QCOMPARE(modeOf(entry), 0600);
    QCOMPARE(modeOf(QFileInfo(m_path).absolutePath()), 0700);

    Harness h(m_path);
    QCOMPARE(h.store.getString("ls_tx_history_w1"), std::optional<QString>(text));
    QCOMPARE(h.store.getString("theme_mode"), std::optional<QString>("dark"));
    // A history written again as it is touches no file; a changed one rewrites only its own.
    const qint64 shared = inodeOf(m_path);
    // Both inodes are taken after reopening and before this store writes anything. Skipping the
    // unchanged write below therefore needs the store to compare with the text it loaded, not only
    // with texts it has written itself.
    const qint64 before = inodeOf(entry);
    awaitSync(h.store.setString("ls_tx_history_w1", text));
    QCOMPARE(inodeOf(entry), before);
    awaitSync(h.store.setString("ls_tx_history_w1", history(301)));
    QVERIFY(inodeOf(entry) != before);
    QCOMPARE(inodeOf(m_path), shared);
    QCOMPARE(readAll(entry), history(301).toUtf8());
}

void TestPreferenceStore::historyKeysMakeSafeDistinctFileNames()
{
    // Workspace ids come from the server: none may leave the folder or share a file with another.
    const QStringList ids{"w1", "W1", "../../escape", "a/b", "..", "ws.1", "x%41", QStringLiteral("Tiếng Việt 🚀")};
    {
        Harness h(m_path);
        for (const QString &id : ids)
            awaitSync(h.store.setString("ls_tx_history_" + id, "[\"" + id + "\"]"));
    }
    const QDir folder(QFileInfo(m_path).absolutePath());
    QStringList files = folder.entryList(QDir::Files);
    // Eight ids have to give eight files. Fewer would mean that two ids share one, for example w1
    // and W1 by ignoring case.
    QCOMPARE(files.size(), ids.size());  // no shared file: nothing small was written
    // The temporary folder still holds nothing but config, so the ids with slashes and dots
    // created nothing next to it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"config"});
    Harness h(m_path);
    for (const QString &id : ids)
        QVERIFY2(h.store.getString("ls_tx_history_" + id) == std::optional<QString>("[\"" + id + "\"]"),
                 qPrintable(id + " read back as " + h.store.getString("ls_tx_history_" + id).value_or("nothing")));
    // A key too long for a file name stays in the shared file.
    const QString longKey = "ls_tx_history_" + QString(300, u'z');
    awaitSync(h.store.setString(longKey, "[]"));
    // The prefix has 14 characters, so the key has 314, more than the 255 bytes that common file
    // systems allow for a name. Such a history is still stored and read back, only from the shared
    // file.
    QCOMPARE(QJsonDocument::fromJson(readAll(m_path)).object().value(longKey).toString(), QString("[]"));
    Harness reopened(m_path);
    QCOMPARE(reopened.store.getString(longKey), std::optional<QString>("[]"));
}

void TestPreferenceStore::fileWrittenByTheEarlierLayoutMovesItsHistoriesOutOnce()
{
    // One file with everything in it, as the store wrote it before the histories had files.
    const QJsonObject earlier{{"theme_mode", "dark"},
                              {"push_inbox_read", QJsonArray{"push:1"}},
                              {"ls_notif_workspaces", R"({"w1":"Shop"})"},
                              {"ls_tx_history_w1", history(500, "a")},
                              {"ls_tx_history_w2", history(20, "b")},
                              {"ls_tx_history_w3", QJsonArray{"not", "a", "text"}},
                              {"ls_tx_unreadable_w2", "[{\"id\":"}};
    {
        // Saving through PreferenceFile bypasses the splitting done by the store, which gives a
        // single file with the histories still inside.
        plugins::PreferenceFile file(m_path);
        QVERIFY(file.save(earlier));
    }
    // The checks are shared by the first start, which moves the histories, and the next, which
    // finds them moved. Callers must see no difference between the two: all seven keys are there
    // with the same values.
    auto expectAll = [&](const PreferenceStore &store) {
        QCOMPARE(store.keys().size(), earlier.size());
        QCOMPARE(store.getString("theme_mode"), std::optional<QString>("dark"));
        QCOMPARE(store.getStringList("push_inbox_read"), std::optional<QStringList>(QStringList{"push:1"}));
        QCOMPARE(store.getString("ls_notif_workspaces"), std::optional<QString>(R"({"w1":"Shop"})"));
        QCOMPARE(store.getString("ls_tx_history_w1"), std::optional<QString>(history(500, "a")));
        QCOMPARE(store.getString("ls_tx_history_w2"), std::optional<QString>(history(20, "b")));
        QCOMPARE(store.getStringList("ls_tx_history_w3"), std::optional<QStringList>({"not", "a", "text"}));
        QCOMPARE(store.getString("ls_tx_unreadable_w2"), std::optional<QString>("[{\"id\":"));
    };
    {
        Harness h(m_path);
        expectAll(h.store);
    }
    const QJsonObject shared = QJsonDocument::fromJson(readAll(m_path)).object();
    // Of the seven keys four stay. The list under ls_tx_history_w3 stays because only text moves
    // to a file of its own, and the broken JSON under ls_tx_unreadable_w2 moves as it is, because
    // its content is not parsed.
    QCOMPARE(shared.keys(), (QStringList{"ls_notif_workspaces", "ls_tx_history_w3", "push_inbox_read", "theme_mode"}));
    QCOMPARE(readAll(entryPath("ls_tx_history_w1")), history(500, "a").toUtf8());
    QCOMPARE(readAll(entryPath("ls_tx_unreadable_w2")), QByteArray("[{\"id\":"));
    // Moved once: the next start finds them where they went and writes nothing.
    const qint64 inode = inodeOf(m_path);
    Harness h(m_path);
    expectAll(h.store);
    QCOMPARE(inodeOf(m_path), inode);
}

void TestPreferenceStore::historyFileWinsOverACopyLeftInTheSharedFile()
{
    // A move cut short: the history's file was written, the shared file still has the older copy.
    {
        plugins::PreferenceFile file(m_path);
        QVERIFY(file.save(QJsonObject{{"ls_tx_history_w1", history(2, "old")}, {"theme_mode", "dark"}}));
    }
    // This leaves two events in the shared file and three in the history's own file, so the values
    // read back show which source was used.
    QVERIFY(plugins::PrivateFile::save(entryPath("ls_tx_history_w1"), history(3, "new").toUtf8()));
    {
        Harness h(m_path);
        QCOMPARE(h.store.getString("ls_tx_history_w1"), std::optional<QString>(history(3, "new")));
        QCOMPARE(h.store.getString("theme_mode"), std::optional<QString>("dark"));
    }
    // Opening the store was enough to drop the older copy from the shared file; the test wrote
    // nothing through it.
    QVERIFY(!QJsonDocument::fromJson(readAll(m_path)).object().contains("ls_tx_history_w1"));
    Harness h(m_path);
    QCOMPARE(h.store.getString("ls_tx_history_w1"), std::optional<QString>(history(3, "new")));
}

void TestPreferenceStore::unreadableHistoryFileIsKeptAsideAndTheRestLoads()
{
    // The byte C3 begins a two-byte UTF-8 sequence, but 28 cannot continue one, and FF never
    // occurs in UTF-8. The brackets and quotes are in order, so it is the decoding of the text
    // that has to fail.
    const QByteArray broken("[\"caf\xC3\x28\xff\"]");
    {
        Harness h(m_path);
        awaitSync(h.store.setString("theme_mode", "dark"));
        awaitSync(h.store.setString("ls_tx_history_w2", "[]"));
    }
    writeAll(entryPath("ls_tx_history_w1"), broken);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable"));
    Harness h(m_path);
    QVERIFY(!h.store.containsKey("ls_tx_history_w1"));
    QCOMPARE(h.store.getString("ls_tx_history_w2"), std::optional<QString>("[]"));
    QCOMPARE(h.store.getString("theme_mode"), std::optional<QString>("dark"));
    const QStringList aside = h.native.entryFiles().movedAside();
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readAll(aside.first()), broken);
    // The test created the broken file with ordinary permissions; keeping it aside also narrows
    // them to the user alone.
    QCOMPARE(modeOf(aside.first()), 0600);
    QVERIFY(!QFileInfo::exists(entryPath("ls_tx_history_w1")));

    // The history starts again; the kept copy stays where it was put.
    awaitSync(h.store.setString("ls_tx_history_w1", "[1]"));
    QCOMPARE(readAll(aside.first()), broken);
    Harness reopened(m_path);
    QCOMPARE(reopened.store.getString("ls_tx_history_w1"), std::optional<QString>("[1]"));
}

void TestPreferenceStore::interruptedHistoryWriteLeavesOldFileWhole()
{
    {
        Harness h(m_path);
        awaitSync(h.store.setString("ls_tx_history_w1", history(50)));
    }
    const QByteArray before = readAll(entryPath("ls_tx_history_w1"));

    runKilledPreferenceWriter(kChildEntryEnv, m_path);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(readAll(entryPath("ls_tx_history_w1")), before);
    Harness h(m_path);
    QVERIFY(h.native.entryFiles().movedAside().isEmpty());
    QCOMPARE(h.store.getString("ls_tx_history_w1"), std::optional<QString>(history(50)));
    // The listing of keys would also show a leftover temporary that had been mistaken for a
    // further history.
    QCOMPARE(h.store.keys(), QStringList{"ls_tx_history_w1"});
}

void TestPreferenceStore::reloadSeesHistoriesChangedByOthers()
{
    Harness h(m_path);
    awaitSync(h.store.setString("ls_tx_history_w1", history(10, "mine")));
    awaitSync(h.store.setString("ls_tx_history_w2", history(10, "kept")));
    awaitSync(h.store.setString("ls_tx_history_w3", history(10, "gone")));
    {
        // Another store over the same files (another process) changes two of them.
        engine::BinaryMessenger messenger;
        PreferenceStoreNative native(&messenger, m_path);
        PreferenceStore other(&messenger);
        awaitSync(other.open());
        awaitSync(other.setString("ls_tx_history_w1", history(11, "theirs")));
        awaitSync(other.remove("ls_tx_history_w3"));
        awaitSync(other.setString("ls_tx_history_w4", "[]"));
    }
    QCOMPARE(h.store.getString("ls_tx_history_w1"), std::optional<QString>(history(10, "mine")));
    awaitSync(h.store.reload());
    QCOMPARE(h.store.getString("ls_tx_history_w1"), std::optional<QString>(history(11, "theirs")));
    QCOMPARE(h.store.getString("ls_tx_history_w2"), std::optional<QString>(history(10, "kept")));
    QVERIFY(!h.store.containsKey("ls_tx_history_w3"));
    QCOMPARE(h.store.getString("ls_tx_history_w4"), std::optional<QString>("[]"));
    // Writing what this store held before the reload is a change again.
    awaitSync(h.store.setString("ls_tx_history_w1", history(10, "mine")));
    // If the store compared with the text it last wrote itself, it would have skipped that write,
    // and "theirs" would be read back here.
    Harness reopened(m_path);
    QCOMPARE(reopened.store.getString("ls_tx_history_w1"), std::optional<QString>(history(10, "mine")));
}

void TestPreferenceStore::removedAndClearedHistoriesLeaveNoFile()
{
    Harness h(m_path);
    awaitSync(h.store.setString("ls_tx_history_w1", "[]"));
    awaitSync(h.store.setString("ls_tx_history_w2", "[]"));
    awaitSync(h.store.setString("theme_mode", "dark"));
    awaitSync(h.store.remove("ls_tx_history_w1"));
    QVERIFY(!QFileInfo::exists(entryPath("ls_tx_history_w1")));
    QVERIFY(QFileInfo::exists(entryPath("ls_tx_history_w2")));
    awaitSync(h.store.clear());
    // Clearing deletes the history files but leaves the shared file in place, now without values.
    QCOMPARE(QDir(QFileInfo(m_path).absolutePath()).entryList(QDir::Files), QStringList{"preferences.json"});
    Harness reopened(m_path);
    QVERIFY(reopened.store.keys().isEmpty());
}

void TestPreferenceStore::historyWritesQueuedTogetherKeepTheirOutcomes()
{
    {
        Harness h(m_path);
        awaitSync(h.store.setString("ls_tx_history_w9", "[9]"));
        QCoro::Task<void> first = h.store.setString("theme_mode", "dark");
        QCoro::Task<void> a = h.store.setString("ls_tx_history_w1", "[1]");
        QCoro::Task<void> b = h.store.setString("ls_tx_history_w2", "[2]");
        QCoro::Task<void> again = h.store.setString("ls_tx_history_w1", "[1, 1]");
        QCoro::Task<void> gone = h.store.remove("ls_tx_history_w9");
        // The same key gets text and then a list within one batch. The list belongs in the shared
        // file, so the text's own file must not remain, or it would win over the list at the next
        // start.
        QCoro::Task<void> list = h.store.setStringList("ls_tx_history_w2", {"not", "text"});
        for (QCoro::Task<void> *t : {&first, &a, &b, &again, &gone, &list})
            awaitSync(std::move(*t));
        // Writing the last text again after the batch is saved changes nothing on disk.
        const qint64 inode = inodeOf(entryPath("ls_tx_history_w1"));
        awaitSync(h.store.setString("ls_tx_history_w1", "[1, 1]"));
        QCOMPARE(inodeOf(entryPath("ls_tx_history_w1")), inode);
    }
    // Neither file may exist: w2 ended as a list and w9 was removed, although it had a saved file
    // before the batch began.
    QVERIFY(!QFileInfo::exists(entryPath("ls_tx_history_w2")));
    QVERIFY(!QFileInfo::exists(entryPath("ls_tx_history_w9")));
    Harness h(m_path);
    QCOMPARE(h.store.keys(), (QStringList{"ls_tx_history_w1", "ls_tx_history_w2", "theme_mode"}));
    QCOMPARE(h.store.getString("ls_tx_history_w1"), std::optional<QString>("[1, 1]"));
    QCOMPARE(h.store.getStringList("ls_tx_history_w2"), std::optional<QStringList>({"not", "text"}));
}

// The child of interruptedHistoryWriteLeavesOldFileWhole: starts replacing a history and crashes.
static int crashingEntryWriter(const QString &path)
{
    // This works on the entry files directly, without a messenger or a store. begin() hands back a
    // QSaveFile with the new text written but not committed, so the target is still untouched.
    plugins::PreferenceEntryFiles files(path);
    std::unique_ptr<QSaveFile> pending = files.begin("ls_tx_history_w1", QString(4 * 1024 * 1024, QChar('x')), nullptr);
    if (!pending)
        return 2;
    // SIGKILL cannot be caught and runs no destructors, so the pending file is neither committed
    // nor cancelled by QSaveFile, just as when a process dies abruptly.
    std::raise(SIGKILL);
    return 3;
}

// The child of interruptedWriteLeavesOldFileWhole: starts an atomic write and crashes mid-way.
static int crashingWriter(const QString &path)
{
    plugins::PreferenceFile file(path);
    // The present values are loaded first, so the pending file is a full replacement with two
    // changes. The text of 4194304 characters makes it large enough that much of it has left the
    // buffers when the kill comes.
    QJsonObject values = file.load();
    values.insert("theme_mode", "light");
    values.insert("half_written", QString(4 * 1024 * 1024, QChar('x')));
    std::unique_ptr<QSaveFile> pending = file.beginSave(values);
    if (!pending)
        return 2;
    std::raise(SIGKILL);
    return 3;
}

// The variables are checked before QApplication is created and before any test runs. A child that
// went on to the tests would start further children of its own.
LARK_TEST_ENTRY
{
    if (qEnvironmentVariableIsSet(kChildEnv))
        return crashingWriter(qEnvironmentVariable(kChildEnv));
    if (qEnvironmentVariableIsSet(kChildEntryEnv))
        return crashingEntryWriter(qEnvironmentVariable(kChildEntryEnv));
    QApplication app(argc, argv);
    TestPreferenceStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preference_store.moc"
