/*
 * Turns a sale event into a small pill: the event's label picks a text, a tone and an optional
 * check mark, and the widget measures and paints that description. The description is kept between
 * paints, so sizeHint and paintEvent work from the same values and have to agree on padding, icon
 * size and gap. The colour is looked up from the theme at each paint.
 */
#include "presentation/notifications/event_badge.h"

#include "core/design/lark_theme_x.h"
#include "toolkit/material_icon.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kPadX = 8;
constexpr qreal kPadY = 3;
constexpr qreal kIcon = 12;
constexpr qreal kGap = 3;

bool oneOf(const QString &label, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (label == QLatin1String(name))
            return true;
    }
    return false;
}

}  // namespace

// Labels outside the lists keep their own text in the neutral tone, so "Price change" reads PRICE
// CHANGE. When label and type are both empty the text is empty too, which is the state sizeHint
// and paintEvent take as no badge.
BadgeDescription BadgeDescription::of(const AlertEvent &event)
{
    const QString label = event.label.isEmpty() ? event.type : event.label;
    if (label == QLatin1String("Trial"))
        return {true, QStringLiteral("TRIAL"), BadgeTone::good};
    if (label == QLatin1String("Trial converted"))
        return {false, QStringLiteral("CONVERSION"), BadgeTone::good};
    if (oneOf(label, {"New sub", "Purchase", "Product sale", "Pro plan"}))
        return {false, label.toUpper(), BadgeTone::accent};
    if (oneOf(label, {"Renewal", "Recovered", "Resubscribed", "Intro offer"}))
        return {false, label.toUpper(), BadgeTone::good};
    if (oneOf(label, {"Refund", "Partial refund", "Revoked", "Billing issue"}))
        return {false, label.toUpper(), BadgeTone::bad};
    return {false, label.toUpper(), BadgeTone::neutral};
}

QColor toneColor(const LarkColors &colors, BadgeTone tone)
{
    switch (tone) {
    case BadgeTone::good: return colors.success;
    case BadgeTone::accent: return colors.accent;
    case BadgeTone::bad: return colors.danger;
    case BadgeTone::neutral: break;
    }
    return colors.inkMuted;
}

EventBadge::EventBadge(const AlertEvent &event, QWidget *parent) : QWidget(parent), m_badge(BadgeDescription::of(event))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void EventBadge::setEvent(const AlertEvent &event)
{
    const BadgeDescription next = BadgeDescription::of(event);
    // Equal descriptions look the same and measure the same, so a relayout and a repaint would
    // change nothing.
    if (next == m_badge)
        return;
    m_badge = next;
    updateGeometry();
    update();
}

QFont EventBadge::textFont() const
{
    QFont f = font();
    f.setPixelSize(11);  // design points are pixels here, as in every control
    f.setWeight(QFont::ExtraBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return f;
}

QSize EventBadge::sizeHint() const
{
    if (m_badge.text.isEmpty())
        return {0, 0};
    const QFontMetricsF metrics(textFont());
    qreal width = 2 * kPadX + metrics.horizontalAdvance(m_badge.text);
    if (m_badge.checkMark)
        width += kIcon + kGap;
    const qreal height = 2 * kPadY + std::max(metrics.height(), m_badge.checkMark ? kIcon : 0.0);
    // toSize rounds to the nearest pixel and can lose a fraction, which would clip the last
    // letter: 60.4 becomes 60, and the added pixel makes it 61.
    return QSizeF(width, height).toSize() + QSize(1, 0);
}

void EventBadge::paintEvent(QPaintEvent *)
{
    if (m_badge.text.isEmpty())
        return;
    const QColor tone = toneColor(lark(this), m_badge.tone);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = tone;
    fill.setAlphaF(0.14f);
    QPainterPath pill;
    // Qt limits the radius to half of each side, so a pill lower than 40 pixels gets half-round
    // ends.
    pill.addRoundedRect(QRectF(rect()), 20, 20);
    p.fillPath(pill, fill);
    qreal x = kPadX;
    if (m_badge.checkMark) {
        const QRectF box(x, (height() - kIcon) / 2, kIcon, kIcon);
        MaterialIcons::paint(p, box, QStringLiteral("check"), kIcon, tone);
        x += kIcon + kGap;
    }
    p.setFont(textFont());
    p.setPen(tone);
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_badge.text);
}

void EventBadge::changeEvent(QEvent *event)
{
    // The width is measured from the font, so the layout has to ask for sizeHint again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        updateGeometry();
    QWidget::changeEvent(event);
}
