#pragma once
// Base of the runner's application delegate: the questions the application loop asks it.

class QGuiApplication;

namespace engine {

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool applicationShouldTerminateAfterLastWindowClosed() const { return false; }
    virtual bool applicationSupportsSecureRestorableState() const { return false; }

    // Applies the answers to the running application.
    void attach(QGuiApplication &app) const;
};

}  // namespace engine
