/*
 * Floats a fading snack, a tooltip and a pop-up above the content of one root widget. All three
 * are direct children of the root, so one routine sets their geometry and another restores their
 * stacking. An event filter runs the first when the root resizes or the snack area changes, and
 * the second, deferred, when the root gains a child. A hidden snack first stops being the current
 * one; the end of its fade then hides its frame and deletes it unless it is kept. Closing a pop-up
 * completes the result its caller awaits.
 */
#include "toolkit/overlay_host.h"

#include "toolkit/animation_controller.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct OverlayHostRef {
    QPointer<OverlayHost> host;
};

// Catches presses outside the pop-up and Escape inside it.
class PopupLayer : public QWidget {
public:
    PopupLayer(QWidget *root, OverlayHost *host) : QWidget(root), m_host(host)
    {
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    void mousePressEvent(QMouseEvent *) override { m_host->closePopup(); }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            m_host->closePopup();
        else
            QWidget::keyPressEvent(event);
    }

private:
    OverlayHost *m_host;
};

// Marks a frame whose content is kept once it has gone away.
constexpr char kKeptSnack[] = "larkKeptSnack";

// Puts content into a new, fully transparent frame on the root and hands the fade controller back
// through fade. The controller must stay a direct child of the frame: presentSnack and hideSnack
// look for it among direct children only, which leaves out controllers deeper in the content.
QWidget *wrapSnack(QWidget *root, QWidget *content, AnimationController **fade)
{
    auto *frame = new QWidget(root);
    // Content that lets clicks through (a toast) has its frame do the same.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents, content->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    auto *opacity = new QGraphicsOpacityEffect(frame);
    opacity->setOpacity(0.0);
    frame->setGraphicsEffect(opacity);
    *fade = new AnimationController(std::chrono::milliseconds(250), frame);
    QObject::connect(*fade, &AnimationController::valueChanged, opacity,
                     [opacity](double v) { opacity->setOpacity(v); });
    return frame;
}

// The frame of the root's that holds kept content, if the content is in one.
QWidget *keptFrame(const QWidget *root, const QWidget *content)
{
    QWidget *frame = content->parentWidget();
    return frame && frame->parentWidget() == root && frame->property(kKeptSnack).toBool() ? frame : nullptr;
}

// A frame that has gone away: a kept one waits hidden for its next show, any other goes.
void retire(QWidget *frame)
{
    frame->hide();
    if (!frame->property(kKeptSnack).toBool())
        frame->deleteLater();
}

}  // namespace

OverlayHost *OverlayHost::install(QWidget *root)
{
    // The lookup can find a host attached further up, so the result is reused only when its root
    // is this very widget. A second install on the same root returns the first host.
    if (const OverlayHostRef *ref = Scope<OverlayHostRef>::find(root); ref && ref->host && ref->host->root() == root)
        return ref->host;
    auto *host = new OverlayHost(root);
    Scope<OverlayHostRef>::attach(root, OverlayHostRef{host});
    return host;
}

OverlayHost *OverlayHost::of(const QWidget *widget)
{
    const OverlayHostRef *ref = Scope<OverlayHostRef>::find(widget);
    return ref ? ref->host.data() : nullptr;
}

OverlayHost::OverlayHost(QWidget *root) : QObject(root), m_root(root), m_snackTimer(new QTimer(this))
{
    m_snackTimer->setSingleShot(true);
    connect(m_snackTimer, &QTimer::timeout, this, &OverlayHost::hideSnack);
    root->installEventFilter(this);
}

void OverlayHost::showSnack(QWidget *content, std::chrono::milliseconds duration, SnackPlacement placement)
{
    presentSnack(content, duration, placement, false);
}

void OverlayHost::showKeptSnack(QWidget *content, std::chrono::milliseconds duration, SnackPlacement placement)
{
    presentSnack(content, duration, placement, true);
}

// Makes content the one current snack. A frame showing another snack is retired at once, without a
// fade. Kept content already framed on this root gets its frame back, anything else a new one.
// Restarting or stopping the timer keeps the previous snack's timeout from ending this one.
void OverlayHost::presentSnack(QWidget *content, std::chrono::milliseconds duration, SnackPlacement placement,
                               bool keep)
{
    QWidget *reused = keep ? keptFrame(m_root, content) : nullptr;
    const QPointer<QWidget> previous = m_snackFrame;
    if (previous && previous != reused)
        retire(previous);
    AnimationController *fade = nullptr;
    m_snack = content;
    if (reused) {
        // Assigned before the fade is touched: the status handler retires a dismissed frame only
        // when it is not the current one, so a kept frame shown again in the middle of its
        // fade-out stays.
        m_snackFrame = reused;
        fade = reused->findChild<AnimationController *>(QString(), Qt::FindDirectChildrenOnly);
        // Shown again from nothing, as a new one would be; its content may have changed size.
        if (reused != previous)
            fade->setValue(0.0);
        reused->layout()->invalidate();
    } else {
        m_snackFrame = wrapSnack(m_root, content, &fade);
        m_snackFrame->setProperty(kKeptSnack, keep);
        QWidget *frame = m_snackFrame;
        connect(fade, &AnimationController::statusChanged, this, [this, frame](AnimationStatus s) {
            if (s == AnimationStatus::Dismissed && frame != m_snackFrame)
                retire(frame);
        });
    }
    m_snackPlacement = placement;
    place();
    m_snackFrame->show();
    raiseAll();
    fade->forward();
    // A snack without a duration stays until it is hidden or replaced (one with an action to take).
    if (duration > std::chrono::milliseconds::zero())
        m_snackTimer->start(duration);
    else
        m_snackTimer->stop();
}

