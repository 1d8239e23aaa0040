// The whole shell window in both layouts: the desktop sidebar layout at 1280 x 820 (in English and, right
// to left, in Arabic) and the compact tab layout at 400 x 760 and 600 x 800 (where the window buttons
// share the app bar), each at its own window size.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/deep_link_service.h"
#include "core/l10n_context.h"
#include "presentation/shell/app_shell.h"
#include "toolkit/navigator.h"
#include "toolkit/screen_metrics.h"

#include <QVBoxLayout>
#include <memory>

namespace {

// The gallery never routes links: a link service of its own, with no platform side.
DeepLinkService *shellQuietLinks()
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
    explicit ShellWindow(QSize size, const QString &language = QStringLiteral("en"))
    {
        shellQuietLinks();
        setFixedSize(size);
        ScreenMetrics::attach(this, ScreenMetrics{QSizeF(size), {}, {}, {}});
        if (language != QLatin1String("en")) {
            L10nContext::attach(this, Locale(language));
            if (language == QLatin1String("ar"))
                setLayoutDirection(Qt::RightToLeft);
        }
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto *nav = new Navigator(this);
        column->addWidget(nav);
        auto pushing = nav->push(Route::page([] { return new AppShell; }));
        Q_UNUSED(pushing);
    }
};

QWidget *shellFramed(const QString &caption, QWidget *window)
{
    return galleryColumn({new GalleryCaption(caption), window});
}

const GalleryRegistration shell(QStringLiteral("shell"), 1000, [] {
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Shell"), true),
         galleryRow({shellFramed(QStringLiteral("Sidebar layout, 1280 x 820"), new ShellWindow(QSize(1280, 820))),
                     shellFramed(QStringLiteral("Tab layout, 400 x 760"), new ShellWindow(QSize(400, 760)))},
                    32),
         galleryRow({shellFramed(QStringLiteral("Sidebar layout, Arabic"), new ShellWindow(QSize(1280, 820), QStringLiteral("ar"))),
                     shellFramed(QStringLiteral("Tab layout, 600 x 800"), new ShellWindow(QSize(600, 800))),
                     shellFramed(QStringLiteral("Tab layout, Arabic"), new ShellWindow(QSize(600, 800), QStringLiteral("ar")))},
                    32)});
});

}  // namespace
