/*
 * Draws three small demos with QPainter: a line that types itself, a word mark with light passing
 * over it, and a heart above a counter. A QTimer or an AnimationController moves each demo's state
 * on, the change requests an update, and paintEvent rebuilds the picture from that state and the
 * theme. The typewriter and the shimmer run without end, so their show and hide handlers start and
 * stop them. The like button instead animates on its first showing and on each toggle.
 */
#include "presentation/catalog/demos/animation_recipe_demos.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/theme_data.h"
#include "toolkit/animation_controller.h"
#include "toolkit/material_icon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

QColor animationTertiaryOf(const ColorScheme &s)
{
    return s.tertiary.isValid() ? s.tertiary : s.secondary;
}

}  // namespace

const QStringList &TypewriterRecipeDemo::phrases()
{
    static const QStringList all = {QStringLiteral("Build a paywall with RevenueCat."),
                                    QStringLiteral("Add push notifications with FCM."),
                                    QStringLiteral("Lark it to the App Store today.")};
    return all;
}

TypewriterRecipeDemo::TypewriterRecipeDemo(QWidget *parent) : View(parent)
{
    m_timer.setInterval(kPeriod);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Whole periods since the start, rounded against the timer's jitter; never the same count twice.
        const qint64 t = std::max(m_lastTick + 1, qint64(std::llround(double(m_clock.elapsed()) / kPeriod.count())));
        tick(t);
    });
}

QString TypewriterRecipeDemo::shownText() const
{
    return phrases().at(m_phrase).left(m_shown) + (m_cursor ? QStringLiteral("\u258D") : QStringLiteral(" "));
}

// Adds at most one character per call, however far t has moved. The first phrase has 32
// characters, so with no counts skipped it is complete at t = 32, stays until t = 60 and is then
// replaced. At t = 30 it is still being typed, so the multiple of 30 has no effect. The cursor
// flips on its own count, about every 480 ms.
void TypewriterRecipeDemo::tick(qint64 t)
{
    m_lastTick = t;
    if (t % 8 == 0)
        m_cursor = !m_cursor;
    const QString &phrase = phrases().at(m_phrase);
    if (m_shown < phrase.size()) {
        ++m_shown;
    } else if (t % 30 == 0) {
        m_phrase = (m_phrase + 1) % int(phrases().size());
        m_shown = 0;
    }
    update();
}

QFont TypewriterRecipeDemo::lineFont() const
{
    TextStyle style = themeOf(this).textTheme.titleMedium;
    style.family = QStringLiteral("monospace");
    QFont f = style.font(font());
    f.setStyleHint(QFont::Monospace);
    return f;
}

// Measures the widest phrase with its cursor, so the hint stays the same as letters appear and
// phrases change.
QSize TypewriterRecipeDemo::sizeHint() const
{
    const QFontMetricsF fm(lineFont());
    qreal widest = 0;
    for (const QString &p : phrases())
        widest = std::max(widest, fm.horizontalAdvance(p + QStringLiteral("\u258D")));
    return QSize(int(std::ceil(widest)) + 32, int(std::ceil(fm.height())) + 32);
}

void TypewriterRecipeDemo::firstShown()
{
    // Hiding stops the timer but not this clock, so hidden time still counts: after 6 s away t
    // jumps by about 100, yet the next tick types one character.
    m_clock.start();
}

void TypewriterRecipeDemo::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    m_timer.start();
}

void TypewriterRecipeDemo::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    View::hideEvent(event);
}

void TypewriterRecipeDemo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const ThemeData theme = themeOf(this);
    p.setFont(lineFont());
    p.setPen(theme.textTheme.titleMedium.color.value_or(theme.colorScheme.onSurface));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, shownText());
}

ShimmerTextRecipeDemo::ShimmerTextRecipeDemo(QWidget *parent)
    : View(parent), m_controller(new AnimationController(std::chrono::seconds(2), this))
{
    connect(m_controller, &AnimationController::valueChanged, this, [this] { update(textBox().toAlignedRect()); });
}

// xAt maps -1 to the box's left edge and +1 to its right. For a box from 0 to 200 the gradient
// spans -200 to 0 at v = 0, 0 to 200 at v = 0.5 with white at 100, and 200 to 400 at v = 1. At
// both ends the padded primary colour covers the whole word, so the jump from 1 back to 0 does not
// show.
QLinearGradient ShimmerTextRecipeDemo::gradientFor(const QRectF &box, double v, const QColor &primary,
                                                   const QColor &tertiary)
{
    const auto xAt = [&box](double unit) { return box.left() + (unit + 1) / 2 * box.width(); };
    QLinearGradient g(QPointF(xAt(4 * v - 3), box.center().y()), QPointF(xAt(4 * v - 1), box.center().y()));
    g.setColorAt(0.0, primary);
    g.setColorAt(0.4, tertiary);
    g.setColorAt(0.5, Qt::white);
    g.setColorAt(1.0, primary);
    g.setSpread(QGradient::PadSpread);
    return g;
}

QFont ShimmerTextRecipeDemo::wordFont() const
{
    TextStyle style;
    style.size = 36;
    style.weight = 800;
    return style.font(font());
}

