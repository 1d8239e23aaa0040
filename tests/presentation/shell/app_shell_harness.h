#pragma once
// A window holding an AppShell on a root navigator, with a snack host, compact by default.

#include "core/deep_link_service.h"
#include "presentation/shell/app_shell.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/screen_metrics.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

struct AppShellHarness {
    // links: the deep-link service the shell asks for its launch link; by default one without a
    // platform side (no launch link).
    explicit AppShellHarness(QSize size = QSize(400, 760), std::function<void(QWidget *root)> above = {},
                             std::unique_ptr<DeepLinkService> service = {})
    {
        links = service ? std::move(service) : std::make_unique<DeepLinkService>(nullptr);
        AppShell::useDeepLinkService(links.get());
        root = std::make_unique<QWidget>();
        root->resize(size);
        ScreenMetrics::attach(root.get(), ScreenMetrics{QSizeF(size), {}, {}, {}});
        if (above)
            above(root.get());
        auto *column = new QVBoxLayout(root.get());
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(root.get());
        column->addWidget(nav);
        OverlayHost::install(root.get());
        auto pushing = nav->push(Route::page([this] {
            shell = new AppShell;
            return shell.data();
        }));
        Q_UNUSED(pushing);
        root->show();
        QCoreApplication::processEvents();
    }

    ~AppShellHarness()
    {
        root.reset();
        AppShell::useDeepLinkService(nullptr);
    }

    // The page on top of the root navigator, or null when only the shell is there.
    QWidget *topPage() const
    {
        if (nav->depth() < 2)
            return nullptr;
        return nav->currentRoute()->content();
    }
    QString topName() const { return topPage() ? topPage()->objectName() : QString(); }

    std::unique_ptr<DeepLinkService> links;
    std::unique_ptr<QWidget> root;
    Navigator *nav = nullptr;
    QPointer<AppShell> shell;
};
