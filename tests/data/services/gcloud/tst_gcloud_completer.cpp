// Completion from the command tree: parsing the tree file and the offer rules over a small fixture tree.

#include "support/test_main.h"
#include "data/services/gcloud/gcloud_completer.h"
#include "data/services/gcloud/gcloud_tree_cache.h"

#include <QCoro/QCoroTask>
#include <QtTest>
#include "test_paths.h"

namespace {

// Checks completion from the raw text of a tree file to the offers for a typed line. The fixture
// tree is parsed once, before the tests, into a completer that they share and only read. Table
// rows give a line and a history; the offers are flattened to text, so that a row can compare
// kind, label, inserted line, detail and order together. The last tests cover parsing as a
// coroutine and the cache, whose entries are kept by CLI path and outlive a single call, so it is
// cleared before its loads are counted. Small coroutines stand in for the real reader there.
const QString kTreeFile = QStringLiteral(LARKSPAN_TEST_FIXTURES "/gcloud/sdk/data/cli/gcloud_completions.py");
// The ids start with different letters, so one or two typed characters such as "g" or "be" pick
// out a single project.
const QStringList kProjects{"alpha-prod", "beta-stage", "gamma-project"};

QString kindName(GcloudCompletionKind kind)
{
    // There is no default case, so a compiler can warn when a kind is added and not named here.
    // The return after the switch covers a value outside the enumeration.
    switch (kind) {
    case GcloudCompletionKind::group: return QStringLiteral("group");
    case GcloudCompletionKind::command: return QStringLiteral("command");
    case GcloudCompletionKind::flag: return QStringLiteral("flag");
    case GcloudCompletionKind::value: return QStringLiteral("value");
    case GcloudCompletionKind::project: return QStringLiteral("project");
    case GcloudCompletionKind::history: return QStringLiteral("history");
    }
    return {};
}

// "kind|label|insert|detail" per offer, so a table row reads as what the user would see.
QStringList describe(const QList<GcloudCompletion> &offers)
{
    // The insert part is the whole new line, not just the added word, and its last character
    // matters: a blank means the word is finished, a "=" that a value follows.
    QStringList out;
    for (const GcloudCompletion &offer : offers)
        out << kindName(offer.kind) + u'|' + offer.label + u'|' + offer.insert + u'|' + offer.detail;
    return out;
}

QString readTree()
{
    QFile file(kTreeFile);
    // An unreadable file gives an empty text. That has no brace to parse from, so initTestCase
    // stops with a failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Takes the text by value, so the coroutine owns it for as long as the task lives.
QCoro::Task<std::optional<QString>> treeText(std::optional<QString> text)
{
    co_return text;
}

QCoro::Task<std::optional<QString>> failingRead()
{
    // The co_return below is never reached, but it makes this function a coroutine. The exception
    // is therefore stored in the task and comes out where the task is awaited, not at the call.
    throw std::runtime_error("disk gone");
    co_return std::nullopt;
}

// Whether a load failed, without letting the failure out of the coroutine.
QCoro::Task<bool> loadFails(QString path, const GcloudTreeCache::TreeReader &reader)
{
    // The reader is held by reference, so the caller must keep it alive until this task is done. A
    // temporary passed inside the waitFor expression lives long enough.
    try {
        co_await GcloudTreeCache::load(path, reader);
    } catch (const std::exception &) {
        co_return true;
    }
    co_return false;
}

} // namespace

class TestGcloudCompleter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void completes_data();
    void completes();
    void neverMoreThanEight();
    void parsesOnlyUsableTrees_data();
    void parsesOnlyUsableTrees();
    void parsesOnAWorker();
    void cacheSharesOneLoadAndDropsFailures();

private:
    // Set once in initTestCase and const from then on, so the order of the tests and rows makes no
    // difference to it.
    std::shared_ptr<const GcloudCompleter> completer_;
};

