#pragma once
// The one place where the app starts child processes: whether it may, the cloud CLI's environment,
// finding the CLI, running a child without a shell, and two file helpers for the CLI client.

#include "data/services/gcloud/host_environment.h"
#include "data/services/gcloud/host_process.h"

#include <QCoro/QCoroTask>
#include <QStringList>

class QProcess;

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ProcessHost {
public:
    // The six folders where the cloud CLI usually lives, given the home folder.
    static QStringList fixedFolders(const QString &home);
    static constexpr std::chrono::milliseconds loginShellLimit{6000};

    // Inside the macOS App Sandbox (APP_SANDBOX_CONTAINER_ID present, even empty).
    static bool sandboxed();
    static bool sandboxed(const HostEnvironment &env);
    // Child processes may be started. Every caller that would start the CLI asks first.
    static bool canRun();

    // The app's environment with the CLI's PATH, built on first use and kept for the life of the app.
    static QCoro::Task<HostEnvironment> environment();
    // Builds that environment from the given one: the login shell's PATH entries it lacks first,
    // then its own PATH, then the fixed folders. Never fails.
    static QCoro::Task<HostEnvironment> buildEnvironment(HostEnvironment env,
                                                         std::chrono::milliseconds shellLimit = loginShellLimit);
    // The login shell to ask for its PATH: SHELL, else "/bin/zsh".
    static QString loginShellOf(const HostEnvironment &env);

    // The full path of the gcloud executable on env's PATH, or none. Only absolute entries count, and
    // only an executable regular file (or a link to one).
    static std::optional<QString> which(const HostEnvironment &env);

    // Starts the executable directly (never through a shell) with standard input closed.
    // Throws HostStartError when it cannot be started.
    static QCoro::Task<std::unique_ptr<HostProcess>> start(QString executable, QStringList arguments,
                                                           HostEnvironment env);

    // The file's content as UTF-8, or none when missing, unreadable or not valid UTF-8.
    static QCoro::Task<std::optional<QString>> readText(QString path);
    // The path with every symbolic link resolved, or the path unchanged on any failure.
    static QCoro::Task<QString> realPath(QString path);

    static HostEnvironment systemEnvironment();

    // Decides whether a program may be started; a refusal gives the reason. Tests set one so that
    // only their stand-ins ever run. None by default: everything may start.
    using LaunchCheck = std::function<std::optional<QString>(const QString &program)>;
    static void setLaunchCheck(LaunchCheck check);

    // Every child started here that has not ended yet, login shell included.
    static int runningChildren();
    // Ends every child still running: the termination signal, then a kill for one that ignores it.
    // Runs by itself when the application object goes and at exit, so no child outlives the app.
    static void endAllChildren(std::chrono::milliseconds grace = std::chrono::milliseconds(1000));

private:
    friend class HostProcess;
    static void track(QProcess *process);
    static void untrack(QProcess *process);
    static std::optional<QString> refusal(const QString &program);

    static QCoro::Task<std::optional<QString>> loginShellPath(QString shell, HostEnvironment env,
                                                              std::chrono::milliseconds limit);
};
