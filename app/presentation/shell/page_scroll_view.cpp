/*
 * A vertically scrolling page whose single column takes its padding from the layout metrics around
 * it. The constructor clears the backgrounds of area, viewport and content, builds the column and
 * then sets its first margins, so m_column must exist before refreshPadding runs there. Later,
 * event calls refreshPadding on changes that can alter the padding.
 */
#include "presentation/shell/page_scroll_view.h"

#include "core/design/thin_scroll_bar.h"
#include "presentation/shell/lark_layout.h"
#include "toolkit/scope.h"

#include <QEvent>
#include <QVBoxLayout>

PageScrollView::PageScrollView(bool hasTabBar, qreal maxWidth, QWidget *parent)
    : QScrollArea(parent), m_hasTabBar(hasTabBar), m_maxWidth(maxWidth)
{
    setObjectName(QStringLiteral("pageScroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ThinScrollBar::install(this);
    // The page's backdrop (the canvas) shows through: no light viewport over a dark theme.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    QPalette clear = palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    viewport()->setPalette(clear);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("pageContent"));
    m_content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_content);
    m_column->setSpacing(0);
    m_column->setAlignment(Qt::AlignTop);
    setWidget(m_content);
    refreshPadding();
}

void PageScrollView::refreshPadding()
{
    const QMarginsF padding = LarkLayout::scrollPadding(this, m_hasTabBar, m_maxWidth);
    // Both values are compared because a zero padding can equal a still untouched m_padding while
    // the new layout holds the style's own margins.
    if (padding == m_padding && m_column->contentsMargins() == padding.toMargins())
        return;
    m_padding = padding;
    m_column->setContentsMargins(padding.toMargins());
}

bool PageScrollView::event(QEvent *event)
{
    // The padding is refreshed before QScrollArea handles the event, so a resize lays the content
    // out with the new margins.
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::LayoutDirectionChange:
        refreshPadding();
        break;
    default:
        // The pane's metrics or the shell's scope changed above this page.
        if (event->type() == ScopeChangeEvent::eventType())
            refreshPadding();
        break;
    }
    return QScrollArea::event(event);
}
