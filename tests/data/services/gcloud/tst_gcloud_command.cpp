// Copyable commands: every argument reads back as exactly itself when a POSIX shell parses the line.
#include "support/test_main.h"
#include "data/services/gcloud/gcloud_command.h"
#include "data/services/gcloud/split_command_line.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Words a pasted command must not turn into syntax, a second command or an expansion.
QStringList hostileWords()
{
    // Used against a real shell and against the console splitter, so a word added here is checked
    // by both. Unquoted, "list\nrm -rf ~" would become two commands, and the empty QString() would
    // vanish from the argument list.
    return {
        QStringLiteral("projects\n"),
        QStringLiteral("list\nrm -rf ~"),
        QStringLiteral("--format=value(pushConfig.pushEndpoint)"),
        QStringLiteral("(subshell)"),
        QStringLiteral("a;b"),
        QStringLiteral("a&&b"),
        QStringLiteral("a|b"),
        QStringLiteral("$(id)"),
        QStringLiteral("`id`"),
        QStringLiteral("$HOME"),
        QStringLiteral("*"),
        QStringLiteral("~"),
        QStringLiteral("#comment"),
        QStringLiteral("it's"),
        QStringLiteral("''"),
        QStringLiteral("a b\tc"),
        QStringLiteral("\r"),
        QStringLiteral("{a,b}"),
        QStringLiteral("https://example.org/push?token=x&y=1"),
        QString(),
        QStringLiteral("café"),
    };
}

// The words a real shell sees when it runs "printf '%s\0'" followed by the quoted words.
QStringList wordsAsParsedBy(const QString &shell, const QStringList &words)
{
    QStringList quoted;
    for (const QString &word : words)
        quoted << shellQuote(word);
    QProcess process;
    // The script is one argument to -c, so only the shell under test interprets the quoting.
    // printf repeats its format for each word and ends it with a NUL byte, which no argument can
    // contain, so words with line feeds come back whole.
    process.start(shell, {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' ") + quoted.join(u' ')});
    // A timeout, a failed start or a non-zero exit gives one marker word holding the shell's error
    // text. It matches no expected list, so the comparison fails and shows the reason.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {QStringLiteral("<shell failed: ") + QString::fromUtf8(process.readAllStandardError()) + u'>'};
    QList<QByteArray> parts = process.readAllStandardOutput().split('\0');
    // Splitting gives one part more than there are terminators. The words "a b" and "" print as "a
    // b\0\0", which splits into "a b", "" and "": dropping the last leaves both words, the empty
    // one included.
    parts.removeLast();  // after the last terminator
    QStringList out;
    for (const QByteArray &part : parts)
        out << QString::fromUtf8(part);
    return out;
}

}  // namespace

// Checks the quoting three ways: as exact text, through the shells found on the machine, and
// through the program's own splitter.
class TestGcloudCommand : public QObject {
    Q_OBJECT
private slots:
    void quoting_data();
    void quoting();
    void commandJoinsQuotedWords();
    void everyWordStaysOneWordInARealShell_data();
    void everyWordStaysOneWordInARealShell();
    void everyWordStaysOneWordForTheConsoleSplitter();
};

void TestGcloudCommand::quoting_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "projects" << "projects";
    // Characters such as - = : @ and . need no quotes, so common flags stay readable.
    QTest::newRow("flag with value") << "--project=my-proj-1" << "--project=my-proj-1";
    QTest::newRow("member") << "--member=serviceAccount:a@b.iam.gserviceaccount.com"
                            << "--member=serviceAccount:a@b.iam.gserviceaccount.com";
    // Without the pair of quotes the shell would see no argument at all.
    QTest::newRow("empty") << "" << "''";
    QTest::newRow("blank") << "a b" << "'a b'";
    // Nothing can be escaped inside single quotes, so the quote is closed, \' is added and a new
    // one opened: 'it' then \' then 's'.
    QTest::newRow("single quote") << "it's" << R"('it'\''s')";
    // A line feed counts even as the very last character, after nothing but plain ones.
    QTest::newRow("final line feed") << "projects\n" << "'projects\n'";
    QTest::newRow("line feed inside") << "a\nb" << "'a\nb'";
    QTest::newRow("parentheses") << "--format=value(pushConfig.pushEndpoint)"
                                 << "'--format=value(pushConfig.pushEndpoint)'";
    QTest::newRow("query") << "https://x.org/p?a=1&b=2" << "'https://x.org/p?a=1&b=2'";
    QTest::newRow("control character") << QStringLiteral("a\u0007") << QStringLiteral("'a\u0007'");
}

void TestGcloudCommand::quoting()
{
    QFETCH(QString, word);
    QFETCH(QString, quoted);
    QCOMPARE(shellQuote(word), quoted);
}

void TestGcloudCommand::commandJoinsQuotedWords()
{
    // With no arguments there is no trailing blank either.
    QCOMPARE(gcloudCommand({}), QString("gcloud"));
    QCOMPARE(gcloudCommand({"pubsub", "subscriptions", "describe", "play-sub",
                            "--format=value(pushConfig.pushEndpoint)", "--project=my-proj-1"}),
             QString("gcloud pubsub subscriptions describe play-sub '--format=value(pushConfig.pushEndpoint)' "
                     "--project=my-proj-1"));
    // The empty value must stay visible: without '' the command would have one argument fewer.
    QCOMPARE(gcloudCommand({"config", "set", "project", ""}), QString("gcloud config set project ''"));
}

void TestGcloudCommand::everyWordStaysOneWordInARealShell_data()
{
    QTest::addColumn<QString>("shell");
    for (const char *name : {"sh", "dash", "bash"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        // A shell that isn't installed gets no row, so the test runs with those that are there.
        if (!path.isEmpty())
            QTest::newRow(name) << path;
    }
}

void TestGcloudCommand::everyWordStaysOneWordInARealShell()
{
    QFETCH(QString, shell);
    const QStringList words = hostileWords();
    QCOMPARE(wordsAsParsedBy(shell, words), words);
}

void TestGcloudCommand::everyWordStaysOneWordForTheConsoleSplitter()
{
    const QStringList words = hostileWords();
    // The splitter has to undo gcloudCommand exactly, so a change to the quoting in one needs a
    // matching change in the other. The first word is the program name, and the arguments follow
    // unchanged.
    QCOMPARE(splitCommandLine(gcloudCommand(words)), QStringList{"gcloud"} + words);
}

LARK_TEST_GUILESS_MAIN(TestGcloudCommand)
#include "tst_gcloud_command.moc"
