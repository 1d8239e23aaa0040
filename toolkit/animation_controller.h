#pragma once
// Drives a value between 0 and 1 over time on Qt's animation clock, with status changes.

#include "toolkit/curve.h"

#include <QObject>
#include <chrono>
#include <optional>

enum class AnimationStatus { Dismissed, Forward, Reverse, Completed };

class AnimationController : public QObject {
    Q_OBJECT
public:
    using Duration = std::chrono::milliseconds;

    explicit AnimationController(Duration duration, QObject *parent = nullptr);
    ~AnimationController() override;

    Duration duration() const { return m_duration; }
    void setDuration(Duration d) { m_duration = d; }
    // The time of a full reverse run; the forward duration when not set.
    void setReverseDuration(std::optional<Duration> d) { m_reverseDuration = d; }

    // The linear value in [0, 1].
    double value() const { return m_value; }
    // Stops any run and jumps; at 0 the status is dismissed, at 1 completed.
    void setValue(double value);
    AnimationStatus status() const { return m_status; }
    bool isAnimating() const;

    // Runs to 1 (or back to 0) from the current value, or from `from`, in the remaining share of the duration.
    void forward(std::optional<double> from = {});
    void reverse(std::optional<double> from = {});
    // Runs to target along curve; the duration defaults to the share of a full run.
    void animateTo(double target, std::optional<Duration> duration = {}, const Curve &curve = Curves::linear);
    // Loops 0 to 1 (ping-pong when reverse) until stopped; period defaults to the duration.
    void repeat(bool reverse = false, std::optional<Duration> period = {});
    // Stops and sets the value to 0 (dismissed).
    void reset();
    // Stops where it is; the status stays.
    void stop();

    // The curved reading of value(): the reverse curve during a run that started in reverse.
    void setCurve(const Curve &curve) { m_curve = curve; }
    void setReverseCurve(std::optional<Curve> curve) { m_reverseCurve = std::move(curve); }
    double curvedValue() const;

signals:
    void valueChanged(double value);
    void statusChanged(AnimationStatus status);

private:
    class Clock;
    friend class Clock;

    void run(double target, Duration duration, const Curve &curve, bool forwardDirection);
    void tick(int elapsedMs);
    void setStatus(AnimationStatus status);
    void emitValue(double value);

    Duration m_duration;
    std::optional<Duration> m_reverseDuration;
    double m_value = 0.0;
    AnimationStatus m_status = AnimationStatus::Dismissed;
    std::optional<AnimationStatus> m_curveDirection;
    Curve m_curve;
    std::optional<Curve> m_reverseCurve;

    // The running simulation.
    bool m_repeating = false;
    bool m_repeatReverse = false;
    double m_from = 0.0;
    double m_to = 0.0;
    double m_runMs = 0.0;
    Curve m_runCurve;
    Clock *m_clock;
};
