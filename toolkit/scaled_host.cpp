#include "toolkit/scaled_host.h"

#include "toolkit/scope.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPainter>
#include <QGraphicsEffect>
#include <QStyleOptionGraphicsItem>
#include <algorithm>

namespace {

// Qt draws a graphics effect inside a proxy through the view's painter with its clip set in device
// pixels, ignoring the view's transform, and with the source offset twice: cards with shadows and
// faded controls came out misplaced or cut. While the content holds such an effect, it is drawn
// from a snapshot, which renders effects right; otherwise straight through the painter, which keeps
// text crisp at any scale. The snapshot is taken again only once the content asked to be repainted:
// the view also repaints when only what lies around or above it changed (a page fading in over it).
class ContentProxy : public QGraphicsProxyWidget {
public:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        QWidget *content = this->widget();
        if (!content || !content->isVisible())
            return;
        if (m_dirty) {
            // Setting, enabling or hiding an effect repaints its widget: the answer holds until then.
            m_dirty = false;
            m_effects = holdsEffect(content);
            m_shot = QPixmap();
        }
        if (!m_effects) {
            QGraphicsProxyWidget::paint(painter, option, widget);
            return;
        }
        const QRect exposed = (option->exposedRect & rect()).toAlignedRect();
        if (exposed.isEmpty())
            return;
        const QRect whole = content->rect();
        if (m_shot.isNull() || m_shotRect != whole || m_shot.devicePixelRatio() != content->devicePixelRatioF()) {
            m_shotRect = whole;
            m_shot = content->grab(whole);
        }
        const qreal dpr = m_shot.devicePixelRatio();
        const QRectF source(QPointF(exposed.topLeft()) * dpr, QSizeF(exposed.size()) * dpr);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(QRectF(exposed), m_shot, source);
        painter->restore();
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // Any repaint the content or one of its children asks for reaches its window as one request.
        if (object == widget() && event->type() == QEvent::UpdateRequest)
            m_dirty = true;
        return QGraphicsProxyWidget::eventFilter(object, event);
    }

private:
    static bool holdsEffect(const QWidget *content)
    {
        const auto shows = [](const QWidget *w) {
            return w->graphicsEffect() && w->graphicsEffect()->isEnabled() && w->isVisible();
        };
        if (shows(content))
            return true;
        const QList<QWidget *> all = content->findChildren<QWidget *>();
        return std::any_of(all.cbegin(), all.cend(), shows);
    }

    QPixmap m_shot;
    QRect m_shotRect;
    bool m_dirty = true;
    bool m_effects = false;
};

}  // namespace

ScaledHost::ScaledHost(QWidget *parent) : QGraphicsView(parent), m_scene(new QGraphicsScene(this))
{
    setScene(m_scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setBackgroundBrush(Qt::NoBrush);
    setStyleSheet(QStringLiteral("background: transparent"));
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
}

ScaledHost::~ScaledHost()
{
    // The proxy deletes the content; do it before the scene goes.
    delete m_proxy;
}

void ScaledHost::setContent(QWidget *content)
{
    delete m_proxy;
    m_proxy = nullptr;
    m_content = content;
    if (!content)
        return;
    content->setParent(nullptr);
    ScopeTree::setLogicalParent(content, this);
    // A window of its own in the scene: it reads the direction of the page it is shown in.
    content->setLayoutDirection(layoutDirection());
    if (m_metrics)
        ScreenMetrics::attach(content, *m_metrics);
    m_proxy = new ContentProxy;
    m_proxy->setWidget(content);
    m_scene->addItem(m_proxy);
    m_proxy->setAcceptHoverEvents(true);
    relayout();
}

void ScaledHost::setLogicalSize(const QSizeF &size)
{
    m_logical = size;
    updateGeometry();
    relayout();
}

void ScaledHost::setMaxWidth(std::optional<qreal> maxWidth)
{
    m_maxWidth = maxWidth;
    relayout();
}

void ScaledHost::setContentMetrics(const ScreenMetrics &metrics)
{
    m_metrics = metrics;
    if (m_content)
        ScreenMetrics::attach(m_content, metrics);
}

QSize ScaledHost::sizeHint() const
{
    qreal w = m_logical.width();
    if (m_maxWidth)
        w = std::min(w, *m_maxWidth);
    const qreal s = m_logical.width() > 0 ? std::min(1.0, w / m_logical.width()) : 1.0;
    return (m_logical * s).toSize();
}

void ScaledHost::changeEvent(QEvent *event)
{
    QGraphicsView::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange && m_content)
        m_content->setLayoutDirection(layoutDirection());
}

void ScaledHost::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    relayout();
}

void ScaledHost::relayout()
{
    if (m_logical.isEmpty())
        return;
    qreal w = width();
    if (m_maxWidth)
        w = std::min(w, *m_maxWidth);
    m_scale = std::min({1.0, w / m_logical.width(), height() / m_logical.height()});
    m_scale = std::max(m_scale, 0.0);
    if (m_proxy) {
        m_proxy->setGeometry(QRectF(QPointF(0, 0), m_logical));
        if (m_content)
            m_content->resize(m_logical.toSize());
    }
    m_scene->setSceneRect(QRectF(QPointF(0, 0), m_logical));
    setTransform(QTransform::fromScale(m_scale, m_scale));
    centerOn(m_logical.width() / 2, m_logical.height() / 2);
}
