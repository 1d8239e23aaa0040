#pragma once
// The tracker's type scale ("Inter", tabular figures), radii and motion values.

#include "core/design/text_style.h"
#include "toolkit/curve.h"

#include <chrono>

// Text styles without a colour: the views colour them from the palette.
struct EtType {
    static const QString &family();  // "Inter"; the platform font stands in when it is missing

    static TextStyle display();     // 44 / 48, 600, -1.5
    static TextStyle headline();    // 28 / 34, 600, -0.8
    static TextStyle title();       // 22 / 28, 600, -0.5
    static TextStyle stat();        // 24 / 28, 600, -0.6
    static TextStyle section();     // 17 / 22, 600, -0.3
    static TextStyle body();        // 15 / 22, 400, -0.1
    static TextStyle bodyStrong();  // 15 / 22, 600, -0.1
    static TextStyle label();       // 13 / 18, 500, 0
    static TextStyle caption();     // 11 / 14, 600, 1.1
    static TextStyle micro();       // 10 / 12, 600, 0.8

    // Buttons and program-card titles: 16 / 22, 600, -0.1, proportional figures.
    static TextStyle button();
    // The profile statistic value: 18 / 22, 600, -0.4.
    static TextStyle profileStat();
};

// The style with another weight.
TextStyle etWeight(TextStyle style, int weight);

namespace EtRadius {
inline constexpr qreal xs = 8;     // level badge, select chip
inline constexpr qreal recordIcon = 10;
inline constexpr qreal sm = 12;    // icon boxes, square icon buttons
inline constexpr qreal thumb = 14; // meal thumbnails
inline constexpr qreal md = 16;    // search field, snack bar, popup menu
inline constexpr qreal lg = 20;    // record tiles, meal rows, settings tiles, compact cards
inline constexpr qreal program = 24;
inline constexpr qreal xl = 28;    // cards, avatar, top of bottom sheets
inline constexpr qreal pill = 999;
}  // namespace EtRadius

namespace EtMotion {
using namespace std::chrono_literals;
inline constexpr std::chrono::milliseconds standard = 220ms;
inline constexpr std::chrono::milliseconds reveal = 900ms;
inline constexpr std::chrono::milliseconds press = 120ms;
inline constexpr double pressScale = 0.97;
inline constexpr std::chrono::milliseconds tabDot = 250ms;
// Every animation of the sample.
inline const Curve &curve()
{
    return Curves::easeOutCubic;
}
}  // namespace EtMotion
