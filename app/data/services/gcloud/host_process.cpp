/*
 * Turns the signals of a child process into something coroutines can await. The output handlers
 * split each stream into lines and append them to one queue, the finish handler records the exit
 * code, and both call wake. A waiting coroutine loops in waitUntil and tests its condition again
 * after each wake or timeout. There is a single waiter slot, so nextLine, waitForLinesEnd and both
 * exitCode calls must not wait at the same time: a second one would overwrite the first one's
 * handle.
 */
#include "data/services/gcloud/host_process.h"

#include "data/services/gcloud/process_host.h"

#include <chrono>
#include <utility>

struct HostProcess::Progress {
    HostProcess *process;
    std::chrono::milliseconds limit; // negative: no limit

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        process->waiter_ = handle;
        if (limit.count() >= 0)
            process->waitTimer_.start(limit);
    }
    void await_resume() const noexcept {}
};

HostProcess::HostProcess()
{
    waitTimer_.setSingleShot(true);
    connect(&waitTimer_, &QTimer::timeout, this, &HostProcess::wake);
    killTimer_.setSingleShot(true);
    // Nothing stops this timer when the child ends during the grace period, so the state is looked
    // at again before killing.
    connect(&killTimer_, &QTimer::timeout, this, [this] {
        if (process_.state() != QProcess::NotRunning)
            process_.kill();
    });
    connect(&process_, &QProcess::readyReadStandardOutput, this, [this] { readOutput(false); });
    connect(&process_, &QProcess::readyReadStandardError, this, [this] { readOutput(true); });
    connect(&process_, &QProcess::finished, this, &HostProcess::onFinished);
}

HostProcess::~HostProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        // Nobody waits for it any more: make sure it ends rather than outliving its owner.
        process_.kill();
        process_.waitForFinished(2000);
    }
    // The tracked set holds bare pointers, so the entry has to go before process_ is destroyed.
    ProcessHost::untrack(&process_);
}

void HostProcess::readOutput(bool error)
{
    const QByteArray bytes = error ? process_.readAllStandardError() : process_.readAllStandardOutput();
    if (bytes.isEmpty())
        return;
    const QStringList lines = (error ? err_ : out_).feed(bytes);
    for (const QString &line : lines)
        queue_.push_back(HostLine{line, error});
    // A chunk that completes no line stays in its splitter and wakes nobody.
    if (!lines.isEmpty()) {
        wake();
        emit progressed();
    }
}

void HostProcess::onFinished(int code, QProcess::ExitStatus status)
{
    // Drain what is still buffered, in stream order, before closing both streams.
    readOutput(false);
    readOutput(true);
    for (const QString &line : out_.finish())
        queue_.push_back(HostLine{line, false});
    for (const QString &line : err_.finish())
        queue_.push_back(HostLine{line, true});
    // Both fields are set before wake, so a reader resumed by it finds the streams ended and the
    // exit code known.
    linesEnded_ = true;
    exitCode_ = status == QProcess::CrashExit ? -code : code;
    wake();
    emit progressed();
}

QCoro::Task<bool> HostProcess::waitUntil(bool (HostProcess::*ready)() const, QDeadlineTimer deadline)
{
    // The condition is tested before the deadline, so a result already there counts even when the
    // time is up. The loop is needed because a wake means just that something changed: a new line
    // also wakes a reader waiting for the exit code.
    while (!(this->*ready)()) {
        if (deadline.hasExpired())
            co_return false;
        const auto wait = deadline.isForever()
                              ? std::chrono::milliseconds(-1)
                              : std::max(std::chrono::milliseconds(1),
                                         std::chrono::milliseconds(deadline.remainingTime()));
        co_await Progress{this, wait};
    }
    co_return true;
}

void HostProcess::wake()
{
    if (!waiter_)
        return;
    waitTimer_.stop();
    // Resumed from the event loop, never from inside this object's own signal handling: the reader
    // may finish and delete this process as soon as it runs.
    const std::coroutine_handle<> handle = std::exchange(waiter_, {});
    QMetaObject::invokeMethod(this, [handle] { handle.resume(); }, Qt::QueuedConnection);
}

QCoro::Task<std::optional<HostLine>> HostProcess::nextLine()
{
    co_await waitUntil(&HostProcess::hasLineOrEnded, QDeadlineTimer(QDeadlineTimer::Forever));
    // An empty queue here means that the streams have ended; lines still queued at that point are
    // handed out first.
    if (queue_.empty())
        co_return std::nullopt;
    HostLine line = queue_.front();
    queue_.pop_front();
    co_return line;
}

QCoro::Task<bool> HostProcess::waitForLinesEnd(QDeadlineTimer deadline)
{
    co_return co_await waitUntil(&HostProcess::hasLinesEnded, deadline);
}

QList<HostLine> HostProcess::takeLines()
{
    QList<HostLine> lines(queue_.begin(), queue_.end());
    queue_.clear();
    return lines;
}

QCoro::Task<int> HostProcess::exitCode()
{
    co_await waitUntil(&HostProcess::hasExited, QDeadlineTimer(QDeadlineTimer::Forever));
    co_return *exitCode_;
}

QCoro::Task<std::optional<int>> HostProcess::exitCode(QDeadlineTimer deadline)
{
    // Awaited as a statement of its own: GCC 12 mishandles co_await inside a condition.
    const bool exited = co_await waitUntil(&HostProcess::hasExited, deadline);
    if (!exited)
        co_return std::nullopt;
    co_return exitCode_;
}

void HostProcess::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    // A child that ignores the termination signal is killed outright.
    killTimer_.start(killGrace);
}

// Follows the recorded exit code rather than process_.state(), so it stays true until onFinished
// has run.
bool HostProcess::isRunning() const { return !exitCode_.has_value(); }
