/*
 * Builds the catalog's live component demos, small views that lay out toolkit and Fernkit widgets
 * in a centred column with sample data. build() looks an entry id up in one table of factories,
 * and entryIds() lists the same table. An interactive demo keeps its sample value in a member; a
 * callback from a child widget stores the new value and updates the widgets that depend on it.
 * Demos that copy theme colours into a widget's config or style do so in the constructor, at the
 * first show and after a theme change.
 */
#include "presentation/catalog/demos/component_demos.h"

#include "core/design/readable_ink.h"
#include "components/fernkit/src/animations/call/calling_effect.h"
#include "components/fernkit/src/animations/circle_progress_indicator/animated_circle_progress_indicator.h"
#include "components/fernkit/src/animations/skake_widget.h"
#include "components/fernkit/src/animations/slide_animation/dot_slide_widget.h"
#include "components/fernkit/src/core/fernkit_theme.h"
#include "components/fernkit/src/features/stepper/stepper_widget.h"
#include "components/fernkit/src/skeletons/skeleton_filtered_widget.h"
#include "components/fernkit/src/widgets/button/button_circle_indicator_widget.h"
#include "components/fernkit/src/widgets/button/elevated_button_shadow.h"
#include "components/fernkit/src/widgets/checkbox/checkbox_widget.h"
#include "components/fernkit/src/widgets/circle_progress_bar/animated_double_count.h"
#include "components/fernkit/src/widgets/circle_progress_bar/circle_progress_bar.h"
#include "components/fernkit/src/widgets/countdown/count_down_widget.h"
#include "components/fernkit/src/widgets/countdown/time_countdown.h"
#include "components/fernkit/src/widgets/disable_widget.h"
#include "components/fernkit/src/widgets/expand/expansion_widget.h"
#include "components/fernkit/src/widgets/radio/radio_group_widget.h"
#include "components/fernkit/src/widgets/rating/star_rating_widget.h"
#include "core/design/styled_card.h"
#include "core/design/styled_switch.h"
#include "core/design/styled_tile.h"
#include "core/design/theme_data.h"
#include "presentation/catalog/demos/theme_controls.h"
#include "toolkit/keyed_slot.h"
#include "toolkit/material_icon.h"
#include "toolkit/scope.h"
#include "toolkit/text_field.h"
#include "toolkit/tooltip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace {

ColorScheme schemeOf(const QWidget *w)
{
    return themeOf(w).colorScheme;
}

// Takes the colour by value, so the caller's copy stays as it was. The alpha, 0 to 1, replaces the
// colour's own alpha and does not multiply it.
QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

// Lays the demo's content out in the middle of the space the preview gives it.
QVBoxLayout *centredColumn(QWidget *demo, int spacing = 0, int sideMargin = 16)
{
    auto *outer = new QVBoxLayout(demo);
    outer->setContentsMargins(sideMargin, 16, sideMargin, 16);
    outer->setSpacing(0);
    // This stretch and its twin below the column share the spare height. In a demo 400 high with
    // content 140 high, the two margins take 32, and each stretch gets (368 - 140) / 2 = 114.
    outer->addStretch(1);
    auto *column = new QVBoxLayout;
    column->setSpacing(spacing);
    // The column joins the outer layout while still empty; widgets that a caller adds to it later
    // become children of the demo, which then owns them.
    outer->addLayout(column);
    outer->addStretch(1);
    return column;
}

// A view made of one centred component.
class CentredDemo : public View {
public:
    // The layout makes the content a child of this view. The centre alignment keeps it at its own
    // size hint and stops the column from stretching it.
    explicit CentredDemo(QWidget *content)
    {
        centredColumn(this)->addWidget(content, 0, Qt::AlignCenter);
    }
};

// The style is a pointer to a member of TextTheme, such as &TextTheme::titleMedium, so a label
// names a slot of the theme and not a finished font.
ThemeLabel *demoLabel(const QString &text, ThemeLabel::Style style, std::optional<int> weight = {}, bool wrap = false)
{
    ThemeLabel::Config c;
    c.text = text;
    c.style = style;
    c.weight = weight;
    c.wrap = wrap;
    return new ThemeLabel(c);
}

