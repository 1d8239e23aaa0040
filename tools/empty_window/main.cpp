// The yardstick for start-up: an empty Qt Widgets window of the app's size, built with the same
// flags, marking its first frame the way the Larkspan runner does (see scripts/startup-bench.sh).
#include "runner/first_frame_marker.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(1280, 820);
    FirstFrameMarker::watch(&window);
    window.show();
    return app.exec();
}
