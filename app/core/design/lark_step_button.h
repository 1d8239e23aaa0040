#pragma once
// Base of the full-width buttons that end a flow step: one LarkButton filling the width, focus going
// to it. Subclasses say what it shows.

#include "toolkit/view.h"

class LarkButton;

class LarkStepButton : public View {
    Q_OBJECT
public:
    explicit LarkStepButton(QWidget *parent = nullptr);

    LarkButton *button() const { return m_button; }

private:
    LarkButton *m_button;
};
