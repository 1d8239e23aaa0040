/*
 * Builds a shown window around a single demo so that tests can click it, read the toast it raised
 * and sample painted pixels. Constructing a DemoHost does the setup in a fixed order: theme,
 * navigator, overlay host, first page, then show and a wait for exposure, so tests can use `demo`
 * once the constructor returns. The free functions take a widget or colours and keep no state.
 */
#pragma once
// A themed window with a navigator and a toast host whose first page shows one demo at a given width.

#include "core/design/lark_toast.h"
#include "core/design/style_themes.h"
#include "core/design/theme_data.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace demotest {

inline ThemeData theme(Brightness brightness = Brightness::light, UiStyle style = UiStyle::adaptive)
{
    return StyleThemes::of(style, brightness, QColor(0xFF, 0x6B, 0x4A));
}

template <typename Demo>
struct DemoHost {
    explicit DemoHost(int width = 360, Brightness brightness = Brightness::light,
                      std::function<Demo *()> build = [] { return new Demo; })
    {
        // The page has 20 px margins left and right, so a 360 px demo gets a 400 px window and
        // fits exactly.
        window.resize(width + 40, 1000);
        Scope<ThemeData>::attach(&window, theme(brightness));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&window);
        layout->addWidget(nav);
        OverlayHost::install(&window);
        QCoro::Task<QVariant> first = nav->push(Route::page([this, width, build] {
            auto *page = new QWidget;
            auto *column = new QVBoxLayout(page);
            column->setContentsMargins(20, 20, 20, 20);
            demo = build();
            demo->setFixedWidth(width);
            // A stretch below rather than a top alignment, so the demo gets the height its width needs.
            column->addWidget(demo);
            column->addStretch(1);
            return page;
        }));
        Q_UNUSED(first);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("demo window not exposed");
        QCoreApplication::processEvents();
    }

    QString toast() const
    {
        // No snack and a snack of another type both cast to null, and both give an empty string.
        auto *view = qobject_cast<LarkToastView *>(OverlayHost::of(&window)->currentSnack());
        return view ? view->message() : QString();
    }
    // Falls back to info when no toast is up, so check toast() as well.
    LarkToastType toastType() const
    {
        auto *view = qobject_cast<LarkToastView *>(OverlayHost::of(&window)->currentSnack());
        return view ? view->type() : LarkToastType::info;
    }

    QWidget window;
    Navigator *nav = nullptr;
    Demo *demo = nullptr;
};

// The point (-1, -1) means the widget's centre.
inline void click(QWidget *widget, QPoint at = {-1, -1})
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at == QPoint(-1, -1) ? widget->rect().center() : at);
}

// The colour the widget paints at a point of its own.
inline QColor pixelAt(QWidget *w, QPoint p)
{
    // The grabbed image is in device pixels: at ratio 2, point (10, 50) reads (20, 100).
    return w->grab().toImage().pixelColor(p * w->devicePixelRatioF());
}

// Compares channel by channel and ignores alpha.
inline bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace demotest
