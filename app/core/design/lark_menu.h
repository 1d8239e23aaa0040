#pragma once
// A pop-up menu of text entries on the window's overlay host: canvas with a line border, radius 14,
// one row per entry. Arrows move between the entries, Enter or a click chooses one.

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "core/design/lark_colors.h"

class QWidget;

struct LarkMenuEntry {
    QString label;
    QColor LarkColors::*token = &LarkColors::ink;  // the label's colour
};

struct LarkMenuLook {
    int entryHeight = 48;
    int minimumWidth = 200;
    QString name = QStringLiteral("larkMenu");          // the menu view's object name
    QString entryName = QStringLiteral("menuEntry");    // entries are "<entryName>-<index>"
};

// Opens the menu below anchorRect (in anchor's coordinates; its whole rectangle when empty) and
// completes with the chosen entry's index, or -1 when it was dismissed or there is no overlay host.
QCoro::Task<int> showLarkMenu(QWidget *anchor, QList<LarkMenuEntry> entries, LarkMenuLook look = {},
                              QRect anchorRect = {});

// The menu view showLarkMenu floats, unshown (the gallery renders it). Choosing an entry closes the
// host's pop-up with its index.
QWidget *larkMenuView(const QList<LarkMenuEntry> &entries, const LarkMenuLook &look = {});
