/*
 * Builds small demos of a paywall, a QR checkout, a premium gate, onboarding, sign-in, push and
 * settings on canned data. Constructors create the widgets once; where a demo has state, its
 * apply() writes that state into them and runs again after a change. The paywall and the
 * onboarding pages also restyle themselves when first shown and when a scope changes, because
 * their text styles come from the theme. In onboarding the pager leads: the button only asks it to
 * move, and its page signal updates the dots and the button.
 */
#include "presentation/catalog/demos/recipe_demos_payment_module.h"

#include "core/design/lark_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_grouped_section.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_segmented_control.h"
#include "core/design/lark_switch.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_theme_x.h"
#include "core/design/theme_data.h"
#include "core/l10n_context.h"
#include "data/services/push_notification_service.h"
#include "presentation/catalog/demos/sample_qr_painter.h"
#include "toolkit/animated_value.h"
#include "toolkit/animation_controller.h"
#include "toolkit/color_matrix_effect.h"
#include "toolkit/material_icon.h"
#include "toolkit/page_view.h"
#include "toolkit/tween.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The layout is installed on the owner, which then owns it. Margins start at zero, so a caller
// that wants an inset sets it on the returned layout.
QVBoxLayout *paymentColumn(QWidget *owner, int spacing)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Returns the first name that MaterialIcons has, or the first in the list when it has none, so the
// list must not be empty. If only "star_border" of {"star_outline", "star_border"} is there, that
// one is returned.
QString paymentIconOf(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (MaterialIcons::has(QLatin1String(name)))
            return QLatin1String(name);
    return QLatin1String(*names.begin());
}

// A theme text style with its colour left to the token.
TextStyle shape(TextStyle style)
{
    style.color.reset();
    return style;
}

// The label is created without a parent; the layout it is added to gives it one, so the result of
// each call has to end up in a layout.
LarkText *textOf(const QString &text, const TextStyle &style, QColor LarkColors::*token = &LarkColors::ink,
                 Qt::Alignment alignment = Qt::AlignLeading, bool wrap = true)
{
    return new LarkText(
        LarkTextConfig{.spans = {LarkTextSpan{text, style, token}}, .alignment = alignment, .wrap = wrap});
}

// Edits the first span of a copied config, so its colour token, the alignment and the wrapping
// survive. A label without spans gets a default one first, because first() needs a non-empty list.
// Later spans are left alone.
void setText(LarkText *label, const QString &text, const TextStyle &style)
{
    LarkTextConfig c = label->config();
    if (c.spans.isEmpty())
        c.spans = {LarkTextSpan{}};
    c.spans.first().text = text;
    c.spans.first().style = style;
    label->setConfig(c);
}

// An icon in the theme's primary colour, which the tokens do not carry.
class PrimaryIcon : public View {
public:
    PrimaryIcon(const QString &name, qreal size) : m_name(name), m_size(size)
    {
        // Rounded up so that the widget is not smaller than the icon: a size of 22.5 gives a 23 by
        // 23 square.
        setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        MaterialIcons::paint(p, QRectF(rect()), m_name, m_size, themeOf(this).colorScheme.primary);
    }

private:
    QString m_name;
    qreal m_size;
};

