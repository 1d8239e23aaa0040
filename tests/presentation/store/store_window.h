/*
 * Builds a complete window in the constructor and takes it down in the destructor. Metrics and
 * theme are attached to the root before the first route is pushed, so the page can find them
 * there. The route's builder stores the page in content, which keeps pointing at it when other
 * pages cover it, while top() follows the current route.
 */
#pragma once
// A window for the store's views: its own screen size, the light theme, an overlay host and a root
// navigator whose first page is the view under test.

#include "core/design/lark_theme.h"
#include "core/design/theme_data.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

struct StoreWindow {
    StoreWindow(QSize size, std::function<QWidget *()> page, Brightness brightness = Brightness::light)
    {
        root = std::make_unique<QWidget>();
        root->resize(size);
        ScreenMetrics::attach(root.get(), ScreenMetrics{QSizeF(size), {}, {}, {}});
        Scope<ThemeData>::attach(root.get(), LarkTheme::of(brightness));
        auto *column = new QVBoxLayout(root.get());
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(root.get());
        column->addWidget(nav);
        OverlayHost::install(root.get());
        auto first = nav->push(Route::page([this, page] { return content = page(); }));
        Q_UNUSED(first);
        root->show();
        root->activateWindow();
        const bool exposed = QTest::qWaitForWindowExposed(root.get());
        Q_UNUSED(exposed);
    }

    ~StoreWindow()
    {
        root.reset();
        // Handles events still queued after the teardown, so they do not run into the next window.
        QCoreApplication::processEvents();
    }

    QWidget *top() const { return nav->currentRoute() ? nav->currentRoute()->content() : nullptr; }

    std::unique_ptr<QWidget> root;
    Navigator *nav = nullptr;
    // Becomes null by itself if the page is deleted.
    QPointer<QWidget> content;
};

}  // namespace
