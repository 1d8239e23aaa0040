#pragma once
// The sales-alerts inbox page.

#include "toolkit/view.h"

#include <qcoro/qcorotask.h>

class NotificationsScreen : public View {
    Q_OBJECT
public:
    explicit NotificationsScreen(QWidget *parent = nullptr);

    // Pushes the page on the context's navigator; completes when it is popped.
    static QCoro::Task<void> open(QWidget *context);
};
