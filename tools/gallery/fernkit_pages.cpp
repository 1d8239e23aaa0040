// The Fernkit components, each with the values the component catalog gives it.
#include "gallery_section.h"
#include "gallery_widgets.h"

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
#include "core/design/lark_button.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_theme_x.h"
#include "core/design/theme_data.h"
#include "toolkit/scope.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <optional>

namespace {

// Plain text in a token colour of the page it is drawn on.
LarkText *plain(const QString &text, int weight = 400, QColor LarkColors::*token = &LarkColors::ink, int insets = 0)
{
    auto *label = new LarkText(text, larkTextStyle(14, weight, {}, 1.35), token);
    // The inset pads above and below only, so labels with different insets keep the same left
    // edge.
    label->setContentsMargins(0, insets, 0, insets);
    return label;
}

// A filled rounded backing in a colour of the page's theme, so that white pieces show on it.
class Backing : public View {
public:
    using Colour = std::function<QColor(const LarkColors &)>;
    Backing(Colour colour, qreal radius, QWidget *content, QMargins padding)
        : m_colour(std::move(colour)), m_radius(radius)
    {
        // The layout reparents the content, so the backing owns it from here on.
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(padding);
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colour is worked out at each paint instead of being stored, so a repaint is enough
        // to follow a new theme.
        p.setBrush(m_colour(lark(this)));
        p.drawRoundedRect(rect(), m_radius, m_radius);
    }

private:
    Colour m_colour;
    qreal m_radius;
};

// A Fernkit section takes the theme of the page it is drawn on: the Fernkit roles of that theme, with
// the accent as primary so the white labels and rings the components draw on their primary read
// in both brightnesses. Colours a component only takes from its config are handed in by apply,
// again whenever the page's theme changes.
class FernkitPage : public View {
public:
    using Apply = std::function<void(const FernkitTheme &)>;
    // No theme is read here: it comes from the parent, and the page is built without one. The
    // layout takes over the content.
    explicit FernkitPage(QWidget *content, Apply apply = {}) : m_apply(std::move(apply))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
    }

protected:
    bool event(QEvent *event) override
    {
        // Qt sends ParentChange once the new parent is set and Polish before the first show. The
        // first catches the page being placed, the second catches ancestors that were themselves
        // placed later. If the theme is the same both times, retheme stops at its comparison.
        if (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish)
            retheme();
        return View::event(event);
    }
    void scopeChanged(std::type_index scope) override
    {
        // Only a change of the page's ThemeData matters here. It is handled before the base class
        // sees the notification, so the Fernkit theme is already up to date by then.
        if (Scope<ThemeData>::concerns(scope))
            retheme();
        View::scopeChanged(scope);
    }

private:
    void retheme()
    {
        // Without a parent there is no page to read from; the next ParentChange calls this again.
        if (!parentWidget())
            return;
        // Looked up from the parent, not from this widget, because this widget carries the scope
        // attached below and could find its own earlier theme instead of the page's.
        FernkitTheme theme = FernkitTheme::of(parentWidget());
        theme.primary = lark(parentWidget()).accent;
        // The accent is put in before the comparison, so a page that changes nothing but its
        // accent still counts as a new theme.
        if (m_applied && *m_applied == theme)
            return;
        // Recorded before attaching and applying, so a nested call that arrives with the same
        // theme returns at the check above instead of recursing.
        m_applied = theme;
        Scope<FernkitTheme>::attach(this, theme);
        // Sections whose widgets need no colours handed in leave this empty.
        if (m_apply)
            m_apply(theme);
    }

    // May capture raw pointers to widgets inside the content, since those are children of this
    // page.
    Apply m_apply;
    // Empty until the first retheme that finds a parent, so that one is never skipped as
    // unchanged.
    std::optional<FernkitTheme> m_applied;
};

QWidget *motion()
{
    auto *calling = new CallingEffectWidget(180);
    AnimatedCircleProgressIndicatorConfig ring;
    ring.value = 0.3;
    ring.strokeWidth = 6;
    // With a stroke of 6 kept inside this size, 96 - 2 * 6 = 84 is left, enough for the 80 pixel
    // avatar with 2 pixels clear on each side.
    ring.size = 96;
    auto *avatar = new QWidget;
    avatar->setFixedSize(80, 80);
    auto *indicator = new AnimatedCircleProgressIndicator(ring, avatar);

    ShakeKey key;
    LarkTextFieldConfig field;
    field.hint = QStringLiteral("PIN");
    field.obscure = true;
    auto *pin = new LarkTextField(field);
    pin->setFixedWidth(200);
    auto *shake = new ShakeWidget(pin, key);

    auto *swipe = new QWidget;
    auto *swipeRow = new QHBoxLayout(swipe);
    swipeRow->setContentsMargins(0, 0, 0, 0);
    swipeRow->addWidget(plain(QStringLiteral("Swipe"), 600, &LarkColors::onInk));
    swipeRow->addSpacing(12);
    swipeRow->addWidget(new DotSlideWidget(7));
    auto *content = galleryColumn(
        {new GalleryCaption(QStringLiteral("Fernkit motion"), true),
         galleryRow({new Backing([](const LarkColors &) { return QColor(0xFF2E7D32); }, 90, calling, {}), indicator}),
         shake, new Backing([](const LarkColors &c) { return c.accent; }, 28, swipe, QMargins(20, 18, 20, 18))});
    // The catalog passes the theme's primary and highest surface colours.
    return new FernkitPage(content, [indicator](const FernkitTheme &theme) {
        // Starts from the current config so that the value of 0.3, the stroke width and the size
        // survive; only the two colours are replaced.
        AnimatedCircleProgressIndicatorConfig c = indicator->config();
        c.valueColor = theme.primary;
        c.backgroundColor = theme.highestSurfaceContainer;
        indicator->setConfig(c);
    });
}

