#pragma once
// The workspaces list page.

#include "toolkit/view.h"

#include <qcoro/qcorotask.h>

class WorkspacesScreen : public View {
    Q_OBJECT
public:
    explicit WorkspacesScreen(QWidget *parent = nullptr);

    // Pushes the page on the context's navigator; completes when it is popped.
    static QCoro::Task<void> open(QWidget *context);
};
