#pragma once
// The AI-skills page.

#include "toolkit/view.h"

#include <qcoro/qcorotask.h>

class SkillsScreen : public View {
    Q_OBJECT
public:
    explicit SkillsScreen(QWidget *parent = nullptr);

    // Pushes the page on the context's navigator; completes when it is popped.
    static QCoro::Task<void> open(QWidget *context);
};
