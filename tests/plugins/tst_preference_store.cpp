// The preference store keeps four kinds of values in one JSON file, written atomically.
#include "support/test_main.h"
#include "plugins/client/plugin_exception.h"
#include "plugins/client/preference_store.h"
#include "plugins/native/preference_file.h"
#include "plugins/native/preference_store_native.h"

#include "await_sync.h"

#include <QtTest>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <qcoro/qcorotask.h>

using plugins::PreferenceStore;
using plugins::PreferenceStoreNative;

namespace {

// Both ends of the store on a private messenger.
struct Harness {
    explicit Harness(const QString &path)
        : native(&messenger, path), store(&messenger)
    {
        awaitSync(store.open());
    }
    engine::BinaryMessenger messenger;
    PreferenceStoreNative native;
    PreferenceStore store;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

constexpr const char *kChildEnv = "LARKSPAN_PREFS_CRASH_CHILD";

// While it lives, no file of this process may grow past the given size (as when the disk is
// full): writes beyond it fail with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit limited{bytes, m_old.rlim_max};
        m_active = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
    bool m_active = false;
};

}  // namespace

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
    void failedWriteIsReportedAndValueStaysForTheRun();
    void writeThatRunsOutOfSpaceGivesTheSystemsReasonAndStoresNothing();
    void reloadSeesOtherWriters();
    void removeAndClear();
    void writesQueuedBehindOneOnItsWayKeepTheirOrderAndOutcomes();
    void queuedWritesThatCannotBeSavedAllFail();
    void queuedWritesStillGoWhenTheStoreIsGone();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestPreferenceStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath("config/preferences.json");
}

void TestPreferenceStore::roundTripAcrossReopen()
{
    {
        Harness h(m_path);
        QVERIFY(h.store.keys().isEmpty());
        awaitSync(h.store.setString("theme_mode", "dark"));
        awaitSync(h.store.setBool("show_components_tab", true));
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
    QCOMPARE(h.store.getStringList("empty_list"), std::optional<QStringList>(QStringList{}));
    QCOMPARE(h.store.getString("unicode"), std::optional<QString>(QStringLiteral("Tiếng Việt · 日本語 · 🚀")));
    QCOMPARE(h.store.getString("missing"), std::nullopt);
}

void TestPreferenceStore::wrongTypeReadsGiveNone_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("asked");
    QTest::newRow("string read as bool") << QByteArray(R"({"k": "true"})") << "bool";
    QTest::newRow("bool read as string") << QByteArray(R"({"k": true})") << "string";
    QTest::newRow("int read as string") << QByteArray(R"({"k": 3})") << "string";
    QTest::newRow("string read as int") << QByteArray(R"({"k": "3"})") << "int";
    QTest::newRow("fraction read as int") << QByteArray(R"({"k": 2.5})") << "int";
    QTest::newRow("bool read as int") << QByteArray(R"({"k": false})") << "int";
    QTest::newRow("string read as list") << QByteArray(R"({"k": "a"})") << "list";
    QTest::newRow("mixed list read as list") << QByteArray(R"({"k": ["a", 1]})") << "list";
    QTest::newRow("list read as string") << QByteArray(R"({"k": ["a"]})") << "string";
    QTest::newRow("object read as string") << QByteArray(R"({"k": {"a": "b"}})") << "string";
    QTest::newRow("null read as bool") << QByteArray(R"({"k": null})") << "bool";
}

void TestPreferenceStore::wrongTypeReadsGiveNone()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, asked);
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
    QTest::newRow("garbage") << QByteArray("\x00\xff not json at all", 19);
    QTest::newRow("truncated") << QByteArray(R"({"theme_mode": "da)");
    QTest::newRow("array") << QByteArray(R"(["theme_mode", "dark"])");
    QTest::newRow("empty file") << QByteArray();
}

