/*
 * Wraps a child and, while disabled, draws it through a colour matrix and can also keep input away
 * from it. The constructor and setConfig both end in apply, which turns the config into the
 * effect, the overlay's visibility and the focus policies. Blocking needs both disabled and
 * blocksInput; meanwhile each widget's own focus policy is parked in a dynamic property. Size
 * queries and geometry follow the child.
 */
#include "components/fernkit/src/widgets/disable_widget.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

// Lies over the child and swallows pointer input.
class DisableWidget::Blocker : public QWidget {
public:
    using QWidget::QWidget;

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            // Accepted and reported as handled, so the event does not travel on to the parent
            // widgets.
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

DisableWidget::DisableWidget(QWidget *child, DisableConfig config, QWidget *parent)
    : QWidget(parent), m_child(child), m_config(config), m_blocker(new Blocker(this))
{
    if (m_child) {
        m_child->setParent(this);
        setSizePolicy(m_child->sizePolicy());
    }
    // Without a child apply() returns early, so the overlay is hidden here; otherwise it would
    // appear along with its parent.
    m_blocker->hide();
    apply();
}

void DisableWidget::setConfig(DisableConfig config)
{
    m_config = config;
    apply();
}

ColorMatrixEffect *DisableWidget::filter() const
{
    return m_child ? qobject_cast<ColorMatrixEffect *>(m_child->graphicsEffect()) : nullptr;
}

void DisableWidget::apply()
{
    if (!m_child)
        return;
    if (m_config.disabled) {
        if (auto *effect = filter())
            effect->setMatrix(m_config.colorFilter);
        else
            m_child->setGraphicsEffect(new ColorMatrixEffect(m_config.colorFilter));
    } else {
        // Passing null removes the installed effect and deletes it.
        m_child->setGraphicsEffect(nullptr);
    }
    const bool block = m_config.disabled && m_config.blocksInput;
    m_blocker->setVisible(block);
    m_blocker->raise();
    if (block) {
        QWidget *focus = QApplication::focusWidget();
        // Setting NoFocus does not take focus from a widget that already has it, so it is dropped
        // explicitly.
        if (focus && m_child->isAncestorOf(focus))
            focus->clearFocus();
    }
    // Tab focus would otherwise still reach a disabled control.
    QList<QWidget *> subtree = m_child->findChildren<QWidget *>();
    // findChildren leaves out the child itself.
    subtree.prepend(m_child);
    for (QWidget *w : std::as_const(subtree)) {
        if (block) {
            // Saved only once: a second apply() while blocked would otherwise record NoFocus as
            // the policy to restore.
            if (!w->property("fernkitFocusPolicy").isValid())
                w->setProperty("fernkitFocusPolicy", int(w->focusPolicy()));
            w->setFocusPolicy(Qt::NoFocus);
        } else if (w->property("fernkitFocusPolicy").isValid()) {
            w->setFocusPolicy(Qt::FocusPolicy(w->property("fernkitFocusPolicy").toInt()));
            // An invalid QVariant removes the dynamic property, so the next block saves the policy
            // afresh.
            w->setProperty("fernkitFocusPolicy", QVariant());
        }
    }
}

QSize DisableWidget::sizeHint() const
{
    return m_child ? m_child->sizeHint() : QSize();
}

QSize DisableWidget::minimumSizeHint() const
{
    return m_child ? m_child->minimumSizeHint() : QSize();
}

bool DisableWidget::hasHeightForWidth() const
{
    return m_child && m_child->hasHeightForWidth();
}

int DisableWidget::heightForWidth(int width) const
{
    return m_child ? m_child->heightForWidth(width) : -1;
}

void DisableWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
    m_blocker->setGeometry(rect());
}