std::chrono::milliseconds OverlayHost::snackDuration() const
{
    return m_snack && m_snackTimer->isActive() ? m_snackTimer->intervalAsDuration() : std::chrono::milliseconds::zero();
}

void OverlayHost::setSnackArea(QWidget *area, QMargins insets)
{
    if (m_snackArea == area && m_snackAreaInsets == insets)
        return;
    if (m_snackArea && m_snackArea != area)
        m_snackArea->removeEventFilter(this);
    if (area && m_snackArea != area)
        area->installEventFilter(this);
    m_snackArea = area;
    m_snackAreaInsets = insets;
    place();
}

void OverlayHost::hideSnack()
{
    m_snackTimer->stop();
    // The members are cleared before the fade runs backwards, so the status handler no longer
    // takes this frame for the current one and retires it when the fade ends.
    QPointer<QWidget> frame = m_snackFrame;
    m_snack = nullptr;
    m_snackFrame = nullptr;
    if (!frame)
        return;
    // Once faded out, the frame is retired by the handler set when it was made.
    auto *fade = frame->findChild<AnimationController *>(QString(), Qt::FindDirectChildrenOnly);
    if (!fade) {
        retire(frame);
        return;
    }
    fade->reverse();
    // Covers a fade that was at zero already and so has no status change to report. Retiring twice
    // only repeats hide and deleteLater.
    if (frame && fade->status() == AnimationStatus::Dismissed)
        retire(frame);
}

void OverlayHost::showTooltip(QWidget *target, const QString &text)
{
    // Runs before the check below, so an empty text or a null target just removes the current
    // tooltip.
    hideTooltip();
    if (text.isEmpty() || !target)
        return;
    auto *label = new QLabel(m_root);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("QLabel { background: rgba(97, 97, 97, 230); color: white;"
                                        " border-radius: 4px; padding: 4px 8px; font-size: 12px; }"));
    label->adjustSize();
    m_tooltip = label;
    m_tooltipTarget = target;
    place();
    label->show();
    label->raise();
}

void OverlayHost::hideTooltip()
{
    if (m_tooltip) {
        m_tooltip->hide();
        m_tooltip->deleteLater();
    }
    m_tooltip = nullptr;
    m_tooltipTarget = nullptr;
}

QCoro::Task<QVariant> OverlayHost::showPopup(QWidget *content, QRect anchor)
{
    // The old pop-up must close before m_popupResult is replaced, as closePopup completes whatever
    // that member holds; the other way round, the earlier caller would be left waiting.
    closePopup();
    m_popupResult = Completion<QVariant>();
    Completion<QVariant> result = m_popupResult;
    auto *layer = new PopupLayer(m_root, this);
    content->setParent(layer);
    m_popupLayer = layer;
    m_popupContent = content;
    m_popupAnchor = anchor;
    place();
    layer->show();
    layer->raise();
    content->show();
    content->setFocus(Qt::PopupFocusReason);
    // If content did not get the focus, the layer takes it so that Escape still reaches its key
    // handler.
    if (!content->hasFocus())
        layer->setFocus(Qt::PopupFocusReason);
    return result.wait();
}

void OverlayHost::closePopup(QVariant result)
{
    if (!m_popupLayer)
        return;
    // The members are cleared before the result completes, so code resumed by it can open another
    // pop-up without finding this one in the way. The layer goes by deleteLater because the call
    // may come from its own mouse or key handler; content, its child, goes with it.
    QPointer<QWidget> layer = m_popupLayer;
    m_popupLayer = nullptr;
    m_popupContent = nullptr;
    layer->hide();
    layer->deleteLater();
    m_popupResult.complete(std::move(result));
}

namespace {
constexpr int kPopupEdge = 8;
}  // namespace