// A box of a fixed size that a skeleton takes its shape from.
QWidget *block(int w, int h)
{
    auto *box = new QWidget;
    box->setFixedSize(w, h);
    return box;
}

// The stepper's area: its own light theme on a white page with rounded corners.
class StepperArea : public View {
public:
    // Attaches two themes to the area, one for Fernkit and one for the toolkit, both with the same
    // primary colour and white background. A change to one has to be made in the other as well, or
    // the stepper's parts no longer match.
    StepperArea()
    {
        FernkitTheme fernkit;
        fernkit.primary = StepperDemo::kPrimary;
        fernkit.pageBackground = Qt::white;
        fernkit.titleSmall.setWeight(QFont::Bold);
        Scope<FernkitTheme>::attach(this, fernkit);
        // Starts from the light fallback and not from the theme around the demo, so the values
        // stay light on the white page when the app is dark.
        ThemeData light = ThemeData::fallback(Brightness::light);
        light.colorScheme.primary = StepperDemo::kPrimary;
        light.primaryColor = StepperDemo::kPrimary;
        light.scaffoldBackground = Qt::white;
        // 700 is the value of QFont::Bold, so titleSmall has the same weight here as in the
        // Fernkit theme above.
        light.textTheme.titleSmall.weight = 700;
        Scope<ThemeData>::attach(this, light);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// The swipe pill: primary colour, fully rounded.
class SwipePill : public View {
public:
    // Both pointers are null until DotSlideDemo sets them, hence the checks in paintEvent(). The
    // widgets belong to the pill through its layout; these are only references for recolouring.
    DotSlideWidget *dots = nullptr;
    MaterialIcon *chevron = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QColor fill = schemeOf(this).primary;
        p.setBrush(fill);
        // The radius is half the fixed height of 56 that DotSlideDemo sets, which makes the ends
        // half circles. Another height needs another radius.
        p.drawRoundedRect(QRectF(rect()), 28, 28);
        // The dots and chevron follow the fill, as the word does through its role.
        const QColor ink = ReadableInk::on(fill);
        if (dots)
            dots->setColor(ink);
        // The comparison leaves the chevron alone while the ink is unchanged, so a plain repaint
        // of the pill does not set its colour again.
        if (chevron && chevron->color() != ink)
            chevron->setColor(ink);
    }
};

// Paints its own white background in place of a theme surface, so the skeleton blocks lie on white
// in light and dark themes alike.
class WhiteCard : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

}  // namespace

// m_value is a fraction from 0 to 1 for the ring and the slider; the count in the ring's middle
// takes it times 100, so the start value 0.62 shows as 62%.
CircleProgressDemo::CircleProgressDemo(QWidget *parent) : View(parent)
{
    AnimatedCountConfig count;
    count.value = m_value * 100;
    count.fractionDigits = 0;
    count.unit = QStringLiteral("%");
    count.duration = std::chrono::milliseconds(600);
    count.curve = Curves::linear;
    m_bar = new CircleProgressBar(CircleProgressBarConfig{m_value, {}, {}, 12}, new AnimatedCount(count));
    // Reads and rewrites the config of m_bar, so it can run only once the bar exists. It runs
    // again at the first show, when the demo has its place in the widget tree and can find the
    // theme around it.
    restyle();
    m_bar->setFixedSize(140, 140);
    // A move of the slider goes through setValue(), which brings the ring, the count and the
    // slider to the same value.
    m_slider = new ThemeSlider(m_value, [this](double v) { setValue(v); });
    QVBoxLayout *column = centredColumn(this, 16, 24);
    column->addWidget(m_bar, 0, Qt::AlignHCenter);
    column->addWidget(m_slider);
}

// Only a theme change leads to a restyle, but View gets the call for each scope, so its own
// handling is not cut off.
void CircleProgressDemo::scopeChanged(std::type_index scope)
{
    if (Scope<ThemeData>::concerns(scope))
        restyle();
    View::scopeChanged(scope);
}

