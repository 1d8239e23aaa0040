/*
 * Scrolls a row of widgets sideways in a band that is laid over the strip but belongs to one of
 * its ancestors, the host. The strip takes the space in the layout and keeps the offset, while the
 * band holds the items and receives the input. Geometry changes of the strip or of the ancestors
 * it filters run sync(), which finds the host, fits the band to it and places the items. Wheel,
 * drag and keyboard focus all go through setOffset(), which clamps and places them again.
 */
#include "core/design/horizontal_strip.h"


#include <QAbstractScrollArea>
#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

// The band the items live in: a transparent child of the strip's parent, laid over the strip's row from
// the parent's left edge to its right edge.
class HorizontalStripBand : public QWidget {
public:
    explicit HorizontalStripBand(HorizontalStrip *strip) : m_strip(strip)
    {
        setObjectName(QStringLiteral("horizontalStripBand"));
        setAutoFillBackground(false);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_strip)
            m_strip->bandPainted();
    }
    void wheelEvent(QWheelEvent *event) override
    {
        const QPoint pixels = event->pixelDelta();
        const QPoint angle = event->angleDelta();
        // Trackpads report pixels, plain wheels only angles. A tie counts as vertical and goes to
        // the page.
        const bool sideways = pixels.isNull() ? std::abs(angle.x()) > std::abs(angle.y())
                                              : std::abs(pixels.x()) > std::abs(pixels.y());
        if (!sideways || !m_strip || m_strip->maxOffset() <= 0) {
            // Up and down belong to the page around the row.
            event->ignore();
            return;
        }
        // A wheel notch is 120 angle units, so one notch moves the row by 48 pixels.
        const qreal dx = pixels.isNull() ? angle.x() / 120.0 * 48 : pixels.x();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        m_strip->setOffset(m_strip->offset() + (rtl ? dx : -dx));
        event->accept();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // track() only notes a press and returns false, so the press always goes on to the base
        // class too.
        if (!m_strip || !m_strip->track(this, event))
            QWidget::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_strip || !m_strip->track(this, event))
            QWidget::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!m_strip || !m_strip->track(this, event))
            QWidget::mouseReleaseEvent(event);
    }

private:
    QPointer<HorizontalStrip> m_strip;
};

