#pragma once
// The theme values Fernkit views fall back on when their owner passes no colour or text style:
// a FernkitTheme attached with Scope above the view (a demo with its own theme), else the app theme.

#include <QColor>
#include <QFont>

class QWidget;

struct FernkitTheme {
    QColor primary = QColor(0xFF0E0E10);
    QColor pageBackground = QColor(0xFFFFFFFF);
    QColor onSurface = QColor(0xFF0E0E10);
    QColor onSurfaceVariant = QColor(0xFF6E6E73);
    QColor highestSurfaceContainer = QColor(0xFFF5F5F7);
    // The list-row fill; invalid when the theme sets none.
    QColor listTileColor;
    QFont titleSmall = font(14, QFont::Medium);
    QFont headlineSmall = font(24, QFont::ExtraBold, -0.6);
    QFont labelSmall = font(11, QFont::DemiBold);
    QFont bodyMedium = font(14, QFont::Normal);
    QColor labelSmallColor = QColor(0xFF6E6E73);

    bool operator==(const FernkitTheme &) const = default;

    // The nearest FernkitTheme attached above the widget, else the roles of the app theme in scope.
    static FernkitTheme of(const QWidget *widget);
    static QFont font(qreal pixelSize, QFont::Weight weight, qreal letterSpacing = 0);
};
