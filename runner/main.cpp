// The Larkspan program: owns the process and the one window, and starts the app inside it.
#include "engine/view_controller.h"
#include "plugins/native/deep_links_native.h"
#include "runner/app_delegate.h"
#include "runner/first_frame_marker.h"
#include "runner/main_window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScopeGuard>
#include <QThread>
#include <malloc.h>
#include <memory>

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
    // loads, and the first text waits for them only if they are not read by then.
    const std::unique_ptr<QThread> fonts(QThread::create([] { QFontDatabase::families(); }));
    fonts->start();
    const auto joinFonts = qScopeGuard([&fonts] { fonts->wait(); });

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
