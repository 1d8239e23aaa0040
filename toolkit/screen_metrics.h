#pragma once
// The screen size and safe insets that the views of a subtree lay out against.

#include <QMarginsF>
#include <QSizeF>
#include <QWidget>
#include <functional>

struct ScreenMetrics {
    QSizeF size;
    QMarginsF padding;      // safe insets: what system bars or device shapes cover
    QMarginsF viewPadding;  // the same insets, not reduced by the keyboard
    QMarginsF viewInsets;   // what the keyboard covers

    bool operator==(const ScreenMetrics &) const = default;

    // The nearest metrics at or above the widget; the window's size with no insets when none.
    static ScreenMetrics of(const QWidget *widget);
    static void attach(QWidget *widget, ScreenMetrics metrics);

    // Keeps the widget's metrics at adjust(inherited metrics, the widget's own size), refreshed
    // when the widget resizes or the metrics above it change. With no adjust, only the size follows.
    using Adjust = std::function<ScreenMetrics(ScreenMetrics inherited, QSizeF ownSize)>;
    static void follow(QWidget *widget, Adjust adjust = {});
};
