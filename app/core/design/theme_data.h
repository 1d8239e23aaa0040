#pragma once
// A complete theme: brightness, colour scheme, text themes, control themes and the Lark tokens it carries.

#include "core/design/color_scheme.h"
#include "core/design/component_themes.h"
#include "core/design/lark_colors.h"
#include "core/design/text_style.h"

#include <QString>
#include <optional>

class QWidget;

enum class SplashStyle { ripple, sparkle };
enum class PageTransition { platformDefault, horizontalSlide };

struct ThemeData {
    Brightness brightness = Brightness::light;
    ColorScheme colorScheme = ColorScheme::baseline(Brightness::light);
    TextTheme textTheme = TextTheme::standard(QColor(0x1D, 0x1B, 0x20));
    TextTheme primaryTextTheme = TextTheme::standard(QColor(0xFF, 0xFF, 0xFF));
    QString fontFamily;
    QColor primaryColor = colorScheme.primary;
    QColor scaffoldBackground = colorScheme.surface;
    SplashStyle splash = SplashStyle::ripple;
    PageTransition pageTransition = PageTransition::platformDefault;

    AppBarThemeData appBar;
    NavigationBarThemeData navigationBar;
    BottomNavigationBarThemeData bottomNavigationBar;
    TabBarThemeData tabBar;
    BottomSheetThemeData bottomSheet;
    ButtonThemeData filledButton;
    ButtonThemeData textButton;
    ButtonThemeData outlinedButton;
    ButtonThemeData elevatedButton;
    InputThemeData input;
    DividerThemeData divider;
    ProgressThemeData progress;
    SnackBarThemeData snackBar;

    // The one theme extension of the app; none in a bare theme.
    std::optional<LarkColors> larkColors;

    bool operator==(const ThemeData &) const = default;

    // The toolkit's default theme for the brightness: baseline scheme, default type scale, no extension.
    static ThemeData fallback(Brightness brightness = Brightness::light);

    // The blend shown while one theme animates into another: colours blend, everything else switches
    // half way.
    ThemeData lerp(const ThemeData &other, double t) const;
};

// The theme in scope for the widget, or the default light theme when none is above it.
ThemeData themeOf(const QWidget *widget);
