#pragma once
// One block of the gallery: a title and a builder of its controls. Sections register themselves, so a
// new set of controls adds one file here.

#include <QList>
#include <QString>
#include <functional>

class QWidget;

struct GallerySection {
    QString name;  // also the file-name stem of its own image
    int order = 0;
    std::function<QWidget *()> build;
};

QList<GallerySection> &gallerySections();

// Adds a section at static-initialisation time.
struct GalleryRegistration {
    GalleryRegistration(QString name, int order, std::function<QWidget *()> build);
};
