#pragma once
// Haptic feedback calls; this desktop has no actuator, so they do nothing unless a test records them.

#include <QList>
#include <functional>

enum class HapticKind { SelectionClick, LightImpact, MediumImpact, HeavyImpact };

class Haptics {
public:
    static void selectionClick() { perform(HapticKind::SelectionClick); }
    static void lightImpact() { perform(HapticKind::LightImpact); }
    static void mediumImpact() { perform(HapticKind::MediumImpact); }
    static void heavyImpact() { perform(HapticKind::HeavyImpact); }
    static void perform(HapticKind kind);

    using Sink = std::function<void(HapticKind)>;
    // Returns the previous sink.
    static Sink setSink(Sink sink);
};

// Records every haptic call while it lives.
class HapticsRecorder {
public:
    HapticsRecorder();
    ~HapticsRecorder();
    HapticsRecorder(const HapticsRecorder &) = delete;
    HapticsRecorder &operator=(const HapticsRecorder &) = delete;

    QList<HapticKind> calls;

private:
    Haptics::Sink m_previous;
};
