#pragma once
// Steps a page takes once it has settled, just before its picture is taken: what depends on content
// that arrives in its own time (scrolling to the end of a list once it has loaded). Each runs once;
// one whose watched object is gone is skipped.

#include <functional>

class QObject;

void galleryBeforeCapture(QObject *watched, std::function<void()> step);
// Runs the registered steps and forgets them.
void galleryRunCaptureSteps();
// Forgets the conditions and steps a page left behind (ones that never held), so the next page starts
// with none.
void galleryForgetPending();
