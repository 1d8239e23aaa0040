// The Larkspan program: owns the process and the one window, and starts the app inside it.
#include "engine/view_controller.h"
#include "runner/app_delegate.h"
#include "runner/main_window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Larkspan"));
    QApplication::setOrganizationName(QStringLiteral("Larkspan"));
    AppDelegate delegate;
    delegate.attach(app);

    MainWindow window;
    window.awakeFromNib();
    window.show();
    if (!window.viewController()->runApplication())
        return 1;
    return app.exec();
}
