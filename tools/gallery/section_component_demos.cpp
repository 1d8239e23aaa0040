// The component catalog's sixteen demos, each in a 360-wide and an 880-wide preview box.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "presentation/catalog/demos/component_demos.h"

#include <QVBoxLayout>

namespace {

// Builds one preview box. The column has no margins, so the demo gets the full width being tested.
// When build returns null for an id, the box stays empty but keeps its size.
QWidget *componentDemosBox(const QString &id, int width)
{
    auto *holder = new QWidget;
    holder->setFixedSize(width, 300);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    if (QWidget *demo = ComponentDemos::build(id))
        column->addWidget(demo);
    return holder;
}

const GalleryRegistration componentDemos(QStringLiteral("component-demos"), 1110, [] {
    QList<QWidget *> rows{new GalleryCaption(QStringLiteral("Component demos"), true)};
    // Builds each demo twice, because a widget has a single parent and cannot sit in both the 360
    // and the 880 box.
    for (const QString &id : ComponentDemos::entryIds())
        rows << galleryColumn({new GalleryCaption(id), galleryRow({componentDemosBox(id, 360), componentDemosBox(id, 880)}, 24)}, 4);
    return galleryColumn(rows, 16);
});

}  // namespace
