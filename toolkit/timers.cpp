/*
 * Turns timer events into results a coroutine can await: a one-shot sleep and a repeating tick.
 * next() parks a single waiter, which the timeout completes with true, and stop(), the destructor
 * or a newer next() with false.
 */
#include "toolkit/timers.h"

#include "toolkit/completion.h"

#include <QPointer>
#include <qcoro/qcorotimer.h>

QCoro::Task<bool> delay(QObject *context, std::chrono::milliseconds duration)
{
    QPointer<QObject> guard(context);
    co_await QCoro::sleepFor(duration);
    co_return !guard.isNull();
}

struct PeriodicTimer::Waiter {
    Completion<bool> completion;
};

PeriodicTimer::PeriodicTimer(std::chrono::milliseconds interval, QObject *parent) : QObject(parent)
{
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        emit ticked();
        wake(true);
    });
}

PeriodicTimer::~PeriodicTimer()
{
    wake(false);
}

void PeriodicTimer::start()
{
    m_timer.start();
}

void PeriodicTimer::stop()
{
    m_timer.stop();
    wake(false);
}

QCoro::Task<bool> PeriodicTimer::next()
{
    if (!m_timer.isActive())
        return []() -> QCoro::Task<bool> { co_return false; }();
    wake(false);
    m_waiter = std::make_shared<Waiter>();
    return m_waiter->completion.wait();
}

void PeriodicTimer::wake(bool ticked)
{
    // Emptied before completing: if that resumes the coroutine at once, its next call to next()
    // finds a free slot.
    if (auto w = std::exchange(m_waiter, nullptr))
        w->completion.complete(ticked);
}
