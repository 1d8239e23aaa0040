/*
 * Shows numbers that run from one value to another and shrink to fit their width. Each number
 * widget owns a RevealValue: setTarget gives it the end value, firstShown starts it, and its
 * callback repaints the widget. Size hints are taken from both ends of the run instead of the
 * current figure, so the layout holds still while the number counts. The stat block forwards its
 * config to a StatNumber and adds or removes the caption below it.
 */
#include "et_count_up.h"

#include "ember_tide_theme.h"
#include "et_text.h"
#include "et_type.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

using EmberTide::LineLayout;
using EmberTide::LineSpan;

EtCountUp::EtCountUp(EtCountUpConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_value(new EmberTide::RevealValue(this, [this] { update(); }))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The parameter config has been moved from by now, so the value comes from the stored config.
    m_value->setTarget(this->config().value);
}

void EtCountUp::configUpdated(const EtCountUpConfig &previous)
{
    m_value->setTarget(config().value);
    // sizeHint depends on the style and on both ends of the run, so a change of value or style
    // needs a new layout pass, while other changes only repaint.
    if (!(previous.style == config().style) || previous.value != config().value)
        updateGeometry();
    update();
}

void EtCountUp::firstShown()
{
    m_value->start();
}

double EtCountUp::shownValue() const
{
    return m_value->value();
}

qreal EtCountUp::fitScale() const
{
    const LineLayout l = EmberTide::measureLine({LineSpan{shownText(), config().style, {}}}, font());
    // The same calculation as in paintEvent; keep the two in step, so the reported scale is the
    // one drawn. The l.width > 0 test rules out dividing by zero.
    return l.width > width() && l.width > 0 ? width() / l.width : 1.0;
}

QString EtCountUp::shownText() const
{
    return config().format ? config().format(shownValue()) : QString::number(shownValue());
}

bool EtCountUp::isCounting() const
{
    return m_value->isAnimating();
}

QSize EtCountUp::sizeHint() const
{
    // As wide as the wider end of the run, so the figure never outgrows its box while counting.
    const auto fmt = config().format ? config().format : etThousands;
    qreal w = 0, h = 0;
    // A run from 1000 down to 5 reserves the width of 1000. The line height comes from the last
    // pass.
    for (double v : {m_value->from(), m_value->target()}) {
        const LineLayout l = EmberTide::measureLine({LineSpan{fmt(v), config().style, {}}}, font());
        w = std::max(w, l.width);
        h = l.lineBox;
    }
    return QSize(int(std::ceil(w)) + 1, int(std::ceil(h)));
}

void EtCountUp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const EmberTideColors c = et(this);
    // The style's own colour comes first. Otherwise token, a pointer to member, picks the colour
    // from the current palette, so a change of palette shows at the next paint.
    const QColor color = config().style.color ? *config().style.color : c.*(config().token);
    const QList<LineSpan> spans{LineSpan{shownText(), config().style, color}};
    const LineLayout l = EmberTide::measureLine(spans, font());
    // Shrinks to the width it gets (inside a small ring), never grows.
    const qreal scale = l.width > width() && l.width > 0 ? width() / l.width : 1.0;
    // With the origin at the widget's centre, the line shrinks evenly from both sides: 120 wide in
    // a widget of 90 is drawn at 0.75.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(scale, scale);
    EmberTide::paintLine(p, QPointF(-l.width / 2.0, -l.lineBox / 2.0), spans, font(), l);
}

