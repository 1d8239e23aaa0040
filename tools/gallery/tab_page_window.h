#pragma once
// A stand-in window for one tab view or page: a fixed size, its own screen metrics, a toast host and a
// root navigator whose first page is the view; then is called with the view once it is placed.

#include <QSize>
#include <QWidget>
#include <functional>

QWidget *tabPageWindow(QSize size, std::function<QWidget *()> make, std::function<void(QWidget *)> then = {});
// A caption over the window.
QWidget *captioned(const QString &caption, QWidget *window);
