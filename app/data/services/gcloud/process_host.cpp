/*
 * Finds the gcloud executable, prepares the environment for it and launches child processes
 * without blocking the event loop. environment builds one merged PATH from the app's own, the
 * login shell's and a list of fixed folders; which searches such a PATH, and start launches a
 * program and hands back a HostProcess. Both places that launch something ask the launch check
 * first and then enter the process in a shared set of live children. That set holds bare pointers,
 * so each process must be untracked before it is destroyed; whatever still runs at exit is ended
 * through it.
 */
#include "data/services/gcloud/process_host.h"

#include "data/services/gcloud/host_start_error.h"

#include <QCoro/QCoroFuture>
#include <QCoreApplication>
#include <QCoro/QCoroProcess>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QProcessEnvironment>
#include <QPromise>
#include <QScopeGuard>
#include <QStringDecoder>

#include <coroutine>
#include <cstdlib>
#include <set>

namespace {

// Frames the PATH in the shell's output, since startup files may print text of their own. The
// printf command in loginShellPath spells it out again, so both must change together.
const QString kPathMarker = QStringLiteral("__LARKSPAN_PATH__");

// Malformed input gives none instead of text with replacement characters, so a damaged path or
// file is not used by mistake.
std::optional<QString> decodeStrictUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QProcessEnvironment toProcessEnvironment(const HostEnvironment &env)
{
    QProcessEnvironment out;
    for (auto it = env.cbegin(); it != env.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// Empty entries are dropped: "/a::/b" gives "/a" and "/b".
QStringList pathEntries(const QString &path)
{
    return path.split(u':', Qt::SkipEmptyParts);
}

// Resumes once the process has either started or failed to.
struct StartOutcome {
    QProcess *process;
    QMetaObject::Connection started;
    QMetaObject::Connection failed;

    // A start that failed inside start() has already left the Starting state and emitted its
    // signal, so waiting for one now could last forever.
    bool await_ready() const noexcept { return process->state() != QProcess::Starting; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        // Both connections are cut at the first signal, because a later error from the same
        // process would resume the coroutine a second time. The resume is queued so that the
        // coroutine may destroy the process without doing so inside its signal.
        const auto resume = [this, handle] {
            QObject::disconnect(started);
            QObject::disconnect(failed);
            QMetaObject::invokeMethod(process, [handle] { handle.resume(); }, Qt::QueuedConnection);
        };
        started = QObject::connect(process, &QProcess::started, process, resume);
        failed = QObject::connect(process, &QProcess::errorOccurred, process, resume);
    }
    void await_resume() const noexcept {}
};

// Starts the process and tells whether it runs. A failure may be reported inside start() itself.
QCoro::Task<bool> startProcess(QProcess &process)
{
    // Records the signal rather than reading the state afterwards: a short-lived child may have
    // finished by the time this coroutine resumes, and that is still a successful start.
    bool started = false;
    const QMetaObject::Connection watch =
        QObject::connect(&process, &QProcess::started, &process, [&started] { started = true; });
    process.start(QIODevice::ReadOnly);
    co_await StartOutcome{&process, {}, {}};
    // The lambda refers to a local variable of this coroutine, so it must not stay connected after
    // the return.
    QObject::disconnect(watch);
    co_return started;
}

// Takes the promise by value, so that it lives in this coroutine's frame until the build is done,
// after the caller has returned.
QCoro::Task<> fulfil(QPromise<HostEnvironment> promise)
{
    // buildEnvironment never fails, so the promise always gets its value.
    promise.addResult(co_await ProcessHost::buildEnvironment(ProcessHost::systemEnvironment()));
    promise.finish();
}

// Declared ahead because the destructor of Children has to remove the very function that track
// registers.
void endAllAtExit();

struct Children {
    std::set<QProcess *> live;
    ProcessHost::LaunchCheck check;
    bool hooked = false;

    // Runs at exit and when this library is unloaded: the application's post routine must not
    // outlive the code it points into, and children still running end with us.
    ~Children()
    {
        if (hooked)
            qRemovePostRoutine(endAllAtExit);
        endAll(std::chrono::milliseconds(2000));
    }

    void endAll(std::chrono::milliseconds grace);
};

Children &children()
{
    static Children all;
    return all;
}

void endAllAtExit() { ProcessHost::endAllChildren(); }

} // namespace

void ProcessHost::setLaunchCheck(LaunchCheck check) { children().check = std::move(check); }

std::optional<QString> ProcessHost::refusal(const QString &program)
{
    // With no check installed, nothing is refused.
    const LaunchCheck &check = children().check;
    return check ? check(program) : std::nullopt;
}

void ProcessHost::track(QProcess *process)
{
    Children &all = children();
    all.live.insert(process);
    // Without an application object the hook is left for a later call, so a child tracked early
    // does not use up the one chance to register.
    if (!all.hooked && QCoreApplication::instance()) {
        // Coroutines still waiting when the event loop stops are never resumed, so the children
        // they own would run on after the app: end them when the application object goes (and
        // at exit, for an app object that outlives main, from the set's destructor).
        all.hooked = true;
        qAddPostRoutine(endAllAtExit);
    }
}

void ProcessHost::untrack(QProcess *process) { children().live.erase(process); }

int ProcessHost::runningChildren()
{
    int count = 0;
    // The set also holds processes that have ended but whose owners still exist, hence the look at
    // the state.
    for (QProcess *process : children().live)
        count += process->state() != QProcess::NotRunning ? 1 : 0;
    return count;
}

void ProcessHost::endAllChildren(std::chrono::milliseconds grace) { children().endAll(grace); }

void Children::endAll(std::chrono::milliseconds grace)
{
    // Works on a copy, because waiting delivers signals whose handlers may change the live set
    // during the loop.
    QList<QProcess *> running;
    for (QProcess *process : live)
        if (process->state() != QProcess::NotRunning)
            running << process;
    for (QProcess *process : running)
        process->terminate();
    // All children are asked to end first and then share one deadline: with a grace of 2000 ms, if
    // the first takes 1500, the second has 500 left. Once the time is up, each remaining child
    // gets 1 ms before it is killed, then up to a second to go.
    const QDeadlineTimer deadline(grace);
    for (QProcess *process : running) {
        if (process->waitForFinished(int(std::max<qint64>(1, deadline.remainingTime()))))
            continue;
        process->kill();
        process->waitForFinished(1000);
    }
}

QStringList ProcessHost::fixedFolders(const QString &home)
{
    return {
        QStringLiteral("/opt/homebrew/bin"),
        QStringLiteral("/usr/local/bin"),
        home + QStringLiteral("/google-cloud-sdk/bin"),
        QStringLiteral("/opt/homebrew/share/google-cloud-sdk/bin"),
        QStringLiteral("/usr/lib/google-cloud-sdk/bin"),
        QStringLiteral("/snap/bin"),
    };
}

bool ProcessHost::sandboxed(const HostEnvironment &env)
{
    // The presence of the variable decides; its value is not looked at.
    return env.contains(QStringLiteral("APP_SANDBOX_CONTAINER_ID"));
}

bool ProcessHost::sandboxed()
{
    return qEnvironmentVariableIsSet("APP_SANDBOX_CONTAINER_ID");
}

bool ProcessHost::canRun() { return !sandboxed(); }

HostEnvironment ProcessHost::systemEnvironment()
{
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    HostEnvironment env;
    for (const QString &key : system.keys())
        env.insert(key, system.value(key));
    return env;
}

QCoro::Task<HostEnvironment> ProcessHost::environment()
{
    // Every caller during the first build waits for that same build.
    static QFuture<HostEnvironment> built;
    static bool started = false;
    // The flag is set before the build starts, so a call made while it is suspended shares the
    // future. The result is kept for the life of the app, and later changes to the environment are
    // not picked up.
    if (!started) {
        started = true;
        QPromise<HostEnvironment> promise;
        promise.start();
        // The future must be taken before the promise is moved into fulfil, which starts running
        // at once.
        built = promise.future();
        fulfil(std::move(promise));
    }
    co_return co_await built;
}

QString ProcessHost::loginShellOf(const HostEnvironment &env)
{
    return env.contains(QStringLiteral("SHELL")) ? env.value(QStringLiteral("SHELL")) : QStringLiteral("/bin/zsh");
}

QCoro::Task<HostEnvironment> ProcessHost::buildEnvironment(HostEnvironment env, std::chrono::milliseconds shellLimit)
{
    QStringList entries = pathEntries(env.value(QStringLiteral("PATH")));

    const std::optional<QString> loginPath = co_await loginShellPath(loginShellOf(env), env, shellLimit);
    if (loginPath) {
        // Walk from the last entry to the first so the missing ones end up in the shell's order.
        const QStringList loginEntries = pathEntries(*loginPath);
        // With the app's PATH "/usr/bin:/bin" and the shell's "/a:/usr/bin:/b", "/b" goes in
        // front, "/usr/bin" is skipped and "/a" goes in front of that, giving
        // "/a:/b:/usr/bin:/bin".
        for (auto it = loginEntries.crbegin(); it != loginEntries.crend(); ++it) {
            if (!entries.contains(*it))
                entries.prepend(*it);
        }
    }

    QString home;
    if (env.contains(QStringLiteral("HOME")))
        home = env.value(QStringLiteral("HOME"));
    else if (env.contains(QStringLiteral("USERPROFILE")))
        home = env.value(QStringLiteral("USERPROFILE"));
    // These go at the end, so they serve as a fallback and do not override a gcloud found through
    // the user's own PATH.
    for (const QString &folder : fixedFolders(home)) {
        if (!entries.contains(folder))
            entries.append(folder);
    }

    env.insert(QStringLiteral("PATH"), entries.join(u':'));
    co_return env;
}

QCoro::Task<std::optional<QString>> ProcessHost::loginShellPath(QString shell, HostEnvironment env,
                                                                std::chrono::milliseconds limit)
{
    // The only place a shell runs: a fixed command, the app's own environment, a time limit.
    const QDeadlineTimer deadline(limit);
    if (refusal(shell))
        co_return std::nullopt;
    QProcess process;
    track(&process);
    // Declared after the process, so on every way out it runs before the process is destroyed.
    const auto forget = qScopeGuard([&process] { untrack(&process); });
    process.setProgram(shell);
    // An interactive login shell reads the startup files where users tend to extend PATH. Passing
    // the value through %s keeps printf from interpreting percent signs or backslashes in it.
    process.setArguments({QStringLiteral("-ilc"),
                          QStringLiteral(R"(printf "__LARKSPAN_PATH__%s__LARKSPAN_PATH__" "$PATH")")});
    process.setProcessEnvironment(toProcessEnvironment(env));
    // A startup file that asks for input gets end-of-file instead of hanging until the limit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    const bool started = co_await startProcess(process);
    if (!started)
        co_return std::nullopt;
    auto coProcess = qCoro(process);
    // The deadline was set before the launch, so the time spent starting counts too. The minimum
    // of 1 ms keeps the value positive when nothing is left.
    const bool finished = co_await coProcess.waitForFinished(
        std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime())));
    if (!finished) {
        process.kill();
        // Gives the killed shell time to be collected before the process object goes away.
        co_await coProcess.waitForFinished(std::chrono::milliseconds(2000));
        co_return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        co_return std::nullopt;

    const std::optional<QString> output = decodeStrictUtf8(process.readAllStandardOutput());
    if (!output)
        co_return std::nullopt;
    // For "hi", the marker, "/a:/b" and the marker again, first is 2 and last is 24; the marker
    // has 17 characters, so from is 19 and the 5 characters "/a:/b" are returned. A lone marker
    // makes first equal last and gives none.
    const qsizetype first = output->indexOf(kPathMarker);
    const qsizetype last = output->lastIndexOf(kPathMarker);
    if (first < 0 || first >= last)
        co_return std::nullopt;
    const qsizetype from = first + kPathMarker.size();
    co_return output->mid(from, last - from);
}

std::optional<QString> ProcessHost::which(const HostEnvironment &env)
{
    // The first match wins, so the order of folders in PATH decides which installation is used.
    for (const QString &entry : env.value(QStringLiteral("PATH")).split(u':')) {
        // A relative entry would make the answer depend on the working folder.
        if (entry.isEmpty() || !QDir::isAbsolutePath(entry))
            continue;
        const QString candidate = entry + QStringLiteral("/gcloud");
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return std::nullopt;
}

QCoro::Task<std::unique_ptr<HostProcess>> ProcessHost::start(QString executable, QStringList arguments,
                                                             HostEnvironment env)
{
    if (const std::optional<QString> reason = refusal(executable))
        throw HostStartError(*reason);
    // The constructor is private and ProcessHost is a friend, so make_unique could not call it.
    // From here on the pointer owns the child, and a failed start destroys and untracks it.
    std::unique_ptr<HostProcess> child(new HostProcess());
    QProcess &process = child->process_;
    track(&process);
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setProcessEnvironment(toProcessEnvironment(env));
    // A child that asks a question reads end-of-input at once.
    process.setStandardInputFile(QProcess::nullDevice());
    // Separate channels let HostProcess label each line with the stream it came from.
    process.setProcessChannelMode(QProcess::SeparateChannels);

    const bool started = co_await startProcess(process);
    if (!started)
        throw HostStartError(process.errorString());
    co_return child;
}

QCoro::Task<std::optional<QString>> ProcessHost::readText(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll cannot report a failure itself, so the error state is checked; an empty file gives
    // an empty string, not none.
    if (file.error() != QFileDevice::NoError)
        co_return std::nullopt;
    co_return decodeStrictUtf8(bytes);
}

QCoro::Task<QString> ProcessHost::realPath(QString path)
{
    // canonicalFilePath is empty for a path that does not exist, and the path is then returned as
    // given.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    co_return resolved.isEmpty() ? path : resolved;
}
