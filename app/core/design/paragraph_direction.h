#pragma once
// The direction a paragraph is laid out in: its own first strong character decides (an English text
// keeps its full stop at its end in an Arabic layout); text with none (numbers, symbols) takes the
// layout's. Where the paragraph sits (its alignment) still follows the layout.

#include <QString>
#include <Qt>

inline Qt::LayoutDirection paragraphDirection(const QString &text, Qt::LayoutDirection layout)
{
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirL:
            return Qt::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return layout;
}
