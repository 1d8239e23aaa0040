/*
 * Shows a number the owner holds and asks for a neighbouring value through onChanged, without
 * changing the number itself. A button tap or an arrow key ends in step(), which checks the bounds
 * and calls the owner. When the owner passes a new config back, configUpdated() starts the swap
 * animation and apply() refreshes the buttons, accessible texts, height and positions. Layout and
 * painting both work from rowHeight() and the same column constants, so the buttons, number and
 * note stay lined up.
 */
#include "core/design/lark_number_stepper.h"

#include "core/design/accessible_control.h"
#include "core/design/display_number_style.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tabular_figures.h"
#include "core/design/tappable.h"
#include "toolkit/haptics.h"
#include "toolkit/material_icon.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr int kButton = 64;
// Width between the two buttons. It is fixed, so they stay put when the number gains a digit.
constexpr int kColumn = 150;
constexpr qreal kNumberSize = 96;
constexpr int kNoteGap = 24;

QFont stepperNumberFont(const QFont &base)
{
    return displayNumberStyle().withSize(kNumberSize).font(base);
}
QFont stepperUnitFont(const QFont &base)
{
    return larkTextStyle(16, 600).font(base);
}
QFont noteFont(const QFont &base)
{
    return larkTextStyle(14, 700).font(base);
}
}  // namespace

// Holds a plain pointer to the stepper, which is also its parent widget and so outlives it. The
// friend declaration in the stepper lets it call the private step().
class StepperButton : public Tappable {
public:
    StepperButton(LarkNumberStepper *stepper, int by) : Tappable(stepper), m_stepper(stepper), m_by(by)
    {
        AccessibleControl::setRole(this, QAccessible::Button);
        setAccessibleName(by < 0 ? QStringLiteral("Decrease") : QStringLiteral("Increase"));
        setFixedSize(kButton, kButton);
    }

    void setActive(bool active)
    {
        setTappable(active);
        setEnabled(active);
    }

protected:
    void activate() override { m_stepper->step(m_by); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QRectF box = rect();
        p.setPen(Qt::NoPen);
        p.setBrush(c.fill);
        p.drawEllipse(box);
        if (isTappable() && (isHovered() || isPressed())) {
            QColor tint = c.ink;
            // Pressed wins over hovered: 12 % ink against 6 %.
            tint.setAlphaF(isPressed() ? 0.12 : 0.06);
            p.setBrush(tint);
            p.drawEllipse(box);
        }
        MaterialIcons::paint(p, box, m_by < 0 ? QStringLiteral("remove_rounded") : QStringLiteral("add_rounded"), 28,
                             isTappable() ? c.ink : c.inkSubtle);
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, box, kButton / 2.0, c.ink);
    }

private:
    LarkNumberStepper *m_stepper;
    int m_by;
};

LarkNumberStepper::LarkNumberStepper(LarkNumberStepperConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_minus(new StepperButton(this, -1)),
      m_plus(new StepperButton(this, 1)), m_swap(this, kSwapDuration, Curves::linear, [this] { update(); })
{
    AccessibleControl::setRole(this, QAccessible::Grouping);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_previous = this->config().value;
    // Starts settled, so the first paint shows the value alone with no swap.
    m_swap.jumpTo(1.0);
    apply();
}

QWidget *LarkNumberStepper::decreaseButton() const
{
    return m_minus;
}

QWidget *LarkNumberStepper::increaseButton() const
{
    return m_plus;
}

// Only a changed value starts a swap; a new note, unit or bound just goes through apply(). Going
// from 7 to 8 keeps 7 in m_previous and runs m_swap from 0 to 1. The jump back to 0 is needed
// because a finished swap rests at 1, where a target of 1 would move nothing.
void LarkNumberStepper::configUpdated(const LarkNumberStepperConfig &previous)
{
    if (config().value != previous.value) {
        // A new number scales in over the old one, which scales out.
        m_previous = previous.value;
        m_swap.jumpTo(0.0);
        m_swap.setTarget(1.0);
    }
    apply();
}

void LarkNumberStepper::apply()
{
    const LarkNumberStepperConfig &c = config();
    // At a bound the matching button goes inactive: with value 0 and min 0, minus is off and plus
    // stays on.
    static_cast<StepperButton *>(m_minus)->setActive(c.value > c.min);
    static_cast<StepperButton *>(m_plus)->setActive(c.value < c.max);
    setAccessibleName(QStringLiteral("%1 %2").arg(c.value).arg(c.unit).trimmed());
    setAccessibleDescription(c.note.value_or(QString()));
    // The height is fixed, so it has to be set again here for a note that appears or goes away.
    setFixedHeight(sizeHint().height());
    relayout();
    update();
}

int LarkNumberStepper::rowHeight() const
{
    const QFontMetricsF um(stepperUnitFont(font()));
    return std::max(kButton, int(std::ceil(kNumberSize + um.height())));
}

QSize LarkNumberStepper::sizeHint() const
{
    int h = rowHeight();
    if (config().note)
        h += kNoteGap + std::max(18, int(std::ceil(QFontMetricsF(noteFont(font())).height())));
    return QSize(2 * kButton + kColumn, h);
}

// Centres the 278-wide group (64 + 150 + 64) and skips the first button. In a view 400 wide the
// group starts at 61 and the number at 125.
QRect LarkNumberStepper::numberRect() const
{
    const int left = (width() - (2 * kButton + kColumn)) / 2 + kButton;
    const int top = (rowHeight() - int(std::ceil(kNumberSize + QFontMetricsF(stepperUnitFont(font())).height()))) / 2;
    return QRect(left, top, kColumn, int(kNumberSize));
}

void LarkNumberStepper::resizeEvent(QResizeEvent *)
{
    relayout();
}

// Must use the same left edge as numberRect(). In a view 400 wide the buttons land at x = 61 and x
// = 275, with plus on the left when the layout runs right to left.
void LarkNumberStepper::relayout()
{
    const int left = (width() - (2 * kButton + kColumn)) / 2;
    const int y = (rowHeight() - kButton) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QWidget *first = rtl ? m_plus : m_minus;
    QWidget *last = rtl ? m_minus : m_plus;
    first->move(left, y);
    last->move(left + kButton + kColumn, y);
}

// The bounds are checked here as well because arrow keys arrive without passing through a button's
// enabled state. At value 10 with max 10, a step of 1 returns before the haptic click and the
// callback.
void LarkNumberStepper::step(int by)
{
    const LarkNumberStepperConfig &c = config();
    const int next = c.value + by;
    if ((by < 0 && c.value <= c.min) || (by > 0 && c.value >= c.max))
        return;
    // The callback may rebuild or remove the stepper.
    const auto onChanged = c.onChanged;
    Haptics::selectionClick();
    if (onChanged)
        onChanged(next);
}

void LarkNumberStepper::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        step(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        step(1);
        break;
    default:
        // Other keys go to the base class and skip the accept() below, so this view does not
        // swallow them.
        View::keyPressEvent(event);
        return;
    }
    event->accept();
}