void TestGcloudCompleter::initTestCase()
{
    completer_ = GcloudCompleter::parseTree(readTree());
    // If this fails, Qt Test skips the remaining tests, so they can use completer_ without
    // checking it for null.
    QVERIFY(completer_);
}

void TestGcloudCompleter::completes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QStringList>("offers");

    const QStringList none;
    // "cr" starts "create" and also occurs inside "describe", which therefore comes second.
    QTest::newRow("prefix matches first, then matches inside the name")
        << "pubsub topics cr" << none
        << QStringList{"command|create|pubsub topics create |command",
                       "command|describe|pubsub topics describe |command"};
    // The blank at the end starts a new, empty word. Everything matches it, and the file's order
    // is kept.
    QTest::newRow("sub-commands in the file's order")
        << "pubsub topics " << none
        << QStringList{"command|list|pubsub topics list |command", "command|create|pubsub topics create |command",
                       "command|describe|pubsub topics describe |command",
                       "command|delete|pubsub topics delete |command",
                       "command|add-iam-policy-binding|pubsub topics add-iam-policy-binding |command"};
    // A leading "gcloud" is skipped when the tree is searched, but it stays in the inserted line.
    QTest::newRow("groups at the root, gcloud dropped")
        << "gcloud pu" << none << QStringList{"group|pubsub|gcloud pubsub |group"};
    QTest::newRow("a project command offers the project ids")
        << "projects describe " << none
        << QStringList{"project|alpha-prod|projects describe alpha-prod |projects describe",
                       "project|beta-stage|projects describe beta-stage |projects describe",
                       "project|gamma-project|projects describe gamma-project |projects describe"};
    // A flag that takes a value is inserted with "=" and no blank, so the user can type the value
    // straight on.
    QTest::newRow("projects list offers its flags, not the ids")
        << "projects list " << none
        << QStringList{"flag|--filter|projects list --filter=|=value", "flag|--limit|projects list --limit=|=value"};
    // These keys alone reach the limit of eight offers.
    QTest::newRow("config get offers the keys as values")
        << "config get " << none
        << QStringList{"value|project|config get project |config get",
                       "value|account|config get account |config get",
                       "value|compute/region|config get compute/region |config get",
                       "value|compute/zone|config get compute/zone |config get",
                       "value|run/region|config get run/region |config get",
                       "value|functions/region|config get functions/region |config get",
                       "value|billing/quota_project|config get billing/quota_project |config get",
                       "value|core/disable_usage_reporting|config get core/disable_usage_reporting |config get"};
    QTest::newRow("config set project offers the ids, then the command's flags")
        << "config set project " << none
        << QStringList{"project|alpha-prod|config set project alpha-prod |config set",
                       "project|beta-stage|config set project beta-stage |config set",
                       "project|gamma-project|config set project gamma-project |config set",
                       "flag|--installation|config set project --installation |flag"};
    // The part before the slash makes no difference here: core/project offers ids just as project
    // does.
    QTest::newRow("config set core/project too")
        << "config set core/project g" << none
        << QStringList{"project|gamma-project|config set core/project gamma-project |config set"};
    QTest::newRow("config set account offers no ids")
        << "config set account " << none
        << QStringList{"flag|--installation|config set account --installation |flag"};
    // Works with no command before it. The flag and its "=" stay in the line, and the id is added
    // behind them.
    QTest::newRow("--project= offers every id")
        << "--project=" << none
        << QStringList{"project|alpha-prod|--project=alpha-prod |--project",
                       "project|beta-stage|--project=beta-stage |--project",
                       "project|gamma-project|--project=gamma-project |--project"};
    QTest::newRow("--project= with the start of an id")
        << "services enable --project=be" << none
        << QStringList{"project|beta-stage|services enable --project=beta-stage |--project"};
    QTest::newRow("--billing-project= offers ids whatever its kind")
        << "--billing-project=g" << none
        << QStringList{"project|gamma-project|--billing-project=gamma-project |--billing-project"};
    // With a blank instead of "=", the next word is the flag's value only if the tree says that
    // the flag takes one. The switch in the next row shows the other case.
    QTest::newRow("a listed value-taking --project then a blank")
        << "services list --project " << none
        << QStringList{"project|alpha-prod|services list --project alpha-prod |--project",
                       "project|beta-stage|services list --project beta-stage |--project",
                       "project|gamma-project|services list --project gamma-project |--project"};
    // Because --quiet takes no value, "a" is read as the first command word and matches the group
    // "auth".
    QTest::newRow("a switch takes no value")
        << "--quiet a" << none << QStringList{"group|auth|--quiet auth |group"};
    QTest::newRow("a list flag's values")
        << "pubsub topics create t --message-encoding " << none
        << QStringList{"value|json|pubsub topics create t --message-encoding json |--message-encoding",
                       "value|binary|pubsub topics create t --message-encoding binary |--message-encoding"};
    // --labels still waits for its value, so "--q" is that value and not the start of --quiet. The
    // tree lists no values for --labels, so nothing is offered.
    QTest::newRow("a pending value is a value even when it starts with a dash")
        << "pubsub topics create t --labels --q" << none << QStringList{};
    QTest::newRow("a partly typed list value")
        << "pubsub subscriptions create s --delivery-format=b" << none
        << QStringList{"value|bigquery|pubsub subscriptions create s --delivery-format=bigquery |--delivery-format"};
    // Switches such as --enable-message-ordering end in a blank, the flags with a value in "=".
    // Any flag after the eighth is cut.
    QTest::newRow("a command and a blank: its first eight flags, valued ones ending in =")
        << "pubsub subscriptions create " << none
        << QStringList{"flag|--impersonate|pubsub subscriptions create --impersonate=|=value",
                       "flag|--topic|pubsub subscriptions create --topic=|=value",
                       "flag|--push-endpoint|pubsub subscriptions create --push-endpoint=|=value",
                       "flag|--ack-deadline|pubsub subscriptions create --ack-deadline=|=value",
                       "flag|--enable-message-ordering|pubsub subscriptions create --enable-message-ordering |flag",
                       "flag|--expiration-period|pubsub subscriptions create --expiration-period=|=value",
                       "flag|--push-auth-service-account|pubsub subscriptions create --push-auth-service-account=|=value",
                       "flag|--retain-acked-messages|pubsub subscriptions create --retain-acked-messages |flag"};
    // The values are joined with " | " in the detail, so a flag's choices can be seen before it is
    // picked.
    QTest::newRow("flag names: a list flag shows its first three values")
        << "pubsub subscriptions create s --del" << none
        << QStringList{"flag|--delivery-format|pubsub subscriptions create s --delivery-format=|push | pull | bigquery"};
    // Global flags work after any command, so the root's flags are searched once the command's own
    // are done.
    QTest::newRow("the root's flags after the command's")
        << "auth login --q" << none << QStringList{"flag|--quiet|auth login --quiet |flag"};
    // The dashes don't count in the match inside a name: "--l" finds --labels and --level by their
    // start, then --billing-project and --help because they contain an "l". The values 1, 2.5 and
    // true show that numbers and booleans in the tree are turned into text.
    QTest::newRow("quoted words in the prefix are kept as typed")
        << "pubsub topics create \"my topic\" --l" << none
        << QStringList{"flag|--labels|pubsub topics create \"my topic\" --labels=|=value",
                       "flag|--level|pubsub topics create \"my topic\" --level=|1 | 2.5 | true",
                       "flag|--billing-project|pubsub topics create \"my topic\" --billing-project=|=value",
                       "flag|--help|pubsub topics create \"my topic\" --help |flag"};
    QTest::newRow("an escaped blank does not start a new word")
        << "pubsub topics create my\\ topic --me" << none
        << QStringList{"flag|--message-encoding|pubsub topics create my\\ topic --message-encoding=|json | binary"};
    // No command matches "alp", so the offer replaces the whole line with a complete command. It
    // has no blank at the end, since nothing more is to be typed.
    QTest::newRow("an unknown root word offers project switches")
        << "alp" << none
        << QStringList{"project|config set project alpha-prod|config set project alpha-prod|switch project"};
    QTest::newRow("inside an open quote nothing") << "pubsub topics create \"my top" << none << QStringList{};
    QTest::newRow("a blank line nothing") << "   " << none << QStringList{};
    // The history is passed oldest first. All three entries start with "pu", but only the last two
    // are taken, newest first, and "pubsub topics list" is left out. The offers from the tree
    // follow.
    QTest::newRow("history first, newest first, at most two")
        << "pu" << QStringList{"pubsub topics list", "pubsub subscriptions list", "pubsub topics create x"}
        << QStringList{"history|pubsub topics create x|pubsub topics create x|history",
                       "history|pubsub subscriptions list|pubsub subscriptions list|history",
                       "group|pubsub|pubsub |group"};
    // "projects list" would match, but one character is too little for history; the row above
    // shows that two are enough.
    QTest::newRow("one typed character offers no history")
        << "p" << QStringList{"projects list"}
        << QStringList{"group|projects|projects |group", "group|pubsub|pubsub |group"};
    // Taking such an offer would change nothing in the line, so it is left out of both sources.
    QTest::newRow("the typed line itself is neither history nor an offer")
        << "projects list" << QStringList{"projects list"} << QStringList{};
    QTest::newRow("an unknown flag's value gets nothing") << "--account " << none << QStringList{};
}

