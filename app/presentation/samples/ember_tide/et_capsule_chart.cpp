/*
 * Splits its width into equal slots, one per value, and paints in each a capsule, a bar and a
 * label. The geometry runs from slotWidth through capsuleWidth and capsuleRect to barRect, and
 * paintEvent uses these same public methods, so what they report is what is drawn. The controller,
 * created on first show, supplies one growth factor shared by all bars. New values send it back to
 * zero.
 */
#include "et_capsule_chart.h"

#include "ember_tide_theme.h"
#include "et_paint.h"
#include "et_surface.h"
#include "et_type.h"

#include "toolkit/animation_controller.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using EmberTide::LineLayout;
using EmberTide::LineSpan;

namespace {

size_t keyOf(const QList<double> &values)
{
    return qHashRange(values.begin(), values.end());
}

}  // namespace

EtCapsuleChart::EtCapsuleChart(EtCapsuleChartConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The parameter config hides the method of that name and has been moved from, so the stored
    // config is read through this->.
    m_key = keyOf(this->config().values);
    // Passing the current config as previous, with m_key already set, makes the values count as
    // unchanged, so the first call sets up size and semantics without a restart.
    configUpdated(this->config());
}

void EtCapsuleChart::configUpdated(const EtCapsuleChartConfig &previous)
{
    const EtCapsuleChartConfig &c = config();
    EmberTide::setSemanticLeaf(this, QAccessible::Chart, c.semanticLabel);
    setFixedHeight(int(std::ceil(c.height + kLabelGap + labelBox())));
    const size_t key = keyOf(c.values);
    if (key != m_key || previous.values != c.values) {
        m_key = key;
        // Before the first show there is no controller. New values are then simply taken over, and
        // restarts stays at 0.
        if (m_controller) {
            ++m_restarts;
            m_controller->forward(0.0);
        }
    }
    update();
}

void EtCapsuleChart::firstShown()
{
    m_controller = new AnimationController(EtMotion::reveal, this);
    m_controller->setCurve(EtMotion::curve());
    connect(m_controller, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    m_controller->forward(0.0);
}

double EtCapsuleChart::progress() const
{
    // Zero until the first show, so the bars are empty up to then.
    return m_controller ? m_controller->curvedValue() : 0.0;
}

qreal EtCapsuleChart::labelBox() const
{
    const QFont f = EtType::micro().font(font());
    return EtType::micro().lineHeight(f);
}

qreal EtCapsuleChart::slotWidth() const
{
    const qsizetype n = config().values.size();
    // Without values the whole width counts as one slot, which avoids a division by zero.
    return n == 0 ? width() : qreal(width()) / n;
}

qreal EtCapsuleChart::capsuleWidth() const
{
    const qreal s = slotWidth();
    // The gap is 28% of the slot but at least 6. A slot of 50 leaves 50 - 14 = 36, the maximum; a
    // slot of 20 leaves 20 - 6 = 14; a slot of 6 or less leaves nothing, and capsuleRect then
    // returns an empty rectangle.
    const qreal g = std::max(0.28 * s, 6.0);
    return std::min(s - g, kMaxCapsule);
}

QRectF EtCapsuleChart::capsuleRect(int i) const
{
    const qreal s = slotWidth();
    const qreal c = capsuleWidth();
    if (c <= 0 || i < 0 || i >= config().values.size())
        return {};
    return QRectF(i * s + (s - c) / 2, 0, c, config().height);
}

QRectF EtCapsuleChart::barRect(int i) const
{
    const QRectF capsule = capsuleRect(i);
    if (capsule.isEmpty())
        return {};
    const double v = config().values[i] * progress();
    // Infinite and NaN values count as 0, and the rest is clamped to the capsule. In a capsule 120
    // high, a value of 0.5 at progress 0.5 gives a bar 30 high, from 90 down to 120.
    const qreal h = capsule.height() * std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0);
    return QRectF(capsule.left(), capsule.bottom() - h, capsule.width(), h);
}

QColor EtCapsuleChart::barColor(int i) const
{
    const EmberTideColors c = et(this);
    return i == config().values.size() - 1 ? c.primary : c.primarySoft;
}

QColor EtCapsuleChart::labelColor(int i) const
{
    const EmberTideColors c = et(this);
    return i == config().values.size() - 1 ? c.ink : c.inkSubtle;
}

QString EtCapsuleChart::labelText(int i) const
{
    // value(i) returns an empty string past the end of the list, so fewer labels than values is
    // allowed.
    return config().labels.value(i).toUpper();
}

QSize EtCapsuleChart::sizeHint() const
{
    return QSize(int(std::max<qsizetype>(1, config().values.size()) * 48), minimumHeight());
}

QSize EtCapsuleChart::minimumSizeHint() const
{
    return QSize(0, minimumHeight());
}

void EtCapsuleChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EmberTideColors c = et(this);
    const qsizetype n = config().values.size();
    const qreal s = slotWidth();
    const qreal labelTop = config().height + kLabelGap;
    for (int i = 0; i < n; ++i) {
        const QRectF capsule = capsuleRect(i);
        if (!capsule.isEmpty()) {
            EmberTide::paintBox(p, capsule, EtRadius::pill, c.surfaceSunken);
            const QRectF bar = barRect(i);
            if (bar.height() > 0) {
                // The clip must end with this bar, or it would also cut off the label below and
                // the next capsules.
                p.save();
                QPainterPath clip;
                clip.addRoundedRect(capsule, capsule.width() / 2, capsule.width() / 2);
                p.setClipPath(clip);
                EmberTide::paintBox(p, bar, EtRadius::pill, barColor(i));
                p.restore();
            }
        }
        const QString text = labelText(i);
        if (text.isEmpty())
            continue;
        const QList<LineSpan> label{LineSpan{text, EtType::micro(), labelColor(i)}};
        const LineLayout l = EmberTide::measureLine(label, font());
        // A label wider than its slot shrinks about its centre and so stays clear of its
        // neighbours: 40 wide in a slot of 30 is drawn at 0.75.
        const qreal scale = l.width > s && l.width > 0 ? s / l.width : 1.0;
        const QPointF centre(i * s + s / 2, labelTop + l.lineBox / 2);
        p.save();
        p.translate(centre);
        p.scale(scale, scale);
        EmberTide::paintLine(p, QPointF(-l.width / 2, -l.lineBox / 2), label, font(), l);
        p.restore();
    }
}
