#pragma once
// Shortcut labels of the desktop chrome, the icon colour the chrome's buttons hand to their icons, and
// the room the window's own buttons take at the top of the window.

#include <QColor>
#include <QMargins>
#include <QString>

class QWidget;

namespace DesktopChrome {

// The window buttons sit in the top 52 points at the leading edge (the left, or the right in
// right-to-left text); bars up there keep this much room before their first control.
inline constexpr int kWindowButtonsInset = 84;
inline constexpr int kWindowButtonsBand = 52;
// Set (true) on a window whose content reaches its top leading corner, under the window buttons.
inline constexpr char kWindowButtonsProperty[] = "larkWindowButtons";

// How far from its leading edge a view must keep its first control at height y (in the view's own
// coordinates) to stay clear of the window's buttons; 0 where the view is not under them.
int windowButtonsRoom(const QWidget *widget, int y);

// Margins given as leading and trailing: swapped for a right-to-left widget, since Qt's layouts
// mirror their items but not their margins.
QMargins logicalMargins(const QWidget *widget, int leading, int top, int trailing, int bottom);

// The label of the shortcut that pairs the primary modifier with the key.
QString shortcut(const QString &key);

// The icon colour in effect at the widget: the nearest one set above it, else the theme's ink.
QColor iconColorOf(const QWidget *widget);
// Sets the icon colour for the subtree; icons below that read it repaint when it changes.
void setIconColor(QWidget *widget, const QColor &color);

} // namespace DesktopChrome
