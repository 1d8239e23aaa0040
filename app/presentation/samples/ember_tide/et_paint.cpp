/*
 * Holds the drawing and accessibility helpers shared by the views. Shadows are blurred once per
 * shape and kept as pixmaps, which paintShadows() places and FaceShadowEffect draws beneath a
 * widget. Text lines are measured first and then painted from that layout, so both steps need the
 * same spans and base font. RevealValue supplies an animated number that stays at 0 until started
 * and then moves towards its latest target.
 */
#include "et_paint.h"

#include "et_type.h"

#include "core/design/tabular_figures.h"
#include "toolkit/animation_controller.h"
#include "toolkit/gaussian_blur.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPixmap>
#include <QRegion>
#include <cmath>
#include <QPainter>
#include <QWidget>

QColor EmberTideColors::*etToneToken(EtTone tone)
{
    switch (tone) {
    case EtTone::primary:
        return &EmberTideColors::primary;
    case EtTone::protein:
        return &EmberTideColors::protein;
    case EtTone::carbs:
        return &EmberTideColors::carbs;
    case EtTone::fat:
        return &EmberTideColors::fat;
    case EtTone::positive:
        return &EmberTideColors::positive;
    case EtTone::neutral:
        break;
    }
    return &EmberTideColors::inkMuted;
}

namespace EmberTide {

namespace {

const char *const kLeafRole = "etSemanticLeafRole";

// Its label and role, and no children: the texts painted or held inside are not read out one by one.
class LeafAccessible : public QAccessibleWidget {
public:
    // The role is read when the interface is created; changing the property later does not alter
    // an interface that already exists.
    explicit LeafAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Role(w->property(kLeafRole).toInt())) {}

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
};

QAccessibleInterface *leafFactory(const QString &, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (w && w->property(kLeafRole).isValid())
        return new LeafAccessible(w);
    // Null passes the object on to the other factories, so widgets without the property keep their
    // usual interface.
    return nullptr;
}

}  // namespace

void setSemanticLeaf(QWidget *widget, QAccessible::Role role, const QString &label)
{
    // The static's initialiser runs on the first call only, which installs the factory once for
    // the whole program.
    static const bool installed = [] {
        QAccessible::installFactory(leafFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kLeafRole, int(role));
    widget->setAccessibleName(label);
}

namespace {

struct ShadowKey {
    // The device pixel ratio is part of the key, so a screen with another scale gets its own
    // pixmap instead of a stretched one.
    qreal width, height, radius, sigma, dpr;
    QRgb color;
    bool operator==(const ShadowKey &) const = default;
};

size_t qHash(const ShadowKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.width, k.height, k.radius, k.sigma, k.dpr, k.color);
}

// The shape filled and blurred, margin on every side; as the toolkit draws it.
QPixmap blurredShape(const ShadowKey &k, qreal margin)
{
    static QHash<ShadowKey, QPixmap> kept;
    static qint64 bytes = 0;
    if (const auto it = kept.constFind(k); it != kept.constEnd())
        return *it;
    const QSizeF size(k.width, k.height);
    const QSizeF full(size.width() + 2 * margin, size.height() + 2 * margin);
    // The image is sized in device pixels: a 100 x 40 shape with margin 12 at ratio 2 needs 248 x
    // 128.
    QImage img((full * k.dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(k.dpr);
    img.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read for blurring.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(k.color));
        p.drawRoundedRect(QRectF(QPointF(margin, margin), size), k.radius, k.radius);
    }
    const QPixmap pm = QPixmap::fromImage(k.sigma > 0 ? gaussianBlur(img, k.sigma) : img);
    const qint64 cost = qint64(img.sizeInBytes());
    // There is no eviction by age: the whole cache is dropped when the next image would exceed 32
    // MiB. At 4 bytes a pixel, 248 x 128 takes 126,976 bytes, so about 264 of that size fit.
    if (bytes + cost > 32 * 1024 * 1024) {
        kept.clear();
        bytes = 0;
    }
    kept.insert(k, pm);
    bytes += cost;
    return pm;
}

}  // namespace

void paintShadows(QPainter &painter, const QRectF &box, qreal cornerRadius, const QList<BoxShadow> &shadows)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const BoxShadow &s : shadows) {
        if (s.color.alpha() == 0)
            continue;
        const QRectF shape = box.adjusted(-s.spreadRadius, -s.spreadRadius, s.spreadRadius, s.spreadRadius).translated(s.offset);
        // A negative spread can shrink the shape to nothing, and then there is no shadow to draw.
        if (shape.width() <= 0 || shape.height() <= 0)
            continue;
        const qreal radius = std::max<qreal>(0, cornerRadius + s.spreadRadius);
        const qreal sigma = blurRadiusToSigma(s.blurRadius);
        // Beyond three sigmas a Gaussian has almost faded out, so the pixmap's edge does not show
        // as a cut.
        const qreal margin = std::ceil(sigma * 3);
        const QPixmap pm = blurredShape({shape.width(), shape.height(), radius, sigma, dpr, s.color.rgba()}, margin);
        painter.drawPixmap(shape.topLeft() - QPointF(margin, margin), pm);
    }
}