// One onboarding page: icon, title and text, centred; its styles follow the theme in scope.
class OnboardingPageView : public View {
public:
    explicit OnboardingPageView(const OnboardingRecipeDemo::Page &page)
    {
        auto *layout = paymentColumn(this, 0);
        // This stretch and its twin below the text share the spare height, which centres the block
        // vertically.
        layout->addStretch(1);
        layout->addWidget(new PrimaryIcon(page.icon, 72), 0, Qt::AlignHCenter);
        layout->addSpacing(16);
        m_title = textOf(page.title, larkTextStyle(22), &LarkColors::ink, Qt::AlignHCenter);
        layout->addWidget(m_title);
        layout->addSpacing(8);
        m_text = textOf(page.text, larkTextStyle(14, 400, {}, 1.4), &LarkColors::inkMuted, Qt::AlignHCenter);
        layout->addWidget(m_text);
        layout->addStretch(1);
        layout->setContentsMargins(16, 0, 16, 0);
        // Comes last because it writes to both labels. The fixed sizes given above only hold until
        // this call.
        applyTheme();
    }

protected:
    // The page had no parent while it was constructed, so the theme is looked up again once it
    // stands in its final place.
    void firstShown() override { applyTheme(); }
    // Restyles on a change of whatever scope, without testing which one it was; a needless run
    // only sets the same styles again.
    void scopeChanged(std::type_index scope) override
    {
        applyTheme();
        View::scopeChanged(scope);
    }

private:
    void applyTheme()
    {
        // The words are read back from the labels and only the styles are new, so this can run any
        // number of times.
        const TextTheme &t = themeOf(this).textTheme;
        setText(m_title, m_title->text(), shape(t.titleLarge));
        TextStyle body = shape(t.bodyMedium);
        // Replaces the theme's own line height, keeping the spacing the label was created with.
        body.height = 1.4;
        setText(m_text, m_text->text(), body);
    }

    LarkText *m_title;
    LarkText *m_text;
};

// The page dots: the current one 22 wide in primary, the others 8 wide in the outline variant; size
// and colour follow over 250 ms.
class PageDots : public View {
public:
    explicit PageDots(int count)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        for (int i = 0; i < count; ++i) {
            m_dots.push_back(std::make_unique<AnimatedValue<double>>(this, OnboardingRecipeDemo::kDots,
                                                                      Curves::easeInOut, [this] { update(); }));
            // Each dot has one value from 0, at rest, to 1, current. Width and colour are both
            // derived from it, so they move in step.
            m_dots.back()->setTarget(i == 0 ? 1.0 : 0.0);
        }
    }

    // Gives every dot a target, not just the old and the new one. A jump from page 2 back to 0, or
    // a change in mid-animation, therefore still settles with a single wide dot. An index out of
    // range would settle with none.
    void setCurrent(int index)
    {
        for (int i = 0; i < int(m_dots.size()); ++i)
            m_dots[i]->setTarget(i == index ? 1.0 : 0.0);
    }

    // 8 at value 0, 15 at 0.5 and 22 at 1.
    qreal widthOf(int i) const { return 8 + 14 * m_dots[i]->value(); }
    QColor colorOf(int i) const
    {
        const ColorScheme &scheme = themeOf(this).colorScheme;
        // The outline variant, or the on-background colour where the theme has none.
        const QColor rest = scheme.outlineVariant.isValid() ? scheme.outlineVariant : scheme.onBackground();
        return lerpColor(rest, scheme.primary, m_dots[i]->value());
    }
    int count() const { return int(m_dots.size()); }

    QSize sizeHint() const override
    {
        qreal w = 0;
        for (int i = 0; i < count(); ++i)
            w += widthOf(i) + 8;
        // The floor is the settled width: one dot of 22 and the rest of 8, each with a gap of 8,
        // so three dots need 22 + 8 + 2 * 16 = 62. It matters while the values add up to less than
        // 1, when the sum alone would make the row too narrow.
        return QSize(int(std::ceil(std::max<qreal>(w, 22 + 8 + (count() - 1) * 16))), 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        qreal total = 0;
        for (int i = 0; i < count(); ++i)
            total += widthOf(i) + 8;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The total counts a gap of 8 after every dot, the last included; the 4 moves half a gap
        // to the front to centre the row. Three settled dots in a width of 62 start at 4 and end
        // at 58.
        qreal x = (width() - total) / 2 + 4;
        for (int k = 0; k < count(); ++k) {
            // k is the place on screen from the left, i the page. With three dots in a
            // right-to-left layout, k 0 draws dot 2, so the first page's dot is the rightmost.
            const int i = rtl ? count() - 1 - k : k;
            const qreal w = widthOf(i);
            QPainterPath dot;
            dot.addRoundedRect(QRectF(x, (height() - 8) / 2.0, w, 8), 4, 4);
            p.fillPath(dot, colorOf(i));
            x += w + 8;
        }
    }

private:
    std::vector<std::unique_ptr<AnimatedValue<double>>> m_dots;
};

