// The device preview: the toolbar page at the window's 1280 x 820 with each device and the dark
// override, the full-screen page of a 400 x 760 window, and the store tab's 208-wide frame. And the two
// samples as the store opens them: full screen in a compact window under its window buttons, and in the
// preview page of a window 820 high.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "presentation/catalog/demos/animation_recipe_demos.h"
#include "presentation/catalog/demos/chart_recipe_demos.h"
#include "presentation/catalog/demos/component_demos.h"
#include "core/design/desktop_chrome.h"
#include "presentation/catalog/catalog_detail_screen.h"
#include "presentation/catalog/recipe_catalog.h"
#include "core/l10n_context.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/ember_tide/ember_tide_app.h"
#include "presentation/preview/device_frame.h"
#include "presentation/preview/device_preview_screen.h"
#include "presentation/preview/full_screen_preview.h"
#include "toolkit/screen_metrics.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A stand-in window of a fixed size with its own screen metrics.
QWidget *devicePreviewWindow(QSize size, QWidget *page)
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
    QWidget *w = devicePreviewWindow(QSize(1280, 820), screen);
    if (arabic) {
        L10nContext::attach(w, Locale(QStringLiteral("ar")));
        w->setLayoutDirection(Qt::RightToLeft);
    }
    return w;
}

QWidget *devicePreviewCaptioned(const QString &caption, QWidget *w)
{
    return galleryColumn({new GalleryCaption(caption), w});
}

const GalleryRegistration devicePreview(QStringLiteral("device-preview"), 1100, [] {
    const Make shimmer = [] { return new ShimmerTextRecipeDemo; };
    const Make bars = [] { return new RevenueBarChartDemo; };
    const Make line = [] { return new MrrLineChartDemo; };
    const Make radio = [] { return ComponentDemos::build(QStringLiteral("radio-group")); };
    // What "Open full screen" shows for a recipe, built as the detail page builds it.
    auto *fullScreen = new FullScreenPreview(
        CatalogDetailScreen::previewBuilder(std::make_shared<const CatalogItem>(RecipeCatalog::find(QStringLiteral("plan-donut"))->get())),
        {});
    auto *miniature = new DeviceFrame(new PlanDonutDemo, DeviceFrameConfig{PreviewDevice::phone, false, {}, 208});
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Device preview"), true),
         galleryRow({devicePreviewCaptioned(QStringLiteral("Phone, 1280 x 820"),
                               previewPage(QStringLiteral("Shimmer text"), shimmer, PreviewDevice::phone, false, false)),
                     devicePreviewCaptioned(QStringLiteral("Tablet"),
                               previewPage(QStringLiteral("Revenue bar chart"), bars, PreviewDevice::tablet, false,
                                           false))},
                    32),
         galleryRow({devicePreviewCaptioned(QStringLiteral("Tablet, rotated"),
                               previewPage(QStringLiteral("Revenue bar chart"), bars, PreviewDevice::tablet, true,
                                           false)),
                     devicePreviewCaptioned(QStringLiteral("Desktop"),
                               previewPage(QStringLiteral("MRR line chart"), line, PreviewDevice::desktop, false,
                                           false))},
                    32),
         galleryRow({devicePreviewCaptioned(QStringLiteral("Dark override"),
                               previewPage(QStringLiteral("Radio group"), radio, PreviewDevice::phone, false, true)),
                     devicePreviewCaptioned(QStringLiteral("Full screen, 400 x 760"), devicePreviewWindow(QSize(400, 760), fullScreen)),
                     devicePreviewCaptioned(QStringLiteral("Store card frame, 208 wide"), miniature)},
                    32),
         galleryRow({devicePreviewCaptioned(QStringLiteral("Arabic"),
                               previewPage(QStringLiteral("Radio group"), radio, PreviewDevice::phone, false, false,
                                           true))},
                    32)},
        24);
});

const QDateTime kDevicePreviewNow(QDate(2026, 9, 28), QTime(9, 41));

LoanController::Clock devicePreviewPinned()
{
    return [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(kDevicePreviewNow.toMSecsSinceEpoch())); };
}

// The runner's three window buttons over the top leading corner, as a compact window shows them.
class WindowButtonsStandIn : public QWidget {
public:
    explicit WindowButtonsStandIn(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, DesktopChrome::kWindowButtonsInset, DesktopChrome::kWindowButtonsBand);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QColor fills[] = {QColor(0xFF, 0x5F, 0x57), QColor(0xFE, 0xBC, 0x2E), QColor(0x28, 0xC8, 0x40)};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(fills[i]);
            p.drawEllipse(QRectF(20 + i * 20, 20, 12, 12));
        }
    }
};

// A compact window whose content reaches its top corner, under the window buttons: the page is built
// once the window is known to have them, as the compact shell marks it.
class CompactWindow : public QWidget {
public:
    CompactWindow(QSize size, std::function<QWidget *()> make) : m_make(std::move(make))
    {
        setFixedSize(size);
        ScreenMetrics::attach(this, ScreenMetrics{QSizeF(size), {}, {}, {}});
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (!m_make)
            return;
        window()->setProperty(DesktopChrome::kWindowButtonsProperty, true);
        layout()->addWidget(m_make());
        m_make = nullptr;
        auto *buttons = new WindowButtonsStandIn(this);
        buttons->show();
        buttons->raise();
    }

private:
    std::function<QWidget *()> m_make;
};

// The sample full screen, with its own close button (its exit action), as the store opens it.
QWidget *fullScreenSample(std::function<QWidget *(std::function<void()>)> sample)
{
    return new CompactWindow(QSize(400, 760), [sample] {
        // An exit that does nothing here, so the sample shows its close button as the store's run does.
        return new FullScreenPreview([sample](QWidget *, std::function<void()> exit) { return sample(exit); },
                                     [] {}, nullptr, nullptr, false);
    });
}

const GalleryRegistration devicePreviewSamples(QStringLiteral("device-preview-samples"), 1101, [] {
    const auto loan = [](std::function<void()> exit) -> QWidget * { return new DebtWiseApp(exit, nullptr, devicePreviewPinned()); };
    const auto tracker = [](std::function<void()> exit) -> QWidget * { return new EmberTideApp(exit, kDevicePreviewNow); };
    const Make loanInPreview = [] { return new DebtWiseApp({}, nullptr, devicePreviewPinned()); };
    const Make trackerInPreview = [] { return new EmberTideApp({}, kDevicePreviewNow); };
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Samples in the device preview"), true),
         galleryRow({devicePreviewCaptioned(QStringLiteral("Loan sample, full screen, 400 x 760"), fullScreenSample(loan)),
                     devicePreviewCaptioned(QStringLiteral("Tracker, full screen, 400 x 760"), fullScreenSample(tracker))},
                    32),
         galleryRow({devicePreviewCaptioned(QStringLiteral("Tracker, phone, 1280 x 820"),
                               previewPage(QStringLiteral("Ember Tide"), trackerInPreview, PreviewDevice::phone, false,
                                           false)),
                     devicePreviewCaptioned(QStringLiteral("Loan sample, tablet rotated, 1280 x 820"),
                               previewPage(QStringLiteral("Debt Wise"), loanInPreview, PreviewDevice::tablet, true,
                                           false))},
                    32)},
        24);
});

}  // namespace
