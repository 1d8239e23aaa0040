#pragma once
// The running engine: one messenger, the view controller that shows the app, and the app loader.

#include "engine/binary_messenger.h"

#include <QString>

namespace engine {

class ViewController;

class Engine {
public:
    // The engine of this process; created by the first ViewController.
    static Engine *instance();

    BinaryMessenger *messenger() const { return m_messenger; }
    ViewController *viewController() const { return m_viewController; }

private:
    friend class ViewController;
    BinaryMessenger *m_messenger = nullptr;
    ViewController *m_viewController = nullptr;
};

}  // namespace engine
