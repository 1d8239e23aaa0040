/*
 * Reads the delegate's answer once, at attach, and stores it in Qt.
 */
#include "engine/application_delegate.h"

#include <QGuiApplication>

namespace engine {

void ApplicationDelegate::attach(QGuiApplication &app) const
{
    app.setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

}  // namespace engine