// Starts from the current configs and changes only looks, so the value, the stroke and the count's
// target survive a theme change.
void CircleProgressDemo::restyle()
{
    const ColorScheme s = schemeOf(this);
    CircleProgressBarConfig c = m_bar->config();
    // The track is the accent at 15% opacity, so it follows the primary colour without a theme
    // colour of its own.
    c.backgroundColor = withAlpha(s.primary, 0.15);
    c.foregroundColor = s.primary;
    m_bar->setConfig(c);
    if (auto *count = qobject_cast<AnimatedCount *>(m_bar->child())) {
        const TextStyle headline = themeOf(this).textTheme.headlineSmall;
        AnimatedCountConfig counted = count->config();
        counted.font = headline.font(font());
        // The headline style may have no colour of its own; the scheme's onSurface then stands in.
        counted.color = headline.color.value_or(s.onSurface);
        // Colours only: the count stays where it is.
        if (!(counted.font == count->config().font && counted.color == count->config().color))
            count->setConfig(counted);
    }
}

void CircleProgressDemo::setValue(double value)
{
    m_value = value;
    CircleProgressBarConfig c = m_bar->config();
    c.value = value;
    m_bar->setConfig(c);
    if (auto *count = qobject_cast<AnimatedCount *>(m_bar->child())) {
        AnimatedCountConfig counted = count->config();
        counted.value = value * 100;
        count->setConfig(counted);
    }
    m_slider->setValue(value);
}

AnimatedIndicatorDemo::AnimatedIndicatorDemo(QWidget *parent) : View(parent)
{
    const ColorScheme s = schemeOf(this);
    AnimatedCircleProgressIndicatorConfig c;
    // The stored value can pass 1: taps lead from 0.3 to 0.6, 0.9 and 1.2. The ring gets 1.0 for
    // the last one, while m_value keeps 1.2 for nextValue().
    c.value = std::clamp(m_value, 0.0, 1.0);
    c.valueColor = s.primary;
    // A scheme may leave surfaceContainerHighest unset, which shows as an invalid colour; the
    // track then takes the plain surface.
    c.backgroundColor = s.surfaceContainerHighest.isValid() ? s.surfaceContainerHighest : s.surface;
    c.strokeWidth = 6;
    c.size = 96;
    c.duration = std::chrono::milliseconds(250);
    // The scheme has no primary container: the avatar takes the primary pair.
    m_indicator = new AnimatedCircleProgressIndicator(
        c, new ThemeAvatar(40, s.primary, QStringLiteral("person"), 40, s.onPrimary));
    centredColumn(this)->addWidget(m_indicator, 0, Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

// The slack of 1e-9 lets a value a rounding error short of 1 count as full. From 0.3 the taps give
// 0.6, 0.9, 1.2 and then 0.1; from there the round is 0.4, 0.7, 1.0 and 0.1 again.
double AnimatedIndicatorDemo::nextValue(double value)
{
    // Kept to tenths, so that 0.1 + 3 x 0.3 reaches 1.0 and not 0.9999.
    const double next = value >= 1 - 1e-9 ? 0.1 : value + 0.3;
    return std::round(next * 10) / 10;
}

// Qt sends the release to the widget that accepted the press. Without accept() the press would go
// on to the parent, and mouseReleaseEvent() here would not see the end of the tap.
void AnimatedIndicatorDemo::mousePressEvent(QMouseEvent *event)
{
    // Taken here, so that the release comes back to the demo.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        View::mousePressEvent(event);
}

void AnimatedIndicatorDemo::scopeChanged(std::type_index scope)
{
    if (Scope<ThemeData>::concerns(scope))
        apply();
    View::scopeChanged(scope);
}

void AnimatedIndicatorDemo::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left release inside the demo counts as a tap, so a press can be called off by
    // dragging out before letting go.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        View::mouseReleaseEvent(event);
        return;
    }
    // The value moves on first, since apply() reads m_value.
    m_value = nextValue(m_value);
    apply();
}

// Serves taps, the first show and theme changes alike. It repeats the constructor's choice of
// value and colours, so a change there belongs here too; size, stroke and duration stay as the
// config has them.
void AnimatedIndicatorDemo::apply()
{
    const ColorScheme s = schemeOf(this);
    AnimatedCircleProgressIndicatorConfig c = m_indicator->config();
    c.value = std::clamp(m_value, 0.0, 1.0);
    c.valueColor = s.primary;
    c.backgroundColor = s.surfaceContainerHighest.isValid() ? s.surfaceContainerHighest : s.surface;
    m_indicator->setConfig(c);
    if (auto *avatar = qobject_cast<ThemeAvatar *>(m_indicator->child()))
        avatar->setColors(s.primary, s.onPrimary);
}

