// The device preview: the toolbar page at the window's 1280 x 820 with each device and the dark
// override, the full-screen page of a 400 x 760 window, and the store tab's 208-wide frame.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "presentation/catalog/demos/animation_recipe_demos.h"
#include "presentation/catalog/demos/chart_recipe_demos.h"
#include "presentation/catalog/demos/component_demos.h"
#include "core/l10n_context.h"
#include "presentation/preview/device_frame.h"
#include "presentation/preview/device_preview_screen.h"
#include "presentation/preview/full_screen_preview.h"
#include "toolkit/screen_metrics.h"

#include <QVBoxLayout>

namespace {

// A stand-in window of a fixed size with its own screen metrics.
QWidget *window(QSize size, QWidget *page)
{
    auto *w = new QWidget;
    w->setFixedSize(size);
    ScreenMetrics::attach(w, ScreenMetrics{QSizeF(size), {}, {}, {}});
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page);
    return w;
}

using Make = std::function<QWidget *()>;

QWidget *previewPage(const QString &title, Make content, PreviewDevice device, bool landscape, bool dark,
                     bool arabic = false)
{
    auto *screen = new DevicePreviewScreen(title, [content](QWidget *, std::function<void()>) { return content(); }, {});
    screen->setDevice(device);
    if (landscape)
        screen->toggleLandscape();
    if (dark)
        screen->toggleBrightness();
    QWidget *w = window(QSize(1280, 820), screen);
    if (arabic) {
        L10nContext::attach(w, Locale(QStringLiteral("ar")));
        w->setLayoutDirection(Qt::RightToLeft);
    }
    return w;
}

QWidget *captioned(const QString &caption, QWidget *w)
{
    return galleryColumn({new GalleryCaption(caption), w});
}

const GalleryRegistration devicePreview(QStringLiteral("device-preview"), 1100, [] {
    const Make shimmer = [] { return new ShimmerTextRecipeDemo; };
    const Make bars = [] { return new RevenueBarChartDemo; };
    const Make line = [] { return new MrrLineChartDemo; };
    const Make radio = [] { return ComponentDemos::build(QStringLiteral("radio-group")); };
    auto *fullScreen = new FullScreenPreview(
        [](QWidget *, std::function<void()>) { return ComponentDemos::build(QStringLiteral("checkbox")); }, {});
    auto *miniature = new DeviceFrame(new PlanDonutDemo, DeviceFrameConfig{PreviewDevice::phone, false, {}, 208});
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Device preview"), true),
         galleryRow({captioned(QStringLiteral("Phone, 1280 x 820"),
                               previewPage(QStringLiteral("Shimmer text"), shimmer, PreviewDevice::phone, false, false)),
                     captioned(QStringLiteral("Tablet"),
                               previewPage(QStringLiteral("Revenue bar chart"), bars, PreviewDevice::tablet, false,
                                           false))},
                    32),
         galleryRow({captioned(QStringLiteral("Tablet, rotated"),
                               previewPage(QStringLiteral("Revenue bar chart"), bars, PreviewDevice::tablet, true,
                                           false)),
                     captioned(QStringLiteral("Desktop"),
                               previewPage(QStringLiteral("MRR line chart"), line, PreviewDevice::desktop, false,
                                           false))},
                    32),
         galleryRow({captioned(QStringLiteral("Dark override"),
                               previewPage(QStringLiteral("Radio group"), radio, PreviewDevice::phone, false, true)),
                     captioned(QStringLiteral("Full screen, 400 x 760"), window(QSize(400, 760), fullScreen)),
                     captioned(QStringLiteral("Store card frame, 208 wide"), miniature)},
                    32),
         galleryRow({captioned(QStringLiteral("Arabic"),
                               previewPage(QStringLiteral("Radio group"), radio, PreviewDevice::phone, false, false,
                                           true))},
                    32)},
        24);
});

}  // namespace
