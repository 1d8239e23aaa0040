#pragma once
// The Play Console's web address, a setting of the build shared by the wizard's console page and the
// webhook screen's Google Play section.

#include <QString>

class QWidget;

namespace PlayConsoleSettings {

QString address();
// Opens it in the browser. When no browser opens, the address is copied and a toast above the
// context says so.
void open(QWidget *context);

}  // namespace PlayConsoleSettings