void LarkNumberStepper::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const LarkColors c = lark(this);
    const LarkNumberStepperConfig &cfg = config();
    const QRect numberBox = numberRect();
    const QFont nf = stepperNumberFont(font());
    const QFontMetricsF nm(nf);
    const qreal natural = nm.ascent() + nm.descent();
    // Fits the font's ascent and descent into the 96-high number box. With ascent 90 and descent
    // 30, the baseline sits at 90 * 96 / 120 = 72 from the top.
    const qreal baseline = natural > 0 ? nm.ascent() * kNumberSize / natural : nm.ascent();
    auto drawNumber = [&](int value, qreal scale) {
        if (scale <= 0)
            return;
        const QString text = QString::number(value);
        const qreal w = TabularFigures::width(nf, text);
        p.save();
        // The origin moves to the box's centre so that scaling shrinks and grows the number in
        // place. The draw position is therefore relative to the centre: half the text width to the
        // left, and the baseline less 48.
        p.translate(QRectF(numberBox).center());
        p.scale(scale, scale);
        p.setPen(c.ink);
        TabularFigures::draw(p, QPointF(-w / 2, baseline - kNumberSize / 2), nf, text);
        p.restore();
    };
    const double t = m_swap.value();
    // Both numbers are drawn during a swap: at t = 0.25 the old one has scale 0.75 and the new one
    // 0.25. Once settled, only the current value is painted.
    if (t < 1)
        drawNumber(m_previous, 1 - t);
    drawNumber(cfg.value, t);

    const QFont uf = stepperUnitFont(font());
    p.setFont(uf);
    p.setPen(c.inkMuted);
    // QRect::bottom() is the last row inside the rectangle, so + 1 starts the unit line directly
    // under the number box.
    p.drawText(QRectF(numberBox.left(), numberBox.bottom() + 1, kColumn, QFontMetricsF(uf).height()),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, cfg.unit);

    if (cfg.note) {
        const QFont f = noteFont(font());
        const QFontMetricsF fm(f);
        // The icon (18), a gap (6) and the text are centred as one group. Text 100 wide makes it
        // 124, so in a view 400 wide it starts at 138 and the text at 162; right to left, the text
        // starts at 138 and the icon at 244.
        const qreal w = 18 + 6 + fm.horizontalAdvance(*cfg.note);
        const qreal top = rowHeight() + kNoteGap;
        const qreal h = std::max<qreal>(18, fm.height());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const qreal x = (width() - w) / 2;
        const QRectF icon(rtl ? x + w - 18 : x, top + (h - 18) / 2, 18, 18);
        MaterialIcons::paint(p, icon, QStringLiteral("check_circle_rounded"), 18, c.success);
        p.setFont(f);
        p.setPen(c.success);
        const QRectF text(rtl ? x : x + 24, top, w - 24, h);
        p.drawText(text, Qt::AlignVCenter | Qt::TextSingleLine | (rtl ? Qt::AlignRight : Qt::AlignLeft), *cfg.note);
    }
}
