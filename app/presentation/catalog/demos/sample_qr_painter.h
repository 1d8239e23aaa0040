#pragma once
// A decorative QR-style pattern for the checkout demo: 25 by 25 modules with the three finder
// squares, the rest from a generator seeded with 42. It encodes nothing and is not meant to be scanned.

#include <QSizeF>
#include <QVector>

class QPainter;

struct SampleQrPainter {
    static constexpr int kModules = 25;
    static constexpr unsigned kSeed = 42;

    // Row by row from row 0, each row from column 0: true for a dark module. The same every call.
    static QVector<bool> modules();
    // Whether the module lies in one of the three 8-by-8 corner zones.
    static bool inFinderZone(int row, int column);

    // Dark modules as black squares of side width / 25 from the top left; light ones stay unpainted.
    static void paint(QPainter &painter, const QSizeF &size);
};
