/*
 * Checks where the title bar's double-click action comes from: the program's own settings file,
 * read through a UserDefaults on a temporary path, and the static functions that translate desktop
 * values into the names used there.
 */
#include "support/test_main.h"
#include "runner/user_defaults.h"

#include <QtTest>

class TestUserDefaults : public QObject {
    Q_OBJECT
private slots:
    void ownFileWins();
    void desktopNames_data();
    void desktopNames();
};

void TestUserDefaults::ownFileWins()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("defaults.ini");
    UserDefaults defaults(path);
    // LARKSPAN_TESTING keeps the machine's own desktop settings out of the answer.
    QCOMPARE(defaults.titleBarDoubleClickAction(), std::nullopt);
    {
        // The inner scope ends this object, and its destructor writes the value to the file before
        // the next read.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("AppleActionOnDoubleClick", "Minimize");
    }
    // The same UserDefaults object now gives the new value, so an earlier answer must not be kept.
    QCOMPARE(defaults.titleBarDoubleClickAction(), std::optional<QString>("Minimize"));
}

void TestUserDefaults::desktopNames_data()
{
    QTest::addColumn<bool>("kde");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("mapped");  // empty = unknown
    // The quotes and the line end are part of the input and must be stripped.
    QTest::newRow("gnome minimize") << false << "'minimize'\n" << "Minimize";
    QTest::newRow("gnome none") << false << "'none'" << "None";
    QTest::newRow("gnome maximize") << false << "'toggle-maximize'" << "Maximize";
    QTest::newRow("gnome menu") << false << "'menu'" << "";
    QTest::newRow("kde minimize") << true << "Minimize" << "Minimize";
    QTest::newRow("kde nothing") << true << "Nothing" << "None";
    QTest::newRow("kde shade") << true << "Shade" << "";
}

void TestUserDefaults::desktopNames()
{
    QFETCH(bool, kde);
    QFETCH(QString, value);
    QFETCH(QString, mapped);
    const auto result = kde ? UserDefaults::fromKde(value) : UserDefaults::fromGnome(value);
    // An action without a counterpart gives nullopt, compared here as the empty string.
    QCOMPARE(result.value_or(QString()), mapped);
}

LARK_TEST_GUILESS_MAIN(TestUserDefaults)
#include "tst_user_defaults.moc"
