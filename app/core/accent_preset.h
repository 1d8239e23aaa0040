#pragma once
// One accent colour choice: its stored identifier and its colours for the light and dark themes.

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>

struct AccentPreset {
    QString identifier;
    QRgb light;
    QRgb dark;

    QColor lightColor() const { return QColor::fromRgba(light); }
    QColor darkColor() const { return QColor::fromRgba(dark); }

    bool operator==(const AccentPreset &) const = default;

    // The six presets in picker order; coral first.
    static const QList<AccentPreset> &all();
    static const AccentPreset &coral();
    static const AccentPreset &blue();
    static const AccentPreset &violet();
    static const AccentPreset &pink();
    static const AccentPreset &green();
    static const AccentPreset &amber();
    static const AccentPreset &fallback() { return coral(); }
};
