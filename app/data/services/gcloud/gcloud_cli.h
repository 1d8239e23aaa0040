#pragma once
// The user's own cloud CLI: finds it, asks it a few quiet questions and runs one command at a time.

#include "data/services/gcloud/gcloud_info.h"
#include "data/services/gcloud/gcloud_result.h"
#include "data/services/gcloud/host_environment.h"
#include "data/services/gcloud/host_line.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class HostProcess;

class GcloudCli : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultQueryLimit{30000};
    static const QString notFoundMessage;
    static const QString busyMessage;
    static const QString treeFile; // the command tree, relative to the SDK root

    explicit GcloudCli(QObject *parent = nullptr);
    ~GcloudCli() override;

    // Finds the CLI along the built environment and reads its version, account and project.
    QCoro::Task<GcloudInfo> detect();
    // The same along a given environment.
    QCoro::Task<GcloudInfo> detectIn(HostEnvironment env);

    // The signed-in account's project ids, sorted by id; empty on any failure.
    QCoro::Task<QStringList> projects();
    // The text of the CLI's command-tree file, or none.
    QCoro::Task<std::optional<QString>> completionTree();

    // Runs the CLI with the arguments, reporting each line as it arrives. Refused (exit code -1) while
    // another run is going. Throws HostStartError when the child cannot be started.
    QCoro::Task<GcloudResult> run(QStringList arguments, std::function<void(const HostLine &)> onLine);
    // Kills the running command, if any; its run then ends with the killed child's exit code.
    void cancel();

    bool isRunning() const { return running_; }
    std::optional<QString> cliPath() const { return cliPath_; }

    // Each query (start, output and exit) must finish within this limit, else it is killed.
    void setQueryLimit(std::chrono::milliseconds limit) { queryLimit_ = limit; }

private:
    static QCoro::Task<QString> query(std::optional<QString> cliPath, HostEnvironment env, QStringList arguments,
                                      std::chrono::milliseconds limit);
    static QCoro::Task<std::optional<QString>> treeFor(std::optional<QString> cliPath, HostEnvironment env,
                                                       std::chrono::milliseconds limit);

    std::optional<HostEnvironment> environment_;
    std::optional<QString> cliPath_;
    QPointer<HostProcess> current_;
    bool running_ = false;
    bool cancelPending_ = false;
    std::chrono::milliseconds queryLimit_ = defaultQueryLimit;
};
