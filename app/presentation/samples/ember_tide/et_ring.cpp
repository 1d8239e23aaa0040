/*
 * Draws a circular track with a progress arc and keeps a caller's widget centred inside it. A new
 * config sets the target of a reveal value, whose ticks call maybeRepaint; that compares the
 * picture due now with the last one painted or requested and calls update() only when they differ.
 * paintEvent then records what it draws, which is what later comparisons use. The two kilocalorie
 * rings add a column with a counting figure and push both the figure's and the ring's config
 * through setRing.
 */
#include "et_ring.h"

#include "ember_tide_theme.h"
#include "et_paint.h"
#include "et_text.h"
#include "et_type.h"

#include "core/design/child_slot.h"
#include "toolkit/pixel_cache.h"
#include "toolkit/scope.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace EmberTide {


void RingPainter::paint(QPainter &p, const QSizeF &size, bool keepArc) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A pen straddles its path, so the circle is inset by half the stroke to keep its outer edge
    // on the canvas. Size 180 with stroke 14 gives a circle from 7 to 173, whose ink reaches 0 and
    // 180.
    const QRectF bounds = QRectF(QPointF(0, 0), size).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QPen pen(track, stroke, Qt::SolidLine, Qt::RoundCap);
    p.setBrush(Qt::NoBrush);
    // Set on p as well as inside the cache callback, because the direct drawEllipse below uses it
    // when the cache does not paint.
    p.setPen(pen);
    // The track is the same on every frame: a thick antialiased circle costs far more than its copy.
    const QString trackKey = QStringLiteral("et-ring-track:%1x%2:%3:%4")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(stroke)
                                 .arg(track.rgba(), 0, 16);
    if (!PixelCache::paint(p, QRectF(QPointF(0, 0), size), 0, trackKey, [&](QPainter &q) {
            q.setRenderHint(QPainter::Antialiasing);
            q.setBrush(Qt::NoBrush);
            q.setPen(pen);
            q.drawEllipse(bounds);
        }))
        p.drawEllipse(bounds);
    if (fraction > kMinArc) {
        pen.setColor(progress);
        p.setPen(pen);
        QPainterPath arc;
        arc.arcMoveTo(bounds, 90);
        // Qt measures angles counterclockwise from 3 o'clock, so the arc starts at 90 and the
        // negative sweep runs clockwise. A fraction of 0.25 sweeps -90 degrees and ends at 3
        // o'clock; anything above 1 stops at a full turn.
        arc.arcTo(bounds, 90, -std::min(fraction, 1.0) * 360.0);
        // Over the track's pixels either way: a copy of the arc alone blends onto them as its drawing does.
        const auto drawArc = [&](QPainter &q) {
            q.setRenderHint(QPainter::Antialiasing);
            q.setBrush(Qt::NoBrush);
            q.setPen(pen);
            q.drawPath(arc);
        };
        // Seventeen significant digits tell any two different doubles apart, so two nearby
        // fractions never share a cached arc.
        const QString arcKey = QStringLiteral("et-ring-arc:%1x%2:%3:%4:%5")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(stroke)
                                   .arg(progress.rgba(), 0, 16)
                                   .arg(fraction, 0, 'g', 17);
        // With keepArc false the cache is not even asked, so the passing frames of a reveal do not
        // each leave a picture in it.
        if (!keepArc || !PixelCache::paint(p, QRectF(QPointF(0, 0), size), 0, arcKey, drawArc))
            p.drawPath(arc);
    }
    p.restore();
}

bool RingPainter::shouldRepaint(const RingPainter &old) const
{
    return fraction != old.fraction || progress != old.progress || track != old.track || stroke != old.stroke;
}

}  // namespace EmberTide

using EmberTide::RingPainter;

EtRing::EtRing(EtRingConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_value(new EmberTide::RevealValue(this, [this] { maybeRepaint(); }))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    configUpdated({});
}

void EtRing::configUpdated(const EtRingConfig &previous)
{
    const EtRingConfig &cfg = config();
    // The old centre is swapped out before the new one is touched; placeCentre further down relies
    // on the new one being in place.
    ChildSlot::replace(this, {previous.centre}, {cfg.centre});
    if (cfg.centre) {
        // Clicks on the figure fall through to the ring, so the centre never takes them itself.
        cfg.centre->setAttribute(Qt::WA_TransparentForMouseEvents);
        cfg.centre->show();
    }
    EmberTide::setSemanticLeaf(this, QAccessible::Indicator, cfg.semanticLabel);
    m_value->setTarget(std::clamp(cfg.value, 0.0, 1.0));
    if (previous.size != cfg.size)
        updateGeometry();
    placeCentre();
    maybeRepaint();
}

void EtRing::firstShown()
{
    placeCentre();
    m_value->start();
}

double EtRing::drawnFraction() const
{
    return m_value->value();
}

RingPainter EtRing::painter() const
{
    const EmberTideColors c = et(this);
    return RingPainter{drawnFraction(), config().stroke, c.surfaceSunken, c.primary};
}

