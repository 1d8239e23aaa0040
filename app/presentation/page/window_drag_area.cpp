#include "presentation/page/window_drag_area.h"

#include "toolkit/window_chrome.h"

#include <QHBoxLayout>

WindowDragArea::WindowDragArea(QWidget *child, QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    // Enter reports true and leave false; hiding or deleting the area while the pointer is over it
    // also reports false, so the runner never keeps dragging from a strip that is gone.
    WindowChrome::trackDragArea(this);
    setChild(child);
}

void WindowDragArea::setChild(QWidget *child)
{
    if (child == m_child)
        return;
    auto *box = static_cast<QHBoxLayout *>(layout());
    if (m_child) {
        box->removeWidget(m_child);
        m_child->deleteLater();
    }
    m_child = child;
    if (child)
        box->insertWidget(0, child, 0, Qt::AlignLeft | Qt::AlignVCenter);
}
