// The app-wide holders: restored by exact name from the store, set first and written after.
#include "support/test_main.h"
#include "core/accent_controller.h"
#include "core/data_mode_controller.h"
#include "core/holder_harness.h"
#include "core/shell_tabs_controller.h"
#include "core/theme_controller.h"
#include "core/ui_style_cubit.h"
#include "plugins/client/plugin_exception.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A stored entry as JSON text, e.g. R"("dark")", "true", "3"; empty for no entry.
QByteArray fileWith(const char *key, const QByteArray &value)
{
    // An empty object means the key is absent, which is not the same as a stored empty string;
    // that would be passed as two quote characters.
    if (value.isEmpty())
        return "{}";
    // The value goes in as it is, so it must be valid JSON with its own quotes: theme_mode and
    // "dark" give {"theme_mode": "dark"}. That lets a row store a value of the wrong type.
    return QByteArray("{\"") + key + "\": " + value + "}";
}

// The restore tests share these columns: the JSON text in the file and the name of the value
// expected after loading. Rows must give them in this order.
void addStoredColumns()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("restored");
}

}  // namespace

// Apart from UiStyleCubit the holders are static and keep their values from one test to the next,
// so each test sets or loads them before it checks anything.
class TestPreferenceHolders : public QObject {
    Q_OBJECT
private slots:
    void themeModeRestores_data();
    void themeModeRestores();
    void accentRestores_data();
    void accentRestores();
    void dataModeRestores_data();
    void dataModeRestores();
    void componentsTabRestores_data();
    void componentsTabRestores();
    void uiStyleRestores_data();
    void uiStyleRestores();

    void changeIsSetBeforeTheWriteAndStored_data();
    void changeIsSetBeforeTheWriteAndStored();
    void failedWriteKeepsTheNewValue();
    void accentSetToSameNotifiesNobodyButWrites();
    void uiStyleLegacyNameAndSelect();
    void uiStyleWriteFailureReachesTheCaller();
};

// Names match exactly, case included; whatever does not match gives "system", as does a missing
// entry.
void TestPreferenceHolders::themeModeRestores_data()
{
    addStoredColumns();
    QTest::newRow("dark") << QByteArray(R"("dark")") << "dark";
    QTest::newRow("light") << QByteArray(R"("light")") << "light";
    QTest::newRow("system") << QByteArray(R"("system")") << "system";
    QTest::newRow("capitalised is unmatched") << QByteArray(R"("Dark")") << "system";
    QTest::newRow("unknown") << QByteArray(R"("midnight")") << "system";
    QTest::newRow("wrong type") << QByteArray("true") << "system";
    QTest::newRow("missing") << QByteArray() << "system";
}

void TestPreferenceHolders::themeModeRestores()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, restored);
    ThemeController::mode().setValue(ThemeMode::light);  // a previous value must not survive the load
    PrefsHarness h(fileWith("theme_mode", stored));
    // The store stays owned by the harness, so the holder works with a plain pointer here.
    ThemeController::load(h.store.get());
    QCOMPARE(themeModeName(ThemeController::mode().value()), restored);
}

void TestPreferenceHolders::accentRestores_data()
{
    addStoredColumns();
    QTest::newRow("blue") << QByteArray(R"("blue")") << "blue";
    QTest::newRow("amber") << QByteArray(R"("amber")") << "amber";
    QTest::newRow("unknown gives coral") << QByteArray(R"("teal")") << "coral";
    QTest::newRow("case differs") << QByteArray(R"("Blue")") << "coral";
    // A number is not taken as an index into the presets.
    QTest::newRow("wrong type") << QByteArray("2") << "coral";
    QTest::newRow("missing") << QByteArray() << "coral";
}

void TestPreferenceHolders::accentRestores()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, restored);
    // Green is not the expected result of any row, so a load that changed nothing would fail in
    // all of them.
    AccentController::preset().setValue(AccentPreset::green());
    PrefsHarness h(fileWith("accent_color", stored));
    AccentController::load(h.store.get());
    QCOMPARE(AccentController::preset().value().identifier, restored);
}

void TestPreferenceHolders::dataModeRestores_data()
{
    addStoredColumns();
    QTest::newRow("test") << QByteArray(R"("test")") << "test";
    QTest::newRow("live") << QByteArray(R"("live")") << "live";
    QTest::newRow("unknown") << QByteArray(R"("sandbox")") << "live";
    // A known name inside an array is still the wrong type and is not unwrapped.
    QTest::newRow("wrong type") << QByteArray(R"(["test"])") << "live";
    QTest::newRow("missing") << QByteArray() << "live";
}

