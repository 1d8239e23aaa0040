#pragma once
// The compact layouts' per-tab texts and icons.

#include <QString>

class QWidget;

namespace TabTitles {

// The app bar's title: "Larkspan" for Home, else the tab's label.
QString title(const QWidget *context, int tab);
// The bottom bar's label.
QString label(const QWidget *context, int tab);
// Icon names: outlined for an unselected classic destination, filled otherwise.
QString outlinedIcon(int tab);
QString filledIcon(int tab);

} // namespace TabTitles
