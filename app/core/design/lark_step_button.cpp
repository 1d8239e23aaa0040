/*
 * Puts one LarkButton in a column without margins, so the button takes the full width and sets the
 * height.
 */
#include "core/design/lark_step_button.h"

#include "core/design/lark_button.h"

#include <QVBoxLayout>

LarkStepButton::LarkStepButton(QWidget *parent) : View(parent), m_button(new LarkButton)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    setFocusProxy(m_button);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}
