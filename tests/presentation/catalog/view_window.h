#pragma once
// A window for the catalog's tab views and pages as the user meets them: a size, a UI style, a
// brightness and a language, a toast host, a root navigator whose first page is the view, and the URL
// opener's calls recorded.

#include "core/design/lark_toast.h"
#include "core/design/style_themes.h"
#include "core/l10n_context.h"
#include "core/ui_style_cubit.h"
#include "engine/method_channel.h"
#include "engine/view_controller.h"
#include "plugins/plugin_channels.h"
#include "support/await_sync.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/state_provider.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

struct ViewLook {
    UiStyle style = UiStyle::classic;
    Brightness brightness = Brightness::light;
    QString language = QStringLiteral("en");
};

struct ViewWindow {
    std::unique_ptr<engine::ViewController> platform = std::make_unique<engine::ViewController>();
    QStringList opened;
    std::unique_ptr<UiStyleCubit> cubit = std::make_unique<UiStyleCubit>(nullptr);
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Navigator *nav = nullptr;
    QPointer<QWidget> view;

    ViewWindow(QSize size, ViewLook look, std::function<QWidget *()> make)
    {
        const engine::MethodChannel opener(platform->messenger(), plugins::channels::urlOpener);
        opener.setSyncMethodCallHandler([this](const engine::MethodCall &call) {
            opened << call.arguments.toMap().value(QStringLiteral("url")).toString();
            return engine::MethodResult::success(true);
        });
        try {
            awaitSync(cubit->select(look.style));
        } catch (...) {
            // No store: the style still holds for this run.
        }
        window->resize(size);
        ScreenMetrics::attach(window.get(), ScreenMetrics{QSizeF(size), {}, {}, {}});
        Scope<ThemeData>::attach(window.get(), StyleThemes::of(look.style, look.brightness, QColor(0xFFE8623A)));
        L10nContext::attach(window.get(), Locale(look.language));
        StateProvider::provide(window.get(), cubit.get());
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(window.get());
        column->addWidget(nav);
        OverlayHost::install(window.get());
        auto pushing = nav->push(Route::page([this, make] { return view = make(); }));
        Q_UNUSED(pushing);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        QCoreApplication::processEvents();
    }
    ~ViewWindow()
    {
        window.reset();
        QCoreApplication::processEvents();
    }

    // The holder has no store: the new style holds, its write fails.
    void setStyle(UiStyle style)
    {
        try {
            awaitSync(cubit->select(style));
        } catch (...) {
        }
        QCoreApplication::processEvents();
    }

    QWidget *top() const
    {
        Route *route = nav->currentRoute();
        return route ? route->content() : nullptr;
    }
    // Waits for a page of that class on top.
    template <typename T>
    T *waitForTop() const
    {
        if (!QTest::qWaitFor([this] { return nav->depth() >= 2 && qobject_cast<T *>(top()) && top()->isVisible(); }))
            return nullptr;
        return qobject_cast<T *>(top());
    }
    QString toast() const
    {
        auto *snack = qobject_cast<LarkToastView *>(OverlayHost::of(window.get())->currentSnack());
        return snack ? snack->message() : QString();
    }
};

inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

}  // namespace
