// The Play notification recipe: the five steps, their copyable commands, validation and hints.
#include "support/test_main.h"
#include "data/services/gcloud/play_rtdn_setup.h"
#include "data/services/gcloud/split_command_line.h"

#include <QtTest>

// Checks the gcloud recipe that PlayRtdnSetup builds from a project, an endpoint, a topic and a
// subscription. Four parts are covered: the list from steps(), the copyable text from command(),
// the verdict of outputMeetsExpect() and the static validators and hints. Nothing is started here,
// since the cases only inspect returned values. Each slot ending in _data fills a table, and Qt
// Test runs the slot of the same name once for every row, so a new case is normally just a new
// row.
class TestPlayRtdnSetup : public QObject {
    Q_OBJECT

private slots:
    void stepsInOrder_data();
    void stepsInOrder();
    void commandQuotesWhatArgsKeepRaw();
    void checkNeedsTheExactEndpoint_data();
    void checkNeedsTheExactEndpoint();
    void checkWithoutAnEndpointNeverPasses_data();
    void checkWithoutAnEndpointNeverPasses();
    void validProject_data();
    void validProject();
    void validName_data();
    void validName();
    void hint_data();
    void hint();
};

void TestPlayRtdnSetup::stepsInOrder_data()
{
    QTest::addColumn<PlayRtdnSetup>("setup");
    // The values are given by position as project, endpoint, topic and subscription. All four are
    // text, so two swapped values would still compile.
    QTest::newRow("set") << PlayRtdnSetup{"my-proj", "https://x.test/push", "topic-a", "sub-a"};
    // Empty fields still give all five steps. The project argument is then a bare "--project=",
    // and the last step expects an empty text rather than nothing.
    QTest::newRow("all empty") << PlayRtdnSetup{};
}

void TestPlayRtdnSetup::stepsInOrder()
{
    QFETCH(PlayRtdnSetup, setup);
    const QList<GcloudStep> steps = setup.steps();
    QStringList ids;
    for (const GcloudStep &step : steps)
        ids << step.id;
    // Comparing the ids first also fixes the number of steps. A failed QCOMPARE leaves the slot,
    // so the indexes 0 to 4 below are in range.
    QCOMPARE(ids, (QStringList{"api", "topic", "iam", "subscription", "check"}));
    QCOMPARE(steps[0].title, QStringLiteral("Enable the Pub/Sub API"));
    QCOMPARE(steps[4].title, QStringLiteral("Check the subscription"));

    const QString p = "--project=" + setup.project;
    QCOMPARE(steps[0].args, (QStringList{"services", "enable", "pubsub.googleapis.com", p}));
    QCOMPARE(steps[1].args, (QStringList{"pubsub", "topics", "create", setup.topic, p}));
    // A topic left by an earlier run makes the create command fail. Both spellings of that error
    // are listed, the status code and the prose.
    QCOMPARE(steps[1].okIfContains, (QStringList{"ALREADY_EXISTS", "already exists"}));
    QCOMPARE(steps[2].args,
             (QStringList{"pubsub", "topics", "add-iam-policy-binding", setup.topic,
                          "--member=serviceAccount:google-play-developer-notifications@system.gserviceaccount.com",
                          "--role=roles/pubsub.publisher", p}));
    // The role binding has no error text that counts as success.
    QVERIFY(steps[2].okIfContains.isEmpty());
    QCOMPARE(steps[3].args, (QStringList{"pubsub", "subscriptions", "create", setup.subscription,
                                         "--topic=" + setup.topic, "--push-endpoint=" + setup.endpoint,
                                         "--ack-deadline=30", p}));
    // An existing subscription cannot be created again, so this step carries a second command that
    // sets its push endpoint. It repeats the subscription, endpoint and project, but takes neither
    // the topic nor the deadline.
    QCOMPARE(steps[3].fallback, std::optional<QStringList>(QStringList{
                                    "pubsub", "subscriptions", "modify-push-config", setup.subscription,
                                    "--push-endpoint=" + setup.endpoint, p}));
    // The value() format prints the bare field without its key, which is what lets the output be
    // compared with the endpoint as a whole.
    QCOMPARE(steps[4].args, (QStringList{"pubsub", "subscriptions", "describe", setup.subscription,
                                         "--format=value(pushConfig.pushEndpoint)", p}));
    QCOMPARE(steps[4].expect, std::optional<QString>(setup.endpoint));
    // Only the last step judges its output, so the four before it must leave expect unset.
    for (int i = 0; i < 4; ++i)
        QVERIFY(!steps[i].expect);
}

void TestPlayRtdnSetup::commandQuotesWhatArgsKeepRaw()
{
    // The address holds ? and &, which a shell treats specially. Unquoted, the & would end the
    // command after token=abc and run it in the background.
    const QString endpoint = QStringLiteral("https://x.test/push?token=abc&kind=play");
    const GcloudStep step = PlayRtdnSetup{"my-proj", endpoint, "play-rtdn", "play-rtdn-larkspan"}.steps()[3];
    // The raw arguments hold no quotes, because without a shell to remove them they would become
    // part of the value.
    QVERIFY(step.args.contains("--push-endpoint=" + endpoint));
    // The quotes enclose the whole argument, flag name included.
    QVERIFY(step.command().contains("'--push-endpoint=" + endpoint + "'"));
    // The copied line reads back as exactly the arguments that run.
    QCOMPARE(splitCommandLine(step.command()), QStringList{"gcloud"} + step.args);
    // Parentheses are shell syntax: the check's format flag is quoted in the copy.
    const GcloudStep check = PlayRtdnSetup{"my-proj", endpoint, "play-rtdn", "play-rtdn-larkspan"}.steps()[4];
    QVERIFY(check.command().contains("'--format=value(pushConfig.pushEndpoint)'"));
}

