// The Home tab: everything, and the Growth filter, at 1280 x 820 and 400 x 760.
#include "gallery_section.h"
#include "gallery_widgets.h"
#include "tab_page_window.h"

#include "presentation/home/home_cubit.h"
#include "presentation/home/home_adaptive_view.h"
#include "presentation/home/home_dashboard.h"
#include "core/design/horizontal_strip.h"
#include "presentation/page/page_scroll_view.h"

#include <QScrollBar>
#include <QTimer>

namespace {

QWidget *home(QSize size, bool growth = false)
{
    return tabPageWindow(size, [] { return new HomeDashboard; }, [growth](QWidget *view) {
        auto *dashboard = qobject_cast<HomeDashboard *>(view);
        if (!dashboard || !growth)
            return;
        dashboard->cubit()->selectSection(CatalogSection::growth);
        // Down to the filter and its group.
        QTimer::singleShot(50, dashboard, [dashboard] {
            PageScrollView *scroll = dashboard->scrollView();
            if (auto *adaptive = qobject_cast<HomeAdaptiveView *>(dashboard->view()))
                scroll->verticalScrollBar()->setValue(adaptive->chipRow()->y() - 120);
        });
    });
}

const GalleryRegistration homeTab(QStringLiteral("home"), 1161, [] {
    const QSize wide(1280, 820);
    const QSize compact(400, 760);
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Home tab"), true),
         galleryRow({captioned(QStringLiteral("All sections, 1280 x 820"), home(wide)),
                     captioned(QStringLiteral("All sections, 400 x 760"), home(compact))},
                    32),
         galleryRow({captioned(QStringLiteral("Growth filter, scrolled to it, 1280 x 820"), home(wide, true)),
                     captioned(QStringLiteral("Growth filter, scrolled to it, 400 x 760"), home(compact, true))},
                    32)},
        24);
});

}  // namespace
