#include "core/design/drag_dismiss.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace DragDismiss {

void install(QAbstractScrollArea *list)
{
    QObject::connect(list->verticalScrollBar(), &QAbstractSlider::sliderPressed, list, [list] {
        QWidget *focused = QApplication::focusWidget();
        // A field of the list's window: the list's own, or the shell's search field above it.
        if (!focused || focused->window() != list->window())
            return;
        if (!qobject_cast<QLineEdit *>(focused) && !qobject_cast<QTextEdit *>(focused))
            return;
        // To the list itself, or the nearest view above it that takes focus, so the page's keys and
        // shortcuts keep working.
        for (QWidget *w = list; w; w = w->parentWidget())
            if (w->focusPolicy() != Qt::NoFocus) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        focused->clearFocus();
    });
}

}  // namespace DragDismiss
