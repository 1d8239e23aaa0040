#pragma once
// The 50 × 50 leading icon (52 × 52 with the flag's overhang) of a transaction row: the app's icon, or a store glyph tile, with the country flag.

#include "data/models/alert_event.h"

#include <QWidget>

class StoreIcon : public QWidget {
    Q_OBJECT
public:
    explicit StoreIcon(const AlertEvent &event, QWidget *parent = nullptr);

    // The glyph that stands for a store text (case-insensitive).
    static QString glyphFor(const QString &store);

    QSize sizeHint() const override { return {52, 52}; }
};
