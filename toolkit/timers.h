#pragma once
// One-shot delays and periodic timers to co_await.

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

// Waits; true when the time is up and context still exists, false when context went away.
QCoro::Task<bool> delay(QObject *context, std::chrono::milliseconds duration);

// A repeating timer whose ticks a coroutine awaits one by one.
class PeriodicTimer : public QObject {
    Q_OBJECT
public:
    explicit PeriodicTimer(std::chrono::milliseconds interval, QObject *parent = nullptr);
    ~PeriodicTimer() override;

    void start();
    // Also wakes a waiting next() with false.
    void stop();
    bool isActive() const { return m_timer.isActive(); }

    // True at the next tick; false when the timer is stopped or destroyed (or not running).
    QCoro::Task<bool> next();

signals:
    void ticked();

private:
    void wake(bool ticked);

    QTimer m_timer;
    struct Waiter;
    std::shared_ptr<Waiter> m_waiter;
};
