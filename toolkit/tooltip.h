#pragma once
// A plain-text tooltip shown by the window's overlay host when the pointer rests on the widget.

#include <QString>
#include <QWidget>

class Tooltip {
public:
    // Replaces an earlier text; an empty text removes the tooltip.
    static void attach(QWidget *target, const QString &text);
    static QString textOf(const QWidget *target);
};