// The gate's "Premium active" chip: a verified badge and the words, on fill with a line border.
class ActiveChip : public View {
public:
    ActiveChip()
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The words are painted rather than held in a child label, so assistive tools need them as
        // a name.
        setAccessibleName(QStringLiteral("Premium active"));
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(textFont());
        // The sum is 12 before the icon, 18 for it, 6 between, and 14 after the text. paintEvent()
        // repeats these numbers, its text starting at 12 + 18 + 6 = 36, so the two have to change
        // together.
        return QSize(int(std::ceil(fm.horizontalAdvance(text()))) + 12 + 18 + 6 + 14, 34);
    }
    static QString text() { return QStringLiteral("Premium active"); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        // A radius of half the height makes the ends semicircles: at a height of 34 the inset box
        // is 33 high and the radius 16.5.
        shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
        p.fillPath(shape, c.fill);
        p.strokePath(shape, QPen(c.line, 1));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Painter coordinates do not follow the layout direction, so the icon is mirrored by hand:
        // 12 from the left edge, or 12 from the right one.
        const QRectF icon(rtl ? width() - 12 - 18 : 12, (height() - 18) / 2.0, 18, 18);
        MaterialIcons::paint(p, icon, QStringLiteral("verified"), 18, c.success);
        p.setFont(textFont());
        p.setPen(c.ink);
        const QRectF label = rtl ? QRectF(14, 0, width() - 14 - 36, height()) : QRectF(36, 0, width() - 36 - 14, height());
        p.drawText(label, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextSingleLine, text());
    }

private:
    // Measuring and painting both use this font, which keeps the width from sizeHint() true to the
    // text drawn.
    QFont textFont() const { return larkTextStyle(13, 600).font(font()); }
};

}  // namespace

// ---- PaywallRecipeDemo ----

const QStringList &PaywallRecipeDemo::benefits()
{
    static const QStringList list = {QStringLiteral("Copy full AI design prompts"),
                                     QStringLiteral("Starter → Scale app templates"),
                                     QStringLiteral("New components every month")};
    return list;
}

PaywallRecipeDemo::PaywallRecipeDemo(QWidget *parent) : View(parent)
{
    auto *layout = paymentColumn(this, 0);
    m_title = textOf(QStringLiteral("Larkspan Premium"), larkTextStyle(24), &LarkColors::ink, Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addSpacing(4);
    m_subtitle = textOf(QStringLiteral("Every design prompt, every template."), larkTextStyle(14), &LarkColors::ink,
                        Qt::AlignHCenter);
    layout->addWidget(m_subtitle);
    layout->addSpacing(16);
    // Created without segments: the plan names are localised and arrive with the apply() at the
    // end of the constructor.
    m_plans = new LarkSegmentedControl(LarkSegmentedControlConfig{
        .selectedIndex = m_plan,
        .onChanged =
            [this](int index) {
                // Only the selection moves: nothing is bought or stored.
                m_plan = index;
                // Comes after the assignment, because it copies m_plan into the control's config.
                apply();
            },
        .height = 44});
    layout->addWidget(m_plans);
    layout->addSpacing(16);
    for (int i = 0; i < benefits().size(); ++i) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        // Pinned to the top, so the icon stays beside the first line when a benefit wraps.
        row->addWidget(new LarkIcon(QStringLiteral("check_circle"), 20, &LarkColors::success), 0, Qt::AlignTop);
        auto *text = textOf(benefits()[i], larkTextStyle(14), &LarkColors::ink);
        m_benefits << text;
        row->addWidget(text, 1, Qt::AlignVCenter);
        layout->addLayout(row);
        if (i + 1 < benefits().size())
            layout->addSpacing(8);
    }
    layout->addSpacing(16);
    // The tap does nothing, and the label is left out because apply() supplies the localised one.
    m_upgrade = new LarkButton(LarkButtonConfig{.onTap = [] {},
                                                .variant = LarkButtonVariant::primary,
                                                .size = LarkButtonSize::medium,
                                                .expand = true});
    layout->addWidget(m_upgrade);
    apply();
}