// The repaint area, the gradient and the drawn text all use this box, so they must keep sharing it
// for the light to line up with the letters.
QRectF ShimmerTextRecipeDemo::textBox() const
{
    const QFontMetricsF fm(wordFont());
    const QSizeF size(fm.horizontalAdvance(kWordMark), fm.height());
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QSize ShimmerTextRecipeDemo::sizeHint() const
{
    const QFontMetricsF fm(wordFont());
    return QSize(int(std::ceil(fm.horizontalAdvance(kWordMark))) + 32, int(std::ceil(fm.height())) + 32);
}

void ShimmerTextRecipeDemo::firstShown()
{
    m_controller->repeat();
}

void ShimmerTextRecipeDemo::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    // Restarts the loop that hideEvent() stopped; the first start belongs to firstShown().
    if (hasBeenShown() && !m_controller->isAnimating())
        m_controller->repeat();
}

void ShimmerTextRecipeDemo::hideEvent(QHideEvent *event)
{
    m_controller->stop();
    View::hideEvent(event);
}

void ShimmerTextRecipeDemo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorScheme s = themeOf(this).colorScheme;
    const QRectF box = textBox();
    // White text multiplied by the mask shows the mask itself.
    p.setPen(QPen(QBrush(gradientFor(box, m_controller->value(), s.primary, animationTertiaryOf(s))), 0));
    p.setFont(wordFont());
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, kWordMark);
}

LikeButtonRecipeDemo::LikeButtonRecipeDemo(QWidget *parent)
    : Tappable(parent), m_pop(new AnimationController(kPopDuration, this)),
      m_slide(new AnimationController(kSlideDuration, this))
{
    AccessibleControl::setRole(this, QAccessible::Button);
    AccessibleControl::setChecked(this, false);
    setAccessibleName(QStringLiteral("Like"));
    m_pop->setCurve(Curves::elasticOut);
    // 1 is the resting state, with the current count in place and the old one not drawn. At 0 the
    // starting 128 would be fully transparent.
    m_slide->setValue(1);
    connect(m_pop, &AnimationController::valueChanged, this, [this] { update(); });
    connect(m_slide, &AnimationController::valueChanged, this, [this] { update(); });
}

void LikeButtonRecipeDemo::firstShown()
{
    m_pop->forward(0.0);
}

void LikeButtonRecipeDemo::activate()
{
    toggle();
}

void LikeButtonRecipeDemo::toggle()
{
    m_liked = !m_liked;
    // Saved before the count changes, because the slide draws both numbers: the first toggle
    // brings in 129 while 128 fades.
    m_previousCount = m_count;
    m_count += m_liked ? 1 : -1;
    AccessibleControl::setChecked(this, m_liked);
    // Keyed by the liked state and the count: both animations play again from their start.
    m_pop->forward(0.0);
    m_slide->forward(0.0);
    update();
}

qreal LikeButtonRecipeDemo::heartScale() const
{
    // Maps the curve's 0 to 0.6 and its 1 to full size; the elastic curve swings around 1 before
    // it settles.
    return 0.6 + 0.4 * m_pop->curvedValue();
}

QFont LikeButtonRecipeDemo::countFont() const
{
    return themeOf(this).textTheme.bodyMedium.font(font());
}

QSize LikeButtonRecipeDemo::sizeHint() const
{
    const QFontMetricsF fm(countFont());
    return QSize(120, 64 + 8 + int(std::ceil(fm.height())) + 16);
}

void LikeButtonRecipeDemo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const ThemeData theme = themeOf(this);
    const QFont f = countFont();
    const QFontMetricsF fm(f);
    const qreal textHeight = fm.height();
    const qreal columnHeight = 64 + textHeight;
    const qreal top = (height() - columnHeight) / 2;
    const QRectF heart(width() / 2.0 - 32, top, 64, 64);

    p.save();
    const qreal scale = heartScale();
    p.translate(heart.center());
    p.scale(scale, scale);
    p.translate(-heart.center());
    MaterialIcons::paint(p, heart, m_liked ? QStringLiteral("favorite") : QStringLiteral("favorite_border"), 64,
                         kPink);
    p.restore();

    // The new count rises from half its height below into place; the old one sinks away.
    p.setFont(f);
    const QColor ink = theme.textTheme.bodyMedium.color.value_or(theme.colorScheme.onSurface);
    const QRectF place(0, heart.bottom(), width(), textHeight);
    const double t = m_slide->value();
    p.save();
    p.setClipRect(QRectF(0, place.top(), width(), height() - place.top()));
    // At t = 0.25 the old count has 75% of its opacity and sits an eighth of the text height down,
    // while the new one has 25% and sits three eighths down. At t = 1 the old count is skipped.
    if (t < 1) {
        QColor old = ink;
        old.setAlphaF(float(old.alphaF() * (1 - t)));
        p.setPen(old);
        p.drawText(place.translated(0, t * textHeight / 2), Qt::AlignCenter, QString::number(m_previousCount));
    }
    QColor now = ink;
    now.setAlphaF(float(now.alphaF() * t));
    p.setPen(now);
    p.drawText(place.translated(0, (1 - t) * textHeight / 2), Qt::AlignCenter, QString::number(m_count));
    p.restore();

    if (showsFocusRing())
        KeyboardFocus::paintRing(p, QRectF(rect()), 12, theme.colorScheme.primary);
}
