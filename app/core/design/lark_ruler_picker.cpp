/*
 * Turns scrolling into a whole number: m_pixels is the scroll offset and m_value the mark nearest
 * to it. Drags, the wheel, keys and animation ticks go through setPixels, which calls onScroll to
 * round the offset and report a changed value. When a scroll ends off a mark, onEnd queues a short
 * settle onto it. Config changes and hiding write m_pixels directly, so they report nothing. Each
 * new scroll calls stopMotion first, so an old animation does not fight it.
 */
#include "core/design/lark_ruler_picker.h"

#include "core/design/accessible_control.h"
#include "core/design/display_number_style.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tabular_figures.h"
#include "toolkit/animation_controller.h"
#include "toolkit/haptics.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <cmath>

namespace {

constexpr qreal kIndicatorWidth = 4;
constexpr qreal kIndicatorHeight = 58;
constexpr qreal kMajorHeight = 40;
constexpr qreal kMinorHeight = 22;
constexpr qreal kMinorTop = 9;
constexpr qreal kRulerLabelGap = 12;
constexpr qreal kLabelHeight = 16;
constexpr qreal kLabelWidth = 40;
constexpr qreal kMinFlingVelocity = 50;  // points per second
constexpr qint64 kVelocityWindowMs = 100;
constexpr qint64 kStillBeforeReleaseMs = 50;

// A C++ remainder takes the sign of the dividend: -3 % 5 is -3, and adding 5 and reducing again
// gives 2. This keeps the pattern of marks regular below zero.
int floorMod(int v, int m)
{
    return ((v % m) + m) % m;
}

QFont rulerNumberFont(const QFont &base)
{
    return displayNumberStyle().withSize(84).font(base);
}

QFont rulerUnitFont(const QFont &base)
{
    return larkTextStyle(22, 700).font(base);
}

// The number's 84-point line box keeps the font's ascent-to-descent proportion.
qreal numberBaseline(const QFont &f)
{
    const QFontMetricsF fm(f);
    // With an ascent of 90 and a descent of 30 the baseline lies at 90 * 84 / 120 = 63. A font
    // without measurable height falls back to its plain ascent, which avoids dividing by zero.
    const qreal natural = fm.ascent() + fm.descent();
    return natural > 0 ? fm.ascent() * 84 / natural : fm.ascent();
}

}  // namespace

LarkRulerPicker::LarkRulerPicker(LarkRulerPickerConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_focus(new KeyboardFocus(this))
{
    AccessibleControl::setRole(this, QAccessible::Slider);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::OpenHandCursor);
    // std::clamp needs ordered bounds. hi() never goes below min, so a max under min leaves a
    // ruler with one value.
    m_value = std::clamp(this->config().value, lo(), hi());
    m_pixels = offsetFor(m_value);
    // The wheel has no release event, so its scroll counts as ended after 150 ms without another
    // move.
    m_wheelEnd.setSingleShot(true);
    m_wheelEnd.setInterval(150);
    connect(&m_wheelEnd, &QTimer::timeout, this, [this] { onEnd(); });
    m_clock.start();
    setFixedHeight(headerHeight() + kGap + kBandHeight);
    updateAccessible();
}

qreal LarkRulerPicker::offsetFor(int value) const
{
    // With min 10 and spacing 12, value 15 lies at offset 60, and min itself at 0.
    return (value - config().min) * config().spacing;
}

bool LarkRulerPicker::isSettling() const
{
    return m_motion && m_motion->isAnimating();
}

int LarkRulerPicker::headerHeight() const
{
    const QFont n = rulerNumberFont(font());
    const QFontMetricsF um(rulerUnitFont(font()));
    const qreal base = numberBaseline(n);
    // Number and unit share a baseline, so the height is the larger part above it plus the larger
    // part below. A number baseline of 63 and a unit with ascent 20 and descent 6 give 63 + 21 =
    // 84.
    return int(std::ceil(std::max(base, um.ascent()) + std::max(84 - base, um.descent())));
}

QRect LarkRulerPicker::bandRect() const
{
    return QRect(0, headerHeight() + kGap, width(), kBandHeight);
}

QSize LarkRulerPicker::sizeHint() const
{
    return QSize(320, headerHeight() + kGap + kBandHeight);
}

QSize LarkRulerPicker::minimumSizeHint() const
{
    return QSize(120, headerHeight() + kGap + kBandHeight);
}