void PaywallRecipeDemo::firstShown()
{
    apply();
}

void PaywallRecipeDemo::scopeChanged(std::type_index scope)
{
    apply();
    View::scopeChanged(scope);
}

// Takes the styles, plan names and button label from the scope in force but leaves m_plan as it
// is, so a change of theme or language keeps the chosen plan.
void PaywallRecipeDemo::apply()
{
    const AppLocalizations &t = l10n(this);
    const TextTheme &theme = themeOf(this).textTheme;
    setText(m_title, QStringLiteral("Larkspan Premium"), shape(theme.headlineSmall));
    setText(m_subtitle, QStringLiteral("Every design prompt, every template."), shape(theme.bodyMedium));
    for (LarkText *benefit : m_benefits)
        setText(benefit, benefit->text(), shape(theme.bodyMedium));
    // Starting from the current config keeps the height and the change handler set in the
    // constructor.
    LarkSegmentedControlConfig plans = m_plans->config();
    plans.segments = {LarkSegment{t.planMonthly()}, LarkSegment{t.planQuarterly()}, LarkSegment{t.planYearly()}};
    plans.selectedIndex = m_plan;
    m_plans->setConfig(plans);
    LarkButtonConfig upgrade = m_upgrade->config();
    upgrade.label = t.upgradeToPremium();
    m_upgrade->setConfig(upgrade);
}

// ---- VietQrRecipeDemo ----

SampleQrView::SampleQrView(QWidget *parent) : View(parent)
{
    setFixedSize(150, 150);
    setAccessibleName(QStringLiteral("Sample QR code"));
}

void SampleQrView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    SampleQrPainter::paint(p, QSizeF(size()));
}

// The controller is a child of this view and is deleted with it. Each change of its value asks for
// a repaint, and one cycle takes 1400 ms.
CheckoutSpinner::CheckoutSpinner(QWidget *parent) : View(parent), m_turn(new AnimationController(std::chrono::milliseconds(1400), this))
{
    setFixedSize(14, 14);
    connect(m_turn, &AnimationController::valueChanged, this, [this] { update(); });
}

bool CheckoutSpinner::isSpinning() const
{
    return m_turn->isAnimating();
}

void CheckoutSpinner::showEvent(QShowEvent *event)
{
    // Nothing completes the payment: it turns for as long as it is on screen.
    m_turn->repeat();
    View::showEvent(event);
}

void CheckoutSpinner::hideEvent(QHideEvent *event)
{
    // Stops the repaints while nobody can see them; showEvent() starts the cycle again.
    m_turn->stop();
    View::hideEvent(event);
}

void CheckoutSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double v = m_turn->value();
    // One unit in on each side, half the pen's width of 2, so the stroke stays inside the widget.
    const QRectF arc = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign turns
    // the arc clockwise. It makes two turns per cycle: v = 0.25 gives -2880, which is -180
    // degrees. The remainder keeps the angle within one turn.
    const int start = int(-v * 360 * 16 * 2) % (360 * 16);
    // The arc grows from 60 degrees to 270 at v = 0.5 and shrinks back to 60 at v = 1, so the next
    // cycle begins without a jump.
    const int span = int((60 + 210 * std::sin(v * M_PI)) * 16);
    p.setPen(QPen(themeOf(this).colorScheme.primary, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(arc, start, span);
}

const QList<VietQrRecipeDemo::Row> &VietQrRecipeDemo::rows()
{
    static const QList<Row> list = {{QStringLiteral("Bank"), QStringLiteral("MB Bank")},
                                    {QStringLiteral("Amount"), QStringLiteral("499.000 ₫")},
                                    {QStringLiteral("Content"), QStringLiteral("LS 8F3KQ2")}};
    return list;
}

namespace {
// White in light and dark mode alike, so the code keeps its contrast.
class WhiteBox : public View {
public:
    using View::View;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(shape, Qt::white);
    }
};
}  // namespace

