/*
 * Builds the widget scaffolding for demo pages, and drives the event loop and theme they rely on.
 * Callers nest the pieces: demos go into cells or framed navigators, cells into grids, and blocks
 * into one page root, with Qt's layouts reparenting the widgets at each level. pumpUntil and
 * usePrivateThemeStore stand apart from that tree: one blocks its caller while events run, the
 * other restores the theme mode once per process and keeps the objects behind it.
 */
#include "demo_gallery_support.h"

#include "gallery_widgets.h"

#include "core/design/theme_data.h"
#include "core/theme_controller.h"
#include "engine/binary_messenger.h"
#include "plugins/client/preference_store.h"
#include "plugins/native/preference_store_native.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"
#include "toolkit/view.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>
#include <qcoro/qcorotask.h>

namespace {

class PageRoot : public View {
protected:
    void firstShown() override { ScopeTree::notify(this, typeid(ThemeData)); }
};

}  // namespace

namespace DemoGallery {

QWidget *pageRoot(const QList<QWidget *> &blocks)
{
    auto *root = new PageRoot;
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(40);
    for (QWidget *block : blocks)
        column->addWidget(block);
    return root;
}

QWidget *cell(const QString &caption, QWidget *demo, int width)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new GalleryCaption(caption));
    demo->setFixedWidth(width);
    column->addWidget(demo);
    // A stretch, not a top alignment: the demo gets the height its width needs.
    column->addStretch(1);
    return box;
}

QWidget *grid(const QString &heading, const QList<QWidget *> &cells, int columns)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new GalleryCaption(heading, true));
    // Rows of boxes rather than a grid: box layouts hand each cell the height its width needs.
    QHBoxLayout *row = nullptr;
    for (int i = 0; i < cells.size(); ++i) {
        // columns must be at least 1, as it is the divisor here and below.
        if (i % columns == 0) {
            if (row)
                row->addStretch(1);
            row = new QHBoxLayout;
            row->setSpacing(32);
            column->addLayout(row);
            column->addSpacing(16);
        }
        row->addWidget(cells[i]);
    }
    if (row) {
        // Pads a short last row with one gap per missing cell: 5 cells in 3 columns give 5 % 3 =
        // 2, so one gap of the first cell's hinted width plus the 32 spacing. A full last row
        // gives 0 and gets none.
        for (int i = int(cells.size()) % columns; i > 0 && i < columns; ++i)
            row->addSpacing(cells.first()->sizeHint().width() + 32);
        row->addStretch(1);
    }
    return box;
}

QWidget *framed(QWidget *demo, int width, int height)
{
    auto *nav = new Navigator;
    nav->setFixedSize(width, height);
    QCoro::Task<QVariant> first = nav->push(Route::page([demo] {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(demo);
        column->addStretch(1);
        return page;
    }));
    // Nothing awaits the result; destroying a QCoro task does not cancel its coroutine.
    Q_UNUSED(first);
    return nav;
}

void pumpUntil(const std::function<bool()> &done, int maxMs)
{
    QElapsedTimer clock;
    clock.start();
    // done() is tested first, so a state already reached returns without handling an event.
    // Running out of time returns the same way, so a caller that cares must test the state again.
    while (!done() && clock.elapsed() < maxMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void usePrivateThemeStore()
{
    struct Store {
        QTemporaryDir dir;
        engine::BinaryMessenger messenger;
        std::unique_ptr<plugins::PreferenceStoreNative> native;
        std::unique_ptr<plugins::PreferenceStore> store;
    };
    // The initialiser runs on the first call only, and the store is never deleted, so the pointer
    // given to ThemeController stays valid.
    static Store *held = [] {
        auto *s = new Store;
        const QString path = QDir(s->dir.path()).filePath(QStringLiteral("theme.json"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("{\"theme_mode\": \"system\"}");
        // Closing flushes the buffered text, so the file is complete before the native store gets
        // its path.
        f.close();
        s->native = std::make_unique<plugins::PreferenceStoreNative>(&s->messenger, path);
        s->store = std::make_unique<plugins::PreferenceStore>(&s->messenger);
        QCoro::waitFor([](plugins::PreferenceStore *store) -> QCoro::Task<void> {
            try {
                QCoro::Task<void> opening = store->open();
                co_await std::move(opening);
            } catch (...) {
                // Unreadable: the controller stays on "system"; the page still renders.
            }
        }(s->store.get()));
        ThemeController::load(s->store.get());
        return s;
    }();
    Q_UNUSED(held);
}

}  // namespace DemoGallery
