#pragma once
// The direction a paragraph is laid out in: any right-to-left letter (Arabic, Hebrew) makes it run
// right to left, even when it starts with a Latin word ("Google Play" at the head of an Arabic
// sentence); a text with none but with Latin letters runs left to right (an English text keeps its
// full stop at its end in an Arabic layout); text with neither (numbers, symbols) takes the layout's.
// Where the paragraph sits (its alignment) still follows the layout.

#include <QString>
#include <Qt>

inline Qt::LayoutDirection paragraphDirection(const QString &text, Qt::LayoutDirection layout)
{
    bool leftToRight = false;
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirL:
            leftToRight = true;
            break;
        case QChar::DirR:
        case QChar::DirAL:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return leftToRight ? Qt::LeftToRight : layout;
}
