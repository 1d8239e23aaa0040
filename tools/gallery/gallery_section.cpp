/*
 * Holds the gallery's shared lists of sections, readiness conditions and capture steps, and points
 * child processes at the fake gcloud. While a page is built it adds conditions and steps;
 * galleryAllReady is then polled until it returns true, galleryRunCaptureSteps runs what is due,
 * and galleryForgetPending clears leftovers before the next page. The lists are plain process-wide
 * state without locking, so they belong to one thread.
 */
#include "gallery_section.h"
#include "gallery_capture.h"

#include "data/services/gcloud/process_host.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QPointer>

#include <cstdio>
#include <cstdlib>
#include <utility>

QList<GallerySection> &gallerySections()
{
    // Created on first use, because registrations in other files run during static initialisation
    // in no fixed order between files.
    static QList<GallerySection> all;
    return all;
}

GalleryRegistration::GalleryRegistration(QString name, int order, std::function<QWidget *()> build)
{
    gallerySections().append(GallerySection{std::move(name), order, std::move(build)});
}

namespace {

struct Pending {
    QPointer<QObject> watched;
    std::function<bool()> ready;
};

QList<Pending> &pending()
{
    static QList<Pending> all;
    return all;
}

}  // namespace

void galleryWaitFor(QObject *watched, std::function<bool()> ready)
{
    pending().append(Pending{watched, std::move(ready)});
}

bool galleryAllReady()
{
    // A condition that holds once is dropped and not asked again, even if it would turn false
    // later. ready() runs while the list is being filtered, so it must not call galleryWaitFor.
    pending().removeIf([](const Pending &p) { return !p.watched || p.ready(); });
    return pending().isEmpty();
}

namespace {

struct Step {
    QPointer<QObject> watched;
    std::function<void()> run;
};

QList<Step> &gallerySectionSteps()
{
    static QList<Step> all;
    return all;
}

}  // namespace

void galleryBeforeCapture(QObject *watched, std::function<void()> step)
{
    gallerySectionSteps().append(Step{watched, std::move(step)});
}

void galleryRunCaptureSteps()
{
    // Emptied before running, so a step that registers another one adds it to the next run and
    // does not disturb this loop.
    const QList<Step> due = std::exchange(gallerySectionSteps(), {});
    for (const Step &s : due)
        if (s.watched)
            s.run();
}

void galleryForgetPending()
{
    pending().clear();
    gallerySectionSteps().clear();
}

QString galleryFakeCliFolder()
{
    // Built in, so it holds wherever the gallery starts.
    const QString folder = QStringLiteral(LARKSPAN_TEST_FIXTURES "/gcloud");
    if (!QFileInfo(folder + QStringLiteral("/sdk/bin/gcloud")).isExecutable()) {
        std::fprintf(stderr, "gallery: no fake gcloud under %s\n", qPrintable(folder));
        std::abort();
    }
    // And nothing else ever starts: a program outside the fixtures is refused.
    static const bool guarded = [&folder] {
        // The trailing slash keeps a sibling such as gcloud2 from matching. A program that does
        // not exist has an empty canonical path and is refused as well.
        const QString inside = QDir(folder).canonicalPath() + u'/';
        ProcessHost::setLaunchCheck([inside](const QString &program) -> std::optional<QString> {
            if (QFileInfo(program).canonicalFilePath().startsWith(inside))
                return std::nullopt;
            std::fprintf(stderr, "gallery: refused to start %s\n", qPrintable(program));
            return QStringLiteral("not the gallery's stand-in");
        });
        return true;
    }();
    Q_UNUSED(guarded);
    return folder;
}

void galleryUseFakeCli(const QString &state)
{
    const QString fixtures = galleryFakeCliFolder();
    // PATH is replaced, not extended, so a lookup through it sees only the fixture folder.
    qputenv("PATH", (fixtures + QStringLiteral("/sdk/bin")).toUtf8());
    qputenv("SHELL", (fixtures + QStringLiteral("/login_shell")).toUtf8());
    qputenv("FAKE_LOGIN_PATH", "");
    qputenv("FAKE_GCLOUD_STATE", state.toUtf8());
}