VietQrRecipeDemo::VietQrRecipeDemo(QWidget *parent) : View(parent)
{
    auto *content = new QWidget;
    auto *inner = paymentColumn(content, 0);
    m_qrBox = new WhiteBox;
    auto *boxLayout = paymentColumn(m_qrBox, 0);
    // Replaces the zero margins of paymentColumn(), leaving a white edge around the code: 150 + 2
    // * 12 makes the box 174 square.
    boxLayout->setContentsMargins(12, 12, 12, 12);
    m_qr = new SampleQrView;
    boxLayout->addWidget(m_qr);
    inner->addWidget(m_qrBox, 0, Qt::AlignHCenter);
    inner->addSpacing(12);
    for (int i = 0; i < rows().size(); ++i) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        // The stretch gives the label all spare width and pushes the value to the trailing edge.
        // Neither wraps, so each row stays one line high.
        row->addWidget(textOf(rows()[i].label, larkTextStyle(13), &LarkColors::inkMuted, Qt::AlignLeading, false), 1);
        row->addWidget(textOf(rows()[i].value, larkTextStyle(14, 600), &LarkColors::ink, Qt::AlignLeading, false));
        inner->addLayout(row);
        if (i + 1 < rows().size())
            inner->addSpacing(6);
    }
    inner->addSpacing(12);
    auto *status = new QHBoxLayout;
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(8);
    // With the stretch at the end of the row, this centres the spinner and its words as one group.
    status->addStretch(1);
    // Needs no start call: its own show and hide events run and stop it.
    m_spinner = new CheckoutSpinner;
    status->addWidget(m_spinner, 0, Qt::AlignVCenter);
    status->addWidget(textOf(QStringLiteral("Waiting for payment…"), larkTextStyle(13), &LarkColors::inkMuted,
                             Qt::AlignLeading, false),
                      0, Qt::AlignVCenter);
    status->addStretch(1);
    inner->addLayout(status);
    auto *layout = paymentColumn(this, 0);
    layout->addWidget(new LarkCard(LarkCardConfig{.child = content}));
}

// ---- PremiumGateRecipeDemo ----

const QStringList &PremiumGateRecipeDemo::features()
{
    static const QStringList list = {QStringLiteral("Advanced analytics"), QStringLiteral("Cloud sync"),
                                     QStringLiteral("Custom themes")};
    return list;
}

