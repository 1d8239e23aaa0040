/*
 * Joins a round button, its label and a progress ring, and keeps the progress as a counter. A tap
 * comes back through the button's callback, nextValue works out the next figure, and setValue
 * stores it and passes it to the ring. The button's own shadow is off, so this widget paints it
 * beneath its children, within margins kept free around the ring.
 */
#include "components/fernkit/src/widgets/button/button_circle_indicator_widget.h"

#include "components/fernkit/src/animations/circle_progress_indicator/animated_circle_progress_indicator.h"
#include "components/fernkit/src/core/fernkit_theme.h"
#include "components/fernkit/src/widgets/button/elevated_button_shadow.h"

#include "core/design/readable_ink.h"

#include <QFontMetricsF>
#include <cmath>
#include <functional>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr double kStep = 0.2;

// The label scaled, proportions kept, to fill its box; in the given colour while that reads on the
// button's fill, else in the fill's own readable ink (a light primary in dark mode).
class FittedText : public QWidget {
public:
    // The fill is a callback because the label is built before the button it asks; each paint then
    // reads the current colour.
    FittedText(QString text, QFont font, QColor color, std::function<QColor()> fill)
        : m_text(std::move(text)), m_font(std::move(font)), m_color(std::move(color)), m_fill(std::move(fill))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_text.isEmpty())
            return;
        const QFontMetricsF fm(m_font);
        // The floors of 1 keep the divisions below from dividing by zero.
        const qreal naturalWidth = std::max(fm.horizontalAdvance(m_text), 1.0);
        const qreal naturalHeight = std::max(fm.height(), 1.0);
        // The tighter side decides: text 30 by 15 in a box of 60 by 60 could grow 2 or 4 times,
        // and takes 2.
        const qreal scale = std::min(width() / naturalWidth, height() / naturalHeight);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(scale, scale);
        p.setFont(m_font);
        const QColor fill = m_fill ? m_fill() : QColor();
        // Without a valid fill there is nothing to compare, so the given colour stands.
        const bool reads = !fill.isValid() || ReadableInk::contrast(m_color, fill) >= 3.0;
        p.setPen(reads ? m_color : ReadableInk::on(fill));
        p.drawText(QRectF(-naturalWidth / 2, -naturalHeight / 2, naturalWidth, naturalHeight), Qt::AlignCenter,
                   m_text);
    }

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    std::function<QColor()> m_fill;
};
}  // namespace

double ButtonCircleIndicatorWidget::nextValue(double current)
{
    // From 0.8 the sum is 1 and the ring shows full; the next tap gives 1.2 and returns to 0.
    const double sum = current + kStep;
    // Repeated 0.2 steps drift a hair above 1; that is still the full ring, not an overflow.
    if (sum > 1.0 + 1e-9)
        return 0.0;
    return std::min(sum, 1.0);
}

ButtonCircleIndicatorWidget::ButtonCircleIndicatorWidget(ButtonCircleIndicatorConfig config, QWidget *parent)
    : View(parent), m_config(std::move(config)), m_valueCtr(m_config.value)
{
    const qreal side = m_config.size - m_config.gap;
    auto *label = new FittedText(m_config.text, m_config.textFont, m_config.textColor,
                                 [this] { return m_button ? m_button->fillColor() : QColor(); });
    ElevatedButtonShadowConfig button;
    button.width = side;
    button.height = side;
    // The button limits this to half its side when painting, so the default side of 80 is drawn
    // with a radius of 40, a circle.
    button.radius = 45;
    button.insets = QMarginsF(m_config.insets, m_config.insets, m_config.insets, m_config.insets);
    button.onPressed = [this] { onTapButton(); };
    m_button = new ElevatedButtonShadow(button, label);
    // The ring is barely larger than the button: the shadow is painted here, with room of its own.
    m_button->setOwnShadow(false);

    AnimatedCircleProgressIndicatorConfig ring;
    ring.value = m_valueCtr;
    ring.strokeWidth = 2;
    ring.size = m_config.size;
    ring.duration = std::chrono::milliseconds(250);
    m_indicator = new AnimatedCircleProgressIndicator(ring, m_button);

    auto *layout = new QVBoxLayout(this);
    // Half the gap already lies free on each side between ring and button, 5 by default, so the
    // margin only covers the rest of the shadow's reach.
    const int room = int(std::ceil(std::max(0.0, ElevatedButtonShadow::shadowReach() - m_config.gap / 2)));
    layout->setContentsMargins(room, room, room, room);
    layout->addWidget(m_indicator);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ButtonCircleIndicatorWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The button sits inside the ring widget, so its origin has to be mapped into this widget's
    // coordinates.
    ElevatedButtonShadow::paintShadow(p, QRectF(m_button->mapTo(this, QPoint(0, 0)), m_button->size()));
}

void ButtonCircleIndicatorWidget::onTapButton()
{
    setValue(nextValue(m_valueCtr));
}

void ButtonCircleIndicatorWidget::setValue(double value)
{
    if (value == m_valueCtr)
        return;
    m_valueCtr = value;
    // Changing a copy of the current config keeps the ring's size, stroke and duration.
    AnimatedCircleProgressIndicatorConfig ring = m_indicator->config();
    ring.value = value;
    m_indicator->setConfig(ring);
}
