/*
 * Fills a page with a view from the builder and floats a round close button over it, whose ground
 * is a blurred picture of the pixels beneath. The view lives in a holder widget that rewrites the
 * screen metrics for everything inside it, and the button is placed by those same metrics. The
 * button is a sibling of the holder, so grabbing the holder never catches the button itself. The
 * button, a plain Escape and the view itself all end in the same close callback.
 */
#include "presentation/preview/full_screen_preview.h"

#include "core/design/accessible_control.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "core/design/desktop_chrome.h"
#include "toolkit/gaussian_blur.h"
#include "toolkit/material_icon.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

FloatingClose::FloatingClose(QWidget *backdrop, std::function<void()> onPressed, QWidget *parent)
    : Tappable(parent), m_backdrop(backdrop), m_onPressed(std::move(onPressed))
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setAccessibleName(l10n(this).previewClosePreview());
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TranslucentBackground);
    // Integer division makes this 33 ms. The timer runs between showEvent and hideEvent, so a
    // hidden button grabs nothing.
    m_refresh.setInterval(1000 / 30);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        takeSnapshot();
        update();
    });
}

void FloatingClose::activate()
{
    if (m_onPressed)
        m_onPressed();
}

void FloatingClose::showEvent(QShowEvent *event)
{
    Tappable::showEvent(event);
    setAccessibleName(l10n(this).previewClosePreview());
    m_refresh.start();
}

void FloatingClose::hideEvent(QHideEvent *event)
{
    m_refresh.stop();
    Tappable::hideEvent(event);
}

void FloatingClose::takeSnapshot()
{
    // The pointer turns null once the backdrop is destroyed, and the last picture then stays in
    // use.
    if (!m_backdrop || !isVisible())
        return;
    // A margin of three sigmas, so the edge of the circle blurs what lies beyond it too.
    const int margin = int(std::ceil(3 * kBlurSigma));
    // The mapping goes through the window because the button is no descendant of the backdrop,
    // while mapTo and mapFrom need an ancestor. With a margin of 36, the 36 x 36 button grabs an
    // area of 108 x 108.
    const QPoint origin = m_backdrop->mapFrom(window(), mapTo(window(), QPoint(0, 0)));
    const QRect area = QRect(origin, size()).adjusted(-margin, -margin, margin, margin);
    const QImage shot = m_backdrop->grab(area).toImage();
    if (shot.isNull())
        return;
    const QImage blurred = gaussianBlur(shot, kBlurSigma);
    const qreal dpr = shot.devicePixelRatio();
    // The shot is measured in device pixels, so the margin is scaled before it is cut off: at a
    // ratio of 2 the shot is 216 wide and the cut starts at 72 and is 72 wide.
    m_blurred = blurred.copy(QRect(QPoint(int(margin * dpr), int(margin * dpr)), size() * dpr));
    m_blurred.setDevicePixelRatio(dpr);
}

void FloatingClose::paintEvent(QPaintEvent *)
{
    // A paint can come before the first timer tick, so the picture is taken here. If that fails,
    // the translucent fill is drawn alone.
    if (m_blurred.isNull())
        takeSnapshot();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    p.setClipPath(circle);
    if (!m_blurred.isNull())
        p.drawImage(QRectF(rect()), m_blurred);
    p.fillPath(circle, kFill);
    p.setClipping(false);
    MaterialIcons::paint(p, QRectF(rect()), QStringLiteral("close"), 20, Qt::white);
    if (showsFocusRing()) {
        p.setPen(QPen(QColor(255, 255, 255, 0xCC), 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path; the inset of 1 keeps the whole ring inside
        // the widget.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

FullScreenPreview::FullScreenPreview(PreviewBuilder builder, std::function<void()> close, QWidget *context,
                                     QWidget *parent, bool floatingClose)
    : View(parent), m_close(std::move(close)), m_holder(new QWidget(this))
{
    // This comes before the builder and the button below, so that both can already read the scopes
    // of the context while they are constructed.
    if (context)
        ScopeTree::setLogicalParent(this, context);
    setObjectName(QStringLiteral("fullScreenPreview"));
    // The window's buttons sit over the page's top leading corner: the view keeps clear of their band
    // as it would of a status bar.
    ScreenMetrics::follow(m_holder, [holder = m_holder](ScreenMetrics m, QSizeF own) {
        m.size = own;
        const QWidget *win = holder->window();
        // A holder without a window around it is its own window and has no band to avoid. The band
        // is combined by maximum, not added: an inset of 20 under a band of 30 gives 30, not 50.
        if (win && win != holder && win->property(DesktopChrome::kWindowButtonsProperty).toBool()) {
            const qreal band = DesktopChrome::kWindowButtonsBand;
            m.padding.setTop(std::max(m.padding.top(), band));
            m.viewPadding.setTop(std::max(m.viewPadding.top(), band));
        }
        return m;
    });
    auto *layout = new QVBoxLayout(m_holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // An empty builder or a null view leaves an empty page that can still be closed.
    if (builder)
        m_content = builder(m_holder, m_close);
    if (m_content)
        layout->addWidget(m_content);
    if (floatingClose) {
        m_closeButton = new FloatingClose(m_holder, [this] {
            if (m_close)
                m_close();
        }, this);
        m_closeButton->raise();
        // The top padding can change while the page keeps its size, and no resize event would then
        // move the button.
        Scope<ScreenMetrics>::listen(m_holder, [this] { placeClose(); });
    }
}

void FullScreenPreview::place()
{
    // The holder is sized first, because placeClose reads the metrics that depend on it.
    m_holder->setGeometry(rect());
    placeClose();
}

void FullScreenPreview::placeClose()
{
    if (!m_closeButton)
        return;
    const int top = int(std::lround(ScreenMetrics::of(m_holder).padding.top())) + 8;
    // The button sits 12 from the trailing edge: on a page 400 wide, x is 400 - 12 - 36 = 352, and
    // 12 when the layout runs right to left.
    const int x = layoutDirection() == Qt::RightToLeft ? 12 : width() - 12 - FloatingClose::kSize;
    m_closeButton->move(x, top);
    m_closeButton->raise();
}

void FullScreenPreview::resizeEvent(QResizeEvent *)
{
    place();
}

void FullScreenPreview::scopeChanged(std::type_index scope)
{
    if (Scope<ScreenMetrics>::concerns(scope))
        place();
    View::scopeChanged(scope);
}

// The page is the theme's canvas, under content that leaves its background open.
void FullScreenPreview::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), lark(this).canvas);
}

void FullScreenPreview::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The event is accepted before the callback, and nothing of the page is touched
        // afterwards, as closing may take the page down.
        event->accept();
        if (m_close)
            m_close();
        return;
    }
    View::keyPressEvent(event);
}
