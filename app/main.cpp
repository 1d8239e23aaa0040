// Entry of the App library, called by the engine once the window exists.
#include "engine/app_loader.h"
#include "engine/engine.h"
#include "engine/view_controller.h"

#include <QLabel>

LARKSPAN_APP_ENTRY
{
    engine::ViewController *vc = engine::Engine::instance()->viewController();
    if (!vc)
        return 1;
    auto *root = new QLabel(QStringLiteral("Larkspan"));
    root->setAlignment(Qt::AlignCenter);
    vc->setRootWidget(root);
    return 0;
}
