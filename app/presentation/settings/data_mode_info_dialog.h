#pragma once
// The dialog that explains what test mode changes, opened from the settings' data-mode section and
// from the notifications view.

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

class DataModeInfoDialog {
public:
    struct Change {
        QString icon;
        QString title;
        QString text;
    };
    // The dialog's rows, in the texts in scope of the context.
    static QList<Change> changes(const QWidget *context);

    // A modal dialog on the root navigator above the context, closed by its barrier, Esc or "Got
    // it"; completes when it has closed (at once without a navigator).
    static QCoro::Task<void> show(const QWidget *context);
};
