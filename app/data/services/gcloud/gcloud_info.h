#pragma once
// What the cloud CLI reported about itself: where it is, its version, the signed-in account and project.

#include <QString>
#include <optional>

struct GcloudInfo {
    std::optional<QString> path; // none when the CLI was not found
    QString version;
    QString account;
    QString project;

    bool signedIn() const { return !account.isEmpty(); }
    static GcloudInfo notFound() { return {}; }

    bool operator==(const GcloudInfo &) const = default;
};
