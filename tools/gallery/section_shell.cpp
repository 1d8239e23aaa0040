// The whole shell window in both layouts: the desktop sidebar layout at 1280 x 820 and the compact tab
// layout at 400 x 760, each at its own window size.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/deep_link_service.h"
#include "presentation/shell/app_shell.h"
#include "toolkit/navigator.h"
#include "toolkit/screen_metrics.h"

#include <QVBoxLayout>
#include <memory>

namespace {

// The gallery never routes links: a link service of its own, with no platform side.
DeepLinkService *quietLinks()
{
    static DeepLinkService *service = [] {
        auto *s = new DeepLinkService(nullptr);
        AppShell::useDeepLinkService(s);
        return s;
    }();
    return service;
}

// A stand-in window: fixed size, its own screen metrics, and a root navigator whose home is the shell.
class ShellWindow : public QWidget {
public:
    explicit ShellWindow(QSize size)
    {
        quietLinks();
        setFixedSize(size);
        ScreenMetrics::attach(this, ScreenMetrics{QSizeF(size), {}, {}, {}});
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto *nav = new Navigator(this);
        column->addWidget(nav);
        auto pushing = nav->push(Route::page([] { return new AppShell; }));
        Q_UNUSED(pushing);
    }
};

const GalleryRegistration shell(QStringLiteral("shell"), 1000, [] {
    return galleryColumn({new GalleryCaption(QStringLiteral("Shell"), true),
                          galleryRow({galleryColumn({new GalleryCaption(QStringLiteral("Sidebar layout, 1280 x 820")),
                                                     new ShellWindow(QSize(1280, 820))}),
                                      galleryColumn({new GalleryCaption(QStringLiteral("Tab layout, 400 x 760")),
                                                     new ShellWindow(QSize(400, 760))})},
                                     32)});
});

}  // namespace
