// The Components tab: all groups, and a query that matches nothing, at 1280 x 820 and 400 x 760.
#include "gallery_section.h"
#include "gallery_widgets.h"
#include "tab_page_window.h"

#include "core/design/lark_search_field.h"
#include "presentation/catalog/components_adaptive_view.h"
#include "presentation/catalog/components_tab.h"

namespace {

void type(QWidget *view, const QString &text)
{
    auto *tab = qobject_cast<ComponentsTab *>(view);
    if (!tab)
        return;
    LarkSearchField *field = tab->adaptiveView() ? tab->adaptiveView()->searchField() : tab->searchField();
    if (field)
        field->setText(text);
}

QWidget *tab(QSize size, const QString &query = {})
{
    return tabPageWindow(size, [] { return new ComponentsTab; }, [query](QWidget *view) {
        if (!query.isEmpty())
            type(view, query);
    });
}

const GalleryRegistration componentsTab(QStringLiteral("components-tab"), 1160, [] {
    const QSize wide(1280, 820);
    const QSize compact(400, 760);
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Components tab"), true),
         galleryRow({captioned(QStringLiteral("All groups, 1280 x 820"), tab(wide)),
                     captioned(QStringLiteral("All groups, 400 x 760"), tab(compact))},
                    32),
         galleryRow({captioned(QStringLiteral("No match, 1280 x 820"), tab(wide, QStringLiteral("qwxz"))),
                     captioned(QStringLiteral("No match, 400 x 760"), tab(compact, QStringLiteral("qwxz")))},
                    32)},
        24);
});

}  // namespace
