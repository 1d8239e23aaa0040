#include "presentation/catalog/fernkit_catalog.h"

const QList<CatalogItem> &FernkitCatalog::items()
{
    static const QList<CatalogItem> built = [] {
        const char *names[] = {"fade_in",      "slide_in",     "scale_in",    "shake",
                               "pulse",        "stepper",      "push_button", "toggle",
                               "checkbox",     "radio_group",  "counter",     "countdown",
                               "expansion",    "disabled",     "skeleton",    "shimmer"};
        QList<CatalogItem> list;
        for (const char *name : names) {
            QString title = QString::fromLatin1(name).replace(QLatin1Char('_'), QLatin1Char(' '));
            title[0] = title[0].toUpper();
            list.append({QString::fromLatin1(name), title, QString()});
        }
        return list;
    }();
    return built;
}
