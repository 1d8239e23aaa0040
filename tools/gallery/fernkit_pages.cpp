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
#include "toolkit/scope.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

QLabel *plain(const QString &text, int weight = QFont::Normal, int bottomInset = 0)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
    label->setContentsMargins(0, bottomInset, 0, bottomInset);
    return label;
}

// A filled rounded backing, so that white pieces show on a light page.
class Backing : public QWidget {
public:
    Backing(QColor color, qreal radius, QWidget *content, QMargins padding)
        : m_color(color), m_radius(radius)
    {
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
        p.setBrush(m_color);
        p.drawRoundedRect(rect(), m_radius, m_radius);
    }

private:
    QColor m_color;
    qreal m_radius;
};

QWidget *motion()
{
    auto *calling = new CallingEffectWidget(180);
    AnimatedCircleProgressIndicatorConfig ring;
    ring.value = 0.3;
    ring.strokeWidth = 6;
    ring.size = 96;
    ring.valueColor = FernkitTheme{}.primary;
    ring.backgroundColor = FernkitTheme{}.highestSurfaceContainer;
    auto *avatar = new QLabel;
    avatar->setFixedSize(80, 80);
    auto *indicator = new AnimatedCircleProgressIndicator(ring, avatar);

    ShakeKey key;
    auto *pin = new QLineEdit;
    pin->setPlaceholderText(QStringLiteral("PIN"));
    pin->setEchoMode(QLineEdit::Password);
    pin->setFixedWidth(200);
    auto *shake = new ShakeWidget(pin, key);

    auto *swipe = new QWidget;
    auto *swipeRow = new QHBoxLayout(swipe);
    swipeRow->setContentsMargins(0, 0, 0, 0);
    auto *word = plain(QStringLiteral("Swipe"), QFont::DemiBold);
    word->setStyleSheet(QStringLiteral("color: white"));
    swipeRow->addWidget(word);
    swipeRow->addSpacing(12);
    swipeRow->addWidget(new DotSlideWidget(7));
    return galleryColumn({new GalleryCaption(QStringLiteral("Fernkit motion"), true),
                          galleryRow({new Backing(QColor(0xFF2E7D32), 90, calling, {}), indicator}),
                          shake,
                          new Backing(FernkitTheme{}.primary, 28, swipe, QMargins(20, 18, 20, 18))});
}

QWidget *stepper()
{
    StepperConfig<int> config;
    config.items = {{0, QStringLiteral("Cart")}, {1, QStringLiteral("Address")}, {2, QStringLiteral("Payment")},
                    {3, QStringLiteral("Done")}};
    config.currentIndex = 1;
    auto *strip = new StepperWidget<int>(config);
    FernkitTheme light;
    light.primary = QColor(0xFF287DB2);
    light.pageBackground = Qt::white;
    light.titleSmall.setWeight(QFont::Bold);
    Scope<FernkitTheme>::attach(strip, light);
    strip->setMinimumWidth(420);
    return galleryColumn({new GalleryCaption(QStringLiteral("Fernkit stepper"), true), strip});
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
    radio.value = QStringLiteral("Yearly");
    radio.items = {QStringLiteral("Monthly"), QStringLiteral("Yearly"), QStringLiteral("Lifetime")};
    radio.titleBuilder = [](QWidget *, const QString &item, int) { return plain(item, QFont::DemiBold); };
    radio.subtitleBuilder = [](QWidget *, const QString &, int i) {
        return plain(QStringList{QStringLiteral("$4.99 / month"), QStringLiteral("$39.99 / year · save 33%"),
                                 QStringLiteral("$89.99 once")}
                         .at(i));
    };
    auto *group = new RadioGroupWidget<QString>(radio);
    group->setMinimumWidth(360);

    StarRatingConfig stars;
    stars.rating = 3.5;
    auto *rating = new StarRatingWidget(stars, new QWidget);
    // The caller keeps the rating.
    rating->setConfig([rating] {
        StarRatingConfig c = rating->config();
        c.onRatingChanged = [rating](double v) {
            StarRatingConfig next = rating->config();
            next.rating = v;
            rating->setConfig(next);
        };
        return c;
    }());

    return galleryColumn({new GalleryCaption(QStringLiteral("Fernkit buttons and selection"), true),
                          galleryRow({new ElevatedButtonShadow(shadow), new ButtonCircleIndicatorWidget(counter)}, 32),
                          new CheckBoxWidget<bool>(check), group, rating});
}