namespace EmberTide {

StatNumber::StatNumber(QWidget *parent) : View(parent), m_value(new RevealValue(this, [this] { update(); }))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatNumber::setConfig(const EtStatBlockConfig &config)
{
    m_config = config;
    // The target is set before updateGeometry because sizeHint measures from() and target().
    m_value->setTarget(config.value);
    updateGeometry();
    update();
}

void StatNumber::firstShown()
{
    m_value->start();
}

double StatNumber::shownValue() const
{
    return m_value->value();
}

bool StatNumber::isCounting() const
{
    return m_value->isAnimating();
}

QString StatNumber::numberText(double v) const
{
    // Whole numbers go through etThousands. With decimals the figure has a fixed number of places
    // and no grouping: 72.456 with decimals 1 becomes "72.5".
    if (m_config.decimals <= 0)
        return etThousands(v);
    return QString::number(v, 'f', m_config.decimals);
}

QString StatNumber::shownText() const
{
    QString s = numberText(shownValue()) + m_config.suffix;
    if (!m_config.unit.isEmpty())
        s += QLatin1Char(' ') + m_config.unit;
    return s;
}

// Builds the same text as shownText, but in up to three spans with their own style and colour. A
// change to the order or the spacing belongs in both.
QList<LineSpan> StatNumber::spans(double v) const
{
    const EmberTideColors c = et(this);
    QList<LineSpan> out{LineSpan{numberText(v), EtType::stat(), m_config.color ? c.*(*m_config.color) : c.ink}};
    if (!m_config.suffix.isEmpty())
        out << LineSpan{m_config.suffix, EtType::stat(), c.inkSubtle};
    if (!m_config.unit.isEmpty())
        out << LineSpan{QLatin1Char(' ') + m_config.unit, EtType::label(), c.inkMuted};
    return out;
}

QSize StatNumber::sizeHint() const
{
    // Measures the end with the larger magnitude, so counting from 1200 down to 800 keeps room for
    // 1200.
    const LineLayout l = measureLine(spans(std::max(std::fabs(m_value->from()), std::fabs(m_value->target()))), font());
    return QSize(int(std::ceil(l.width)) + 1, int(std::ceil(l.lineBox)));
}

QSize StatNumber::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the line below its hint; paintEvent then scales
    // it down.
    return QSize(0, sizeHint().height());
}

qreal StatNumber::fitScale() const
{
    const LineLayout l = measureLine(spans(shownValue()), font());
    return l.width > width() && l.width > 0 ? width() / l.width : 1.0;
}

void StatNumber::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<LineSpan> line = spans(shownValue());
    const LineLayout l = measureLine(line, font());
    const qreal scale = l.width > width() && l.width > 0 ? width() / l.width : 1.0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Scaled about the aligned edge and the vertical centre.
    const qreal ax = rtl ? width() : 0;
    const qreal ay = height() / 2.0;
    // Moving the origin to the anchor, scaling and moving back keeps the aligned edge fixed.
    // Right-to-left, a line of 125 in a width of 100 has scale 0.8 and x = -25, so its left end
    // lands at 100 + 0.8 * (-25 - 100) = 0 and its right end stays at 100.
    p.translate(ax, ay);
    p.scale(scale, scale);
    p.translate(-ax, -ay);
    const qreal x = rtl ? width() - l.width : 0;
    paintLine(p, QPointF(x, (height() - l.lineBox) / 2.0), line, font(), l);
}

}  // namespace EmberTide

EtStatBlock::EtStatBlock(EtStatBlockConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_number(new EmberTide::StatNumber)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_number);
    configUpdated({});
}

void EtStatBlock::configUpdated(const EtStatBlockConfig &)
{
    const EtStatBlockConfig &cfg = config();
    m_number->setConfig(cfg);
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (cfg.caption.isEmpty() && m_caption) {
        delete m_caption;
        m_caption = nullptr;
        // Deleting the caption also takes it out of the layout, but the 4 px spacer before it
        // remains. Everything after the number, which is item 0, is removed here, or spacers would
        // pile up each time a caption came back. takeAt hands over ownership, hence the delete.
        while (column->count() > 1)
            delete column->takeAt(1);
    } else if (!cfg.caption.isEmpty()) {
        const EtTextConfig text{.spans = {EtTextSpan{cfg.caption, EtType::micro(), &EmberTideColors::inkSubtle}},
                                .maxLines = 1,
                                .upperCase = true};
        // The spacer and caption are added only once; later captions reuse the existing widget.
        if (!m_caption) {
            m_caption = new EtText(text);
            column->addSpacing(4);
            column->addWidget(m_caption);
        } else {
            m_caption->setConfig(text);
        }
    }
    setAccessibleName(m_number->shownText());
}