void clipOutFace(QPainter &painter, const QRectF &box, qreal radius)
{
    const QTransform t = painter.worldTransform();
    // The clip is made of whole pixels, so it fits only a translation by whole pixels. Otherwise
    // it is skipped and the full shadow is drawn, which an opaque face covers.
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return;
    // Rounds towards the inside so that no pixel the face covers only in part is clipped: 1.4 to
    // 98.6 becomes 2 to 98.
    const auto inward = [](const QRectF &r) {
        const int l = int(std::ceil(r.left())), top = int(std::ceil(r.top()));
        return QRect(l, top, int(std::floor(r.right())) - l, int(std::floor(r.bottom())) - top);
    };
    // The inset at which a rectangle's corner touches the rounded corner at 45 degrees, about 0.29
    // of the radius: 4.69 for radius 16.
    const qreal arc = radius * (1 - M_SQRT1_2);
    QRegion face;
    // Three overlapping rectangles approximate the rounded inside, each a pixel short of the
    // antialiased edge. For a 100 x 60 box with radius 16 they span 17 to 83 by 1 to 59, 1 to 99
    // by 17 to 43, and 6 to 94 by 6 to 54.
    for (const QRectF &r : {box.adjusted(radius + 1, 1, -radius - 1, -1), box.adjusted(1, radius + 1, -1, -radius - 1),
                            box.adjusted(arc + 1, arc + 1, -arc - 1, -arc - 1)}) {
        const QRect in = inward(r);
        if (in.width() > 0 && in.height() > 0)
            face += in;
    }
    if (face.isEmpty())
        return;
    const QRegion around(box.toAlignedRect().adjusted(-1000, -1000, 1000, 1000));
    painter.setClipRegion(around - face, Qt::IntersectClip);
}

FaceShadowEffect::FaceShadowEffect(QList<BoxShadow> shadows, qreal cornerRadius, bool opaqueFace, QObject *parent)
    : QGraphicsEffect(parent), m_shadows(std::move(shadows)), m_radius(cornerRadius), m_opaqueFace(opaqueFace)
{
}

QRectF FaceShadowEffect::boundingRectFor(const QRectF &rect) const
{
    QRectF r = rect;
    for (const BoxShadow &s : m_shadows) {
        // Qt needs the area the effect may paint. Blur 12 without spread, moved down by 4, reaches
        // 24 to the sides, 20 above and 28 below.
        const qreal reach = s.spreadRadius + s.blurRadius * 2;
        r |= rect.adjusted(-reach, -reach, reach, reach).translated(s.offset);
    }
    return r;
}

void FaceShadowEffect::draw(QPainter *painter)
{
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The radius is capped at half the shorter side; a pill's oversized radius would otherwise
    // leave the face region empty.
    if (m_opaqueFace)
        clipOutFace(*painter, box, std::min(m_radius, std::min(box.width(), box.height()) / 2));
    paintShadows(*painter, box, m_radius, m_shadows);
    painter->restore();
    // Drawn after restore(), because the shadow's clip would cut the face out of the source.
    drawSource(painter);
}

LineLayout measureLine(const QList<LineSpan> &spans, const QFont &base)
{
    LineLayout out;
    qreal ascent = 0, descent = 0;
    for (const LineSpan &s : spans) {
        const QFont f = s.style.font(base);
        const QFontMetricsF fm(f);
        ascent = std::max(ascent, fm.ascent());
        descent = std::max(descent, fm.descent());
        // An empty span adds no width but still counts towards the height, so a line keeps its
        // height while its text is blank.
        out.lineBox = std::max(out.lineBox, s.style.lineHeight(f));
        if (!s.text.isEmpty())
            out.width += s.style.tabularFigures ? TabularFigures::width(f, s.text) : fm.horizontalAdvance(s.text);
    }
    const qreal natural = ascent + descent;
    // Scales the ascent to the line box, sharing extra height above and below: ascent 15 and
    // descent 5 in a box of 24 put the baseline at 18.
    out.baseline = natural > 0 ? ascent * out.lineBox / natural : ascent;
    return out;
}

void paintLine(QPainter &p, QPointF topLeft, const QList<LineSpan> &spans, const QFont &base, const LineLayout &layout)
{
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    qreal x = topLeft.x();
    const qreal baseline = topLeft.y() + layout.baseline;
    for (const LineSpan &s : spans) {
        if (s.text.isEmpty())
            continue;
        const QFont f = s.style.font(base);
        p.setPen(s.color);
        if (s.style.tabularFigures) {
            TabularFigures::draw(p, QPointF(x, baseline), f, s.text);
            // Advances by the same measure as measureLine(), so the painted line ends where the
            // layout's width says.
            x += TabularFigures::width(f, s.text);
        } else {
            p.setFont(f);
            p.drawText(QPointF(x, baseline), s.text);
            x += QFontMetricsF(f).horizontalAdvance(s.text);
        }
    }
    p.restore();
}

RevealValue::RevealValue(QObject *owner, std::function<void()> onChange) : QObject(owner), m_onChange(std::move(onChange))
{
}

void RevealValue::setTarget(double target)
{
    // Before start() the target is only stored; the first run then goes from 0 to the latest one.
    if (!m_controller) {
        m_to = target;
        return;
    }
    if (target == m_to)
        return;
    // Reads the current value before the target changes, so a new target in mid-run causes no
    // jump: halfway from 0 to 0.8 it continues from 0.4.
    m_from = value();
    m_to = target;
    m_controller->forward(0.0);
}

void RevealValue::start()
{
    if (m_controller)
        return;
    m_controller = new AnimationController(EtMotion::reveal, this);
    m_controller->setCurve(EtMotion::curve());
    connect(m_controller, &AnimationController::valueChanged, this, [this] {
        if (m_onChange)
            m_onChange();
    });
    m_from = 0;
    m_controller->forward(0.0);
}

double RevealValue::value() const
{
    if (!m_controller)
        return 0;
    const double t = m_controller->curvedValue();
    // At the end exactly the target: the blend can miss it by a rounding step (0.8 to 0.2 ends
    // at 0.20000000000000007), and the view would never settle on the value it was given.
    if (t >= 1.0)
        return m_to;
    return m_from + (m_to - m_from) * t;
}

bool RevealValue::isAnimating() const
{
    return m_controller && m_controller->isAnimating();
}

}  // namespace EmberTide