PremiumGateRecipeDemo::PremiumGateRecipeDemo(QWidget *parent) : View(parent)
{
    auto *layout = paymentColumn(this, 12);
    m_chip = new ActiveChip;
    layout->addWidget(m_chip, 0, Qt::AlignLeading);

    // A grid lets two widgets share a cell: the card lies over the list in cell 0, 0, and
    // placeCard() can move it to the row below.
    auto *stack = new QGridLayout;
    m_stack = stack;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setVerticalSpacing(8);
    m_list = new QWidget;
    auto *listColumn = paymentColumn(m_list, 0);
    for (const QString &feature : features()) {
        auto *row = new LarkListTile(LarkListTileConfig{
            .title = feature, .leading = new LarkIcon(QStringLiteral("auto_awesome"), 22, &LarkColors::ink)});
        m_rows << row;
        listColumn->addWidget(row);
    }
    // Goes in before the card, because later siblings are stacked on top and the card has to cover
    // the rows.
    stack->addWidget(m_list, 0, 0);

    auto *cardContent = new QWidget;
    auto *cardColumn = paymentColumn(cardContent, 0);
    cardColumn->addWidget(new LarkIcon(QStringLiteral("lock"), 28, &LarkColors::ink), 0, Qt::AlignHCenter);
    cardColumn->addSpacing(8);
    cardColumn->addWidget(textOf(QStringLiteral("Premium feature"), larkTextStyle(15, 700), &LarkColors::ink,
                                 Qt::AlignHCenter, false),
                          0, Qt::AlignHCenter);
    cardColumn->addSpacing(8);
    m_upgrade = new LarkButton(LarkButtonConfig{.label = QStringLiteral("Upgrade Premium"),
                                                .onTap = [this] { unlock(); },
                                                .variant = LarkButtonVariant::primary,
                                                .size = LarkButtonSize::medium,
                                                .expand = false});
    cardColumn->addWidget(m_upgrade, 0, Qt::AlignHCenter);
    m_card = new LarkCard(LarkCardConfig{.child = cardContent, .insets = {20, 16, 20, 16}});
    // The card may not grow past its size hint, the same width that placeCard() reckons with.
    m_card->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    stack->addWidget(m_card, 0, 0, Qt::AlignCenter);
    layout->addLayout(stack);
    apply();
}

void PremiumGateRecipeDemo::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The choice depends on the width, so it is made again at every resize.
    placeCard();
}

void PremiumGateRecipeDemo::placeCard()
{
    // Centred over the rows while that leaves the feature names readable beside it; where the rows
    // are too narrow for both, under them, so the teaser still shows what the gate unlocks.
    int namesEnd = 0;
    // Finds where the longest title ends: the inset, the icon, the gap and the text width rounded
    // up. The 22 repeats the icon size given to the rows in the constructor and has to change with
    // it.
    for (LarkListTile *row : std::as_const(m_rows))
        namesEnd = std::max(namesEnd, TileRow::kInsetH + 22 + TileRow::kGap
                                          + int(std::ceil(QFontMetricsF(row->font()).horizontalAdvance(row->title()))));
    // Half the spare width must hold the names and a gap of 8. A card of 200 in a width of 600
    // leaves 200 on each side, so names may end at 192; in a width of 400 it leaves 100 and the
    // limit is 92.
    const bool over = (width() - m_card->sizeHint().width()) / 2 >= namesEnd + 8;
    // Moving the card changes the height needed and can bring on another resize; stopping at an
    // unchanged answer ends that chain.
    if (over == m_cardOver)
        return;
    m_cardOver = over;
    // This takes the card out of the layout only. It keeps its parent, and with it its visibility
    // and its place above the rows.
    m_stack->removeWidget(m_card);
    if (over)
        m_stack->addWidget(m_card, 0, 0, Qt::AlignCenter);
    else
        m_stack->addWidget(m_card, 1, 0, Qt::AlignHCenter | Qt::AlignTop);
}

// Goes one way: the flag is set and not cleared, so a second call changes nothing.
void PremiumGateRecipeDemo::unlock()
{
    m_unlocked = true;
    apply();
}

void PremiumGateRecipeDemo::apply()
{
    // The chip and the card take turns on one flag, so the column shows either the badge or the
    // offer.
    m_chip->setVisible(m_unlocked);
    m_card->setVisible(!m_unlocked);
    // Locked: grey at 60 %, and no click, key or focus reaches the rows.
    m_list->setEnabled(m_unlocked);
    if (m_unlocked) {
        // Passing null also deletes the effect that was installed, which brings the rows back in
        // full colour.
        m_list->setGraphicsEffect(nullptr);
    } else {
        ColorMatrixEffect::Matrix grey = ColorMatrixEffect::luminance();
        // The matrix has rows of five, and 18 = 3 * 5 + 3 is the alpha column of the alpha row,
        // counted from 0.
        grey[18] = float(kLockedOpacity);  // alpha out = 0.6 alpha in
        // The widget takes ownership of the effect and deletes the one before it, so repeated
        // calls leave nothing behind.
        m_list->setGraphicsEffect(new ColorMatrixEffect(grey));
    }
}

