#pragma once
// Whether the app follows the desktop's light or dark preference or forces one of them.

#include <QString>
#include <optional>

enum class ThemeMode { system, light, dark };

// The stored name, and back by exact name.
QString themeModeName(ThemeMode mode);
std::optional<ThemeMode> themeModeFromName(const QString &name);