void TestGcloudCompleter::completes()
{
    QFETCH(QString, line);
    QFETCH(QStringList, history);
    QFETCH(QStringList, offers);
    // Every row gets the same project ids; only the line and the history change. The lists are
    // compared whole, so a wrong order or an extra offer fails as well.
    QCOMPARE(describe(completer_->complete(line, history, kProjects)), offers);
}

void TestGcloudCompleter::neverMoreThanEight()
{
    // Eight keys plus the command's flag: the flag is cut.
    const QList<GcloudCompletion> offers = completer_->complete(QStringLiteral("config set "), {}, kProjects);
    QCOMPARE(offers.size(), 8);
    // Here the first offer has the kind project, while after "config get " the first one is a
    // plain value.
    QCOMPARE(offers.first().kind, GcloudCompletionKind::project);
    QCOMPARE(offers.last().label, QStringLiteral("core/disable_usage_reporting"));

    // Twenty ids, p-00 to p-19, show that the limit of eight holds for projects as well as for
    // keys and flags.
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many << QStringLiteral("p-%1").arg(i, 2, 10, QChar(u'0'));
    QCOMPARE(completer_->complete(QStringLiteral("projects delete "), {}, many).size(), 8);
}

void TestGcloudCompleter::parsesOnlyUsableTrees_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("usable");

    // Parsing starts at the first brace, so the assignment in front is no problem. The line feed
    // after the last brace is allowed, while the word after the object in a later row is not.
    QTest::newRow("text before the first brace is skipped") << "TREE = {\"commands\": {\"a\": {}}}\n" << true;
    QTest::newRow("other members are ignored") << "{\"x\": [1, {\"y\": null}, \"z\"], \"commands\": {}}" << true;
    // Both "commands" and "flags" may be missing, but when present they must have the right type,
    // as the rows below show.
    QTest::newRow("an empty object") << "{}" << true;
    QTest::newRow("no brace") << "nothing here" << false;
    // JSON strings need double quotes, so a tree written with Python's single quotes is refused.
    QTest::newRow("not JSON") << "{'commands': {}}" << false;
    QTest::newRow("cut short") << "{\"commands\": {\"a\": {}" << false;
    QTest::newRow("trailing text after the object") << "{} extra" << false;
    QTest::newRow("commands of the wrong type") << "{\"commands\": []}" << false;
    // One bad entry makes the whole tree unusable; it isn't skipped.
    QTest::newRow("a command that is not an object") << "{\"commands\": {\"a\": 1}}" << false;
    QTest::newRow("flags of the wrong type") << "{\"flags\": \"bool\"}" << false;
    QTest::newRow("a trailing comma") << "{\"commands\": {},}" << false;
    // Each repeat of the first part opens two objects, so 1000 are open when the first inner {} is
    // reached. The parser has to refuse this without running out of stack.
    QTest::newRow("nesting far too deep")
        << QString(QStringLiteral("{\"commands\": {\"a\": ")).repeated(500) + QString(QStringLiteral("{}}}")).repeated(500)
        << false;
}

