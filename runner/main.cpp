// The Larkspan program: owns the process and the one window, and starts the app inside it.
#include "engine/view_controller.h"
#include "plugins/native/deep_links_native.h"
#include "runner/app_delegate.h"
#include "runner/first_frame_marker.h"
#include "runner/main_window.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QScopeGuard>
#include <malloc.h>
#include <thread>

int main(int argc, char **argv)
{
    // One heap for every thread: the program's few threads allocate little and seldom at once, and
    // each further heap would keep spare pages of its own.
    mallopt(M_ARENA_MAX, 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Larkspan"));
    QApplication::setOrganizationName(QStringLiteral("Larkspan"));
    // Matches the installed desktop entry, which the dock badge and the link scheme go by.
    QGuiApplication::setDesktopFileName(QStringLiteral("larkspan"));
    // One window per user: a second launch hands its link to the running instance and ends. Two
    // windows would overwrite each other's preferences.
    switch (plugins::DeepLinksNative::claimSingleInstance(QCoreApplication::arguments())) {
    case plugins::DeepLinksNative::Launch::Forwarded:
        return 0;
    case plugins::DeepLinksNative::Launch::Unanswered:
        qWarning("Larkspan is already running but does not answer; not opening a second window");
        return 1;
    case plugins::DeepLinksNative::Launch::First:
        break;
    }
    // Reading the installed fonts takes a good part of a start: a thread reads them while the app
    // loads, and the first text waits for them only if they are not read by then. A plain thread,
    // which starts at once: a QThread first sets up an event loop this one has no use for.
    std::thread fonts([] { QFontDatabase::families(); });
    const auto joinFonts = qScopeGuard([&fonts] { fonts.join(); });
    // So does the session bus, which the first frame reads the system colour scheme from: its
    // connection's round trips are made meanwhile, not by the first frame.
    std::thread bus([] { QDBusConnection::sessionBus(); });
    const auto joinBus = qScopeGuard([&bus] { bus.join(); });

    AppDelegate delegate;
    delegate.attach(app);

    MainWindow window;
    window.awakeFromNib();
    FirstFrameMarker::watch(&window);
    window.show();
    if (!window.viewController()->runApplication())
        return 1;
    return app.exec();
}
