#pragma once
// Runs asynchronous jobs one at a time, in the order they were started: each job begins only once
// the one before it has ended (whether it succeeded or failed).

#include "toolkit/completion.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <utility>

class SerialQueue {
public:
    // The job is called when its turn comes; its result or failure comes back to the caller.
    // A job must not wait for another job of the same queue (it would wait for itself).
    template <typename T>
    QCoro::Task<T> run(std::function<QCoro::Task<T>()> job)
    {
        Completion<bool> mine;
        std::optional<Completion<bool>> previous = std::exchange(m_tail, mine);
        return runAfter<T>(std::move(previous), std::move(mine), std::move(job));
    }

    // True while no job is running or waiting.
    bool idle() const { return !m_tail || m_tail->isDone(); }

private:
    template <typename T>
    static QCoro::Task<T> runAfter(std::optional<Completion<bool>> previous, Completion<bool> mine,
                                   std::function<QCoro::Task<T>()> job)
    {
        if (previous) {
            QCoro::Task<bool> waiting = previous->wait();
            co_await std::move(waiting);
        }
        // Ends this job's turn however it leaves.
        struct Release {
            Completion<bool> turn;
            ~Release() { turn.complete(true); }
        } release{mine};
        if constexpr (std::is_void_v<T>) {
            QCoro::Task<void> running = job();
            co_await std::move(running);
        } else {
            QCoro::Task<T> running = job();
            co_return co_await std::move(running);
        }
    }

    std::optional<Completion<bool>> m_tail;
};