QWidget *counters()
{
    AnimatedCountConfig count;
    count.value = 62;
    count.font = FernkitTheme{}.headlineSmall;
    auto *number = new AnimatedCount(count);
    auto *centred = new QWidget;
    auto *centre = new QHBoxLayout(centred);
    centre->addWidget(number, 0, Qt::AlignCenter);
    CircleProgressBarConfig ring;
    ring.value = 0.62;
    ring.foregroundColor = FernkitTheme{}.primary;
    ring.backgroundColor = QColor(ring.foregroundColor.red(), ring.foregroundColor.green(),
                                  ring.foregroundColor.blue(), qRound(0.15 * 255));
    auto *bar = new CircleProgressBar(ring, centred);
    bar->setFixedSize(140, 140);

    CountDownConfig otp;
    otp.builder = [](std::chrono::seconds left, bool done, std::function<bool()> replay) -> QWidget * {
        auto *button = new QPushButton(done ? QStringLiteral("Resend code")
                                            : QStringLiteral("Resend code in %1s").arg(left.count()));
        button->setFlat(true);
        button->setEnabled(done);
        QObject::connect(button, &QPushButton::clicked, button, [replay] { replay(); });
        return button;
    };
    return galleryColumn({new GalleryCaption(QStringLiteral("Fernkit counters and timers"), true),
                          galleryRow({bar, new TimeCountDown()}, 32), new CountDownWidget(otp)});
}

QWidget *wrappers()
{
    auto *faq = galleryColumn(
        {new ExpansionWidget(plain(QStringLiteral("Can I cancel anytime?"), QFont::DemiBold, 12),
                             plain(QStringLiteral("Yes — manage your subscription from your account settings."))),
         new ExpansionWidget(plain(QStringLiteral("Is there a free trial?"), QFont::DemiBold, 12),
                             plain(QStringLiteral("Start with the free plan and upgrade whenever you need more.")))},
        0);
    faq->setMinimumWidth(360);

    auto *card = galleryRow({plain(QStringLiteral("Cloud sync")), plain(QStringLiteral("Pro feature"))});
    DisableConfig locked;
    locked.disabled = true;
    auto *disable = new DisableWidget(new Backing(QColor(0xFF1976D2), 12, card, QMargins(16, 12, 16, 12)), locked);

    auto block = [](int w, int h) {
        auto *box = new QWidget;
        box->setFixedSize(w, h);
        return new SkeletonFilteredWidget(box);
    };
    QList<QWidget *> rows;
    for (int i = 0; i < 3; ++i)
        rows.append(galleryRow({block(48, 48), galleryColumn({block(160, 12), block(100, 12)}, 8)}, 12));
    auto *skeleton = new Backing(Qt::white, 12, galleryColumn(rows, 8), QMargins(12, 12, 12, 12));

    return galleryColumn({new GalleryCaption(QStringLiteral("Fernkit expansion, disabled and skeleton"), true), faq,
                          disable, skeleton});
}

const GalleryRegistration fernkitMotion(QStringLiteral("fernkit-motion"), 100, motion);
const GalleryRegistration fernkitStepper(QStringLiteral("fernkit-stepper"), 101, stepper);
const GalleryRegistration fernkitSelection(QStringLiteral("fernkit-selection"), 102, selection);
const GalleryRegistration fernkitCounters(QStringLiteral("fernkit-counters"), 103, counters);
const GalleryRegistration fernkitWrappers(QStringLiteral("fernkit-wrappers"), 104, wrappers);

}  // namespace
