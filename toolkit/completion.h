#pragma once
// A one-shot result that one coroutine can await; it resumes the waiter in a later event-loop turn.

#include <QCoreApplication>
#include <QMetaObject>
#include <coroutine>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

template <typename T>
class Completion {
public:
    Completion() : m_state(std::make_shared<State>()) {}

    bool isDone() const { return m_state->done; }

    // Later calls are ignored: the first result wins.
    void complete(T value) const
    {
        if (m_state->done)
            return;
        m_state->done = true;
        m_state->value = std::move(value);
        if (auto waiter = std::exchange(m_state->waiter, {})) {
            // Resuming later keeps the completer's own code from running inside the waiter.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter] { waiter.resume(); },
                                      Qt::QueuedConnection);
        }
    }

    // Only one coroutine may wait on a completion.
    QCoro::Task<T> wait() const
    {
        auto state = m_state;
        // The awaiter holds a plain pointer: the frame's `state` keeps it alive.
        co_await Awaiter{state.get()};
        co_return std::move(*state->value);
    }

private:
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
        bool done = false;
    };
    struct Awaiter {
        State *state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) noexcept { state->waiter = h; }
        void await_resume() const noexcept {}
    };
    std::shared_ptr<State> m_state;
};
