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
#include <memory>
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
    // Kills every child this client started: the running command, whose run then ends with the
    // killed child's exit code, and the queries, which then answer as if the CLI had failed. Done on
    // destruction too, so no child outlives its client.
    void cancel();

    bool isRunning() const { return running_; }
    // Children started by this client that are still running.
    int runningChildren() const;
    std::optional<QString> cliPath() const { return cliPath_; }

    // Each query (start, output and exit) must finish within this limit, else it is killed.
    void setQueryLimit(std::chrono::milliseconds limit) { queryLimit_ = limit; }

private:
    // The children of one client. Shared with its queries, which may outlive the client.
    struct Children {
        QList<QPointer<HostProcess>> live;
        quint64 cancels = 0; // a child whose start began before the last cancel is killed on arrival
        void adopt(HostProcess *child, quint64 cancelsAtStart);
        void killAll();
    };
    using SharedChildren = std::shared_ptr<Children>;

    static QCoro::Task<QString> query(std::optional<QString> cliPath, HostEnvironment env, QStringList arguments,
                                      std::chrono::milliseconds limit, SharedChildren children);
    static QCoro::Task<std::optional<QString>> treeFor(std::optional<QString> cliPath, HostEnvironment env,
                                                       std::chrono::milliseconds limit, SharedChildren children);

    std::optional<HostEnvironment> environment_;
    std::optional<QString> cliPath_;
    SharedChildren children_ = std::make_shared<Children>();
    bool running_ = false;
    std::chrono::milliseconds queryLimit_ = defaultQueryLimit;
};
