#include "engine/view_controller.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    engine::ViewController vc;
    vc.resize(1280, 820);
    vc.show();
    if (!vc.runApplication())
        return 1;
    return app.exec();
}