StepperDemo::StepperDemo(QWidget *parent) : View(parent)
{
    auto *area = new StepperArea;
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(12, 12, 12, 12);
    // The slot calls this builder to make its child. The builder reads m_step when it runs, not
    // when it is created, so m_step must be up to date before the slot gets a new key.
    m_slot = new KeyedSlot(
        [this]() -> QWidget * {
            StepperConfig<int> c;
            c.items = {{0, QStringLiteral("Cart")}, {1, QStringLiteral("Address")}, {2, QStringLiteral("Payment")},
                       {3, QStringLiteral("Done")}};
            c.currentIndex = m_step;
            // An empty value from the stepper counts as step 0, the Cart.
            c.onChanged = [this](std::optional<int> value) { setStep(value.value_or(0)); };
            return new StepperWidget<int>(std::move(c));
        },
        m_step);
    areaLayout->addWidget(m_slot);
    // The 4 is the number of items in the builder: from step 3 the next is (3 + 1) % 4 = 0. Adding
    // an item means changing both.
    m_next = new ThemeButton(QStringLiteral("Next step"), ThemeButtonKind::tonal, [this] { setStep((m_step + 1) % 4); });
    QVBoxLayout *column = centredColumn(this, 16);
    column->addWidget(area);
    column->addWidget(m_next, 0, Qt::AlignHCenter);
}

// The cast goes to the base class because a class template cannot carry Q_OBJECT, so
// StepperWidget<int> has no type of its own for qobject_cast. Fetch the pointer anew after a step
// change, as the slot's child is then another widget.
StepperWidgetBase *StepperDemo::stepper() const
{
    return qobject_cast<StepperWidgetBase *>(m_slot->child());
}

void StepperDemo::setStep(int step)
{
    // Stored before the key changes, because the builder reads m_step; the other way round the new
    // stepper could show the old step.
    m_step = step;
    m_slot->setKey(step);
}

ExpansionDemo::ExpansionDemo(QWidget *parent) : View(parent)
{
    QVBoxLayout *column = centredColumn(this);
    const std::pair<QString, QString> faqs[] = {
        {QStringLiteral("Can I cancel anytime?"),
         QStringLiteral("Yes \u2014 manage your subscription from your account settings.")},
        {QStringLiteral("Is there a free trial?"),
         QStringLiteral("Start with the free plan and upgrade whenever you need more.")},
    };
    // The padding lies inside the header and body boxes, and the column has no spacing. The body
    // has no top margin, as the 12 below the question already part the two.
    for (const auto &[question, answer] : faqs) {
        ThemeLabel *header = demoLabel(question, &TextTheme::titleMedium, 600, true);
        auto *headerBox = new QWidget;
        auto *headerLayout = new QVBoxLayout(headerBox);
        headerLayout->setContentsMargins(0, 12, 0, 12);
        headerLayout->addWidget(header);
        auto *bodyBox = new QWidget;
        auto *bodyLayout = new QVBoxLayout(bodyBox);
        bodyLayout->setContentsMargins(0, 0, 0, 12);
        bodyLayout->addWidget(demoLabel(answer, &TextTheme::bodyMedium, {}, true));
        column->addWidget(new ExpansionWidget(headerBox, bodyBox, std::chrono::milliseconds(300)));
    }
}

// The card is created without a parent, so that its rows can be filled first; adding it to the
// column at the end gives it to the demo.
SkeletonDemo::SkeletonDemo(QWidget *parent) : View(parent), m_card(new WhiteCard)
{
    auto *rows = new QVBoxLayout(m_card);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->setSpacing(8);
    for (int i = 0; i < 3; ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        // The block draws nothing and only lends its size to the skeleton around it. Each block
        // has a skeleton of its own, so the gaps between them stay free.
        row->addWidget(new SkeletonFilteredWidget(block(48, 48)));
        auto *bars = new QVBoxLayout;
        bars->setSpacing(8);
        // The two bars and their gap take 12 + 8 + 12 = 32 of the 48 that the square beside them
        // needs; the stretches put 8 above and 8 below.
        bars->addStretch(1);
        bars->addWidget(new SkeletonFilteredWidget(block(160, 12)));
        bars->addWidget(new SkeletonFilteredWidget(block(100, 12)));
        bars->addStretch(1);
        row->addLayout(bars);
        row->addStretch(1);
        rows->addLayout(row);
    }
    centredColumn(this)->addWidget(m_card);
}