void TestGcloudCompleter::parsesOnlyUsableTrees()
{
    QFETCH(QString, text);
    QFETCH(bool, usable);
    // An unusable text gives a null pointer, not an exception, so callers must check the result
    // before they use it.
    QCOMPARE(GcloudCompleter::parseTree(text) != nullptr, usable);
}

void TestGcloudCompleter::parsesOnAWorker()
{
    const std::shared_ptr<const GcloudCompleter> parsed = QCoro::waitFor(GcloudCompleter::parse(readTree()));
    QVERIFY(parsed);
    // The number of nodes is compared as a short test that both ways of parsing built the same
    // tree.
    QCOMPARE(parsed->nodeCount(), completer_->nodeCount());
    // A text without a tree gives null here too, just as parseTree does.
    QCOMPARE(QCoro::waitFor(GcloudCompleter::parse(QStringLiteral("no tree"))), nullptr);
}

void TestGcloudCompleter::cacheSharesOneLoadAndDropsFailures()
{
    // The cache is reached through static calls and has no owner in this test, so it is emptied
    // first to make the count of reads start from a known state.
    GcloudTreeCache::clear();
    int reads = 0;
    // Counts how often the cache really asks for the text. It captures the counter by reference,
    // so it must not be called after this test ends.
    const GcloudTreeCache::TreeReader reader = [&reads] {
        ++reads;
        return treeText(readTree());
    };
    // Two loads for the same CLI path while the first is pending share it.
    auto first = GcloudTreeCache::load(QStringLiteral("/sdk/bin/gcloud"), reader);
    auto second = GcloudTreeCache::load(QStringLiteral("/sdk/bin/gcloud"), reader);
    const auto a = QCoro::waitFor(first);
    const auto b = QCoro::waitFor(second);
    QVERIFY(a);
    // This compares pointers: both callers hold the same completer, not two equal ones. Together
    // with the single read it shows that the second load joined the first.
    QCOMPARE(a, b);
    QCOMPARE(reads, 1);

    // No usable tree stays cached as none.
    QCOMPARE(QCoro::waitFor(GcloudTreeCache::load(QStringLiteral("/bare/bin/gcloud"),
                                                  [] { return treeText(std::nullopt); })),
             nullptr);
    // A null result alone can't tell "cached as none" from "not cached", so the entry itself is
    // checked.
    QVERIFY(GcloudTreeCache::contains(QStringLiteral("/bare/bin/gcloud")));

    // A failed load is dropped, and the next load tries again.
    QVERIFY(QCoro::waitFor(loadFails(QStringLiteral("/broken/bin/gcloud"), [] { return failingRead(); })));
    QVERIFY(!GcloudTreeCache::contains(QStringLiteral("/broken/bin/gcloud")));
    // The same path now succeeds with a working reader, which would not happen if the failure had
    // been kept.
    QVERIFY(QCoro::waitFor(GcloudTreeCache::load(QStringLiteral("/broken/bin/gcloud"), reader)));
    // One read for the two shared loads and one for the retry; the other two readers don't touch
    // the counter.
    QCOMPARE(reads, 2);
}

LARK_TEST_GUILESS_MAIN(TestGcloudCompleter)
#include "tst_gcloud_completer.moc"
