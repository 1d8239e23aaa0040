/*
 * Maps modes to stored names and back; the way back compares against themeModeName(), so each
 * spelling stands once.
 */
#include "core/theme_mode.h"

#include <array>

namespace {
// A mode left out here could be stored but not read back.
constexpr std::array kModes{ThemeMode::system, ThemeMode::light, ThemeMode::dark};
}

QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        break;
    }
    return QStringLiteral("system");
}

std::optional<ThemeMode> themeModeFromName(const QString &name)
{
    for (ThemeMode mode : kModes) {
        if (themeModeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}