void TestPreferenceHolders::dataModeRestores()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, restored);
    // Starts from test so that the rows expecting live show that a missing or unknown entry really
    // resets the mode.
    DataModeController::mode().setValue(DataMode::test);
    PrefsHarness h(fileWith("data_mode", stored));
    DataModeController::load(h.store.get());
    QCOMPARE(dataModeName(DataModeController::mode().value()), restored);
    // The shortcut has to agree with the mode after loading, also where the mode fell back to
    // live.
    QCOMPARE(DataModeController::isTest(), restored == "test");
}

void TestPreferenceHolders::componentsTabRestores_data()
{
    addStoredColumns();
    QTest::newRow("true") << QByteArray("true") << "true";
    QTest::newRow("false") << QByteArray("false") << "false";
    // Only a JSON boolean counts: neither the text "true" nor the number 1 is converted.
    QTest::newRow("string instead of bool") << QByteArray(R"("true")") << "false";
    QTest::newRow("number") << QByteArray("1") << "false";
    QTest::newRow("missing") << QByteArray() << "false";
}

void TestPreferenceHolders::componentsTabRestores()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, restored);
    // Starts as shown, so each row expecting false proves that the load wrote the value.
    ShellTabsController::showComponents().setValue(true);
    PrefsHarness h(fileWith("show_components_tab", stored));
    ShellTabsController::load(h.store.get());
    // The boolean is compared as text to fit the columns shared with the other restore tests.
    QCOMPARE(ShellTabsController::showComponents().value() ? "true" : "false", restored);
}

void TestPreferenceHolders::uiStyleRestores_data()
{
    addStoredColumns();
    QTest::newRow("classic") << QByteArray(R"("classic")") << "classic";
    QTest::newRow("adaptive") << QByteArray(R"("adaptive")") << "adaptive";
    // The older name is still understood and stands for classic, while other unknown names fall
    // back to adaptive.
    QTest::newRow("legacy velmora") << QByteArray(R"("velmora")") << "classic";
    QTest::newRow("unknown") << QByteArray(R"("material")") << "adaptive";
    QTest::newRow("wrong type") << QByteArray("false") << "adaptive";
    QTest::newRow("missing") << QByteArray() << "adaptive";
}

void TestPreferenceHolders::uiStyleRestores()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, restored);
    PrefsHarness h(fileWith("ui_style", stored));
    // This holder is an ordinary object that restores its state on construction. The store must
    // therefore be filled before it is built, and no earlier value needs clearing.
    UiStyleCubit cubit(h.store.get());
    QCOMPARE(uiStyleName(cubit.state()), restored);
}

// The first column picks the branch in the test body; the other two are the key and the exact JSON
// value the file must hold at the end.
void TestPreferenceHolders::changeIsSetBeforeTheWriteAndStored_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("stored");
    QTest::newRow("theme mode") << "theme" << "theme_mode" << QJsonValue("dark");
    QTest::newRow("accent") << "accent" << "accent_color" << QJsonValue("violet");
    QTest::newRow("data mode") << "data" << "data_mode" << QJsonValue("test");
    QTest::newRow("components tab") << "tabs" << "show_components_tab" << QJsonValue(true);
}

// Loading without stored entries first brings the holders to their defaults: system, coral, live
// and false. Each value set below differs from its default, so seeing it proves the change.
void TestPreferenceHolders::changeIsSetBeforeTheWriteAndStored()
{
    QFETCH(QString, holder);
    QFETCH(QString, key);
    QFETCH(QJsonValue, stored);
    PrefsHarness h;
    ThemeController::load(h.store.get());
    AccentController::load(h.store.get());
    DataModeController::load(h.store.get());
    ShellTabsController::load(h.store.get());

    // The value is in place before the write has even started; the task is awaited after.
    QCoro::Task<void> write;
    bool seen = false;
    if (holder == "theme") {
        // The task is kept and not awaited yet, so the next line sees what set() did before
        // handing it back.
        write = ThemeController::set(ThemeMode::dark);
        seen = ThemeController::mode().value() == ThemeMode::dark;
    } else if (holder == "accent") {
        write = AccentController::set(AccentPreset::violet());
        seen = AccentController::preset().value() == AccentPreset::violet();
    } else if (holder == "data") {
        write = DataModeController::set(DataMode::test);
        seen = DataModeController::mode().value() == DataMode::test;
    } else {
        write = ShellTabsController::setShowComponents(true);
        seen = ShellTabsController::showComponents().value();
    }
    QVERIFY(seen);
    // The key must still be absent here; otherwise the order of change and write would not be
    // shown.
    QVERIFY(!h.onDisk().contains(key));
    // A QCoro task cannot be copied, so it is moved into the helper that waits for it.
    awaitTask(std::move(write));
    // Compared as a JSON value, so the type counts too: the components tab must be stored as true
    // and not as "true".
    QCOMPARE(h.onDisk().value(key), stored);
}