void TestPlayRtdnSetup::checkNeedsTheExactEndpoint_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("ok");
    // The command ends its output with a line feed, so the comparison has to ignore surrounding
    // white space.
    QTest::newRow("the endpoint") << "https://x.test/push\n" << true;
    QTest::newRow("with blanks around") << "  https://x.test/push \r\n" << true;
    // Matching only the start of the output would accept this one.
    QTest::newRow("a longer endpoint") << "https://x.test/push-other\n" << false;
    // Searching for the endpoint anywhere in the line would accept this one.
    QTest::newRow("inside a line") << "pushEndpoint: https://x.test/push\n" << false;
    QTest::newRow("nothing") << "" << false;
}

void TestPlayRtdnSetup::checkNeedsTheExactEndpoint()
{
    QFETCH(QString, output);
    QFETCH(bool, ok);
    const GcloudStep check = PlayRtdnSetup{"my-proj", "https://x.test/push", "t-1", "s-1"}.steps()[4];
    QCOMPARE(check.outputMeetsExpect(output), ok);
}

void TestPlayRtdnSetup::checkWithoutAnEndpointNeverPasses_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("output");
    // A pull subscription describes its push endpoint as an empty line.
    QTest::newRow("empty line") << "" << "\n";
    // Comparing the texts alone would pass here, since empty output equals an empty endpoint.
    QTest::newRow("no output") << "" << "";
    // Both sides are only white space and trim to the same empty text, so a blank endpoint has to
    // be refused as well.
    QTest::newRow("blanks") << "  " << "   \r\n";
}

void TestPlayRtdnSetup::checkWithoutAnEndpointNeverPasses()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, output);
    const GcloudStep check = PlayRtdnSetup{"my-proj", endpoint, "t-1", "s-1"}.steps()[4];
    QVERIFY(!check.outputMeetsExpect(output));
}

void TestPlayRtdnSetup::validProject_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("six with a hyphen") << "abc-de" << true;
    // One letter, 28 more and a digit make 30 characters, the longest ID accepted. The next row
    // has 29 in the middle and so 31 in all.
    QTest::newRow("thirty") << "a" + QString(28, 'b') + "9" << true;
    QTest::newRow("thirty-one") << "a" + QString(29, 'b') + "9" << false;
    // One character short of the minimum of six.
    QTest::newRow("five") << "abcde" << false;
    QTest::newRow("upper case") << "abCdef" << false;
    QTest::newRow("ends in a hyphen") << "abcde-" << false;
    QTest::newRow("starts with a digit") << "1abcde" << false;
    // In a regular expression a plain $ also matches before a final line feed, so a pattern that
    // ends that way would let this through.
    QTest::newRow("trailing line feed") << "abcdef\n" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPlayRtdnSetup::validProject()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(PlayRtdnSetup::validProject(text), valid);
}

void TestPlayRtdnSetup::validName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("play-rtdn") << "play-rtdn" << true;
    QTest::newRow("all allowed signs") << "A1-_.~+%" << true;
    QTest::newRow("two characters") << "ab" << false;
    QTest::newRow("digit first") << "1abc" << false;
    QTest::newRow("a blank") << "play rtdn" << false;
    // One letter and 254 more make 255 characters, the upper limit. The next row is one longer.
    QTest::newRow("255") << "a" + QString(254, 'b') << true;
    QTest::newRow("256") << "a" + QString(255, 'b') << false;
}

void TestPlayRtdnSetup::validName()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(PlayRtdnSetup::validName(text), valid);
}

void TestPlayRtdnSetup::hint_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("hint");
    const QString signIn = "Sign in to Google Cloud first, then run it again.";
    const QString rights = "This account lacks rights on the project — it needs Owner or Pub/Sub Admin.";
    const QString project = "Check the project ID — it is the ID (e.g. my-play-project), not the display name.";
    QTest::newRow("no account") << "ERROR: You do not currently have an active account selected." << signIn;
    QTest::newRow("invalid_grant") << "invalid_grant: reauth" << signIn;
    QTest::newRow("domain") << "ERROR: constraints/iam.allowedPolicyMemberDomains violated"
                            << "Your organization only allows its own domain in IAM policies. Ask an admin to allow "
                               "the Google Play service account (Domain restricted sharing), or use a project "
                               "outside the organization.";
    // The text fits two rules, missing rights and an unknown project. The rights hint wins because
    // its rule is tried first.
    QTest::newRow("rule 3 before 4") << "PERMISSION_DENIED: project my-proj NOT FOUND" << rights;
    QTest::newRow("not found, any case") << "ERROR: Project My-Proj Not Found" << project;
    // The underscore matters: only the words "not found" with a blank point to the project ID.
    QTest::newRow("not_found does not count") << "ERROR: NOT_FOUND project" << QString();
    QTest::newRow("billing") << "Billing must be enabled" << "The project needs a billing account for this API.";
    QTest::newRow("nothing known") << "ERROR: something else" << QString();
}

void TestPlayRtdnSetup::hint()
{
    QFETCH(QString, output);
    QFETCH(QString, hint);
    // Output that fits no rule gives no hint at all. value_or turns that into an empty text, so
    // the table can hold plain strings.
    QCOMPARE(PlayRtdnSetup::hint(output).value_or(QString()), hint);
}

LARK_TEST_GUILESS_MAIN(TestPlayRtdnSetup)
#include "tst_play_rtdn_setup.moc"
