/*
 * Shows a horizontally scrolling row of steps, painted as two layers on one strip widget. The
 * strip keeps no layout of its own: painting, hit testing, sizing and scrolling each rebuild the
 * step lists from the owner's labels, selected index and theme. A change to any of these must
 * therefore be followed by refit() and a repaint. A tap travels from the strip to tapped(), which
 * lets the current step alone act and then marks it as selected.
 */
#include "components/fernkit/src/features/stepper/stepper_widget.h"

#include "components/fernkit/src/core/decoration/stepper_decoration.h"
#include "components/fernkit/src/core/fernkit_theme.h"
#include "toolkit/scope.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <cmath>

namespace {
constexpr int kSurfaceTop = 12;
constexpr int kStripMargin = 10;
constexpr qreal kStepHeight = 40;
constexpr qreal kInsetLeft = 10;
// The larger right inset matches the 30 that the step's arrow point takes up, keeping the label
// off the slanted part.
constexpr qreal kInsetRight = 30;
const QColor kUnselectedFill(0xFFF5F5F5);
const QColor kSelectedLabel(0xFF287DB2);
const QColor kUnselectedLabel(0xFFBDBDBD);

struct Step {
    QRectF box;
    QString label;
    QFont font;
    QColor labelColor;
    StepperDecoration decoration;
};
}  // namespace

// Both layers of the strip: the lower one, which takes taps, and the upper one, drawn over it.
class StepperStrip : public QWidget {
public:
    explicit StepperStrip(StepperWidgetBase *owner) : QWidget(owner), m_owner(owner) {}

    // Each step as wide in both layers, the wider of its two labels plus the insets: a selected
    // label in the larger style would otherwise push the upper chevron over the next step's label.
    QList<qreal> stepWidths(const FernkitTheme &theme) const
    {
        // Text advances of 61.3 and 80.2 give 81 + 10 + 30 = 121. The selected step is measured in
        // the headline font, so widths can change with the selection as well as with the labels.
        QList<qreal> widths;
        for (int i = 0; i < m_owner->m_labels.size(); ++i) {
            const QString &label = m_owner->m_labels.at(i);
            const QFont upper = i == m_owner->m_selectedIndex ? theme.headlineSmall : font();
            const qreal text = std::max(QFontMetricsF(theme.titleSmall).horizontalAdvance(label),
                                        QFontMetricsF(upper).horizontalAdvance(label));
            widths.append(std::ceil(text) + kInsetLeft + kInsetRight);
        }
        return widths;
    }

    // Every step is filled here, without a shadow. These boxes also serve as the reference for
    // taps, scrolling and stepRect().
    QList<Step> lowerLayer() const
    {
        const FernkitTheme theme = FernkitTheme::of(this);
        const QList<qreal> widths = stepWidths(theme);
        QList<Step> steps;
        qreal x = 0;
        const int last = m_owner->m_labels.size() - 1;
        for (int i = 0; i <= last; ++i) {
            const bool selected = i == m_owner->m_selectedIndex;
            const QString &label = m_owner->m_labels.at(i);
            const qreal w = widths.at(i);
            steps.append(Step{QRectF(x, kStripMargin, w, kStepHeight), label, theme.titleSmall,
                              selected ? kSelectedLabel : kUnselectedLabel,
                              StepperDecoration(selected ? theme.pageBackground : kUnselectedFill, i == 0, i == last,
                                                selected, true, false)});
            x += w;
        }
        return steps;
    }

    // The flags make the decoration fill just the selected step, with its shadow; the others stay
    // transparent so the lower layer shows through.
    QList<Step> upperLayer() const
    {
        const FernkitTheme theme = FernkitTheme::of(this);
        const QList<qreal> widths = stepWidths(theme);
        QList<Step> steps;
        qreal x = 0;
        const int last = m_owner->m_labels.size() - 1;
        for (int i = 0; i <= last; ++i) {
            const bool selected = i == m_owner->m_selectedIndex;
            const QString &label = m_owner->m_labels.at(i);
            // Unselected labels are invisible but still take their room in the surrounding style.
            const QFont font = selected ? theme.headlineSmall : this->font();
            const qreal w = widths.at(i);
            steps.append(Step{QRectF(x, kStripMargin, w, kStepHeight), label, font,
                              selected ? theme.primary : QColor(Qt::transparent),
                              StepperDecoration(selected ? theme.pageBackground : kUnselectedFill, i == 0, i == last,
                                                selected, false, true)});
            x += w;
        }
        return steps;
    }

