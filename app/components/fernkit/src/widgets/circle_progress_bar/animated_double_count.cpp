/*
 * Runs a number from the figure on show to the configured value and draws it with its unit. The
 * controller exists only from the first show; until then the figure is 0 and new configs start
 * nothing. After that each config restarts the run, and both the text and the size hint follow
 * from shownValue.
 */
#include "components/fernkit/src/widgets/circle_progress_bar/animated_double_count.h"

#include "toolkit/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr qreal kUnitGap = 1;
}  // namespace

AnimatedCount::AnimatedCount(AnimatedCountConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString AnimatedCount::format(double value, int fractionDigits)
{
    // A negative digit count is treated as 0. With one digit 12.5 becomes "12,5"; with none there
    // is no dot to replace.
    QString text = QString::number(value, 'f', std::max(0, fractionDigits));
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text[dot] = QLatin1Char(',');
    return text;
}

double AnimatedCount::shownValue() const
{
    if (!m_controller)
        return 0;
    const double t = config().curve.transform(m_controller->value());
    // Going from 20 to 80, a curve output of 0.25 shows 35.
    return m_from + (m_to - m_from) * t;
}

QString AnimatedCount::numberText() const
{
    return format(shownValue(), config().fractionDigits);
}

QSize AnimatedCount::sizeHint() const
{
    const QFontMetricsF fm(config().font);
    const qreal w = fm.horizontalAdvance(numberText()) + kUnitGap + fm.horizontalAdvance(config().unit);
    return QSize(int(std::ceil(w)), int(std::ceil(fm.height())));
}

void AnimatedCount::firstShown()
{
    m_controller = new AnimationController(config().duration, this);
    connect(m_controller, &AnimationController::valueChanged, this, [this] {
        const QString text = numberText();
        // Layout is asked again only when the text's length changes, as from 9 to 10.
        if (text.size() != m_lastText.size())
            updateGeometry();
        m_lastText = text;
        update();
    });
    restart();
}

void AnimatedCount::configUpdated(const AnimatedCountConfig &)
{
    if (!m_controller)
        return;
    m_controller->setDuration(config().duration);
    restart();
}

void AnimatedCount::restart()
{
    // Read this before changing m_to or resetting the controller, since shownValue depends on
    // both. A run stopped at 40 thus continues from 40.
    m_from = shownValue();
    m_to = config().value;
    m_controller->reset();
    m_controller->forward();
    updateGeometry();
    update();
}

void AnimatedCount::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(config().font);
    p.setPen(config().color);
    const QFontMetricsF fm(config().font);
    const QString number = numberText();
    const qreal numberWidth = fm.horizontalAdvance(number);
    // Centred when given more room than the row needs.
    const qreal x = std::max(0.0, (width() - (numberWidth + kUnitGap + fm.horizontalAdvance(config().unit))) / 2);
    // Text is placed by its baseline: height 30, font height 20 and ascent 16 give 21.
    const qreal baseline = (height() - fm.height()) / 2 + fm.ascent();
    p.drawText(QPointF(x, baseline), number);
    p.drawText(QPointF(x + numberWidth + kUnitGap, baseline), config().unit);
}
