#pragma once
// Start-up measurement: with LARKSPAN_FIRST_FRAME_MARK set, prints when a window's first frame is
// out and, after the number of milliseconds the variable gives, the process's peak memory, then
// quits. scripts/startup-bench.sh reads both lines; nothing happens when the variable is unset.
//   first-frame-ns <wall clock, ns since the epoch>
//   peak-rss-kib <VmHWM>

class QWidget;

namespace FirstFrameMarker {

inline constexpr const char *kVariable = "LARKSPAN_FIRST_FRAME_MARK";

// Watches WINDOW's first paint; call before the event loop starts.
void watch(QWidget *window);

}  // namespace FirstFrameMarker
