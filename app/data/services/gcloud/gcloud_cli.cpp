/*
 * Runs the cloud CLI as child processes, either as quiet queries with a time limit or as one
 * reported command at a time. detect() or detectIn() has to come first: it stores the environment
 * and the CLI's path, which projects(), completionTree() and run() then use; without a path these
 * give an empty answer or exit code 127. The coroutines may outlive the client, so the queries
 * work on copies and on a shared Children record, through which cancel() and the destructor kill
 * what is still going.
 */
#include "data/services/gcloud/gcloud_cli.h"

#include "data/services/gcloud/host_process.h"
#include "data/services/gcloud/process_host.h"

#include <QDeadlineTimer>

const QString GcloudCli::notFoundMessage =
    QStringLiteral("gcloud not found — install the Google Cloud CLI, then check again");
const QString GcloudCli::busyMessage =
    QStringLiteral("Another gcloud command is still running — wait for it or stop it first.");
const QString GcloudCli::treeFile = QStringLiteral("data/cli/gcloud_completions.py");

namespace {
const QString kBinFolder = QStringLiteral("/bin/");
}

GcloudCli::GcloudCli(QObject *parent) : QObject(parent) {}

GcloudCli::~GcloudCli() { cancel(); }

QCoro::Task<GcloudInfo> GcloudCli::detect()
{
    // The client may be deleted during the wait, so its members are out of bounds until this is
    // tested.
    QPointer<GcloudCli> self(this);
    HostEnvironment env = co_await ProcessHost::environment();
    if (!self)
        co_return GcloudInfo::notFound();
    co_return co_await detectIn(std::move(env));
}

QCoro::Task<GcloudInfo> GcloudCli::detectIn(HostEnvironment env)
{
    // Stored even when the search fails, so a CLI that has vanished also clears the path for later
    // calls.
    environment_ = env;
    cliPath_ = ProcessHost::which(env);
    if (!cliPath_)
        co_return GcloudInfo::notFound();

    // From here on only copies are used: if this client goes away, its children are killed and the
    // answers come back empty.
    const std::optional<QString> path = cliPath_;
    const auto limit = queryLimit_;
    const SharedChildren children = children_;
    // QCoro tasks start when called, so the three queries run side by side and the waits below
    // overlap instead of adding up.
    auto version = query(path, env, {QStringLiteral("--version")}, limit, children);
    auto account = query(path, env, {QStringLiteral("config"), QStringLiteral("get-value"), QStringLiteral("account")},
                         limit, children);
    auto project = query(path, env, {QStringLiteral("config"), QStringLiteral("get-value"), QStringLiteral("project")},
                         limit, children);

    GcloudInfo info;
    info.path = path;
    const QString versionText = co_await version;
    // A first line such as "Google Cloud SDK 1.2.3" becomes "1.2.3"; an empty answer leaves the
    // version empty.
    QString firstLine = versionText.section(u'\n', 0, 0);
    const QString sdkName = QStringLiteral("Google Cloud SDK");
    if (const qsizetype at = firstLine.indexOf(sdkName); at >= 0)
        firstLine.remove(at, sdkName.size());
    info.version = firstLine.trimmed();
    info.account = (co_await account).trimmed();
    info.project = (co_await project).trimmed();
    co_return info;
}

QCoro::Task<QStringList> GcloudCli::projects()
{
    // Literals stay out of co_await expressions: GCC 12 cannot keep them in a coroutine frame.
    const QStringList arguments{QStringLiteral("projects"), QStringLiteral("list"),
                                QStringLiteral("--format=value(projectId)"), QStringLiteral("--sort-by=projectId")};
    const QString answer = co_await query(cliPath_, environment_.value_or(HostEnvironment()), arguments, queryLimit_,
                                         children_);
    QStringList ids;
    for (const QString &line : answer.split(u'\n')) {
        // The answer ends with a line feed, so the split leaves an empty last piece, which is
        // dropped here.
        const QString id = line.trimmed();
        if (!id.isEmpty())
            ids << id;
    }
    co_return ids;
}

QCoro::Task<std::optional<QString>> GcloudCli::completionTree()
{
    // Not a coroutine itself: treeFor() is static and gets copies, so it can go on after the
    // client is gone.
    return treeFor(cliPath_, environment_.value_or(HostEnvironment()), queryLimit_, children_);
}

