#pragma once
// A running child process as its callers see it: output lines as they arrive, the exit code, a kill switch.

#include "data/services/gcloud/host_line.h"
#include "data/services/gcloud/line_splitter.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <deque>
#include <optional>

class HostProcess : public QObject {
    Q_OBJECT

public:
    ~HostProcess() override;

    // The next line of standard output or error, in arrival order; none once both streams have ended.
    // Lines are queued from the start, so nothing is lost between calls. One reader only.
    QCoro::Task<std::optional<HostLine>> nextLine();
    // Waits until both streams have ended; false when the deadline passes first.
    QCoro::Task<bool> waitForLinesEnd(QDeadlineTimer deadline);
    // Every line queued so far, oldest first.
    QList<HostLine> takeLines();

    // The exit code; a child ended by a signal gives minus the signal number.
    QCoro::Task<int> exitCode();
    // The exit code, or none when the deadline passes first.
    QCoro::Task<std::optional<int>> exitCode(QDeadlineTimer deadline);

    static constexpr std::chrono::milliseconds killGrace{3000};

    // Ends the child with the default termination signal; one still running after killGrace is
    // killed outright.
    void kill();
    bool isRunning() const;

signals:
    // A line arrived, the streams ended or the child exited.
    void progressed();

private:
    friend class ProcessHost;
    HostProcess();

    void readOutput(bool error);
    void onFinished(int code, QProcess::ExitStatus status);
    // A member predicate, not a closure: GCC 12 mishandles closure temporaries inside co_await.
    QCoro::Task<bool> waitUntil(bool (HostProcess::*ready)() const, QDeadlineTimer deadline);
    bool hasLineOrEnded() const { return !queue_.empty() || linesEnded_; }
    bool hasLinesEnded() const { return linesEnded_; }
    bool hasExited() const { return exitCode_.has_value(); }
    void wake();

    struct Progress; // awaits the next change or the end of a wait

    QProcess process_;
    LineSplitter out_;
    LineSplitter err_;
    std::deque<HostLine> queue_;
    bool linesEnded_ = false;
    std::optional<int> exitCode_;
    std::coroutine_handle<> waiter_; // the one reader, while it waits
    QTimer waitTimer_;
    QTimer killTimer_;
};
