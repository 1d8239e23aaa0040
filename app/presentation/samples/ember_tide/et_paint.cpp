#include "et_paint.h"

#include "et_type.h"

#include "core/design/tabular_figures.h"
#include "toolkit/animation_controller.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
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
    return nullptr;
}

}  // namespace

void setSemanticLeaf(QWidget *widget, QAccessible::Role role, const QString &label)
{
    static const bool installed = [] {
        QAccessible::installFactory(leafFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kLeafRole, int(role));
    widget->setAccessibleName(label);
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
        out.lineBox = std::max(out.lineBox, s.style.lineHeight(f));
        if (!s.text.isEmpty())
            out.width += s.style.tabularFigures ? TabularFigures::width(f, s.text) : fm.horizontalAdvance(s.text);
    }
    const qreal natural = ascent + descent;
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
    if (!m_controller) {
        m_to = target;
        return;
    }
    if (target == m_to)
        return;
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
    return m_from + (m_to - m_from) * t;
}

bool RevealValue::isAnimating() const
{
    return m_controller && m_controller->isAnimating();
}

}  // namespace EmberTide
