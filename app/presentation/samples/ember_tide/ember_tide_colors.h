#pragma once
// The tracker sample's fourteen colour tokens in a light and a dark palette, with the dark-mode edge
// and the shadow recipes that go with each.

#include "toolkit/box_shadow.h"

#include <QColor>
#include <QList>
#include <optional>

// A 1-pixel border on every side, or none.
struct EtEdge {
    QColor color;
    qreal width = 1;

    bool operator==(const EtEdge &) const = default;
};

struct EmberTideColors {
    QColor canvas;
    QColor surface;
    QColor surfaceSunken;
    QColor line;
    QColor ink;
    QColor inkMuted;
    QColor inkSubtle;
    QColor primary;
    QColor onPrimary;
    QColor primarySoft;
    QColor protein;
    QColor carbs;
    QColor fat;
    QColor positive;
    bool isDark = false;

    bool operator==(const EmberTideColors &) const = default;

    static const EmberTideColors &light();
    static const EmberTideColors &dark();

    // Dark surfaces are told apart by a line border instead of a shadow.
    std::optional<EtEdge> edge() const;
    // The enabled primary button's coloured shadow; empty in the dark palette.
    QList<BoxShadow> glow() const;
    // Cards, tiles, rows, filled icon buttons, quick-add chips, the avatar; empty in the dark palette.
    QList<BoxShadow> e1() const;
    // The floating tab bar; empty in the dark palette.
    QList<BoxShadow> e2() const;

    // A theme change switches the whole palette at its midpoint; colours never blend.
    EmberTideColors lerp(const EmberTideColors *other, double t) const;
};
