#pragma once
// Runs a callback once, right after the widget's next paint (the toolkit's post-frame callback).

#include <QWidget>
#include <functional>

// Nothing runs if the widget goes away first.
void afterNextPaint(QWidget *widget, std::function<void()> callback);