QCoro::Task<std::optional<QString>> GcloudCli::treeFor(std::optional<QString> cliPath, HostEnvironment env,
                                                       std::chrono::milliseconds limit, SharedChildren children)
{
    if (!cliPath)
        co_return std::nullopt;

    // A CLI reached through a link lives in the SDK that holds the link's target.
    QStringList candidates;
    candidates << co_await ProcessHost::realPath(*cliPath);
    if (!candidates.contains(*cliPath))
        candidates << *cliPath;
    for (QString candidate : candidates) {
        candidate.replace(u'\\', u'/');
        // "/opt/sdk/bin/gcloud" gives the root "/opt/sdk"; a path without the folder is passed
        // over.
        const qsizetype bin = candidate.lastIndexOf(kBinFolder);
        if (bin < 0)
            continue;
        std::optional<QString> text = co_await ProcessHost::readText(candidate.left(bin) + u'/' + treeFile);
        if (text)
            co_return text;
    }

    const QStringList rootQuery{QStringLiteral("info"), QStringLiteral("--format=value(installation.sdk_root)")};
    // Last resort, as it costs a child process: the CLI names its own SDK root.
    const QString root = (co_await query(cliPath, env, rootQuery, limit, children)).trimmed();
    if (root.isEmpty())
        co_return std::nullopt;
    co_return co_await ProcessHost::readText(root + u'/' + treeFile);
}

QCoro::Task<QString> GcloudCli::query(std::optional<QString> cliPath, HostEnvironment env, QStringList arguments,
                                      std::chrono::milliseconds limit, SharedChildren children)
{
    if (!cliPath)
        co_return QString();
    try {
        // The limit covers the whole query: a child that never closes its output is killed too.
        const QDeadlineTimer deadline(limit);
        // Noted before the start, so that adopt() can see a cancel that came during it.
        const quint64 cancels = children->cancels;
        std::unique_ptr<HostProcess> child = co_await ProcessHost::start(*cliPath, arguments, env);
        children->adopt(child.get(), cancels);
        std::optional<int> code;
        const bool ended = co_await child->waitForLinesEnd(deadline);
        if (ended)
            code = co_await child->exitCode(deadline);
        // Without an exit code the output did not end, or the child did not exit, before the
        // deadline.
        if (!code) {
            child->kill();
            co_return QString();
        }
        if (*code != 0)
            co_return QString();
        QString output;
        for (const HostLine &line : child->takeLines()) {
            // Error lines are left out, so a warning cannot end up in an account name or a project
            // id.
            if (!line.error)
                output += line.text + u'\n';
        }
        co_return output;
    } catch (...) {
        // Callers get the same empty text for a failed start, a time-out, a non-zero exit and a
        // silent CLI.
        co_return QString();
    }
}

QCoro::Task<GcloudResult> GcloudCli::run(QStringList arguments, std::function<void(const HostLine &)> onLine)
{
    if (!cliPath_)
        co_return GcloudResult{127, notFoundMessage};
    if (running_)
        co_return GcloudResult{-1, busyMessage};
    // Set before the first wait, so a second call made meanwhile is refused. From here on each way
    // out must go through finish() or have found the client gone.
    running_ = true;

    QPointer<GcloudCli> self(this);
    // Touches the member only while the client lives, as this coroutine may outlast it.
    const auto finish = [&self, this] {
        if (self)
            running_ = false;
    };

    const SharedChildren children = children_;
    const quint64 cancels = children->cancels;
    std::unique_ptr<HostProcess> child;
    try {
        child = co_await ProcessHost::start(*cliPath_, arguments, environment_.value_or(HostEnvironment()));
    } catch (...) {
        finish();
        throw;
    }
    if (!self)
        co_return GcloudResult{-1, QString()}; // the client went away while starting; the child dies with us
    // Cancelled while starting: killed at once, and the run ends with its exit code.
    children->adopt(child.get(), cancels);

    GcloudResult result;
    try {
        while (true) {
            const std::optional<HostLine> line = co_await child->nextLine();
            if (!line)
                break;
            // Unlike in query(), error lines are kept too, and there is no time limit.
            result.output += line->text + u'\n';
            if (onLine)
                onLine(*line);
        }
        result.exitCode = co_await child->exitCode();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    co_return result;
}

// Leaves running_ alone: the run clears it itself once its killed child's output and exit code
// have come in.
void GcloudCli::cancel() { children_->killAll(); }

int GcloudCli::runningChildren() const
{
    int count = 0;
    // A null entry is a child already destroyed; one still listed may have ended, hence the second
    // test.
    for (const QPointer<HostProcess> &child : std::as_const(children_->live))
        count += child && child->isRunning() ? 1 : 0;
    return count;
}

// With cancels at 2 when the start began and 3 on arrival, a cancel came in between; killAll()
// could not see this child then, so it is killed here. Entries of destroyed children are dropped
// on the way.
void GcloudCli::Children::adopt(HostProcess *child, quint64 cancelsAtStart)
{
    live.removeAll(nullptr);
    live.append(child);
    if (cancels != cancelsAtStart)
        child->kill();
}

void GcloudCli::Children::killAll()
{
    ++cancels; // children still starting are killed as they arrive
    for (const QPointer<HostProcess> &child : std::as_const(live))
        if (child)
            child->kill();
    live.removeAll(nullptr);
}
