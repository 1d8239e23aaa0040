#include "gallery_section.h"

QList<GallerySection> &gallerySections()
{
    static QList<GallerySection> all;
    return all;
}

GalleryRegistration::GalleryRegistration(QString name, int order, std::function<QWidget *()> build)
{
    gallerySections().append(GallerySection{std::move(name), order, std::move(build)});
}
