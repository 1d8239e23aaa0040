/*
 * Checks the parsing of .env text and the loading of .env files. Each data row parses a small text
 * and looks up one key, which covers quoting, comments, escapes and references to other keys.
 * Separate tests cover repeated keys and the files that load must refuse or accept. An absent key
 * and a key with an empty value are different results throughout.
 */
#include "support/test_main.h"
#include "core/dot_env.h"

#include <QtTest>

class TestDotEnv : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void firstDefinitionWins();
    void missingOrEmptyFails();
    void onlyCommentsIsNotEmpty();
    void bundledAsset();
};

void TestDotEnv::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");  // "<absent>" when the key must not exist
    QTest::newRow("plain") << "A=1" << "A" << "1";
    QTest::newRow("trimmed") << "  A  =  x y  " << "A" << "x y";
    QTest::newRow("comment after value") << "A=1 # note" << "A" << "1";
    QTest::newRow("hash inside double quotes") << "A=\"x#y\" # note" << "A" << "x#y";
    QTest::newRow("hash inside single quotes") << "A='x#y'" << "A" << "x#y";
    // Outside quotes a hash starts the comment at once, even without a space before it; the quote
    // that follows does not protect it.
    QTest::newRow("unquoted hash before a quote") << "A=b#c\"" << "A" << "b";
    QTest::newRow("commented line") << "# A=1" << "A" << "<absent>";
    QTest::newRow("export prefix") << "export A=2" << "A" << "2";
    QTest::newRow("no equals") << "JUSTTEXT" << "JUSTTEXT" << "<absent>";
    // A line without a name defines nothing, whereas "A=" in the next row defines A as empty.
    QTest::newRow("empty key") << "=3" << "" << "<absent>";
    QTest::newRow("empty value") << "A=" << "A" << "";
    // Within single quotes only the escaped quote changes: the dollar and the backslash-n stay as
    // written.
    QTest::newRow("single quotes literal") << R"(A='$B \n \'q\'')" << "A" << R"($B \n 'q')";
    // The raw string holds a backslash and an n, which double quotes turn into a real line break.
    QTest::newRow("double quote escapes") << R"(A="say \"hi\"\nbye")" << "A" << "say \"hi\"\nbye";
    QTest::newRow("reference") << "B=bee\nA=$B-x" << "A" << "bee-x";
    QTest::newRow("braced reference in quotes") << "B=bee\nA=\"${B}s\"" << "A" << "bees";
    // An unknown name expands to nothing, so "x$NOPE" leaves "x".
    QTest::newRow("unknown reference") << "A=x$NOPE" << "A" << "x";
    // References look only at lines already read: B is still unknown when A is parsed, so A exists
    // but is empty.
    QTest::newRow("later key not seen") << "A=$B\nB=1" << "A" << "";
    // The raw string contains a real line break, so this is two lines, B=1 and then A with an
    // escaped dollar.
    QTest::newRow("escaped dollar") << R"(B=1
A=\$B)" << "A" << "$B";
    // A name cannot start with a digit, so the dollar is plain text here and not an unknown
    // reference.
    QTest::newRow("dollar before digit stays") << "A=$1" << "A" << "$1";
    QTest::newRow("equals in value") << "A=x=y" << "A" << "x=y";
    QTest::newRow("crlf line") << "A=1\r\nB=2" << "A" << "1";
    QTest::newRow("hash with a quote after it") << "A=x # it's" << "A" << "x";
    QTest::newRow("comment after single quotes") << "A='x y' # note" << "A" << "x y";
    QTest::newRow("export with spaces") << "export   A = 3" << "A" << "3";
    QTest::newRow("export alone is a key") << "export=4" << "export" << "4";
    QTest::newRow("braced reference unquoted") << "B=bee\nA=${B}x" << "A" << "beex";
    // Without the closing brace the text stays untouched, although B is defined.
    QTest::newRow("unclosed brace stays") << "B=bee\nA=${B" << "A" << "${B";
    QTest::newRow("escaped dollar in double quotes") << "B=1\nA=\"\\$B and ${B}\"" << "A" << "$B and 1";
    QTest::newRow("escaped braced dollar") << "B=1\nA=\\${B}" << "A" << "${B}";
    // The reference takes B's value without its quotes, and the "!" ends the name.
    QTest::newRow("reference to a quoted value") << "B=\"a b\"\nA=$B!" << "A" << "a b!";
    QTest::newRow("single quotes keep a dollar") << "B=1\nA='${B}'" << "A" << "${B}";
}

void TestDotEnv::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const DotEnv env = DotEnv::parse(text);
    if (value == "<absent>") {
        QVERIFY(!env.contains(key));
    } else {
        // Checked apart from the value, so that a missing key cannot pass for an empty one.
        QVERIFY(env.contains(key));
        QCOMPARE(env.value(key), value);
    }
}

// The second A is ignored for references as well: B is read after both lines and still gets 1.
void TestDotEnv::firstDefinitionWins()
{
    const DotEnv env = DotEnv::parse("A=1\nA=2\nB=$A");
    QCOMPARE(env.value("A"), QString("1"));
    QCOMPARE(env.value("B"), QString("1"));
    QCOMPARE(env.keys(), QStringList({"A", "B"}));
}

void TestDotEnv::missingOrEmptyFails()
{
    QTemporaryDir dir;
    QVERIFY_THROWS_EXCEPTION(DotEnvError, DotEnv::load(dir.filePath("missing.env")));
    // Opening for writing creates the file, and closing it unwritten leaves it at zero bytes.
    QFile empty(dir.filePath("empty.env"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY_THROWS_EXCEPTION(DotEnvError, DotEnv::load(empty.fileName()));
}

void TestDotEnv::onlyCommentsIsNotEmpty()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("comments.env"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# nothing here\n# at all\n");
    // Closing flushes the text to disk; load opens the file by name and might otherwise find it
    // empty.
    file.close();
    // No definitions is a valid result: only a file without content is refused, not one whose
    // lines define nothing.
    const DotEnv env = DotEnv::load(file.fileName());
    QVERIFY(env.keys().isEmpty());
}

void TestDotEnv::bundledAsset()
{
    // Without a path, load reads the env file bundled with the app. Only the presence of the key
    // is checked, so its value may change freely.
    const DotEnv env = DotEnv::load();
    QVERIFY(env.contains("ZAVUZ_API_BASE"));
}

LARK_TEST_GUILESS_MAIN(TestDotEnv)
#include "tst_dot_env.moc"
