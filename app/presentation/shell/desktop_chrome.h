#pragma once
// Shortcut labels of the desktop chrome, and the icon colour the chrome's buttons hand to their icons.

#include <QColor>
#include <QString>

class QWidget;

namespace DesktopChrome {

// The label of the shortcut that pairs the primary modifier with the key.
QString shortcut(const QString &key);

// The icon colour in effect at the widget: the nearest one set above it, else the theme's ink.
QColor iconColorOf(const QWidget *widget);
// Sets the icon colour for the subtree; icons below that read it repaint when it changes.
void setIconColor(QWidget *widget, const QColor &color);

} // namespace DesktopChrome
