#pragma once
// A seconds count-down that hands its remaining time, done flag and a replay function to a builder.

#include "toolkit/view.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>

class QTimer;
class QVBoxLayout;

// The count-down's state; notifies on every change.
class CountDownController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isRunning() const { return m_running; }
    int remainingSeconds() const { return m_remaining; }
    int totalSeconds() const { return m_total; }

    // Sets the total and the remaining seconds.
    void init(int seconds);
    // Idle to running, refilled to the total; nothing when already running.
    void run();
    // Running to idle; nothing when idle.
    void stop();
    // While running: the remaining seconds become n, or 0 below 1. Nothing when idle.
    void updateTime(int n);

signals:
    void changed();

private:
    bool m_running = false;
    int m_remaining = 0;
    int m_total = 0;
};

struct CountDownConfig {
    using Builder = std::function<QWidget *(std::chrono::seconds remaining, bool done, std::function<bool()> replay)>;
    Builder builder;
    int seconds = 30;
    // The timer's period; one second unless a test speeds it up.
    std::chrono::milliseconds tick{1000};
};

// Starts right after its first frame; the timer stops it one tick after it reached 0.
class CountDownWidget : public View {
    Q_OBJECT
public:
    explicit CountDownWidget(CountDownConfig config, QWidget *parent = nullptr);
    ~CountDownWidget() override;

    CountDownController *controller() const { return m_controller; }
    bool hasTimer() const { return m_timer != nullptr; }
    // The view the builder gave last.
    QWidget *content() const { return m_content; }
    // False while running; otherwise restarts from the full count and returns true.
    bool replay();

protected:
    void firstShown() override;

private:
    void listenerController();
    void onReplay();
    void onTick();
    void cancelTimer();
    void rebuild();

    CountDownConfig m_config;
    CountDownController *m_controller = nullptr;
    QTimer *m_timer = nullptr;
    int m_ticks = 0;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_content;
};
