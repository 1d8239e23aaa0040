#pragma once
// A plain-text tooltip shown by the window's overlay host when the pointer rests on the widget.

#include <QString>
#include <QWidget>
#include <functional>

class Tooltip {
public:
    // Replaces an earlier text; an empty text removes the tooltip.
    static void attach(QWidget *target, const QString &text);
    // The text is asked for each time the pointer rests; an empty answer shows nothing (a label that
    // shows its whole text only when it is cut).
    static void attach(QWidget *target, std::function<QString()> text);
    static QString textOf(const QWidget *target);
};