void OverlayHost::place()
{
    const QRect area = m_root->rect();
    if (m_snackFrame) {
        QMargins m = m_snackPlacement.margins;
        QRect bounds = area;
        // An area that is hidden or outside the root is passed over and the snack spans the root.
        // Otherwise the insets replace the left and right margins, while the bottom inset adds to
        // the bottom margin.
        if (m_snackArea && m_snackArea->isVisible() && m_root->isAncestorOf(m_snackArea)) {
            bounds = QRect(m_snackArea->mapTo(m_root, QPoint(0, 0)), m_snackArea->size()).intersected(area);
            m.setLeft(m_snackAreaInsets.left());
            m.setRight(m_snackAreaInsets.right());
            m.setBottom(m.bottom() + m_snackAreaInsets.bottom());
        }
        // In a root of 800 by 600 with no area, default margins and a maxWidth of 400, w is 770
        // cut to 400 and x is 15 + (770 - 400) / 2 = 200. A frame 40 high gets y = 600 - 10 - 40 =
        // 550.
        int w = bounds.width() - m.left() - m.right();
        if (m_snackPlacement.maxWidth > 0)
            w = std::min(w, m_snackPlacement.maxWidth);
        w = std::max(w, 0);
        const int h = m_snackFrame->hasHeightForWidth() ? m_snackFrame->heightForWidth(w)
                                                        : m_snackFrame->sizeHint().height();
        const int x = bounds.left() + m.left() + (bounds.width() - m.left() - m.right() - w) / 2;
        m_snackFrame->setGeometry(x, bounds.bottom() + 1 - m.bottom() - h, w, h);
    }
    if (m_tooltip && m_tooltipTarget) {
        const QRect t(m_tooltipTarget->mapTo(m_root, QPoint(0, 0)), m_tooltipTarget->size());
        const QSize s = m_tooltip->sizeHint();
        // Eight pixels below the target, or above it when that does not fit. In a root 600 high, a
        // target with top 560 and height 30 gives y = 598; a label 24 high would end at 622, so y
        // becomes 560 - 8 - 24 = 528.
        int y = t.bottom() + 1 + 8;
        if (y + s.height() > area.bottom())
            y = t.top() - 8 - s.height();
        int x = t.center().x() - s.width() / 2;
        // The inner max keeps the upper bound from falling below 4 when the label is too wide for
        // the root; std::clamp needs its bounds in order.
        x = std::clamp(x, 4, std::max(4, area.width() - s.width() - 4));
        m_tooltip->setGeometry(x, std::max(0, y), s.width(), s.height());
    }
    if (m_popupLayer && m_popupContent) {
        m_popupLayer->setGeometry(area);
        // The size it will take (a minimum width may exceed the hint), so it is kept inside whole.
        const QSize s = m_popupContent->sizeHint().expandedTo(m_popupContent->minimumSize()).boundedTo(area.size());
        // Kept off the window's edges where there is room, so its border and shadow show whole.
        const int edge = area.width() >= s.width() + 2 * kPopupEdge ? kPopupEdge : 0;
        // In a root 400 wide, content 300 wide has an edge of 8 and x from 8 to 92. Content 390
        // wide would need 406, so its edge is 0 and x runs from 0 to 10.
        int x = std::clamp(m_popupAnchor.left(), edge, std::max(edge, area.width() - s.width() - edge));
        int y = m_popupAnchor.bottom() + 1;
        if (y + s.height() > area.height())
            y = std::max(0, m_popupAnchor.top() - s.height());
        m_popupContent->setGeometry(x, y, s.width(), s.height());
    }
}

void OverlayHost::raiseAll()
{
    m_raising = true;
    if (m_snackFrame)
        m_snackFrame->raise();
    // On a navigator the sheets and dialogs stay above its snack bars, as they cover the page that
    // showed them; pop-ups and tooltips open from inside them and come above all.
    if (auto *navigator = qobject_cast<Navigator *>(m_root)) {
        for (const Route *route : navigator->routes()) {
            if (!route->isModal() || !route->content())
                continue;
            // Raising only reorders siblings, so this climbs from the content to the ancestor that
            // is a direct child of the navigator. Content outside the navigator ends in null and
            // is skipped.
            QWidget *host = route->content();
            while (host && host->parentWidget() != navigator)
                host = host->parentWidget();
            if (host)
                host->raise();
        }
    }
    if (m_popupLayer)
        m_popupLayer->raise();
    if (m_tooltip)
        m_tooltip->raise();
    m_raising = false;
}

bool OverlayHost::eventFilter(QObject *watched, QEvent *event)
{
    // Show and Hide matter as much as geometry, since place uses the area only while it is
    // visible.
    if (watched == m_snackArea && watched != m_root) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            place();
            break;
        default:
            break;
        }
    }
    if (watched == m_root) {
        if (event->type() == QEvent::Resize)
            place();
        else if (event->type() == QEvent::ChildAdded && !m_raising)
            // Children added later would otherwise stack above the overlay.
            QTimer::singleShot(0, this, &OverlayHost::raiseAll);
    }
    return QObject::eventFilter(watched, event);
}