void EtRing::maybeRepaint()
{
    // The painter is rebuilt from the current value, config and theme, so one check covers
    // animation ticks, new configs and scope changes alike.
    const RingPainter next = painter();
    if (m_hasPainted && !next.shouldRepaint(m_painted))
        return;
    // Already asked for this picture.
    if (m_hasPending && !next.shouldRepaint(m_pending))
        return;
    m_pending = next;
    m_hasPending = true;
    ++m_repaints;
    update();
}

void EtRing::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    maybeRepaint();
}

qreal EtRing::centreScale() const
{
    QWidget *c = config().centre;
    if (!c)
        return 1.0;
    // The room is the diameter inside the stroke less a margin of 6% of the size on each side.
    // Size 180 with stroke 14 leaves 180 - 2 * (14 + 10.8) = 130.4.
    const qreal room = std::max<qreal>(0, config().size - 2 * (config().stroke + 0.06 * config().size));
    const QSize hint = c->sizeHint().expandedTo(c->minimumSizeHint());
    // An empty hint would divide by zero; nothing to fit counts as full scale.
    if (hint.width() <= 0 || hint.height() <= 0)
        return 1.0;
    return std::min({1.0, room / hint.width(), room / hint.height()});
}

void EtRing::placeCentre()
{
    QWidget *c = config().centre;
    if (!c)
        return;
    // Bounded by the room inside the stroke; the centre's own figures shrink to the width they get.
    const int room = int(std::floor(std::max<qreal>(0, config().size - 2 * (config().stroke + 0.06 * config().size))));
    const QSize hint = c->sizeHint().boundedTo(QSize(room, room));
    QRect r(QPoint(0, 0), hint);
    r.moveCenter(QRectF(0, 0, width(), height()).center().toPoint());
    c->setGeometry(r);
}

void EtRing::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    placeCentre();
}

QSize EtRing::sizeHint() const
{
    const int s = int(std::ceil(config().size));
    return QSize(s, s);
}

void EtRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const RingPainter next = painter();
    // A ring at rest, or one repainted without moving (a snack bar fading over it), keeps its arc; a
    // running reveal draws a new one on every frame.
    const bool keepArc = !m_value->isAnimating() || (m_hasPainted && next.fraction == m_painted.fraction);
    // Recorded only after keepArc was worked out, since that compares the new fraction with the
    // previous paint's. Clearing the pending flag lets the next change request an update again.
    m_painted = next;
    m_hasPainted = true;
    m_hasPending = false;
    const qreal s = config().size;
    m_painted.paint(p, QSizeF(s, s), keepArc);
}

// ---- kilocalorie rings

namespace {

QWidget *centreColumn(QList<QWidget *> views)
{
    auto *w = new QWidget;
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget *v : views)
        column->addWidget(v, 0, Qt::AlignHCenter);
    return w;
}

QString kcalLabel(int kcalLeft, const char *tail)
{
    return etThousands(kcalLeft) + QString::fromUtf8(tail);
}

}  // namespace

EtKcalRing::EtKcalRing(EtKcalRingConfig config, QWidget *parent)
    : EtRing({}, parent),
      m_figure(new EtCountUp({double(config.kcalLeft), EtType::display(), etThousands, &EmberTideColors::ink}))
{
    // The base was built with an empty config because the column needs m_figure, which is
    // initialised after the base. setRing then hands the column over as the centre.
    m_column = centreColumn({m_figure, new EtText(QStringLiteral("KCAL LEFT"), EtType::micro(), &EmberTideColors::inkMuted)});
    setRing(config);
}

void EtKcalRing::setRing(const EtKcalRingConfig &c)
{
    m_figure->setConfig({double(c.kcalLeft), EtType::display(), etThousands, &EmberTideColors::ink});
    EtRing::setConfig({c.fraction, c.size, 14, kcalLabel(c.kcalLeft, " kilocalories left today"), m_column});
}

EtMiniRing::EtMiniRing(EtMiniRingConfig config, QWidget *parent)
    : EtRing({}, parent),
      m_figure(new EtCountUp({double(config.kcalLeft), EtType::stat(), etThousands, &EmberTideColors::ink})),
      m_caption(new EtText(config.caption, EtType::micro(), &EmberTideColors::inkMuted))
{
    m_column = centreColumn({m_figure, m_caption});
    setRing(config);
}

void EtMiniRing::setRing(const EtMiniRingConfig &c)
{
    m_figure->setConfig({double(c.kcalLeft), EtType::stat(), etThousands, &EmberTideColors::ink});
    // The caption is reconfigured only when its text changed, while the figure gets its new number
    // on every call.
    if (m_caption->text() != c.caption)
        m_caption->setConfig(EtTextConfig{.spans = {EtTextSpan{c.caption, EtType::micro(), &EmberTideColors::inkMuted}}});
    EtRing::setConfig({c.fraction, 76, 8, kcalLabel(c.kcalLeft, " kilocalories left"), m_column});
}
