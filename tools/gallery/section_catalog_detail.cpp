// The catalog detail page in the shell: a component on its Source tab, a recipe on Preview and on AI
// Prompt, and a fitness entry, each in the sidebar layout's content pane at 1280 x 820 and in the
// compact layout at 400 x 760.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/deep_link_service.h"
#include "core/l10n_context.h"
#include "presentation/catalog/catalog_detail_screen.h"
#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/shell/app_shell.h"
#include "toolkit/navigator.h"
#include "toolkit/screen_metrics.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Gives every shell in this section one shared link service. It has to be in place before the
// first AppShell is created, which is why catalogDetailWindow calls it first.
DeepLinkService *catalogDetailQuietLinks()
{
    // A static local, so the service is created and registered on the first call only, however
    // many windows and looks follow. It has no parent and is not deleted here, so it outlives the
    // pages that are torn down between looks.
    static DeepLinkService *service = [] {
        auto *s = new DeepLinkService(nullptr);
        AppShell::useDeepLinkService(s);
        return s;
    }();
    return service;
}

// Recipes are searched before components, so an id found in both lists gives the recipe. The
// result refers into the catalog's own list and is not a copy.
const CatalogItem &catalogDetailEntry(const QString &id)
{
    for (const QList<CatalogItem> *list : {&RecipeCatalog::items(), &FernkitCatalog::items()})
        for (const CatalogItem &item : *list)
            if (item.id == id)
                return item;
    // An unknown id gives the first recipe and no error, so a mistyped id shows up only as a wrong
    // picture. The recipe list must not be empty.
    return RecipeCatalog::items().first();
}

// A window of a fixed size whose shell opens the item's page where the shell puts pages: the content
// pane in the sidebar layout, the root stack otherwise.
QWidget *catalogDetailWindow(QSize size, const QString &id, int tab, const QString &language = QStringLiteral("en"))
{
    catalogDetailQuietLinks();
    auto *w = new QWidget;
    w->setFixedSize(size);
    ScreenMetrics::attach(w, ScreenMetrics{QSizeF(size), {}, {}, {}});
    // English attaches no context of its own. Other languages do, and only Arabic also turns the
    // layout round.
    if (language != QLatin1String("en")) {
        L10nContext::attach(w, Locale(language));
        if (language == QLatin1String("ar"))
            w->setLayoutDirection(Qt::RightToLeft);
    }
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    auto *nav = new Navigator(w);
    column->addWidget(nav);
    // The shell does not exist yet: the route's builder fills this box and the timer below reads
    // it. Both lambdas share ownership of the box, and the QPointer inside turns null if the shell
    // is deleted first.
    auto shell = std::make_shared<QPointer<AppShell>>();
    auto pushing = nav->push(Route::page([shell] { return *shell = new AppShell; }));
    Q_UNUSED(pushing);
    // The timer uses this pointer after the function has returned, so the catalog lists must stay
    // in place until then.
    const CatalogItem *item = &catalogDetailEntry(id);
    // A zero delay waits for the event loop, which renderSection first runs after showing the
    // page, so the shell has had its chance to be built. With w as context the call is dropped if
    // the window is gone. If there is still no shell, nothing is opened and the window stays as it
    // is.
    QTimer::singleShot(0, w, [shell, item, tab] {
        if (!*shell)
            return;
        (*shell)->openPage([item, tab](QWidget *context) {
            // The navigator is looked up from the context the shell hands over, not taken from
            // nav, because in the sidebar layout the page belongs in the content pane and not on
            // the root stack.
            Navigator *target = Navigator::of(context);
            if (!target)
                return;
            auto opening = target->push(Route::page([item, tab] {
                auto *page = new CatalogDetailScreen(*item);
                // Chosen before the page is handed to the route, so it never appears on another
                // tab first.
                page->selectTab(tab);
                return page;
            }));
            Q_UNUSED(opening);
        });
    });
    return w;
}

QWidget *catalogDetailFramed(const QString &caption, QWidget *w)
{
    return galleryColumn({new GalleryCaption(caption), w});
}

// The same entries appear wide and compact so that both layouts can be compared. Two wide windows
// and the gap of 32 make a row of 2592 points; four compact ones with three gaps make 1696. Each
// look builds ten windows, each with a shell and navigator of its own.
const GalleryRegistration catalogDetail(QStringLiteral("catalog-detail"), 1150, [] {
    const QSize wide(1280, 820);
    const QSize compact(400, 760);
    using T = CatalogDetailScreen;
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Catalog detail"), true),
         galleryRow({catalogDetailFramed(QStringLiteral("Component, Source tab, 1280 x 820"),
                            catalogDetailWindow(wide, QStringLiteral("star-rating"), T::sourceTab)),
                     catalogDetailFramed(QStringLiteral("Recipe, Preview tab, 1280 x 820"),
                            catalogDetailWindow(wide, QStringLiteral("ai-chat"), T::previewTab))},
                    32),
         galleryRow({catalogDetailFramed(QStringLiteral("Recipe, AI Prompt tab, 1280 x 820"),
                            catalogDetailWindow(wide, QStringLiteral("ai-chat"), T::promptTab)),
                     catalogDetailFramed(QStringLiteral("Fitness entry, 1280 x 820"),
                            catalogDetailWindow(wide, QStringLiteral("fitness-goal"), T::previewTab))},
                    32),
         galleryRow({catalogDetailFramed(QStringLiteral("Component, Source, 400 x 760"),
                            catalogDetailWindow(compact, QStringLiteral("star-rating"), T::sourceTab)),
                     catalogDetailFramed(QStringLiteral("Recipe, Preview, 400 x 760"),
                            catalogDetailWindow(compact, QStringLiteral("ai-chat"), T::previewTab)),
                     catalogDetailFramed(QStringLiteral("Recipe, AI Prompt, 400 x 760"),
                            catalogDetailWindow(compact, QStringLiteral("ai-chat"), T::promptTab)),
                     catalogDetailFramed(QStringLiteral("Fitness entry, 400 x 760"),
                            catalogDetailWindow(compact, QStringLiteral("fitness-goal"), T::previewTab))},
                    32),
         galleryRow({catalogDetailFramed(QStringLiteral("Component, Source, Arabic"),
                            catalogDetailWindow(compact, QStringLiteral("star-rating"), T::sourceTab, QStringLiteral("ar"))),
                     catalogDetailFramed(QStringLiteral("Recipe, Preview, Arabic, 1280 x 820"),
                            catalogDetailWindow(wide, QStringLiteral("plan-donut"), T::previewTab, QStringLiteral("ar")))},
                    32)},
        24);
});

}  // namespace