void TestPreferenceStore::unreadableFileIsKeptAsideAndStoreStartsEmpty()
{
    QFETCH(QByteArray, bytes);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    writeAll(m_path, bytes);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable"));
    Harness h(m_path);
    QVERIFY(h.store.keys().isEmpty());

    const QString aside = h.native.file().movedAsidePath();
    QVERIFY(!aside.isEmpty());
    QCOMPARE(readAll(aside), bytes);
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
    const QByteArray before = readAll(m_path);

    // A second process dies after writing most of a large update but before committing it.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildEnv, m_path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QCOMPARE(readAll(m_path), before);
    Harness h(m_path);
    QVERIFY(h.native.file().movedAsidePath().isEmpty());
    QCOMPARE(h.store.getString("theme_mode"), std::optional<QString>("dark"));
    QCOMPARE(h.store.getStringList("push_inbox_read"), std::optional<QStringList>(QStringList{"push:1"}));
    QVERIFY(!h.store.containsKey("half_written"));
}

void TestPreferenceStore::failedWriteIsReportedAndValueStaysForTheRun()
{
    // The config folder's place is taken by a plain file, so nothing can be written there.
    const QString blocker = m_dir->filePath("blocked");
    writeAll(blocker, "not a folder");
    Harness h(blocker + "/preferences.json");
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(h.store.setString("ui_style", "classic")));
    QCOMPARE(h.store.getString("ui_style"), std::optional<QString>("classic"));
}

void TestPreferenceStore::writeThatRunsOutOfSpaceGivesTheSystemsReasonAndStoresNothing()
{
    Harness h(m_path);
    awaitSync(h.store.setString("theme_mode", "dark"));
    const QByteArray before = readAll(m_path);
    QString message;
    {
        FileSizeLimit full(before.size() + 16);
        QVERIFY(full.active());
        try {
            awaitSync(h.store.setString("push_inbox", QString(2000, u'x')));
            QFAIL("a write beyond the space left was reported as saved");
        } catch (const plugins::PluginException &e) {
            message = e.message();
        }
    }
    QVERIFY2(message.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(message));
    QVERIFY(!message.contains("Unknown error"));
    QCOMPARE(readAll(m_path), before);

    // A later write that succeeds stores only what was reported as saved.
    awaitSync(h.store.setString("accent_color", "blue"));
    Harness reopened(m_path);
    QCOMPARE(reopened.store.getString("theme_mode"), std::optional<QString>("dark"));
    QCOMPARE(reopened.store.getString("accent_color"), std::optional<QString>("blue"));
    QVERIFY(!reopened.store.containsKey("push_inbox"));
}

void TestPreferenceStore::reloadSeesOtherWriters()
{
    Harness h(m_path);
    awaitSync(h.store.setString("a", "1"));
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
    QCoro::Task<void> third = h.store.remove("c");
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(std::move(first)));
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(std::move(second)));
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(std::move(third)));
    QCOMPARE(h.store.getString("b"), std::optional<QString>("2"));
}

void TestPreferenceStore::queuedWritesStillGoWhenTheStoreIsGone()
{
    {
        engine::BinaryMessenger messenger;
        PreferenceStoreNative native(&messenger, m_path);
        auto store = std::make_unique<PreferenceStore>(&messenger);
        awaitSync(store->open());
        QCoro::Task<void> first = store->setString("a", "1");
        QCoro::Task<void> queued = store->setString("b", "2");
        store.reset();
        awaitSync(std::move(first));
        awaitSync(std::move(queued));
    }
    Harness h(m_path);
    QCOMPARE(h.store.getString("b"), std::optional<QString>("2"));
}

// The child of interruptedWriteLeavesOldFileWhole: starts an atomic write and crashes mid-way.
static int crashingWriter(const QString &path)
{
    plugins::PreferenceFile file(path);
    QJsonObject values = file.load();
    values.insert("theme_mode", "light");
    values.insert("half_written", QString(4 * 1024 * 1024, QChar('x')));
    std::unique_ptr<QSaveFile> pending = file.beginSave(values);
    if (!pending)
        return 2;
    std::raise(SIGKILL);
    return 3;
}

LARK_TEST_ENTRY
{
    if (qEnvironmentVariableIsSet(kChildEnv))
        return crashingWriter(qEnvironmentVariable(kChildEnv));
    QApplication app(argc, argv);
    TestPreferenceStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preference_store.moc"