void LarkRulerPicker::configUpdated(const LarkRulerPickerConfig &previous)
{
    const LarkRulerPickerConfig &c = config();
    setFixedHeight(headerHeight() + kGap + kBandHeight);
    // The owner echoing back what the ruler reported changes nothing.
    const bool same = c.value == m_value && c.min == previous.min && c.max == previous.max;
    // The value is compared with the working copy, not the previous config, so an echo that
    // arrives during a fling does not stop it.
    if (!same || c.spacing != previous.spacing) {
        // The motion ends before the offset is replaced, or its next tick would write a position
        // from the old path.
        stopMotion();
        m_value = std::clamp(c.value, lo(), hi());
        m_pixels = offsetFor(m_value);
    }
    updateAccessible();
    update();
}

void LarkRulerPicker::firstShown()
{
    m_motion = new AnimationController(kSettleDuration, this);
    connect(m_motion, &AnimationController::valueChanged, this,
            [this](double t) { setPixels(m_from + (m_to - m_from) * t); });
    connect(m_motion, &AnimationController::statusChanged, this, [this](AnimationStatus s) {
        if (s != AnimationStatus::Completed)
            return;
        // The flag tells a settle from a fling. A finished settle does not call onEnd, so one
        // settle cannot start another.
        const bool wasSettling = m_settling;
        m_settling = false;
        if (!wasSettling)
            onEnd();  // a fling ended: settle on the mark
    });
}

void LarkRulerPicker::hideEvent(QHideEvent *event)
{
    // Nothing moves while hidden: finish on the mark of the shown value.
    m_wheelEnd.stop();
    m_dragging = false;
    if (isSettling() || m_pixels != offsetFor(m_value)) {
        stopMotion();
        // Written to the field rather than through setPixels, so hiding gives no click and no
        // callback.
        m_pixels = offsetFor(m_value);
    }
    View::hideEvent(event);
}

void LarkRulerPicker::setPixels(qreal pixels)
{
    if (pixels == m_pixels)
        return;
    m_pixels = pixels;
    update();
    onScroll();
}

void LarkRulerPicker::onScroll()
{
    const LarkRulerPickerConfig &c = config();
    // The nearest mark wins: with min 0 and spacing 12, offset 41 gives value 3 and offset 42
    // gives 4. The clamp holds the end value while a drag pulls past it. Spacing divides here, so
    // it has to be above zero.
    const int v = std::clamp(c.min + int(std::lround(m_pixels / c.spacing)), lo(), hi());
    if (v == m_value)
        return;
    m_value = v;
    update();
    updateAccessible();
    // The callback may rebuild or remove the ruler.
    const auto onChanged = c.onChanged;
    Haptics::selectionClick();
    // The value, repaint request and accessible text are done before the owner hears of the
    // change, and no member is touched afterwards. The local copy outlives a config replaced
    // inside the call.
    if (onChanged)
        onChanged(v);
}

void LarkRulerPicker::onEnd()
{
    const qreal target = offsetFor(m_value);
    if (std::abs(m_pixels - target) <= 0.5)
        return;
    QPointer<LarkRulerPicker> self(this);
    // onEnd can be reached from inside the animation's own status signal. Queueing lets that
    // signal return before the same controller is started again.
    QMetaObject::invokeMethod(
        this,
        [self] {
            // Only while the ruler is still on screen, and no new scroll began meanwhile.
            if (!self || !self->isVisible() || self->m_dragging || self->isSettling())
                return;
            // The target is worked out again because the value may have changed while the call was
            // waiting.
            self->run(self->offsetFor(self->m_value), kSettleDuration, true);
        },
        Qt::QueuedConnection);
}

void LarkRulerPicker::run(qreal target, std::chrono::milliseconds duration, bool settle)
{
    // Before the first show there is no animation, so the offset jumps straight to its target.
    if (!m_motion) {
        setPixels(target);
        return;
    }
    m_motion->stop();
    // The end points are set before the controller moves, since each tick maps through them: from
    // 60 to 84, t = 0.5 gives 72. At t = 0 the result is the present offset, so the restart itself
    // causes no scroll.
    m_from = m_pixels;
    m_to = target;
    m_settling = settle;
    m_motion->setValue(0);
    m_motion->animateTo(1.0, duration, settle ? Curves::easeOut : Curves::decelerate);
}

void LarkRulerPicker::stopMotion()
{
    if (m_motion)
        m_motion->stop();
    m_settling = false;
}

void LarkRulerPicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        View::mousePressEvent(event);
        return;
    }
    stopMotion();
    m_wheelEnd.stop();
    m_dragging = true;
    m_lastX = event->position().x();
    // The samples begin afresh at the press, so an earlier drag cannot affect this one's speed.
    m_samples = {{m_clock.elapsed(), m_lastX}};
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void LarkRulerPicker::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        View::mouseMoveEvent(event);
        return;
    }
    const qreal x = event->position().x();
    // Dragging left raises the value: moving from x 100 to 88 adds 12 to the offset, one mark at
    // the default spacing.
    qreal delta = m_lastX - x;
    m_lastX = x;
    // Past either end the ruler follows at half the pace, and bounces back on release.
    if ((m_pixels < 0 && delta < 0) || (m_pixels > maxExtent() && delta > 0))
        delta *= 0.5;
    const qint64 now = m_clock.elapsed();
    m_samples.append({now, x});
    // Old moves are dropped so that release measures recent speed, but two samples stay, as a
    // speed needs a difference.
    while (m_samples.size() > 2 && now - m_samples.first().first > kVelocityWindowMs)
        m_samples.removeFirst();
    setPixels(m_pixels + delta);
    event->accept();
}

void LarkRulerPicker::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        View::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
    event->accept();
    const qint64 now = m_clock.elapsed();
    qreal velocity = 0;  // points per second, in scroll direction
    // A pointer that rested for more than 50 ms before release gives no fling, however fast it
    // moved earlier.
    if (m_samples.size() >= 2 && now - m_samples.last().first <= kStillBeforeReleaseMs) {
        // Going from x 200 to 140 in 100 ms gives 60 * 1000 / 100 = 600 points per second,
        // positive towards higher values. Two samples within one millisecond leave the velocity at
        // zero.
        const auto &[t0, x0] = m_samples.first();
        const auto &[t1, x1] = m_samples.last();
        if (t1 > t0)
            velocity = (x0 - x1) * 1000.0 / double(t1 - t0);
    }
    m_samples.clear();
    // A release past an end cannot fling; it goes to onEnd and bounces back.
    const bool inside = m_pixels >= 0 && m_pixels <= maxExtent();
    if (inside && std::abs(velocity) >= kMinFlingVelocity) {
        // At 600 points per second the travel is 210, and at spacing 12 it is capped at 480. The
        // target may fall between two marks; the completion handler then settles it.
        const qreal travel = std::clamp(velocity * 0.35, -40 * config().spacing, 40 * config().spacing);
        const qreal target = std::clamp(m_pixels + travel, 0.0, maxExtent());
        if (std::abs(target - m_pixels) > 0.5) {
            run(target, std::chrono::milliseconds(600), false);
            return;
        }
    }
    onEnd();
}

void LarkRulerPicker::wheelEvent(QWheelEvent *event)
{
    stopMotion();
    qreal delta = 0;
    // Pixel deltas are used as they are, with the horizontal part first. Otherwise a notch is 120
    // units: +120 at spacing 12 gives -12, one mark towards lower values before any inversion.
    if (!event->pixelDelta().isNull()) {
        const QPoint d = event->pixelDelta();
        delta = -(d.x() != 0 ? d.x() : d.y());
    } else {
        const QPoint a = event->angleDelta();
        delta = -(a.y() != 0 ? a.y() : a.x()) / 120.0 * config().spacing;
    }
    if (event->inverted())
        delta = -delta;
    event->accept();
    if (delta == 0)
        return;
    // Unlike a drag, the wheel cannot pull past the ends.
    setPixels(std::clamp(m_pixels + delta, 0.0, maxExtent()));
    m_wheelEnd.start();
}

void LarkRulerPicker::stepBy(int steps)
{
    jumpTo(m_value + steps);
}

void LarkRulerPicker::jumpTo(int value)
{
    stopMotion();
    m_wheelEnd.stop();
    // The result lies exactly on a mark, so no settle is needed. At rest on an end, a further step
    // gives the same offset and setPixels returns at once.
    setPixels(offsetFor(std::clamp(value, lo(), hi())));
}

void LarkRulerPicker::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        stepBy(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        stepBy(1);
        break;
    case Qt::Key_PageDown:
        stepBy(-10);
        break;
    case Qt::Key_PageUp:
        stepBy(10);
        break;
    case Qt::Key_Home:
        jumpTo(lo());
        break;
    case Qt::Key_End:
        jumpTo(hi());
        break;
    default:
        View::keyPressEvent(event);
        return;
    }
    event->accept();
}

void LarkRulerPicker::updateAccessible()
{
    const QString unit = config().unit;
    // larkDefaultName holds the name last set here. A different current name was chosen elsewhere
    // and is kept; otherwise the name follows the unit.
    if (accessibleName().isEmpty() || accessibleName() == property("larkDefaultName").toString()) {
        setAccessibleName(unit);
        setProperty("larkDefaultName", unit);
    }
    setAccessibleDescription(unit.isEmpty() ? QString::number(m_value) : QStringLiteral("%1 %2").arg(m_value).arg(unit));
}

void LarkRulerPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const LarkColors c = lark(this);
    const LarkRulerPickerConfig &cfg = config();

    // The value and its unit, centred, on one baseline.
    const QFont nf = rulerNumberFont(font());
    const QFont uf = rulerUnitFont(font());
    const QFontMetricsF um(uf);
    const QString number = QString::number(m_value);
    const qreal numberWidth = TabularFigures::width(nf, number);
    const qreal unitWidth = cfg.unit.isEmpty() ? 0 : um.horizontalAdvance(cfg.unit);
    const qreal gap = cfg.unit.isEmpty() ? 0 : 8;
    const qreal baseline = std::max(numberBaseline(nf), um.ascent());
    qreal x = (width() - numberWidth - gap - unitWidth) / 2;
    p.setPen(c.ink);
    TabularFigures::draw(p, QPointF(x, baseline), nf, number);
    if (!cfg.unit.isEmpty()) {
        p.setFont(uf);
        p.setPen(c.inkMuted);
        p.drawText(QPointF(x + numberWidth + gap, baseline), cfg.unit);
    }

    // The marks, drawn on their own layer so the edges can fade through its alpha.
    const QRect band = bandRect();
    const qreal dpr = devicePixelRatioF();
    // The image has device pixels and a matching ratio, so drawing below stays in logical units
    // and is sharp on dense screens.
    QImage layer(band.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        // This painter lives in its own scope so that it has finished before the layer is drawn.
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::TextAntialiasing);
        const qreal w = band.width();
        const qreal s = cfg.spacing;
        const int n = hi() - lo() + 1;
        // Only marks near the band are drawn: with width 320, spacing 12 and offset 600, indices
        // 33 to 67. The extra label width keeps partly visible labels at the edges.
        const int first = std::max(0, int(std::floor((m_pixels - w / 2 - kLabelWidth) / s)));
        const int last = std::min(n - 1, int(std::ceil((m_pixels + w / 2 + kLabelWidth) / s)));
        QColor minor = c.inkSubtle;
        minor.setAlphaF(minor.alphaF() * 0.7);
        QFont lf = larkTextStyle(12, 600).font(font());
        lp.setFont(lf);
        lp.setPen(Qt::NoPen);
        for (int i = first; i <= last; ++i) {
            const int v = lo() + i;
            // Mark i is at the middle when the offset is i * s, the same place offsetFor gives its
            // value.
            const qreal cx = w / 2 + i * s - m_pixels;
            if (floorMod(v, 5) == 0) {
                lp.setBrush(c.inkMuted);
                lp.drawRoundedRect(QRectF(cx - 1, 0, 2, kMajorHeight), 1, 1);
            } else {
                lp.setBrush(minor);
                lp.drawRoundedRect(QRectF(cx - 0.75, kMinorTop, 1.5, kMinorHeight), 0.75, 0.75);
            }
            // The pen is on for the text only; left on, it would outline the marks.
            if (floorMod(v, 10) == 0) {
                lp.setPen(c.inkSubtle);
                lp.drawText(QRectF(cx - kLabelWidth / 2, kMajorHeight + kRulerLabelGap, kLabelWidth, kLabelHeight),
                            Qt::AlignCenter | Qt::TextSingleLine, QString::number(v));
                lp.setPen(Qt::NoPen);
            }
        }
        QLinearGradient fade(0, 0, w, 0);
        QColor clear = c.canvas;
        clear.setAlpha(0);
        QColor solid = c.canvas;
        solid.setAlpha(255);
        fade.setColorAt(0, clear);
        fade.setColorAt(0.25, solid);
        fade.setColorAt(0.75, solid);
        fade.setColorAt(1, clear);
        // Keeps the marks but multiplies their alpha by the gradient's: zero at the edges, full
        // from a quarter to three quarters of the width. The gradient's colour itself has no
        // effect.
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        lp.fillRect(QRectF(0, 0, w, kBandHeight), fade);
    }
    p.drawImage(band.topLeft(), layer);

    // The centre bar stays put over the moving marks.
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawRoundedRect(QRectF(band.left() + band.width() / 2.0 - kIndicatorWidth / 2, band.top(), kIndicatorWidth, kIndicatorHeight),
                      4, 4);
    if (hasFocus() && m_focus->isVisible())
        KeyboardFocus::paintRing(p, QRectF(rect()), 16, c.ink);
}
