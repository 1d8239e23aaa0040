#pragma once
// The workspaces list page. Until its own screen lands: the app bar of a pushed page over its heading.

#include "presentation/shell/stand_in_page.h"

#include <qcoro/qcorotask.h>

class WorkspacesScreen : public StandInPage {
    Q_OBJECT
public:
    explicit WorkspacesScreen(QWidget *parent = nullptr);

    // Pushes the page on the context's navigator; completes when it is popped.
    static QCoro::Task<void> open(QWidget *context);
};
