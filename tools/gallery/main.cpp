// gallery OUTPUT_DIR [SECTION...]: renders every design-system control in the adaptive and classic
// styles, light and dark, into OUTPUT_DIR (a page per style and brightness, and one image per section);
// with section names, only those sections.
#include "gallery_capture.h"
#include "gallery_section.h"

#include "core/accent_preset.h"
#include "core/dot_env.h"
#include "core/design/lark_backdrop.h"
#include "core/design/style_themes.h"
#include "core/ui_style_cubit.h"
#include "engine/binary_messenger.h"
#include "plugins/client/preference_store.h"
#include "plugins/native/preference_store_native.h"
#include "toolkit/animation_controller.h"
#include "toolkit/scope.h"
#include "toolkit/state_provider.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

// Only failures reach the terminal: the views' own notes and the offscreen platform's remarks do not.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (type == QtWarningMsg
        && (message.contains(QLatin1String("propagateSizeHints")) || message.startsWith(QLatin1String("QStandardPaths:"))))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
}

// The widgets a page draws: its own, and those in the scenes of its graphics views (a device frame's
// content is no child of the page).
QList<QWidget *> drawnRoots(QWidget *page)
{
    QList<QWidget *> roots{page};
    for (int i = 0; i < roots.size(); ++i)
        for (QGraphicsView *view : roots[i]->findChildren<QGraphicsView *>())
            if (QGraphicsScene *scene = view->scene())
                for (QGraphicsItem *item : scene->items())
                    if (item->isWidget())
                        if (auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item); proxy && proxy->widget()
                                                                                            && !roots.contains(proxy->widget()))
                            roots.append(proxy->widget());
    return roots;
}

// Two runs give the same pictures: clocks that tick in seconds stop at their first reading.
void stopClocks(QWidget *page)
{
    for (QWidget *root : drawnRoots(page))
        for (QTimer *timer : root->findChildren<QTimer *>())
            if (timer->isActive() && !timer->isSingleShot() && timer->interval() >= 500)
                timer->stop();
}

