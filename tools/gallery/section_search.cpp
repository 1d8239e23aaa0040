// Search: the blank text's suggestions and browse grid, the results for "chart", and no results, at
// 1280 x 820 and 400 x 760.
#include "gallery_section.h"
#include "gallery_widgets.h"
#include "tab_page_window.h"

#include "presentation/search/search_view.h"

namespace {

// Builds the search page for three queries, each in a wide and a compact window, and registers
// them as one gallery section. The section's lambda walks name and query pairs, and this helper
// puts a new SearchView for one query into a window of the given size.
QWidget *search(QSize size, const QString &query)
{
    return tabPageWindow(size, [query] { return new SearchView(query, {}); });
}

const GalleryRegistration searchView(QStringLiteral("search"), 1162, [] {
    const QSize wide(1280, 820);
    const QSize compact(400, 760);
    QList<QWidget *> rows{new GalleryCaption(QStringLiteral("Search"), true)};
    // One pair makes one row with both sizes; the blank case is a null QString.
    for (const auto &[name, query] : QList<std::pair<QString, QString>>{
             {QStringLiteral("Blank"), QString()}, {QStringLiteral("\"chart\""), QStringLiteral("chart")},
             {QStringLiteral("No results"), QStringLiteral("qwxz")}})
        rows << galleryRow({captioned(name + QStringLiteral(", 1280 x 820"), search(wide, query)),
                            captioned(name + QStringLiteral(", 400 x 760"), search(compact, query))},
                           32);
    return galleryColumn(rows, 24);
});

}  // namespace