CallingDemo::CallingDemo(QWidget *parent) : View(parent)
{
    auto *stack = new QWidget;
    auto *grid = new QGridLayout(stack);
    grid->setContentsMargins(0, 0, 0, 0);
    // The effect and the avatar share one grid cell, so they overlap with the same centre.
    grid->addWidget(new CallingEffectWidget(180), 0, 0, Qt::AlignCenter);
    auto *avatar = new ThemeAvatar(32, kGreen, QStringLiteral("call"), 30, Qt::white);
    grid->addWidget(avatar, 0, 0, Qt::AlignCenter);
    // Puts the avatar above the rings explicitly, so the stacking does not hang on the order in
    // which the two were added.
    avatar->raise();
    centredColumn(this)->addWidget(stack, 0, Qt::AlignCenter);
}

DotSlideDemo::DotSlideDemo(QWidget *parent) : View(parent)
{
    auto *pill = new SwipePill;
    pill->setFixedHeight(56);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(20, 0, 20, 0);
    // No common spacing, because the gaps differ: 12 before the dots and 8 after them.
    row->setSpacing(0);
    ThemeLabel::Config word;
    word.text = QStringLiteral("Swipe");
    word.style = &TextTheme::titleMedium;
    word.weight = 600;
    word.role = &ColorScheme::onPrimary;
    row->addWidget(new ThemeLabel(word));
    row->addSpacing(12);
    auto *dots = new DotSlideWidget(7);
    dots->setFixedHeight(20);
    row->addWidget(dots, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    // White is only a start value; the pill's paintEvent() replaces it with an ink that reads on
    // the current primary colour.
    auto *chevron = new MaterialIcon(QStringLiteral("chevron_right"), 24, Qt::white);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    // From here on the pill can recolour the two while painting. Without these lines they would
    // keep the colours they were created with.
    pill->dots = dots;
    pill->chevron = chevron;
    centredColumn(this)->addWidget(pill, 0, Qt::AlignCenter);
}

ShakeDemo::ShakeDemo(QString pin, QWidget *parent) : View(parent), m_pin(std::move(pin))
{
    m_field = new TextField;
    m_field->setLabel(QStringLiteral("PIN"));
    // Needs m_field and nothing else, so it can run before the shake and the button exist.
    restyle();
    m_field->setInputFilter([](QChar c) { return c.isDigit(); });
    m_field->setObscured(true);
    // Adds the flag to the hints already set, so those for hidden text stay. The hint only
    // proposes a digit keyboard to an input method; refusing other characters is the filter's
    // task.
    m_field->lineEdit()->setInputMethodHints(m_field->lineEdit()->inputMethodHints() | Qt::ImhDigitsOnly);
    // The shake wraps the field, so the layout below gets the shake and the fixed width is set on
    // it, not on the field.
    m_shake = new ShakeWidget(m_field, ShakeKey(), ShakeConfig{12, 3, std::chrono::milliseconds(400)});
    m_shake->setFixedWidth(260);
    m_unlock = new ThemeButton(QStringLiteral("Unlock"), ThemeButtonKind::filled, [this] { unlock(); });
    QVBoxLayout *column = centredColumn(this, 12);
    column->addWidget(m_shake, 0, Qt::AlignHCenter);
    column->addWidget(m_unlock, 0, Qt::AlignHCenter);
    // Enter in the field does the same as the button, through the same unlock().
    connect(m_field->lineEdit(), &QLineEdit::returnPressed, this, [this] { unlock(); });
}

// Builds the whole style anew and does not start from the field's current one, so a setting made
// elsewhere through setStyle() would be lost at the next theme change.
void ShakeDemo::restyle()
{
    const ColorScheme s = schemeOf(this);
    TextFieldStyle style;
    style.fill = Qt::transparent;
    style.border = s.outline;
    style.focusBorder = s.primary;
    style.focusBorderWidth = 2;
    style.radius = 4;
    style.text = s.onSurface;
    style.label = s.onSurfaceVariant;
    style.focusLabel = s.primary;
    style.error = s.error;
    m_field->setStyle(style);
}

void ShakeDemo::scopeChanged(std::type_index scope)
{
    if (Scope<ThemeData>::concerns(scope))
        restyle();
    View::scopeChanged(scope);
}

// The field holds the only copy of the message; the demo keeps no error state of its own that
// could drift from it.
QString ShakeDemo::errorText() const
{
    return m_field->errorText();
}

// The text must equal the PIN exactly, so a partly typed PIN is a wrong entry too. A right entry
// only clears the message; nothing else in the demo changes.
void ShakeDemo::unlock()
{
    if (m_field->text() == m_pin) {
        m_field->setErrorText(QString());
        // The shake holds the field by hand: its height follows the error line only when told.
        m_shake->updateGeometry();
        return;
    }
    m_field->setErrorText(QStringLiteral("Wrong PIN \u2014 try ") + m_pin);
    // Asked for before the shake starts, so that the layout learns of the added error line.
    m_shake->updateGeometry();
    // Without a state there is no shake, but the error message is already in place.
    if (ShakeWidgetState *state = m_shake->state())
        state->shake();
}

OtpDemo::OtpDemo(std::chrono::milliseconds tick, QWidget *parent) : View(parent)
{
    CountDownConfig c;
    c.seconds = 30;
    c.tick = tick;
    // Makes a new button at each call. While time remains the button has no callback and only
    // shows the text, such as "Resend code in 30s"; once done, it starts the count again through
    // replay, whose result is not used.
    c.builder = [](std::chrono::seconds remaining, bool done, std::function<bool()> replay) -> QWidget * {
        if (done)
            return new ThemeButton(QStringLiteral("Resend code"), ThemeButtonKind::text, [replay] { replay(); });
        return new ThemeButton(QStringLiteral("Resend code in %1s").arg(remaining.count()), ThemeButtonKind::text);
    };
    m_countDown = new CountDownWidget(std::move(c));
    centredColumn(this)->addWidget(m_countDown, 0, Qt::AlignCenter);
}

// The content may be the button itself or a widget around it, and null is returned when there is
// no content. Ask again after each tick and do not keep the pointer, since the builder makes new
// buttons.
ThemeButton *OtpDemo::button() const
{
    QWidget *content = m_countDown->content();
    if (auto *b = qobject_cast<ThemeButton *>(content))
        return b;
    return content ? content->findChild<ThemeButton *>() : nullptr;
}

DisableDemo::DisableDemo(QWidget *parent) : View(parent)
{
    // Sample content only: its callback does nothing, and no member refers to it. The switch that
    // drives the demo is m_switch below.
    auto *cardSwitch = new StyledSwitch(StyledSwitchConfig{true, [](bool) {}});
    auto *card = new StyledCard(StyledCardConfig{
        new StyledTile(StyledTileConfig{QStringLiteral("cloud_sync"), QStringLiteral("Cloud sync"),
                                        QStringLiteral("Pro feature"), cardSwitch, {}}),
        QMargins(0, 8, 0, 8)});
    // Takes the start value from m_locked, as m_switch does, so the card and the switch agree from
    // the beginning.
    m_disable = new DisableWidget(card, DisableConfig{ColorMatrixEffect::luminance(), m_locked, false});
    m_switch = new StyledSwitch(StyledSwitchConfig{m_locked, [this](bool v) { setLocked(v); }});
    auto *row = new StyledTile(StyledTileConfig{{}, QStringLiteral("Locked (free user)"), {}, m_switch, {}});
    QVBoxLayout *column = centredColumn(this, 12);
    column->addWidget(m_disable);
    column->addWidget(row);
}

void DisableDemo::setLocked(bool locked)
{
    m_locked = locked;
    DisableConfig c = m_disable->config();
    c.disabled = locked;
    m_disable->setConfig(c);
    // This config is built from scratch, unlike the one above, so the callback has to be given
    // again; without it the switch would no longer reach setLocked().
    m_switch->setConfig(StyledSwitchConfig{locked, [this](bool v) { setLocked(v); }});
}

RatingDemo::RatingDemo(QWidget *parent) : View(parent)
{
    StarRatingConfig c;
    c.starCount = 5;
    c.rating = m_rating;
    c.size = 40;
    c.color = QColor(0xFFFFC107);
    c.borderColor = QColor(0xFFFFC107);
    // The stars report a new rating and setRating() writes it back to them, so the stars and the
    // label show the same number.
    c.onRatingChanged = [this](double v) { setRating(v); };
    m_stars = new StarRatingWidget(c);
    m_label = demoLabel(ratingText(m_rating) + QStringLiteral(" / 5"), &TextTheme::titleMedium);
    QVBoxLayout *column = centredColumn(this, 8);
    column->addWidget(m_stars, 0, Qt::AlignHCenter);
    column->addWidget(m_label, 0, Qt::AlignHCenter);
}

QString RatingDemo::ratingText(double rating)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, rating).ptr;
    // to_chars writes no terminating zero, so the length comes from the end pointer. Its shortest
    // form of a double needs at most 24 characters, well within the 64. It ignores the locale, so
    // the separator is a point.
    QString text = QString::fromLatin1(buffer, int(end - buffer));
    // Only a plain whole number gets a fraction: "4" becomes "4.0", while "3.5" stays. The e keeps
    // a form such as "1e+30" as it is, and the n does the same for "inf" and "nan".
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

