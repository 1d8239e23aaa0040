/*
 * Builds a fixed-size window whose navigator creates the page through a callback, and optionally
 * runs a follow-up on that page from the event loop.
 */
#include "tab_page_window.h"

#include "gallery_widgets.h"

#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/screen_metrics.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

QWidget *tabPageWindow(QSize size, std::function<QWidget *()> make, std::function<void(QWidget *)> then)
{
    auto *w = new QWidget;
    w->setFixedSize(size);
    ScreenMetrics::attach(w, ScreenMetrics{QSizeF(size), {}, {}, {}});
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    auto *nav = new Navigator(w);
    column->addWidget(nav);
    OverlayHost::install(w);
    // Shared by both lambdas; the QPointer turns null if the page is deleted first, and the
    // follow-up is then skipped.
    auto view = std::make_shared<QPointer<QWidget>>();
    auto pushing = nav->push(Route::page([view, make] { return *view = make(); }));
    Q_UNUSED(pushing);
    // With w as context, the timer is dropped if the window dies.
    if (then)
        QTimer::singleShot(0, w, [view, then] {
            if (*view)
                then(*view);
        });
    return w;
}

QWidget *captioned(const QString &caption, QWidget *window)
{
    return galleryColumn({new GalleryCaption(caption), window});
}