// ---- OnboardingRecipeDemo ----

const QList<OnboardingRecipeDemo::Page> &OnboardingRecipeDemo::pages()
{
    static const QList<Page> list = {
        {QStringLiteral("rocket_launch"), QStringLiteral("Lark faster"),
         QStringLiteral("Production-ready screens, wired to real services.")},
        {QStringLiteral("auto_awesome"), QStringLiteral("Prompt, don't type"),
         QStringLiteral("Copy a design prompt into your AI agent.")},
        {QStringLiteral("workspace_premium"), QStringLiteral("Monetize day one"),
         QStringLiteral("RevenueCat + VietQR paywalls included.")},
    };
    return list;
}

OnboardingRecipeDemo::OnboardingRecipeDemo(QWidget *parent) : View(parent)
{
    auto *layout = paymentColumn(this, 0);
    m_pager = new PageView;
    m_pager->setFixedHeight(kPagerHeight);
    // One list for each page, in page order. The loop below indexes it by page, so a page added to
    // pages() needs an entry here too.
    const QStringList fallbacks[] = {{QStringLiteral("rocket_launch"), QStringLiteral("rocket")},
                                     {QStringLiteral("auto_awesome")},
                                     {QStringLiteral("workspace_premium"), QStringLiteral("military_tech")}};
    for (int i = 0; i < pages().size(); ++i) {
        // A copy, because pages() returns shared constant data. The first known name replaces its
        // icon; if none is known, the page keeps its own.
        Page page = pages()[i];
        for (const QString &name : fallbacks[i])
            if (MaterialIcons::has(name)) {
                page.icon = name;
                break;
            }
        m_pager->addPage(new OnboardingPageView(page));
    }
    layout->addWidget(m_pager);
    auto *dots = new PageDots(int(pages().size()));
    // m_dots has to point to a PageDots: that class is local to this .cpp, and the methods below
    // cast the pointer back without a check.
    m_dots = dots;
    layout->addWidget(m_dots, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    // Created bare; the apply() at the end of the constructor gives it a label and an action.
    m_button = new LarkButton;
    layout->addWidget(m_button);
    // The page covering most of the pager, mid-swipe included.
    connect(m_pager, &PageView::currentPageChanged, this, [this](int index) {
        // Swipes and button taps both arrive here. The button's handler does not set m_page
        // itself, so the dots follow what the pager reports.
        m_page = index;
        apply();
    });
    apply();
}

// Gives the widths at this moment of the animation: 22, 8, 8 when settled on the first page, and
// 15, 15, 8 when the first two values both stand at 0.5.
QList<qreal> OnboardingRecipeDemo::dotWidths() const
{
    auto *dots = static_cast<PageDots *>(m_dots);
    QList<qreal> all;
    for (int i = 0; i < dots->count(); ++i)
        all << dots->widthOf(i);
    return all;
}

// In page order, even in a right-to-left layout, where only the painting is reversed.
QList<QColor> OnboardingRecipeDemo::dotColors() const
{
    auto *dots = static_cast<PageDots *>(m_dots);
    QList<QColor> all;
    for (int i = 0; i < dots->count(); ++i)
        all << dots->colorOf(i);
    return all;
}

void OnboardingRecipeDemo::apply()
{
    static_cast<PageDots *>(m_dots)->setCurrent(m_page);
    const bool last = m_page == pages().size() - 1;
    // The label and the handler are set together from the same value of last, so a button that
    // reads "Next" does not jump back to the start.
    m_button->setConfig(LarkButtonConfig{
        .label = last ? QStringLiteral("Get started") : QStringLiteral("Next"),
        .onTap =
            [this, last] {
                // From the last page the tap returns to the first, so the tour can be repeated. On
                // the other pages m_page + 1 is still a valid index.
                if (last)
                    m_pager->animateToPage(0, kBack, Curves::easeOut);
                else
                    m_pager->animateToPage(m_page + 1, kNext, Curves::easeOut);
            },
        .variant = LarkButtonVariant::primary,
        .size = LarkButtonSize::medium,
        .expand = true});
}

// ---- AuthRecipeDemo ----

AuthRecipeDemo::AuthRecipeDemo(QWidget *parent) : View(parent)
{
    auto *layout = paymentColumn(this, 0);
    // Nothing here reads either field, so what is typed stays in it.
    m_email = new LarkTextField(LarkTextFieldConfig{.hint = QStringLiteral("Email")});
    layout->addWidget(m_email);
    layout->addSpacing(10);
    m_password = new LarkTextField(LarkTextFieldConfig{.hint = QStringLiteral("Password"), .obscure = true});
    layout->addWidget(m_password);
    layout->addSpacing(16);
    // Nothing is validated or sent.
    m_signIn = new LarkButton(LarkButtonConfig{.label = QStringLiteral("Sign in"),
                                               .onTap = [] {},
                                               .variant = LarkButtonVariant::primary,
                                               .size = LarkButtonSize::medium,
                                               .expand = true});
    layout->addWidget(m_signIn);
}

// ---- PushRecipeDemo ----

const QString &PushRecipeDemo::desktopText()
{
    static const QString text =
        QStringLiteral("Push notifications run on iOS, Android and the web. Try this demo in the mobile app.");
    return text;
}

PushRecipeDemo::PushRecipeDemo(QWidget *parent) : View(parent), m_service(&PushNotificationService::instance())
{
    auto *layout = paymentColumn(this, 0);
    // The view is this one centred paragraph, with no button to ask for permission.
    layout->addWidget(textOf(desktopText(), larkTextStyle(14, 400, {}, 1.4), &LarkColors::ink, Qt::AlignHCenter));
    Q_UNUSED(m_requested);
    Q_UNUSED(m_received);
}

// ---- SettingsRecipeDemo ----

SettingsRecipeDemo::SettingsRecipeDemo(QWidget *parent) : View(parent)
{
    // A function rather than one shared icon, because a widget can sit in only one place and two
    // rows need a chevron.
    const auto chevron = [] { return new LarkIcon(QStringLiteral("chevron_right"), 22, &LarkColors::inkSubtle); };
    // Has to exist before the rows, as the Haptics row takes it as its trailing widget. Its value
    // and handler come from apply().
    m_switch = new LarkSwitch;
    m_rows = {
        new LarkListTile(LarkListTileConfig{.title = QStringLiteral("Account"),
                                            .leading = new LarkIcon(paymentIconOf({"person_outline", "person"}), 22),
                                            .trailing = chevron(),
                                            .onTap = [] {}}),
        new LarkListTile(LarkListTileConfig{.title = QStringLiteral("Haptics"),
                                            .leading = new LarkIcon(QStringLiteral("vibration"), 22),
                                            .trailing = m_switch}),
        new LarkListTile(LarkListTileConfig{.title = QStringLiteral("Rate the app"),
                                            .leading = new LarkIcon(paymentIconOf({"star_outline", "star_border"}), 22),
                                            .trailing = chevron(),
                                            .onTap = [] {}}),
    };
    auto *layout = paymentColumn(this, 0);
    layout->addWidget(new LarkGroupedSection(LarkGroupedSectionConfig{.rows = {m_rows.begin(), m_rows.end()}}));
    apply();
}

// Shows m_haptics on the switch. A toggle stores the new value and comes back here, so the switch
// and the flag agree.
void SettingsRecipeDemo::apply()
{
    // The demo's own flag: the app's haptic feedback is not touched.
    m_switch->setConfig(LarkSwitchConfig{.value = m_haptics, .onChanged = [this](bool on) {
                                             m_haptics = on;
                                             // Kept as the last statement: it installs a new
                                             // config, and so a new handler in place of the one
                                             // now running.
                                             apply();
                                         }});
}