// Keeps the other settings by changing a copy of the stars' config. The 5 in the label is the
// constructor's starCount, written out again.
void RatingDemo::setRating(double rating)
{
    m_rating = rating;
    StarRatingConfig c = m_stars->config();
    c.rating = rating;
    m_stars->setConfig(c);
    m_label->setText(ratingText(rating) + QStringLiteral(" / 5"));
}

RadioDemo::RadioDemo(QWidget *parent) : View(parent)
{
    // Static, so the subtitle builder can use it without a capture and after the constructor has
    // returned.
    static const std::map<QString, QString> prices = {
        {QStringLiteral("Monthly"), QStringLiteral("$4.99 / month")},
        {QStringLiteral("Yearly"), QStringLiteral("$39.99 / year \u00b7 save 33%")},
        {QStringLiteral("Lifetime"), QStringLiteral("$89.99 once")},
    };
    RadioGroupConfig<QString> c;
    c.value = m_selected;
    // Gives the display order, which the map cannot, as it sorts its keys. m_selected must be
    // spelled like one of these.
    c.items = {QStringLiteral("Monthly"), QStringLiteral("Yearly"), QStringLiteral("Lifetime")};
    // Only records the choice; the group is not configured again from here.
    c.onChanged = [this](const QString &plan) { m_selected = plan; };
    c.titleBuilder = [](QWidget *, const QString &plan, int) -> QWidget * {
        return demoLabel(plan, &TextTheme::bodyLarge, 600);
    };
    c.subtitleBuilder = [](QWidget *, const QString &plan, int) -> QWidget * {
        ThemeLabel::Config sub;
        // at() throws for a plan without a price, so a new item needs an entry in the map too.
        sub.text = prices.at(plan);
        sub.style = &TextTheme::bodyMedium;
        sub.role = &ColorScheme::onSurfaceVariant;
        return new ThemeLabel(sub);
    };
    auto *group = new RadioGroupWidget<QString>(std::move(c));
    m_group = group;
    centredColumn(this)->addWidget(group);
}

