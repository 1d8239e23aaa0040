#pragma once
// The skills screens' copy routine, also used by the store tab: puts a text on the clipboard, then shows
// a success toast with the message while the calling view is still shown.

#include <QString>

class QWidget;

// A context that has gone (hidden, popped, deleted while the clipboard was written) gets no toast.
void copy(QWidget *context, const QString &text, const QString &message);
