/*
 * Gives a widget a tooltip through an event filter object that is also its child, so both go away
 * together. attach() finds that child by its object name, then creates, updates or deletes it. On
 * a tooltip event the filter has the overlay host show the text, and it hides the tooltip when the
 * pointer leaves, a button is pressed or the widget hides.
 */
#include "toolkit/tooltip.h"

#include "toolkit/overlay_host.h"

#include <QEvent>

namespace {
class TooltipWatcher : public QObject {
public:
    TooltipWatcher(QWidget *target, QString text) : QObject(target), m_target(target), text(std::move(text))
    {
        setObjectName(QStringLiteral("larkTooltip"));
        target->installEventFilter(this);
    }

    QWidget *m_target;
    QString text;
    std::function<QString()> textNow;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        OverlayHost *host = OverlayHost::of(m_target);
        switch (event->type()) {
        case QEvent::ToolTip:
            if (host)
                host->showTooltip(m_target, textNow ? textNow() : text);
            return true;  // never Qt's own (rich-text) tooltip
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            if (host && host->currentTooltip())
                host->hideTooltip();
            break;
        default:
            break;
        }
        return false;
    }
};

TooltipWatcher *watcherOf(const QWidget *target)
{
    // The cast is unchecked, so no other direct child of the target may carry this name.
    return static_cast<TooltipWatcher *>(
        target->findChild<QObject *>(QStringLiteral("larkTooltip"), Qt::FindDirectChildrenOnly));
}
}  // namespace

void Tooltip::attach(QWidget *target, const QString &text)
{
    TooltipWatcher *w = watcherOf(target);
    if (text.isEmpty()) {
        delete w;
        return;
    }
    if (!w)
        w = new TooltipWatcher(target, text);
    w->text = text;
    // The filter prefers the callback, so an old one left here would hide the new text.
    w->textNow = nullptr;
}

void Tooltip::attach(QWidget *target, std::function<QString()> text)
{
    TooltipWatcher *w = watcherOf(target);
    if (!text) {
        delete w;
        return;
    }
    if (!w)
        w = new TooltipWatcher(target, QString());
    w->text.clear();
    w->textNow = std::move(text);
}

QString Tooltip::textOf(const QWidget *target)
{
    TooltipWatcher *w = watcherOf(target);
    return w ? w->text : QString();
}
