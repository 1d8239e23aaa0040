/*
 * Forwards haptic calls to one process-wide sink, and drops them while none is set.
 */
#include "toolkit/haptics.h"

namespace {
Haptics::Sink &sink()
{
    static Haptics::Sink current;
    return current;
}
}  // namespace

void Haptics::perform(HapticKind kind)
{
    if (sink())
        sink()(kind);
}

Haptics::Sink Haptics::setSink(Sink next)
{
    return std::exchange(sink(), std::move(next));
}

HapticsRecorder::HapticsRecorder()
{
    m_previous = Haptics::setSink([this](HapticKind kind) { calls.append(kind); });
}

// Nested recorders must end in reverse order, as each restores the sink it found.
HapticsRecorder::~HapticsRecorder()
{
    Haptics::setSink(std::move(m_previous));
}