HorizontalStrip::HorizontalStrip(HorizontalStripConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_band(new HorizontalStripBand(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The strip draws no items itself; the band over it takes the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_band->setParent(this);
    // The empty previous config means nothing is deleted and every item is adopted.
    configUpdated({});
}

HorizontalStrip::~HorizontalStrip()
{
    // The band may live in the parent: it goes with the strip.
    delete m_band.data();
}

QWidget *HorizontalStrip::band() const
{
    return m_band;
}

int HorizontalStrip::rowHeight() const
{
    if (config().height > 0)
        return config().height;
    int h = 0;
    for (QWidget *item : config().items)
        h = std::max(h, item->sizeHint().height());
    return h;
}

int HorizontalStrip::contentWidth() const
{
    int w = 0;
    for (QWidget *item : config().items)
        w += item->sizeHint().width();
    // Gaps lie only between items: three of width 100 with spacing 12 make 324. Without the test
    // an empty row would get a negative width.
    if (config().items.size() > 1)
        w += config().spacing * int(config().items.size() - 1);
    return w;
}

QSize HorizontalStrip::sizeHint() const
{
    return QSize(contentWidth(), rowHeight());
}

QSize HorizontalStrip::minimumSizeHint() const
{
    // A minimum width of 0 lets the strip be narrower than its row, which is what makes it scroll.
    return QSize(0, rowHeight());
}

qreal HorizontalStrip::maxOffset() const
{
    // A row of 324 in a strip of 200 can scroll by 124; one that fits gives 0.
    return std::max(0, contentWidth() - width());
}

void HorizontalStrip::setOffset(qreal offset)
{
    const qreal clamped = std::clamp(offset, 0.0, maxOffset());
    // The 1 is added because qFuzzyCompare() is relative and does not work near 0, the resting
    // offset.
    if (qFuzzyCompare(clamped + 1, m_offset + 1))
        return;
    m_offset = clamped;
    placeItems();
}

void HorizontalStrip::reveal(QWidget *item)
{
    // Measured from the leading edge, so the same sums hold for right-to-left. With a strip of 200
    // at offset 0, an item spanning 224 to 324 moves the offset to 124.
    qreal x = 0;
    for (QWidget *each : config().items) {
        const int w = each->sizeHint().width();
        if (each == item) {
            if (x < m_offset)
                setOffset(x);
            else if (x + w > m_offset + width())
                setOffset(x + w - width());
            return;
        }
        x += w + config().spacing;
    }
}

void HorizontalStrip::configUpdated(const HorizontalStripConfig &previous)
{
    // Deleted at once, not later; items that are in both lists live on.
    for (QWidget *old : previous.items)
        if (!config().items.contains(old))
            delete old;
    for (QWidget *item : config().items) {
        // Changing the parent hides a widget, so visibility is set after it.
        item->setParent(m_band);
        watch(item);
        // Showing an item lays it out at once; one out of sight waits for the strip's first frame.
        item->setVisible(!m_holding);
    }
    // A shorter row may end before the old offset.
    m_offset = std::clamp(m_offset, 0.0, maxOffset());
    updateGeometry();
    sync();
}

void HorizontalStrip::bandPainted()
{
    if (!m_holding || m_releaseQueued)
        return;
    // The band can paint again before the queued call runs; one call is enough.
    m_releaseQueued = true;
    // After the frame that painted the band has gone out.
    QMetaObject::invokeMethod(this, [this] { showAllItems(); }, Qt::QueuedConnection);
}

void HorizontalStrip::showAllItems()
{
    // Reached from both the queued call and the timer; whichever comes second finds nothing to do.
    if (!m_holding)
        return;
    m_holding = false;
    for (QWidget *item : config().items)
        item->show();
    placeItems();
}

void HorizontalStrip::watch(QWidget *widget)
{
    // Descendants are filtered as well, so a drag can begin on a button inside an item. Qt does
    // not double a filter that is installed again, so repeated calls are harmless.
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

// Climbs until the parent is the viewport of a scroll area, which makes that widget the scrolled
// content. The nearest scroll area wins.
QWidget *HorizontalStrip::findHost() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        QWidget *up = w->parentWidget();
        auto *area = up ? qobject_cast<QAbstractScrollArea *>(up->parentWidget()) : nullptr;
        if (area && area->viewport() == up)
            return w;
    }
    return parentWidget();
}

void HorizontalStrip::sync()
{
    if (!m_band)
        return;
    QWidget *host = findHost();
    QList<QPointer<QWidget>> chain;
    // Every ancestor up to the host counts: when one in between moves, the strip shifts within the
    // host without getting a Move event itself.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        chain << w;
        if (w == host)
            break;
    }
    if (chain != m_chain) {
        for (const QPointer<QWidget> &w : std::as_const(m_chain))
            if (w)
                w->removeEventFilter(this);
        m_chain = chain;
        for (const QPointer<QWidget> &w : std::as_const(m_chain))
            w->installEventFilter(this);
    }
    if (host != m_host) {
        m_host = host;
        m_band->setParent(host ? host : this);
        m_band->setLayoutDirection(layoutDirection());
    }
    if (host) {
        const QPoint at = mapTo(host, QPoint(0, 0));
        m_band->setGeometry(0, at.y(), host->width(), height());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int left = at.x();
        const int right = host->width() - (at.x() + width());
        // A strip at x 40, 900 wide, in a host of 1000 has 40 free on the left and 60 on the
        // right; in right-to-left the leading gutter is 60.
        m_leading = rtl ? right : left;
        m_trailing = rtl ? left : right;
        // The band is not the strip's child, so it would stay on screen when the strip hides
        // unless this follows it.
        m_band->setVisible(host == this || isVisibleTo(host));
        m_band->raise();
    } else {
        m_band->setGeometry(rect());
        m_leading = m_trailing = 0;
        m_band->show();
    }
    m_offset = std::clamp(m_offset, 0.0, maxOffset());
    placeItems();
}