// Handles the events already posted (layout requests, scroll and resize events, repaints, deletions)
// without waiting for any time to pass.
void flushEvents()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// What still runs when the picture is taken is drawn where it would end, whatever the machine's speed:
// a finite run jumps to its end (which may start the next one, so this repeats), a loop stops at half
// a cycle.
void finishAnimations(QWidget *page)
{
    constexpr int kFarAhead = 1 << 28;
    for (int round = 0; round < 16; ++round) {
        bool ran = false;
        const QList<QWidget *> roots = drawnRoots(page);
        // Watched: an ending may delete what comes later in the lists.
        QList<QPointer<AnimationController>> controllers;
        QList<QPointer<QAbstractAnimation>> animations;
        for (QWidget *root : roots) {
            for (AnimationController *c : root->findChildren<AnimationController *>())
                controllers << c;
            for (QAbstractAnimation *a : root->findChildren<QAbstractAnimation *>())
                animations << a;
        }
        for (const QPointer<AnimationController> &c : std::as_const(controllers)) {
            if (!c || !c->isAnimating())
                continue;
            ran = true;
            // Its clock is its own child: far ahead in time, a finite run ends as its last tick would.
            for (QAbstractAnimation *clock : c->findChildren<QAbstractAnimation *>(Qt::FindDirectChildrenOnly))
                if (clock->state() == QAbstractAnimation::Running)
                    clock->setCurrentTime(kFarAhead);
            if (c && c->isAnimating()) {
                c->stop();
                c->setValue(0.5);
            }
        }
        for (const QPointer<QAbstractAnimation> &a : std::as_const(animations)) {
            if (!a || a->state() != QAbstractAnimation::Running || a->group()
                || qobject_cast<AnimationController *>(a->parent()))
                continue;
            ran = true;
            if (a->totalDuration() >= 0) {
                a->setCurrentTime(a->direction() == QAbstractAnimation::Forward ? a->totalDuration() : 0);
            } else {
                a->setCurrentTime(a->duration() > 0 ? a->duration() / 2 : 0);
                a->stop();
            }
        }
        flushEvents();
        if (!ran)
            return;
    }
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A UI-style holder on a private preference file, so the gallery never touches the user's settings.
struct StyleHolder {
    StyleHolder(const QString &folder, UiStyle style)
    {
        const QString path = QDir(folder).filePath(uiStyleName(style) + QStringLiteral(".json"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("{\"ui_style\": \"%1\"}").arg(uiStyleName(style)).toUtf8());
        f.close();
        native = std::make_unique<plugins::PreferenceStoreNative>(&messenger, path);
        store = std::make_unique<plugins::PreferenceStore>(&messenger);
        QCoro::waitFor([](plugins::PreferenceStore *s) -> QCoro::Task<void> {
            try {
                QCoro::Task<void> opening = s->open();
                co_await std::move(opening);
            } catch (...) {
                // A store that cannot be read leaves the holder on adaptive; the pages still render.
            }
        }(store.get()));
        cubit = std::make_unique<UiStyleCubit>(store.get());
    }

    engine::BinaryMessenger messenger;
    std::unique_ptr<plugins::PreferenceStoreNative> native;
    std::unique_ptr<plugins::PreferenceStore> store;
    std::unique_ptr<UiStyleCubit> cubit;
};

QString brightnessName(Brightness b)
{
    return b == Brightness::light ? QStringLiteral("light") : QStringLiteral("dark");
}

bool write(const QImage &image, const QString &path)
{
    const bool ok = image.save(path);
    if (!ok)
        QTextStream(stderr) << "could not write " << path << Qt::endl;
    return ok;
}

// A themed page in one look: the backdrop under the given content, with the style holder in scope.
std::unique_ptr<LarkBackdrop> themedPage(StyleHolder &holder, UiStyle style, Brightness brightness)
{
    const AccentPreset &accent = AccentPreset::fallback();
    auto page = std::make_unique<LarkBackdrop>();
    StateProvider::provide(page.get(), holder.cubit.get());
    Scope<ThemeData>::attach(page.get(), StyleThemes::of(style, brightness,
                                                         brightness == Brightness::light ? accent.lightColor()
                                                                                         : accent.darkColor()));
    return page;
}

// Wrapped text needs more height than the one-line size hints say: size by height for width.
void fit(QWidget *page, int minWidth)
{
    const int w = std::max(minWidth, page->sizeHint().width());
    const int h = page->hasHeightForWidth() ? std::max(page->sizeHint().height(), page->heightForWidth(w))
                                            : page->sizeHint().height();
    page->resize(w, h);
}

// One section on a page of its own, built from fresh state: a new preference file for the UI style, the
// configuration as it was before any section ran, nothing left over from the section before. The picture
// has 16 points of page around the section.
QImage renderSection(const GallerySection &section, const QString &scratch, UiStyle style, Brightness brightness)
{
    const DotEnv env = DotEnv::current();
    QImage image;
    {
        StyleHolder holder(scratch, style);
        std::unique_ptr<LarkBackdrop> page = themedPage(holder, style, brightness);
        auto *column = new QVBoxLayout(page.get());
        column->setContentsMargins(16, 16, 16, 16);
        column->addWidget(section.build(), 0, Qt::AlignTop | Qt::AlignLeft);
        fit(page.get(), 0);
        page->show();
        settle(100);
        stopClocks(page.get());
        fit(page.get(), 0);
        settle(50);
        if (auto *focus = page->findChild<QWidget *>(QStringLiteral("galleryFocus")))
            focus->setFocus(Qt::TabFocusReason);
        // Past the steps a section takes on its own timers (the longest waits a second).
        settle(1300);
        // Work a page waits for (a list that loads, child processes on a busy machine) may take longer.
        QElapsedTimer waited;
        waited.start();
        while (!galleryAllReady() && waited.elapsed() < kGalleryReadyLimitMs)
            settle(50);
        stopClocks(page.get());
        finishAnimations(page.get());
        galleryRunCaptureSteps();
        flushEvents();
        finishAnimations(page.get());
        image = page->grab().toImage();
        galleryForgetPending();
        page.reset();
        flushEvents();
    }
    DotEnv::setCurrent(env);
    return image;
}

// The page of one look: every section's picture in two columns, as the sections stand in the gallery.
QImage overview(const QList<QImage> &images, const QString &scratch, UiStyle style, Brightness brightness)
{
    StyleHolder holder(scratch, style);
    std::unique_ptr<LarkBackdrop> page = themedPage(holder, style, brightness);
    auto *grid = new QGridLayout(page.get());
    // Each picture has its 16 points of page: together with these, the sections stand 48 and 36 apart.
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < images.size(); ++i) {
        auto *label = new QLabel;
        label->setPixmap(QPixmap::fromImage(images[i]));
        label->setFixedSize(images[i].size());
        grid->addWidget(label, i / 2, i % 2, Qt::AlignTop | Qt::AlignLeft);
    }
    fit(page.get(), 1400);
    page->show();
    flushEvents();
    finishAnimations(page.get());
    return page->grab().toImage();
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    // A caret that blinks would differ from run to run.
    QApplication::setCursorFlashTime(0);
    const QStringList args = app.arguments();
    // An option is no folder: "--help" would otherwise fill a folder of that name.
    if (args.size() < 2 || args[1].startsWith(QLatin1Char('-'))) {
        QTextStream(stderr) << "usage: gallery OUTPUT_DIR [SECTION...]" << Qt::endl;
        return args.size() >= 2 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h")) ? 0 : 2;
    }
    const QStringList only = args.mid(2);
    const QString out = args[1];
    if (!QDir().mkpath(out)) {
        QTextStream(stderr) << "cannot create " << out << Qt::endl;
        return 1;
    }
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        QTextStream(stderr) << "no temporary folder" << Qt::endl;
        return 1;
    }

    QList<GallerySection> sections = gallerySections();
    if (!only.isEmpty()) {
        sections.removeIf([&only](const GallerySection &s) { return !only.contains(s.name); });
        if (sections.isEmpty()) {
            QTextStream(stderr) << "no such section" << Qt::endl;
            return 2;
        }
    }
    std::stable_sort(sections.begin(), sections.end(),
                     [](const GallerySection &a, const GallerySection &b) { return a.order < b.order; });

    bool ok = true;
    for (UiStyle style : {UiStyle::adaptive, UiStyle::classic}) {
        for (Brightness brightness : {Brightness::light, Brightness::dark}) {
            const QString suffix = uiStyleName(style) + QLatin1Char('-') + brightnessName(brightness);
            QList<QImage> images;
            for (const GallerySection &section : std::as_const(sections)) {
                images.append(renderSection(section, scratch.path(), style, brightness));
                ok = write(images.last(), QDir(out).filePath(section.name + QLatin1Char('-') + suffix + QStringLiteral(".png")))
                     && ok;
            }
            ok = write(overview(images, scratch.path(), style, brightness), QDir(out).filePath(suffix + QStringLiteral(".png")))
                 && ok;
        }
    }
    return ok ? 0 : 1;
}