// Returns a plain column instead of a FernkitPage, because the strip carries a fixed theme of its
// own and must not follow the accent of the page.
QWidget *fernkitPagesStepper()
{
    StepperConfig<int> config;
    config.items = {{0, QStringLiteral("Cart")}, {1, QStringLiteral("Address")}, {2, QStringLiteral("Payment")},
                    {3, QStringLiteral("Done")}};
    // Index 1 is Address, so the strip shows one step behind the current one and two ahead.
    config.currentIndex = 1;
    auto *strip = new StepperWidget<int>(config);
    // The demo runs under its own light theme on a white page, whatever the page around it.
    FernkitTheme light;
    light.primary = QColor(0xFF287DB2);
    light.pageBackground = Qt::white;
    light.titleSmall.setWeight(QFont::Bold);
    // Attached to the strip itself, so this theme is nearer to it than one attached to a widget
    // further up.
    Scope<FernkitTheme>::attach(strip, light);
    strip->setMinimumWidth(420);
    // Ignores the page's colours on purpose: the white has to match the pageBackground set in the
    // strip's theme.
    auto *area = new Backing([](const LarkColors &) { return QColor(Qt::white); }, 12, strip, QMargins(8, 0, 8, 8));
    return galleryColumn({new GalleryCaption(QStringLiteral("Fernkit stepper"), true), area});
}

QWidget *selection()
{
    ElevatedButtonShadowConfig shadow;
    shadow.text = QStringLiteral("Get started");
    shadow.width = 200;
    shadow.height = 48;
    shadow.onPressed = [] {};
    ButtonCircleIndicatorConfig counter;
    counter.textFont = FernkitTheme::font(16, QFont::DemiBold);

    CheckBoxConfig<bool> check;
    check.title = QStringLiteral("I agree to the Terms & Privacy Policy");

    RadioGroupConfig<QString> radio;
    // Has to equal one of the items below; a text that matches none would name no option.
    radio.value = QStringLiteral("Yearly");
    radio.items = {QStringLiteral("Monthly"), QStringLiteral("Yearly"), QStringLiteral("Lifetime")};
    radio.titleBuilder = [](QWidget *, const QString &item, int) { return plain(item, 600); };
    radio.subtitleBuilder = [](QWidget *, const QString &, int i) {
        // Indexed by the item's position, so this list must keep the length and order of
        // radio.items: position 1 is Yearly and gets $39.99. The saving is measured against twelve
        // monthly payments: 12 * 4.99 = 59.88, and 39.99 is about 67 % of that.
        return plain(QStringList{QStringLiteral("$4.99 / month"), QStringLiteral("$39.99 / year · save 33%"),
                                 QStringLiteral("$89.99 once")}
                         .at(i),
                     400, &LarkColors::inkMuted);
    };
    auto *group = new RadioGroupWidget<QString>(radio);
    group->setMinimumWidth(360);

    StarRatingConfig stars;
    stars.rating = 3.5;
    auto *rating = new StarRatingWidget(stars, new QWidget);
    // The caller keeps the rating.
    rating->setConfig([rating] {
        // Done in a second step because the callback captures the widget, which does not exist
        // while its first config is being filled in.
        StarRatingConfig c = rating->config();
        c.onRatingChanged = [rating](double v) {
            // Reads the config at the time of the call, so changes made since the set-up are kept.
            // The copy also carries onRatingChanged, so the next change comes back here; going
            // from 3.5 to 4 replaces the rating alone.
            StarRatingConfig next = rating->config();
            next.rating = v;
            rating->setConfig(next);
        };
        return c;
    }());

    return new FernkitPage(
        galleryColumn({new GalleryCaption(QStringLiteral("Fernkit buttons and selection"), true),
                       galleryRow({new ElevatedButtonShadow(shadow), new ButtonCircleIndicatorWidget(counter)}, 32),
                       new CheckBoxWidget<bool>(check), group, rating}));
}