CheckboxDemo::CheckboxDemo(QWidget *parent) : View(parent)
{
    const QString terms = QStringLiteral("I agree to the Terms & Privacy Policy");
    CheckBoxConfig<bool> c;
    c.size = 22;
    c.borderColor = QColor(0xFF9E9E9E);
    c.isSelected = m_accepted;
    c.onChanged = [this](bool v) { setAccepted(v); };
    c.title = terms;
    c.selectedColor = schemeOf(this).primary;
    c.position = PositionRadio::start;
    auto *box = new CheckBoxWidget<bool>(std::move(c));
    // Kept as the base type, so the header needs no template; restyle() casts it back.
    m_box = box;
    // A box without a label widget gets no tooltip.
    if (box->label())
        Tooltip::attach(box->label(), terms);
    // Created without a callback, which matches m_accepted starting as false; setAccepted()
    // supplies one later.
    m_create = new ThemeButton(QStringLiteral("Create account"), ThemeButtonKind::filled);
    QVBoxLayout *column = centredColumn(this, 16);
    column->addWidget(box, 0, Qt::AlignHCenter);
    column->addWidget(m_create, 0, Qt::AlignHCenter);
}

void CheckboxDemo::scopeChanged(std::type_index scope)
{
    if (Scope<ThemeData>::concerns(scope))
        restyle();
    View::scopeChanged(scope);
}

