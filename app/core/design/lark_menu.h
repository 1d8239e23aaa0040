#pragma once
// A pop-up menu of text entries on the window's overlay host: a rounded box with a line border, one
// row per entry. Arrows move between the entries, Enter or a click chooses one. The look is the
// design system's unless a caller (the tracker) gives its own.

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/design/lark_colors.h"
#include "toolkit/box_shadow.h"

class QFont;
class QPainter;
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
    int padding = 6;  // above the first entry and below the last
    qreal radius = 14;
    // Colours of the look's own; unset: the tokens canvas, line, ink (the hover tint) and accent.
    std::optional<QColor> fill{};
    std::optional<QColor> side{};
    std::optional<QColor> tint{};
    std::optional<QColor> ring{};
    QList<BoxShadow> shadows{};  // under the box
    // Entries say whether they are the current one (-1: none).
    bool checkable = false;
    int current = -1;
    // Paints an entry's label in the entry's rectangle in place of the design system's text, and
    // gives the entry's natural width; both or neither.
    std::function<void(QPainter &, const QRectF &entry, const QString &label, bool current, const QFont &base,
                       Qt::LayoutDirection)>
        paintLabel{};
    std::function<qreal(const QString &label, const QFont &base)> entryWidth{};
    // The first entry takes the focus when the menu opens; off: the menu does, and Down goes to the first.
    bool focusFirst = true;
};

// Opens the menu below anchorRect (in anchor's coordinates; its whole rectangle when empty) and
// completes with the chosen entry's index, or -1 when it was dismissed or there is no overlay host.
QCoro::Task<int> showLarkMenu(QWidget *anchor, QList<LarkMenuEntry> entries, LarkMenuLook look = {},
                              QRect anchorRect = {});

// The menu view showLarkMenu floats, unshown (the gallery renders it). Choosing an entry closes the
// host's pop-up with its index.
QWidget *larkMenuView(const QList<LarkMenuEntry> &entries, const LarkMenuLook &look = {});
