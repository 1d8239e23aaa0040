#pragma once
// A line edit's text cursor in a colour of its own (Qt draws it in the text colour): the edit's caret is
// hidden and a blinking one painted over it.

#include <QColor>

class QLineEdit;

class CaretColor {
public:
    // Replaces an earlier colour; an invalid colour gives the edit back its own caret.
    static void apply(QLineEdit *edit, const QColor &color);
};
