#pragma once
// The runner's application delegate: closing the one window ends the program.

#include "engine/application_delegate.h"

class AppDelegate : public engine::ApplicationDelegate {
public:
    bool applicationShouldTerminateAfterLastWindowClosed() const override { return true; }
    bool applicationSupportsSecureRestorableState() const override { return true; }
};
