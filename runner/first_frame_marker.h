#pragma once
// Start-up measurement: with LARKSPAN_FIRST_FRAME_MARK set, prints when a window's first complete
// frame (one with no layout still pending under it) is out and, after the number of milliseconds the variable gives, the process's peak memory, then
// quits. scripts/startup-bench.sh reads these lines; nothing happens when the variable is unset.
//   first-frame-ns <wall clock, ns since the epoch>
//   first-frame-cpu-us <CPU time of the process's threads until then, which a busy machine
//                       disturbs far less than the wall time>
//   peak-rss-kib <VmHWM>
// With LARKSPAN_FIRST_FRAME_TEXTS set as well, it lists that frame's texts (see first_frame_texts.h).

class QWidget;

namespace FirstFrameMarker {

inline constexpr const char *kVariable = "LARKSPAN_FIRST_FRAME_MARK";

// Watches WINDOW's paints; call before the event loop starts.
void watch(QWidget *window);

}  // namespace FirstFrameMarker
