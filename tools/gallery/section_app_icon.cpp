// The app-icon page at the sidebar layout's pane width (1016, a 1280 window less the sidebar) and at
// 400 x 760: while the revenue loads, at US$150, at US$1,000,000 and when it could not be read; the
// whole list once at compact width, and Arabic.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "presentation/settings/app_icon_screen.h"
#include "toolkit/screen_metrics.h"

#include <QVBoxLayout>

namespace {

// Each size is used twice by appIconPage: as the fixed size of the holder widget and as the size
// in its ScreenMetrics. The two must stay equal, or the metrics would describe another width than
// the one the screen is drawn in.
const QSize kAppIconPane(1016, 700);
const QSize kAppIconCompact(400, 760);

// An empty language attaches no L10nContext, so the page keeps the language it would have anyway.
// Only the Arabic picture passes a tag.
QWidget *appIconPage(QSize size, AppIconRevenue revenue, const QString &language = {})
{
    auto *w = new QWidget;
    w->setFixedSize(size);
    ScreenMetrics::attach(w, ScreenMetrics{QSizeF(size), {}, {}, {}});
    if (!language.isEmpty()) {
        L10nContext::attach(w, LocaleController::fromLanguageTag(language));
        // The locale does not set the direction of the plain QWidget, so it is mirrored by hand,
        // and for "ar" alone. Another right-to-left language would need adding here.
        if (language == QLatin1String("ar"))
            w->setLayoutDirection(Qt::RightToLeft);
    }
    auto *screen = new AppIconScreen;
    // Pinned while the page is being built, before the screen joins the layout, so each picture
    // shows the revenue state its caption names.
    screen->pinRevenue(revenue);
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(screen);
    return w;
}

QWidget *appIconCaptioned(const QString &caption, QWidget *w)
{
    return galleryColumn({new GalleryCaption(caption), w});
}

// The function runs once for each look, as renderSection calls build() anew, so it must create new
// widgets on every call. The six compact pages make the widest row: 6 x 400 plus 5 gaps of 24 is
// 2520 points. The whole-list page is 1180 high instead of 760, which gives the list 420 points
// more.
const GalleryRegistration appIcon(QStringLiteral("settings-app-icon"), 1210, [] {
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("App icon"), true),
         galleryRow({appIconCaptioned(QStringLiteral("Loading, pane 1016 x 700"), appIconPage(kAppIconPane, AppIconRevenue::loading())),
                     appIconCaptioned(QStringLiteral("US$150, pane"), appIconPage(kAppIconPane, AppIconRevenue::loaded(150)))},
                    24),
         galleryRow({appIconCaptioned(QStringLiteral("US$1,000,000, pane"), appIconPage(kAppIconPane, AppIconRevenue::loaded(1000000))),
                     appIconCaptioned(QStringLiteral("Unavailable, pane"), appIconPage(kAppIconPane, AppIconRevenue::unavailable()))},
                    24),
         galleryRow({appIconCaptioned(QStringLiteral("Loading, 400 x 760"), appIconPage(kAppIconCompact, AppIconRevenue::loading())),
                     appIconCaptioned(QStringLiteral("US$150"), appIconPage(kAppIconCompact, AppIconRevenue::loaded(150))),
                     appIconCaptioned(QStringLiteral("US$1,000,000"), appIconPage(kAppIconCompact, AppIconRevenue::loaded(1000000))),
                     appIconCaptioned(QStringLiteral("Unavailable"), appIconPage(kAppIconCompact, AppIconRevenue::unavailable())),
                     appIconCaptioned(QStringLiteral("Whole list, US$150"), appIconPage(QSize(400, 1180), AppIconRevenue::loaded(150))),
                     appIconCaptioned(QStringLiteral("Arabic, US$150"), appIconPage(kAppIconCompact, AppIconRevenue::loaded(150), "ar"))},
                    24)},
        24);
});

}  // namespace
