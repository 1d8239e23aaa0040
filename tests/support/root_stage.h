#pragma once
// A window standing in for the app's: its own screen metrics, the light theme and a root navigator whose
// first page stands in for the shell, which is where the device preview and the flows open from.

#include "core/design/lark_theme.h"
#include "core/design/theme_data.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

struct RootStageOptions {
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // An overlay host on the window, for toasts and snack bars that reach the app's own.
    bool overlay = false;
};

struct RootStage {
    explicit RootStage(QSize size, RootStageOptions options = {})
    {
        root = std::make_unique<QWidget>();
        root->setLayoutDirection(options.direction);
        root->resize(size);
        ScreenMetrics::attach(root.get(), ScreenMetrics{QSizeF(size), {}, {}, {}});
        Scope<ThemeData>::attach(root.get(), LarkTheme::of(Brightness::light));
        if (options.overlay)
            OverlayHost::install(root.get());
        auto *column = new QVBoxLayout(root.get());
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(root.get());
        column->addWidget(nav);
        auto first = nav->push(Route::page([this] { return shell = new QWidget; }));
        Q_UNUSED(first);
        root->show();
        root->activateWindow();
    }

    ~RootStage()
    {
        // An opener resumes from the event loop once the navigator has gone.
        root.reset();
        QCoreApplication::processEvents();
    }

    RootStage(const RootStage &) = delete;
    RootStage &operator=(const RootStage &) = delete;

    std::unique_ptr<QWidget> root;
    Navigator *nav = nullptr;
    QPointer<QWidget> shell;
};
