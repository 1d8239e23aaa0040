/*
 * Builds the command lines that set up a Pub/Sub topic and its push subscription, and interprets
 * the text they print. steps turns the four fields into an ordered list whose entries carry their
 * own rules for success. outputMeetsExpect applies one of those rules, hint maps known error text
 * to advice, and two pattern checks cover project IDs and resource names.
 */
#include "data/services/gcloud/play_rtdn_setup.h"

#include "l10n/lookup_app_localizations.h"

#include <QRegularExpression>

const QString PlayRtdnSetup::pubsubService = QStringLiteral("pubsub.googleapis.com");
const QString PlayRtdnSetup::playServiceAccount =
    QStringLiteral("google-play-developer-notifications@system.gserviceaccount.com");
const QString PlayRtdnSetup::exampleProject = QStringLiteral("my-play-project");

namespace {

const AppLocalizations &textsOr(const AppLocalizations *texts)
{
    return texts ? *texts : lookupAppLocalizations(Locale(QStringLiteral("en")));
}

const QStringList alreadyExists{QStringLiteral("ALREADY_EXISTS"), QStringLiteral("already exists")};

} // namespace

bool GcloudStep::outputMeetsExpect(const QString &output) const
{
    if (!expect)
        return true;
    // A line that only begins with the endpoint is another endpoint; an empty expectation (no
    // endpoint) is met by nothing, not by a blank line.
    const QString wanted = expect->trimmed();
    if (wanted.isEmpty())
        return false;
    // Both sides are trimmed, so indentation or a trailing carriage return does not matter: "abc"
    // is met by "  abc" but not by "abcd".
    for (const QString &line : output.split(u'\n'))
        if (line.trimmed() == wanted)
            return true;
    return false;
}

QList<GcloudStep> PlayRtdnSetup::steps(const AppLocalizations *texts) const
{
    const AppLocalizations &t = textsOr(texts);
    // Passed in every step, so the CLI's configured default project plays no part.
    const QString p = QStringLiteral("--project=") + project;
    // The order matters: the topic must exist before the binding and the subscription can refer to
    // it. An existing topic needs no more work, but an existing subscription may push elsewhere,
    // so its fallback sets the endpoint again. The last step prints just the stored endpoint, for
    // comparison with expect.
    return {
        GcloudStep{QStringLiteral("api"), t.cloudStepApi(),
                   {QStringLiteral("services"), QStringLiteral("enable"), pubsubService, p}, {}, std::nullopt,
                   std::nullopt},
        GcloudStep{QStringLiteral("topic"), t.cloudStepTopic(),
                   {QStringLiteral("pubsub"), QStringLiteral("topics"), QStringLiteral("create"), topic, p},
                   alreadyExists, std::nullopt, std::nullopt},
        GcloudStep{QStringLiteral("iam"), t.cloudStepIam(),
                   {QStringLiteral("pubsub"), QStringLiteral("topics"), QStringLiteral("add-iam-policy-binding"), topic,
                    QStringLiteral("--member=serviceAccount:") + playServiceAccount,
                    QStringLiteral("--role=roles/pubsub.publisher"), p},
                   {}, std::nullopt, std::nullopt},
        GcloudStep{QStringLiteral("subscription"), t.cloudStepSubscription(),
                   {QStringLiteral("pubsub"), QStringLiteral("subscriptions"), QStringLiteral("create"), subscription,
                    QStringLiteral("--topic=") + topic, QStringLiteral("--push-endpoint=") + endpoint,
                    QStringLiteral("--ack-deadline=30"), p},
                   alreadyExists,
                   QStringList{QStringLiteral("pubsub"), QStringLiteral("subscriptions"),
                               QStringLiteral("modify-push-config"), subscription,
                               QStringLiteral("--push-endpoint=") + endpoint, p},
                   std::nullopt},
        GcloudStep{QStringLiteral("check"), t.cloudStepCheck(),
                   {QStringLiteral("pubsub"), QStringLiteral("subscriptions"), QStringLiteral("describe"), subscription,
                    QStringLiteral("--format=value(pushConfig.pushEndpoint)"), p},
                   {}, std::nullopt, endpoint},
    };
}

std::optional<QString> PlayRtdnSetup::hint(const QString &output, const AppLocalizations *texts)
{
    const AppLocalizations &t = textsOr(texts);
    // The output is lower-cased, so the fragments below must be written in lower case to match.
    const QString text = output.toLower();
    auto any = [&text](std::initializer_list<const char *> words) {
        for (const char *word : words)
            if (text.contains(QLatin1String(word)))
                return true;
        return false;
    };
    // The first match wins: output with both "permission_denied" and "billing" gets the permission
    // hint.
    if (any({"you do not currently have an active account", "reauthentication", "invalid_grant", "gcloud auth login"}))
        return t.cloudHintSignIn();
    if (any({"permitted customer", "constraints/iam.allowedpolicymemberdomains"}))
        return t.cloudHintDomain();
    if (any({"permission_denied", "does not have permission"}))
        return t.cloudHintPermission();
    // "not found" alone could concern a topic or a subscription, so "project" has to appear as
    // well.
    if (any({"not found"}) && any({"project"}))
        return t.cloudHintProject();
    if (any({"billing"}))
        return t.cloudHintBilling();
    return std::nullopt;
}

bool PlayRtdnSetup::validProject(const QString &text)
{
    // A letter, 4 to 28 middle characters and a final letter or digit make 6 to 30 in all;
    // "my-play-project" has 1 + 13 + 1 = 15. Unlike $, \z refuses a trailing newline.
    static const QRegularExpression rule(QStringLiteral(R"(\A[a-z][a-z0-9-]{4,28}[a-z0-9]\z)"));
    return rule.match(text).hasMatch();
}

bool PlayRtdnSetup::validName(const QString &text)
{
    // One letter plus 2 to 254 more characters makes 3 to 255, so "ab" fails and "abc" passes.
    static const QRegularExpression rule(QStringLiteral(R"(\A[A-Za-z][A-Za-z0-9\-_.~+%]{2,254}\z)"));
    return rule.match(text).hasMatch();
}