// With a store that cannot write, the holders keep what was chosen for the running app and the
// caller hears of no error.
void TestPreferenceHolders::failedWriteKeepsTheNewValue()
{
    PrefsHarness h({}, /*blocked=*/true);
    ThemeController::load(h.store.get());
    AccentController::load(h.store.get());
    DataModeController::load(h.store.get());
    ShellTabsController::load(h.store.get());

    // None of these throws: the write is best effort.
    awaitTask(ThemeController::set(ThemeMode::light));
    awaitTask(AccentController::set(AccentPreset::pink()));
    awaitTask(DataModeController::set(DataMode::test));
    awaitTask(ShellTabsController::setShowComponents(true));

    QCOMPARE(ThemeController::mode().value(), ThemeMode::light);
    QCOMPARE(AccentController::preset().value(), AccentPreset::pink());
    QCOMPARE(DataModeController::mode().value(), DataMode::test);
    QVERIFY(ShellTabsController::showComponents().value());
    // Shows that the writes really failed; with a working store the checks above would pass as
    // well.
    QVERIFY(!QFileInfo::exists(h.path));
}

// Notification and writing are decided separately: an equal value is not announced, but is still
// written.
void TestPreferenceHolders::accentSetToSameNotifiesNobodyButWrites()
{
    PrefsHarness h(R"({"accent_color": "blue"})");
    AccentController::load(h.store.get());
    // Connected after the load, so only the calls to set() below are counted.
    QSignalSpy spy(&AccentController::preset(), &ChangeNotifier::changed);
    QFile::remove(h.path);  // so the write shows up
    awaitTask(AccentController::set(AccentPreset::blue()));
    QCOMPARE(spy.count(), 0);
    // The file was removed, so finding the entry again means it was written anew.
    QCOMPARE(h.onDisk().value("accent_color").toString(), QString("blue"));

    // Two quick sets leave the second value.
    auto first = AccentController::set(AccentPreset::green());
    // The second set starts before the first has been awaited. The later value must win both in
    // the holder and in the file, whichever write ends first.
    auto second = AccentController::set(AccentPreset::amber());
    awaitTask(std::move(first));
    awaitTask(std::move(second));
    QCOMPARE(AccentController::preset().value(), AccentPreset::amber());
    QCOMPARE(h.onDisk().value("accent_color").toString(), QString("amber"));
    // Green and amber each notify once. The earlier set to blue still adds nothing, since the spy
    // is the same.
    QCOMPARE(spy.count(), 2);
}

// Unlike the accent, a style selected again is not written, so reading a legacy name does not
// rewrite the file until the style really changes.
void TestPreferenceHolders::uiStyleLegacyNameAndSelect()
{
    PrefsHarness h(R"({"ui_style": "velmora"})");
    UiStyleCubit cubit(h.store.get());
    QSignalSpy spy(&cubit, &UiStyleCubit::stateChanged);
    QCOMPARE(cubit.state(), UiStyle::classic);

    // Already classic: nothing is emitted and the legacy name stays stored.
    awaitTask(cubit.select(UiStyle::classic));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(h.onDisk().value("ui_style").toString(), QString("velmora"));

    auto write = cubit.select(UiStyle::adaptive);
    QCOMPARE(spy.count(), 1);  // emitted before the write
    // The state has changed but the file has not: the write is still waiting for the task to be
    // awaited.
    QCOMPARE(h.onDisk().value("ui_style").toString(), QString("velmora"));
    awaitTask(std::move(write));
    QCOMPARE(h.onDisk().value("ui_style").toString(), QString("adaptive"));
}

// In contrast to the static holders, select() passes a failed write on to whoever awaits it.
void TestPreferenceHolders::uiStyleWriteFailureReachesTheCaller()
{
    PrefsHarness h({}, /*blocked=*/true);
    UiStyleCubit cubit(h.store.get());
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitTask(cubit.select(UiStyle::classic)));
    // The new style stays in spite of the exception. Without a stored entry the cubit began as
    // adaptive, so classic can only come from the call.
    QCOMPARE(cubit.state(), UiStyle::classic);
}

LARK_TEST_MAIN(TestPreferenceHolders)
#include "tst_preference_holders.moc"