void HorizontalStrip::placeItems()
{
    if (!m_band)
        return;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The row's height once: each item's hint lays its text out, and a strip places its items at
    // every move or resize of the page around it.
    const int row = rowHeight();
    const int h = height() > 0 ? height() : row;
    // Items are never stretched above the row's height, and shrink with a lower strip.
    const int ih = std::min(h, row);
    // With a gutter of 24 and an offset of 30 the first item starts at -6, partly cut off by the
    // band's edge.
    qreal x = m_leading - m_offset;
    for (QWidget *item : config().items) {
        const int w = item->sizeHint().width();
        // Right-to-left mirrors within the band: at x 24, an item 100 wide in a band of 1000 gets
        // its left edge at 876.
        const int left = rtl ? int(std::round(m_band->width() - x - w)) : int(std::round(x));
        item->setGeometry(left, 0, w, ih);
        if (m_holding)
            item->setVisible(left < m_band->width() && left + w > 0);
        x += w + config().spacing;
    }
}

bool HorizontalStrip::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutDirectionChange:
    case QEvent::LayoutRequest:
        sync();
        break;
    default:
        break;
    }
    // A strip never painted (below a page's fold) shows its other items soon all the same: they are
    // in the tab order and the accessibility tree.
    if (event->type() == QEvent::Show && m_holding)
        QTimer::singleShot(kHoldLimit, this, [this] { showAllItems(); });
    return View::event(event);
}

bool HorizontalStrip::eventFilter(QObject *watched, QEvent *event)
{
    // Ancestors are only observed: the event goes on to them unchanged.
    for (const QPointer<QWidget> &w : std::as_const(m_chain))
        if (w == watched) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ParentChange:
            case QEvent::Show:
            case QEvent::Hide:
                sync();
                break;
            default:
                break;
            }
            return false;
        }
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            watch(child);
        return false;
    case QEvent::FocusIn: {
        // The item that holds the focused widget comes into view.
        for (QWidget *item : config().items)
            if (item == watched || item->isAncestorOf(qobject_cast<QWidget *>(watched)))
                reveal(item);
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return track(qobject_cast<QWidget *>(watched), event);
    default:
        return false;
    }
}

bool HorizontalStrip::track(QWidget *receiver, QEvent *event)
{
    // The release sent below comes back through eventFilter(). Handled as a real one, it would end
    // the drag and be swallowed before the control saw it.
    if (m_synthetic)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragging = false;
            // Global, because the items move under the pointer during a drag and local positions
            // would move with them.
            m_pressAt = mouse->globalPosition();
            m_pressOffset = m_offset;
        }
        return false;
    case QEvent::MouseMove: {
        // Checks the button as well, so a press whose release never arrived does not turn into a
        // drag.
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPointF moved = mouse->globalPosition() - m_pressAt;
        if (!m_dragging) {
            // With a start distance of 10, a move of 12 across and 5 down starts a drag; 12 across
            // and 15 down does not.
            if (std::abs(moved.x()) < QApplication::startDragDistance() || std::abs(moved.x()) < std::abs(moved.y()))
                return false;
            m_dragging = true;
            // The pressed control lets go without acting: a release far outside it.
            if (receiver && receiver != m_band) {
                m_synthetic = true;
                QMouseEvent letGo(QEvent::MouseButtonRelease, QPointF(-100000, -100000), mouse->globalPosition(),
                                  Qt::LeftButton, Qt::NoButton, mouse->modifiers());
                QCoreApplication::sendEvent(receiver, &letGo);
                m_synthetic = false;
            }
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Counted from the press, not the last move: pressed at offset 50 and dragged 30 to the
        // left gives 80, or 20 in right-to-left.
        setOffset(m_pressOffset + (rtl ? moved.x() : -moved.x()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (mouse->button() != Qt::LeftButton)
            return false;
        const bool dragged = m_dragging;
        m_pressed = false;
        m_dragging = false;
        // True after a drag keeps the release from the control; after a plain click it is false
        // and the control acts.
        return dragged;
    }
    default:
        return false;
    }
}
