// gallery OUTPUT_DIR [SECTION...]: renders every design-system control in the adaptive and classic
// styles, light and dark, into OUTPUT_DIR (a page per style and brightness, and one image per section);
// with section names, only those sections.
#include "gallery_section.h"

#include "core/accent_preset.h"
#include "core/design/lark_backdrop.h"
#include "core/design/style_themes.h"
#include "core/ui_style_cubit.h"
#include "engine/binary_messenger.h"
#include "plugins/client/preference_store.h"
#include "plugins/native/preference_store_native.h"
#include "toolkit/animation_controller.h"
#include "toolkit/scope.h"
#include "toolkit/state_provider.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <memory>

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

// Two runs give the same pictures: clocks that tick in seconds stop at their first reading, and
// what still animates once every finite animation has ended (loops, shimmers) stops at half a cycle.
void stopClocks(QWidget *page)
{
    for (QTimer *timer : page->findChildren<QTimer *>())
        if (timer->isActive() && !timer->isSingleShot() && timer->interval() >= 500)
            timer->stop();
}

void stopLoops(QWidget *page)
{
    for (AnimationController *c : page->findChildren<AnimationController *>())
        if (c->isAnimating()) {
            c->stop();
            c->setValue(0.5);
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

// The area of root that widget covers, page background included.
bool save(QWidget *root, QWidget *widget, const QString &path)
{
    const QRect area(widget->mapTo(root, QPoint(0, 0)), widget->size());
    const bool ok = root->grab(area.adjusted(-16, -16, 16, 16).intersected(root->rect())).save(path);
    if (!ok)
        QTextStream(stderr) << "could not write " << path << Qt::endl;
    return ok;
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
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: gallery OUTPUT_DIR [SECTION...]" << Qt::endl;
        return 2;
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
        StyleHolder holder(scratch.path(), style);
        for (Brightness brightness : {Brightness::light, Brightness::dark}) {
            const AccentPreset &accent = AccentPreset::fallback();
            auto page = std::make_unique<LarkBackdrop>();
            StateProvider::provide(page.get(), holder.cubit.get());
            Scope<ThemeData>::attach(page.get(), StyleThemes::of(style, brightness,
                                                                 brightness == Brightness::light ? accent.lightColor()
                                                                                                 : accent.darkColor()));
            auto *grid = new QGridLayout(page.get());
            grid->setContentsMargins(32, 32, 32, 32);
            grid->setHorizontalSpacing(48);
            grid->setVerticalSpacing(36);
            QList<std::pair<QString, QWidget *>> built;
            for (int i = 0; i < sections.size(); ++i) {
                QWidget *w = sections[i].build();
                grid->addWidget(w, i / 2, i % 2, Qt::AlignTop | Qt::AlignLeft);
                built.append({sections[i].name, w});
            }
            // Wrapped text needs more height than the one-line size hints say: size by height for width.
            const auto fit = [&page] {
                const int w = std::max(1400, page->sizeHint().width());
                const int h = page->hasHeightForWidth() ? std::max(page->sizeHint().height(), page->heightForWidth(w))
                                                        : page->sizeHint().height();
                page->resize(w, h);
            };
            fit();
            page->show();
            settle(100);
            stopClocks(page.get());
            fit();
            settle(50);
            if (auto *focus = page->findChild<QWidget *>(QStringLiteral("galleryFocus")))
                focus->setFocus(Qt::TabFocusReason);
            // Past the theme and surface animations and the longest finite one (a 1 s ring fill).
            settle(1300);
            // Work a page waits for (child processes on a busy machine) may take longer.
            QElapsedTimer waited;
            waited.start();
            while (!galleryAllReady() && waited.elapsed() < kGalleryReadyLimitMs)
                settle(50);
            stopClocks(page.get());
            stopLoops(page.get());
            settle(50);
            const QString suffix = uiStyleName(style) + QLatin1Char('-') + brightnessName(brightness);
            ok = save(page.get(), page.get(), QDir(out).filePath(suffix + QStringLiteral(".png"))) && ok;
            for (const auto &[name, widget] : built)
                ok = save(page.get(), widget, QDir(out).filePath(name + QLatin1Char('-') + suffix + QStringLiteral(".png"))) && ok;
        }
    }
    return ok ? 0 : 1;
}