    QSize sizeHint() const override
    {
        qreal width = 0;
        for (const QList<Step> &layer : {lowerLayer(), upperLayer()})
            if (!layer.isEmpty())
                width = std::max(width, layer.last().box.right());
        // The height is the step plus a margin above and below: 40 + 2 * 10 = 60.
        return QSize(int(std::ceil(width)), int(kStepHeight) + 2 * kStripMargin);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The whole lower layer is painted before the upper one, so the selected step and its
        // shadow lie over both neighbours.
        for (const QList<Step> &layer : {lowerLayer(), upperLayer()}) {
            for (const Step &step : layer) {
                step.decoration.paint(p, step.box);
                if (step.labelColor.alpha() == 0)
                    continue;
                p.setFont(step.font);
                p.setPen(step.labelColor);
                const QRectF content = step.box.adjusted(kInsetLeft, 0, -kInsetRight, 0);
                p.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, step.label);
            }
        }
    }

    // QWidget ignores presses by default, which would pass them on to the parent; accepting the
    // press makes the release arrive here.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QList<Step> steps = lowerLayer();
        for (int i = 0; i < steps.size(); ++i) {
            // The test uses the plain boxes, not the arrow outlines, so a tap in the top corner
            // beside a tip still counts for that step. On a shared edge the lower index wins, and
            // taps in the margins hit nothing.
            if (steps.at(i).box.contains(event->position())) {
                // The call may destroy the owner and this strip with it, so nothing of either is
                // touched afterwards.
                m_owner->tapped(i);
                return;
            }
        }
    }

private:
    // Kept as its own pointer because the scroll area reparents the strip to its viewport, after
    // which parentWidget() is no longer the owner.
    StepperWidgetBase *m_owner;
};

StepperWidgetBase::StepperWidgetBase(QWidget *parent)
    : View(parent), m_scroll(new QScrollArea(this)), m_strip(new StepperStrip(this))
{
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The strip keeps its own size, which refit() sets, instead of being stretched to the
    // viewport.
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->setWidget(m_strip);
    m_scroll->setGeometry(0, kSurfaceTop, width(), m_strip->sizeHint().height());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StepperWidgetBase::setSteps(const QStringList &labels, int currentIndex)
{
    m_labels = labels;
    // A negative index replaces the labels but leaves both the current and the selected step as
    // they were.
    if (currentIndex >= 0)
        m_currentIndex = m_selectedIndex = currentIndex;
    refit();
    m_strip->update();
    updateGeometry();
}

// m_currentIndex decides which step answers taps, m_selectedIndex which one is drawn as selected.
// When the index equals previous, the drawn selection stays as it is.
void StepperWidgetBase::setCurrentIndex(int currentIndex, int previous)
{
    m_currentIndex = currentIndex;
    if (currentIndex != previous) {
        m_selectedIndex = currentIndex;
        refit();
        m_strip->update();
    }
}

void StepperWidgetBase::tapped(int index)
{
    // Only the caller's current step acts.
    if (index != m_currentIndex)
        return;
    // activated() may lead to this widget being deleted. The QPointer then turns null, and no
    // member may be used after that.
    QPointer<StepperWidgetBase> alive(this);
    activated(index);
    if (!alive)
        return;
    m_selectedIndex = index;
    refit();
    m_strip->update();
}

void StepperWidgetBase::refit()
{
    // The resize comes first, because the scroll range follows from the strip's size and
    // ensureVisible() depends on that range.
    m_strip->resize(m_strip->sizeHint());
    // A strip wider than its space scrolls: the current step stays in sight.
    const QList<Step> steps = m_strip->lowerLayer();
    if (m_selectedIndex >= 0 && m_selectedIndex < steps.size()) {
        const QRectF box = steps.at(m_selectedIndex).box;
        // The margin is half the step plus 8 around its centre. A box from 100 to 220 has its
        // centre at 160 and a margin of 68, so 92 to 228 is brought into view where the range
        // allows.
        m_scroll->ensureVisible(int(box.center().x()), int(box.center().y()), int(box.width() / 2) + 8, 0);
    }
}

QWidget *StepperWidgetBase::strip() const
{
    return m_strip;
}

QRect StepperWidgetBase::stepRect(int index) const
{
    const QList<Step> steps = m_strip->lowerLayer();
    if (index < 0 || index >= steps.size())
        return {};
    // Mapping from the strip includes the current scroll position, so the rectangle is where the
    // step appears in this widget and moves as the strip scrolls.
    return steps.at(index).box.toAlignedRect().translated(m_strip->mapTo(this, QPoint(0, 0)));
}

QSize StepperWidgetBase::sizeHint() const
{
    const QSize strip = m_strip->sizeHint();
    // The height is the space above plus the strip: 12 + 60 = 72.
    return QSize(strip.width(), kSurfaceTop + strip.height());
}

QSize StepperWidgetBase::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout make the view narrower than its strip, which then
    // scrolls.
    return QSize(0, sizeHint().height());
}

void StepperWidgetBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The scroll area and its viewport paint no background, so this white shows around and between
    // the steps.
    p.fillRect(rect(), Qt::white);
}

void StepperWidgetBase::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The scroll area takes its new width before refit(), which needs it to decide how far to
    // scroll.
    m_scroll->setGeometry(0, kSurfaceTop, width(), m_strip->sizeHint().height());
    refit();
}

void StepperWidgetBase::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    // The scroll area knows its range only once shown: bring the current step into sight now.
    refit();
}

void StepperWidgetBase::scopeChanged(std::type_index)
{
    // A theme change can bring other fonts and so other step widths, which is why the layout is
    // redone and not just the painting.
    refit();
    m_strip->update();
    updateGeometry();
    update();
}
