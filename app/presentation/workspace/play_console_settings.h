#pragma once
// The Play Console's web address, a setting of the build shared by the wizard's console page and the
// webhook screen's Google Play section.

#include <QString>

namespace PlayConsoleSettings {

QString address();
// Opens it in the browser; the outcome is ignored.
void open();

}  // namespace PlayConsoleSettings