QWidget *counters()
{
    AnimatedCountConfig count;
    count.value = 62;
    // Taken from a default theme because no page is known yet; the colour follows in the apply
    // function below.
    count.font = FernkitTheme{}.headlineSmall;
    auto *number = new AnimatedCount(count);
    auto *centred = new QWidget;
    auto *centre = new QHBoxLayout(centred);
    centre->addWidget(number, 0, Qt::AlignCenter);
    CircleProgressBarConfig ring;
    // The same share as the 62 shown in the middle, written as a fraction; the two are set
    // separately and have to be changed together.
    ring.value = 0.62;
    auto *bar = new CircleProgressBar(ring, centred);
    bar->setFixedSize(140, 140);

    CountDownConfig otp;
    otp.builder = [](std::chrono::seconds left, bool done, std::function<bool()> replay) -> QWidget * {
        LarkButtonConfig button;
        // With 30 seconds left the label reads "Resend code in 30s"; once done it drops the
        // number.
        button.label = done ? QStringLiteral("Resend code") : QStringLiteral("Resend code in %1s").arg(left.count());
        // onTap is set only when the countdown is over, so the button has no action before that.
        // The lambda holds its own copy of replay, which outlives this call of the builder, and
        // drops the bool that replay returns.
        if (done)
            button.onTap = [replay] { replay(); };
        button.variant = LarkButtonVariant::ghost;
        button.size = LarkButtonSize::small;
        return new LarkButton(button);
    };
    auto *content = galleryColumn({new GalleryCaption(QStringLiteral("Fernkit counters and timers"), true),
                                   galleryRow({bar, new TimeCountDown()}, 32), new CountDownWidget(otp)});
    // The catalog's ring: the primary colour over the same colour at 15 %; the number in the page's ink.
    return new FernkitPage(content, [bar, number](const FernkitTheme &theme) {
        CircleProgressBarConfig c = bar->config();
        c.foregroundColor = theme.primary;
        QColor track = theme.primary;
        // 0.15 * 255 = 38.25, which rounds to an alpha of 38.
        track.setAlpha(qRound(0.15 * 255));
        c.backgroundColor = track;
        // An equal value changes nothing in a rebuilt bar: the colours are set before it first runs.
        bar->setConfig(c);
        // Only the colour changes; the value of 62 and the font chosen above are carried over in
        // the copy.
        AnimatedCountConfig n = number->config();
        n.color = theme.onSurface;
        number->setConfig(n);
    });
}

QWidget *wrappers()
{
    // The column has a spacing of 0, so the gap between the questions comes from the 12 pixel
    // insets of their titles.
    auto *faq = galleryColumn(
        {new ExpansionWidget(plain(QStringLiteral("Can I cancel anytime?"), 600, &LarkColors::ink, 12),
                             plain(QStringLiteral("Yes — manage your subscription from your account settings."), 400,
                                   &LarkColors::inkMuted)),
         new ExpansionWidget(plain(QStringLiteral("Is there a free trial?"), 600, &LarkColors::ink, 12),
                             plain(QStringLiteral("Start with the free plan and upgrade whenever you need more."), 400,
                                   &LarkColors::inkMuted))},
        0);
    faq->setMinimumWidth(360);

    auto *card = galleryRow({plain(QStringLiteral("Cloud sync"), 600, &LarkColors::onInk),
                             plain(QStringLiteral("Pro feature"), 400, &LarkColors::onInk)});
    DisableConfig locked;
    locked.disabled = true;
    auto *disable = new DisableWidget(
        new Backing([](const LarkColors &) { return QColor(0xFF1976D2); }, 12, card, QMargins(16, 12, 16, 12)), locked);

    // Makes one placeholder of a fixed size. The inner box is empty and serves only to give the
    // skeleton wrapper its dimensions.
    auto block = [](int w, int h) {
        auto *box = new QWidget;
        box->setFixedSize(w, h);
        return new SkeletonFilteredWidget(box);
    };
    QList<QWidget *> rows;
    // Each row imitates a list entry: a 48 pixel square beside two lines of text. The lines take
    // 12 + 8 + 12 = 32 pixels, so the square sets the height of the row.
    for (int i = 0; i < 3; ++i)
        rows.append(galleryRow({block(48, 48), galleryColumn({block(160, 12), block(100, 12)}, 8)}, 12));
    // On the page's own filled surface, never a white slab on a dark page.
    auto *skeleton = new Backing([](const LarkColors &c) { return c.fill; }, 12, galleryColumn(rows, 8),
                                 QMargins(12, 12, 12, 12));

    return new FernkitPage(galleryColumn(
        {new GalleryCaption(QStringLiteral("Fernkit expansion, disabled and skeleton"), true), faq, disable, skeleton}));
}

// These constructors add the sections during static initialisation. Nothing else can refer to the
// objects, as they sit in an unnamed namespace, so a linker that takes this file from a static
// library may leave it out, and the sections with it.
const GalleryRegistration fernkitMotion(QStringLiteral("fernkit-motion"), 100, motion);
const GalleryRegistration fernkitStepper(QStringLiteral("fernkit-stepper"), 101, fernkitPagesStepper);
const GalleryRegistration fernkitSelection(QStringLiteral("fernkit-selection"), 102, selection);
const GalleryRegistration fernkitCounters(QStringLiteral("fernkit-counters"), 103, counters);
const GalleryRegistration fernkitWrappers(QStringLiteral("fernkit-wrappers"), 104, wrappers);

}  // namespace
