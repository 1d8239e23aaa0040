#pragma once
// The five cloud CLI steps that wire Google Play real-time developer notifications to a push endpoint,
// with the rules that decide whether each one worked. Nothing here runs anything.

#include "data/services/gcloud/gcloud_command.h"

#include <QString>
#include <QStringList>

#include <optional>

class AppLocalizations;

struct GcloudStep {
    QString id; // "api", "topic", "iam", "subscription" or "check"
    QString title;
    QStringList args; // without "gcloud" itself
    QStringList okIfContains; // output fragments that turn a failed run into success (already there)
    std::optional<QStringList> fallback; // run instead when okIfContains matched
    std::optional<QString> expect; // a successful run's output must hold a line equal to it

    QString command() const { return gcloudCommand(args); }
    // The output holds a line equal to expect, after trimming; true without expect, false for a blank one.
    bool outputMeetsExpect(const QString &output) const;

    bool operator==(const GcloudStep &) const = default;
};

struct PlayRtdnSetup {
    static const QString pubsubService;
    static const QString playServiceAccount;
    static const QString exampleProject;

    QString project;
    QString endpoint;
    QString topic;
    QString subscription;

    // The five steps, always in the order api, topic, iam, subscription, check. Titles from texts
    // (English when none are given).
    QList<GcloudStep> steps(const AppLocalizations *texts = nullptr) const;

    static std::optional<QString> hint(const QString &output, const AppLocalizations *texts = nullptr);
    static bool validProject(const QString &text);
    static bool validName(const QString &text);

    bool operator==(const PlayRtdnSetup &) const = default;
};
