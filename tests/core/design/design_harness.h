#pragma once
// A themed, shown host for design-system widgets, and pixel reads from what they paint.

#include "core/design/animated_theme.h"
#include "core/design/style_themes.h"
#include "core/design/theme_data.h"
#include "toolkit/scope.h"

#include <QImage>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

struct DesignHost {
    explicit DesignHost(std::optional<ThemeData> theme = std::nullopt, QSize size = QSize(420, 320))
    {
        window.resize(size);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->setAlignment(Qt::AlignTop);
        if (theme)
            Scope<ThemeData>::attach(&window, *theme);
    }

    // Adds the widget and shows the window (once).
    template <typename W>
    W *add(W *widget)
    {
        window.layout()->addWidget(widget);
        if (!window.isVisible()) {
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                qWarning("design host window not exposed");
        }
        QCoreApplication::processEvents();
        return widget;
    }

    void setTheme(const ThemeData &theme)
    {
        Scope<ThemeData>::attach(&window, theme);
        QCoreApplication::processEvents();
    }

    QWidget window;
};

// The colour the widget paints at a point of its own.
inline QColor pixelAt(QWidget *w, QPoint p)
{
    return w->grab().toImage().pixelColor(p * w->devicePixelRatioF());
}

// Within a couple of steps per channel (anti-aliasing, rounding).
inline bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

inline ThemeData adaptiveTheme(Brightness b, QRgb accent)
{
    return StyleThemes::of(UiStyle::adaptive, b, QColor::fromRgba(accent));
}
