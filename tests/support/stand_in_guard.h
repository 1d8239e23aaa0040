#pragma once
// Tests only ever start the cloud CLI and login shell stand-ins from the fixtures. The guard refuses
// any other program the app would start for them (an installed CLI, the user's own shell) and fails
// the test that tried.

namespace larktest {

// Puts the fake CLI first on PATH and makes the fake login shell the user's shell, so that a test
// that never thought of the cloud CLI still meets only the stand-ins. A test may set its own after.
void useStandIns();
// Weak: a program that does not link the guard (nor the app's process host) runs without it.
[[gnu::weak]] void installStandInGuard();
// A program was refused since the guard was installed.
[[gnu::weak]] bool standInGuardTripped();

}  // namespace larktest
