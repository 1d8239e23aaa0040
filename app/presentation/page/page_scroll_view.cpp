#include "presentation/page/page_scroll_view.h"

#include "core/design/thin_scroll_bar.h"
#include "presentation/page/lark_layout.h"
#include "toolkit/scope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>

namespace {

// The column's size hint takes its height at the width it is shown at. Qt's takes it at the layout's
// own hint width, which the page is never shown at: the scroll area asks for the hint whenever its
// content's layout changes, and every wrapped text on the page was laid out once more for it.
class PageContent : public QWidget {
public:
    QSize sizeHint() const override
    {
        const QLayout *l = layout();
        if (!l || !l->hasHeightForWidth() || !testAttribute(Qt::WA_Resized))
            return QWidget::sizeHint();
        const QSize hint = l->sizeHint();
        return QSize(hint.width(), l->totalHeightForWidth(width()));
    }
};

}  // namespace

PageScrollView::PageScrollView(bool hasTabBar, qreal maxWidth, QWidget *parent)
    : QScrollArea(parent), m_hasTabBar(hasTabBar), m_maxWidth(maxWidth)
{
    setObjectName(QStringLiteral("pageScroll"));
    setFrameShape(QFrame::NoFrame);
    // A click lets the keys scroll it; Tab passes it by (it has no focus to show).
    setFocusPolicy(Qt::ClickFocus);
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

    m_content = new PageContent;
    m_content->setObjectName(QStringLiteral("pageContent"));
    m_content->setAutoFillBackground(false);
    // The column keeps its children at the top by a stretch below it, not by aligning the layout: an
    // aligned layout gets its size hint, which is short of the height its wrapped text needs.
    auto *outer = new QVBoxLayout(m_content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_column = new QVBoxLayout;
    m_column->setSpacing(0);
    outer->addLayout(m_column);
    outer->addStretch(1);
    m_content->installEventFilter(this);
    setWidget(m_content);
    refreshPadding();
}

void PageScrollView::refreshPadding()
{
    const QMarginsF padding = LarkLayout::scrollPadding(this, m_hasTabBar, m_maxWidth);
    if (padding == m_padding && m_column->contentsMargins() == padding.toMargins())
        return;
    m_padding = padding;
    m_column->setContentsMargins(padding.toMargins());
}

bool PageScrollView::eventFilter(QObject *watched, QEvent *event)
{
    // Content that shrinks (a list filtered down) gives back its height: the area sizes it again once
    // the content is laid out. As a layout request of its own, so that a window settling its
    // layouts before a frame settles this too, and the frame is not drawn again after it.
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    return QScrollArea::eventFilter(watched, event);
}

void PageScrollView::fitContent()
{
    const int w = viewport()->width();
    const int needed = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
    const int h = std::max(viewport()->height(), std::max(needed, m_content->minimumHeight()));
    // Only a change resizes: a resize that changes nothing would ask for another layout pass.
    if (m_content->height() != h && m_content->width() == w)
        m_content->resize(w, h);
}

bool PageScrollView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::LayoutDirectionChange:
        refreshPadding();
        break;
    case QEvent::LayoutRequest:
        fitContent();
        break;
    default:
        // The pane's metrics or the shell's scope changed above this page.
        if (event->type() == ScopeChangeEvent::eventType())
            refreshPadding();
        break;
    }
    return QScrollArea::event(event);
}

QVBoxLayout *PageScrollView::replaceBlock(QWidget *&block, const QString &name)
{
    if (block) {
        m_column->removeWidget(block);
        block->hide();
        block->setParent(nullptr);
        block->deleteLater();
    }
    block = new QWidget;
    block->setObjectName(name);
    auto *inner = new QVBoxLayout(block);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    m_column->addWidget(block);
    return inner;
}
