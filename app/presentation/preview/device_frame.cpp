#include "presentation/preview/device_frame.h"

#include "core/design/lark_text.h"
#include "core/design/lark_theme.h"
#include "core/design/lark_theme_x.h"
#include "core/design/theme_data.h"
#include "toolkit/box_shadow.h"
#include "toolkit/material_icon.h"
#include "toolkit/scaled_host.h"
#include "toolkit/scope.h"
#include "toolkit/shadow_sibling.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {

const QColor kBezel(0xFF0B0B0C);
const QColor kBezelBorder(0xFF3A3A3C);
const QColor kHandheldShadow(0, 0, 0, 0x33);
const QColor kWindowShadow(0, 0, 0, 0x2E);
constexpr qreal kWindowRadius = 12;

qreal outerRadius(const DeviceFrameGeometry &g)
{
    return g.handheld ? g.bezel + g.screenRadius : kWindowRadius;
}

// Draws what lies over the content: the bezel ring, status bar, pill and home indicator of a handheld,
// the border of a window. Never takes input.
class FrameOverlay : public QWidget {
public:
    FrameOverlay(QWidget *screen, QWidget *parent) : QWidget(parent), m_screen(screen)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    DeviceFrameGeometry geometry;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QRectF outer(QPointF(0, 0), geometry.outer);
        const qreal radius = outerRadius(geometry);
        if (!geometry.handheld) {
            p.setPen(QPen(c.line, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
            return;
        }
        const QRectF screen = geometry.screenRect();
        p.setPen(Qt::NoPen);
        p.setBrush(kBezel);
        p.drawPath(bezelRing());
        p.setPen(QPen(kBezelBorder, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(outer.adjusted(1, 1, -1, -1), radius - 1, radius - 1);

        const bool phone = geometry.device == PreviewDevice::phone;
        paintStatusBar(p, inkOver(QPointF(screen.center().x(), screen.top() + geometry.statusBarHeight / 2)), screen,
                       phone);
        if (phone) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawRoundedRect(QRectF(screen.center().x() - 62, screen.top() + 11, 124, 36), 18, 18);
        }
        const qreal fromBottom = phone ? 8 : 6;
        p.setPen(Qt::NoPen);
        p.setBrush(inkOver(QPointF(screen.center().x(), screen.bottom() - fromBottom - 2.5)));
        p.drawRoundedRect(QRectF(screen.center().x() - 67, screen.bottom() - fromBottom - 5, 134, 5), 3, 3);
    }

private:
    // The bezel between the outer outline and the screen: cutting one shape from the other is dear,
    // so it is done once per device.
    const QPainterPath &bezelRing()
    {
        if (m_ringOf.outer != geometry.outer || m_ringOf.screenRect() != geometry.screenRect()
            || m_ringOf.screenRadius != geometry.screenRadius || m_ring.isEmpty()) {
            m_ringOf = geometry;
            QPainterPath ring;
            const qreal radius = outerRadius(geometry);
            ring.addRoundedRect(QRectF(QPointF(0, 0), geometry.outer), radius, radius);
            QPainterPath hole;
            hole.addRoundedRect(geometry.screenRect(), geometry.screenRadius, geometry.screenRadius);
            m_ring = ring.subtracted(hole);
        }
        return m_ring;
    }

    // The bars take the ink of what the screen shows under them: a sample or page that sets its own
    // theme (dark on a light preview, say) reads dark or light there, not the preview's theme.
    QColor inkOver(QPointF at) const
    {
        const QPoint local = m_screen->mapFrom(parentWidget(), at.toPoint());
        const QWidget *under = m_screen->childAt(local);
        const Brightness b = themeOf(under ? under : m_screen).brightness;
        return (b == Brightness::dark ? LarkColors::dark() : LarkColors::light()).ink;
    }

    void paintStatusBar(QPainter &p, const QColor &ink, const QRectF &screen, bool phone) const
    {
        const qreal side = phone ? 34 : 20;
        const QRectF bar(screen.left() + side, screen.top(), screen.width() - 2 * side, geometry.statusBarHeight);
        p.setPen(ink);
        p.setFont(larkTextStyle(phone ? 16 : 12, 600).font(font()));
        p.drawText(bar, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("9:41"));
        const qreal icon = phone ? 17 : 13;
        const qreal battery = icon + 2;
        qreal right = bar.right();
        const auto paintIcon = [&](const QString &name, qreal size) {
            const QRectF box(right - size, bar.center().y() - size / 2, size, size);
            MaterialIcons::paint(p, box, name, size, ink);
            right -= size + 4;
        };
        paintIcon(QStringLiteral("battery_full"), battery);
        paintIcon(QStringLiteral("wifi"), icon);
        paintIcon(QStringLiteral("signal_cellular_alt"), icon);
    }

    QWidget *m_screen;
    DeviceFrameGeometry m_ringOf;
    QPainterPath m_ring;
};

// The device's shadow, reaching past the frame's own edges into the space around it (the preview
// page's padding, the card around a small frame).
BoxShadow deviceShadow(const DeviceFrame *frame)
{
    const qreal s = frame->scale();
    return BoxShadow{frame->geometry().handheld ? kHandheldShadow : kWindowShadow, QPointF(0, 20 * s), 40 * s, 0};
}

QRect deviceShadowArea(const DeviceFrame *frame)
{
    const QRectF device = frame->deviceRect();
    if (device.isEmpty())
        return {};
    const BoxShadow s = deviceShadow(frame);
    const qreal reach = s.blurRadius * 2;
    return device.adjusted(-reach, -reach, reach, reach).translated(s.offset).toAlignedRect();
}

void paintDeviceShadow(QPainter &p, const DeviceFrame *frame)
{
    const QRectF device = frame->deviceRect();
    if (!device.isEmpty())
        paintBoxShadows(p, device, outerRadius(frame->geometry()) * frame->scale(), {deviceShadow(frame)});
}

constexpr qreal kMaskSlack = 1.5;

// The device's screen: the content's theme's canvas under the content.
class DeviceScreen : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), lark(this).canvas);
    }
};

}  // namespace

