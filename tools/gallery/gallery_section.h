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

// A page whose look depends on work that finishes in its own time (child processes, a run of
// steps): the capture waits until every such condition holds (at most kGalleryReadyLimitMs), then
// forgets them. The object the condition reads is watched; a condition on a destroyed one counts as met.
inline constexpr int kGalleryReadyLimitMs = 30000;
class QObject;
void galleryWaitFor(QObject *watched, std::function<bool()> ready);
// True once every registered condition holds; drops the ones that do.
bool galleryAllReady();

// The tests' fake cloud CLI folder (its sdk/bin holds the gcloud stand-in, beside it the login
// shell). Stops the gallery when the fake is missing: the search for a CLI would go on to the
// folders an installed one lives in.
QString galleryFakeCliFolder();

// Points the app at the fake CLI, its state kept in STATE (an empty folder: signed out). Called
// before each build of a page: other sections point it at fakes of their own in between.
void galleryUseFakeCli(const QString &state);
