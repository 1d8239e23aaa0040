// The Components tab: all groups, and a query that matches nothing, at 1280 x 820 and 400 x 760.
#include "gallery_section.h"
#include "gallery_widgets.h"
#include "tab_page_window.h"

#include "core/design/lark_search_field.h"
#include "presentation/catalog/components_adaptive_view.h"
#include "presentation/catalog/components_tab.h"

namespace {

// Puts the query into the tab's search field as text. A view that is not a ComponentsTab, or a tab
// without a field, is left as it is.
void componentsTabType(QWidget *view, const QString &text)
{
    auto *componentsTabTab = qobject_cast<ComponentsTab *>(view);
    if (!componentsTabTab)
        return;
    // When the tab has an adaptive view, the search field is taken from that view; otherwise it is
    // the tab's own.
    LarkSearchField *field = componentsTabTab->adaptiveView() ? componentsTabTab->adaptiveView()->searchField() : componentsTabTab->searchField();
    if (field)
        field->setText(text);
}

// Hands tabPageWindow a factory for the tab and a callback that enters the query. The query is
// captured by value, so the callback does not depend on this call's arguments. An empty query
// skips the typing and leaves all groups listed.
QWidget *componentsTabTab(QSize size, const QString &query = {})
{
    return tabPageWindow(size, [] { return new ComponentsTab; }, [query](QWidget *view) {
        if (!query.isEmpty())
            componentsTabType(view, query);
    });
}

const GalleryRegistration componentsTab(QStringLiteral("components-tab"), 1160, [] {
    const QSize wide(1280, 820);
    const QSize compact(400, 760);
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Components tab"), true),
         galleryRow({captioned(QStringLiteral("All groups, 1280 x 820"), componentsTabTab(wide)),
                     captioned(QStringLiteral("All groups, 400 x 760"), componentsTabTab(compact))},
                    32),
         galleryRow({captioned(QStringLiteral("No match, 1280 x 820"), componentsTabTab(wide, QStringLiteral("qwxz"))),
                     captioned(QStringLiteral("No match, 400 x 760"), componentsTabTab(compact, QStringLiteral("qwxz")))},
                    32)},
        24);
});

}  // namespace