void CheckboxDemo::restyle()
{
    // The cast holds because m_box is set only in the constructor, to a CheckBoxWidget<bool>.
    // Another value type there must be changed here too.
    auto *box = static_cast<CheckBoxWidget<bool> *>(m_box);
    CheckBoxConfig<bool> c = box->config();
    c.selectedColor = schemeOf(this).primary;
    box->setConfig(std::move(c));
}

// Reached from the box's own callback, so it passes the state on to the button alone and does not
// configure the box.
void CheckboxDemo::setAccepted(bool accepted)
{
    m_accepted = accepted;
    // Enabled only while accepted; pressing it does nothing.
    m_create->setOnPressed(accepted ? std::function<void()>([] {}) : std::function<void()>());
}

namespace ComponentDemos {

namespace {

using Factory = std::function<QWidget *()>;

// The one list behind build() and entryIds(). It is made at the first call, and its factories
// create a demo only when called. A new demo needs just an entry here; its place decides its place
// in entryIds().
const QList<std::pair<QString, Factory>> &factories()
{
    static const QList<std::pair<QString, Factory>> all = {
        {QStringLiteral("circle-progress-bar"), [] { return new CircleProgressDemo; }},
        {QStringLiteral("animated-circle-indicator"), [] { return new AnimatedIndicatorDemo; }},
        {QStringLiteral("stepper"), [] { return new StepperDemo; }},
        {QStringLiteral("expansion"), [] { return new ExpansionDemo; }},
        {QStringLiteral("skeleton"), [] { return new SkeletonDemo; }},
        {QStringLiteral("time-countdown"),
         [] { return new CentredDemo(new TimeCountDown(TimeCountDownConfig{135, 76, 6, 8})); }},
        {QStringLiteral("calling-effect"), [] { return new CallingDemo; }},
        {QStringLiteral("dot-slide"), [] { return new DotSlideDemo; }},
        {QStringLiteral("shake"), [] { return new ShakeDemo; }},
        {QStringLiteral("otp-resend"), [] { return new OtpDemo; }},
        {QStringLiteral("disable"), [] { return new DisableDemo; }},
        {QStringLiteral("circle-button"),
         [] {
             ButtonCircleIndicatorConfig c;
             c.text = QStringLiteral("Tap");
             c.textColor = Qt::white;
             c.size = 90;
             return new CentredDemo(new ButtonCircleIndicatorWidget(c));
         }},
        {QStringLiteral("star-rating"), [] { return new RatingDemo; }},
        {QStringLiteral("radio-group"), [] { return new RadioDemo; }},
        {QStringLiteral("checkbox"), [] { return new CheckboxDemo; }},
        {QStringLiteral("shadow-button"),
         [] {
             ElevatedButtonShadowConfig c;
             c.text = QStringLiteral("Get started");
             c.onPressed = [] {};
             c.width = 200;
             c.height = 48;
             return new CentredDemo(new ElevatedButtonShadow(c));
         }},
    };
    return all;
}

}  // namespace

// Compares the ids one by one and takes the first match, so a repeated id would hide the later
// entry. The demo comes back without a parent, and the caller has to give it one or delete it.
QWidget *build(const QString &entryId)
{
    for (const auto &[id, factory] : factories())
        if (id == entryId)
            return factory();
    return nullptr;
}

// Reads only the ids, so listing the catalog creates no widgets.
QStringList entryIds()
{
    QStringList ids;
    for (const auto &entry : factories())
        ids << entry.first;
    return ids;
}

}  // namespace ComponentDemos
