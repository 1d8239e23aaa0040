/*
 * Keeps a watcher on the UI style and answers each change with a relayout and repaint, unless a
 * subclass overrides styleChanged.
 */
#include "core/design/styled_view.h"

#include "core/design/ui_style_of.h"

StyledView::StyledView(QWidget *parent)
    : View(parent), m_watcher(new UiStyleWatcher(this, [this](UiStyle style) { styleChanged(style); }))
{
}

UiStyle StyledView::uiStyle() const
{
    return m_watcher->style();
}

void StyledView::styleChanged(UiStyle)
{
    updateGeometry();
    update();
}