// The device at its full outer size, as the scaled host shows it: the window box or the handheld's
// outline under the content, and the overlay above it.
class DeviceFrameBody : public QWidget {
public:
    DeviceFrameBody() : m_screen(new DeviceScreen(this)), m_overlay(new FrameOverlay(m_screen, this))
    {
        // The corners outside the rounded device stay see-through.
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::transparent);
        setPalette(pal);
        auto *layout = new QVBoxLayout(m_screen);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

    QWidget *screen() const { return m_screen; }

    void setGeometryOf(const DeviceFrameGeometry &g)
    {
        m_geometry = g;
        m_overlay->geometry = g;
        resize(g.outer.toSize());
        place();
        ScreenMetrics::attach(m_screen, g.contentMetrics());
        update();
        m_overlay->update();
    }

    void setContent(QWidget *content)
    {
        if (content)
            m_screen->layout()->addWidget(content);
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_geometry.handheld) {
            // The bezel under the screen as well: where the masked screen's stepped edge leaves a pixel
            // out, the bezel shows there, never what lies behind the device.
            QPainterPath body;
            body.addRoundedRect(QRectF(QPointF(0, 0), m_geometry.outer), outerRadius(m_geometry),
                                outerRadius(m_geometry));
            p.fillPath(body, kBezel);
            return;
        }
        const LarkColors c = lark(this);
        QPainterPath box;
        box.addRoundedRect(QRectF(QPointF(0, 0), m_geometry.outer), kWindowRadius, kWindowRadius);
        p.fillPath(box, c.canvas);
        p.setClipPath(box);
        const QRectF strip(0, 0, m_geometry.outer.width(), DeviceFrameGeometry::kWindowStripHeight);
        p.fillRect(strip, c.fill);
        p.fillRect(QRectF(strip.left(), strip.bottom() - 1, strip.width(), 1), c.line);
        p.setPen(Qt::NoPen);
        const QColor lights[] = {QColor(0xFFFF5F57), QColor(0xFFFEBC2E), QColor(0xFF28C840)};
        qreal x = 14;
        for (const QColor &light : lights) {
            p.setBrush(light);
            p.drawEllipse(QRectF(x, strip.center().y() - 6, 12, 12));
            x += 12 + 8;
        }
    }

private:
    void place()
    {
        const QRect screen = m_geometry.screenRect().toRect();
        m_screen->setGeometry(screen);
        // The content is clipped to the screen's corners (a handheld's square corners would reach past
        // the bezel's outer curve, and so would a sample's scrim); the window's bottom corners are rounded.
        QPainterPath corners;
        if (m_geometry.handheld)
            // A mask is aliased: it reaches a little past the curve, and the overlay's antialiased bezel
            // ring draws the smooth edge over it.
            corners.addRoundedRect(QRectF(0, 0, screen.width(), screen.height()).adjusted(-kMaskSlack, -kMaskSlack, kMaskSlack, kMaskSlack),
                                   m_geometry.screenRadius + kMaskSlack, m_geometry.screenRadius + kMaskSlack);
        else
            corners.addRoundedRect(QRectF(0, -kWindowRadius, screen.width(), screen.height() + kWindowRadius),
                                   kWindowRadius, kWindowRadius);
        m_screen->setMask(QRegion(corners.toFillPolygon().toPolygon()));
        m_overlay->setGeometry(rect());
        m_overlay->raise();
    }

    DeviceFrameGeometry m_geometry;
    QWidget *m_screen;
    FrameOverlay *m_overlay;
};

DeviceFrameGeometry DeviceFrameGeometry::of(PreviewDevice device, bool landscape)
{
    DeviceFrameGeometry g;
    g.device = device;
    g.screen = previewDeviceSize(device);
    switch (device) {
    case PreviewDevice::phone:
        g.bezel = 14;
        g.screenRadius = 48;
        g.statusBarHeight = 54;
        g.safeInsets = QMarginsF(0, 59, 0, 34);
        break;
    case PreviewDevice::tablet:
        g.bezel = 22;
        g.screenRadius = 24;
        g.statusBarHeight = 24;
        g.safeInsets = QMarginsF(0, 24, 0, 20);
        if (landscape)
            g.screen.transpose();
        break;
    case PreviewDevice::desktop:
        g.handheld = false;
        break;
    }
    g.outer = g.handheld ? g.screen + QSizeF(2 * g.bezel, 2 * g.bezel)
                         : g.screen + QSizeF(0, kWindowStripHeight);
    return g;
}

QRectF DeviceFrameGeometry::screenRect() const
{
    if (handheld)
        return QRectF(QPointF(bezel, bezel), screen);
    return QRectF(QPointF(0, kWindowStripHeight), screen);
}

ScreenMetrics DeviceFrameGeometry::contentMetrics() const
{
    return ScreenMetrics{screen, safeInsets, safeInsets, {}};
}

DeviceFrame::DeviceFrame(QWidget *child, DeviceFrameConfig config, QWidget *parent)
    : View(parent), Configurable<DeviceFrameConfig>(std::move(config)), m_child(child), m_host(new ScaledHost(this)),
      m_body(new DeviceFrameBody)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_body->setContent(child);
    m_host->setContent(m_body);
    m_host->installEventFilter(this);
    m_shadow = new ShadowSibling(this, [this] { return deviceShadowArea(this); },
                                 [this](QPainter &p) { paintDeviceShadow(p, this); });
    apply();
}

// The shadow reads the frame's geometry when it paints: it goes while the frame is whole.
DeviceFrame::~DeviceFrame() { delete m_shadow.data(); }

qreal DeviceFrame::scaleFor(const QSizeF &outer, const QSizeF &available, std::optional<qreal> maxWidth)
{
    if (outer.isEmpty())
        return 1;
    qreal w = available.width();
    if (maxWidth)
        w = std::min(w, *maxWidth);
    qreal s = std::isinf(w) ? 1.0 : std::min(1.0, w / outer.width());
    if (!std::isinf(available.height()))
        s = std::min(s, available.height() / outer.height());
    return std::max(0.0, s);
}

Brightness DeviceFrame::effectiveBrightness() const
{
    return config().brightness.value_or(themeOf(this).brightness);
}

qreal DeviceFrame::scale() const
{
    return scaleFor(geometry().outer, QSizeF(size()), config().maxWidth);
}

QRectF DeviceFrame::deviceRect() const
{
    const QSizeF shown = geometry().outer * scale();
    return QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

QWidget *DeviceFrame::screen() const
{
    return m_body->screen();
}

QSize DeviceFrame::sizeHint() const
{
    const QSizeF outer = geometry().outer;
    const qreal inf = std::numeric_limits<qreal>::infinity();
    return (outer * scaleFor(outer, QSizeF(inf, inf), config().maxWidth)).toSize();
}

void DeviceFrame::configUpdated(const DeviceFrameConfig &)
{
    apply();
}

void DeviceFrame::scopeChanged(std::type_index scope)
{
    if (Scope<ThemeData>::concerns(scope) && !config().brightness)
        apply();
    View::scopeChanged(scope);
}

void DeviceFrame::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    // Built before it had a parent, the frame read the default theme: take the one around it now.
    if (!config().brightness)
        Scope<ThemeData>::attach(m_body, LarkTheme::of(effectiveBrightness()));
}

void DeviceFrame::apply()
{
    const DeviceFrameGeometry g = geometry();
    Scope<ThemeData>::attach(m_body, LarkTheme::of(effectiveBrightness()));
    m_body->setGeometryOf(g);
    m_host->setMaxWidth(config().maxWidth);
    m_host->setLogicalSize(g.outer);
    if (m_shadow)
        m_shadow->refresh();
    updateGeometry();
    update();
}

void DeviceFrame::resizeEvent(QResizeEvent *)
{
    m_host->setGeometry(rect());
}

bool DeviceFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrlOrAlt = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (!ctrlOrAlt && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            if (cycleFocus(next, false))
                return true;
        }
    }
    if (watched == m_host && event->type() == QEvent::FocusIn) {
        // Tabbing in from the page lands on the content's first (or last) control, not on a holder
        // that would show no ring.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            cycleFocus(reason == Qt::TabFocusReason, true);
    }
    return View::eventFilter(watched, event);
}

bool DeviceFrame::cycleFocus(bool next, bool fromOutside)
{
    QWidget *root = m_body->screen();
    QList<QWidget *> chain;
    QWidget *w = root;
    // The focus chain of the device's window, kept to what lies on the screen and takes Tab.
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == root)
            break;
        if (root->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    }
    if (chain.isEmpty())
        return false;
    QWidget *current = m_body->focusWidget();
    const int at = current && !fromOutside ? int(chain.indexOf(current)) : -1;
    int target;
    if (at < 0)
        target = next ? 0 : int(chain.size()) - 1;
    else
        target = int((at + (next ? 1 : chain.size() - 1)) % chain.size());
    QWidget *focus = chain[target];
    focus->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Qt scrolls a focused child into view only when the scroll area moved the focus itself.
    for (QWidget *w = focus->parentWidget(); w && w != root; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w))
            area->ensureWidgetVisible(focus, 0, 16);
    return true;
}
