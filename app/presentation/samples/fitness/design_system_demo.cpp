/*
 * Shows the design system's controls on one card that carries its own theme. Taps on the option
 * cards, the unit toggle and the stepper reach callbacks that store the new value in the demo and
 * call refresh(), which writes the stored values back into the controls. The theme takes a
 * separate path: applyTheme() attaches it to the card on construction, on each show and when the
 * surrounding theme changes, and the swatches repaint when told of a change.
 */
#include "presentation/samples/fitness/design_system_demo.h"

#include "core/design/lark_chip.h"
#include "core/design/lark_number_stepper.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_segmented_toggle.h"
#include "core/design/lark_skip_button.h"
#include "core/design/lark_step_header.h"
#include "core/design/lark_subtitle.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme.h"
#include "core/design/lark_theme_x.h"
#include "core/design/theme_data.h"
#include "core/design/two_tone_heading.h"
#include "toolkit/scope.h"
#include "toolkit/wrap_layout.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Gives the back, Continue and Skip controls a handler that leads nowhere.
void noop() {}

QWidget *demoGap(int height)
{
    auto *w = new QWidget;
    w->setFixedHeight(height);
    return w;
}

// Holds a pointer to a palette member, not a colour, so one table serves both brightnesses: the
// swatch looks the colour up in the current palette when it paints.
struct SwatchEntry {
    const char *name;
    QColor LarkColors::*token;
};

// The constructor and swatchNames() both walk this table, so its order is the order on the card.
const SwatchEntry kSwatches[] = {
    {"ink", &LarkColors::ink},       {"muted", &LarkColors::inkMuted}, {"faint", &LarkColors::inkSubtle},
    {"surface", &LarkColors::fill},  {"line", &LarkColors::line},      {"accent", &LarkColors::accent},
    {"success", &LarkColors::success},
};

// A 36-point disc of one token with a line-coloured outline, its name under it.
class Swatch : public QWidget {
public:
    Swatch(const QString &name, QColor LarkColors::*token) : m_name(name), m_token(token)
    {
        setAccessibleName(name);
        // No colour is kept in the swatch, so a repaint is all that a theme change needs.
        followTheme(this, [this] { update(); });
    }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(nameFont());
        return QSize(std::max(36, fm.horizontalAdvance(m_name)), 36 + 4 + fm.height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        // The half-unit offset leaves room for the outline, which reaches 0.5 beyond the rectangle
        // on each side, so 35 plus 1 fills the 36. In a swatch 50 wide the rectangle runs from 7.5
        // to 42.5 and the painted disc from 7 to 43.
        const QRectF disc((width() - 36) / 2.0 + 0.5, 0.5, 35, 35);
        p.setPen(QPen(c.line, 1));
        p.setBrush(c.*m_token);
        p.drawEllipse(disc);
        p.setFont(nameFont());
        p.setPen(c.inkMuted);
        // Starts at 40, the disc's 36 plus the gap of 4; this must agree with the height in
        // sizeHint().
        p.drawText(QRect(0, 40, width(), height() - 40), Qt::AlignHCenter | Qt::AlignTop, m_name);
    }

private:
    // Shared by sizeHint() and paintEvent(), so the name is measured in the font it is drawn with.
    QFont nameFont() const { return larkTextStyle(11).font(font()); }

    QString m_name;
    QColor LarkColors::*m_token;
};

// The demo's one card: the canvas colour, radius 24.
class DemoCard : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Looked up at each paint, so the card stores no colour that could fall out of step with
        // the theme.
        p.setBrush(lark(this).canvas);
        p.drawRoundedRect(QRectF(rect()), 24, 24);
    }
};

}  // namespace

QStringList DesignSystemDemo::swatchNames()
{
    QStringList names;
    for (const SwatchEntry &s : kSwatches)
        names << QString::fromLatin1(s.name);
    return names;
}

DesignSystemDemo::DesignSystemDemo(QWidget *parent) : View(parent), m_card(new DemoCard)
{
    setObjectName(QStringLiteral("designSystemDemo"));
    // Child widgets inherit this direction unless they set their own, so the specimen keeps its
    // arrangement in a right-to-left application.
    setLayoutDirection(Qt::LeftToRight);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    // Takes up spare height, so the card stays at the top instead of stretching.
    outer->addStretch(1);

    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(20, 20, 20, 20);
    // Zero, because each distance is a demoGap() with its own height.
    column->setSpacing(0);
    column->addWidget(new LarkStepHeader({.progress = 0.4, .onBack = noop}));
    column->addWidget(demoGap(20));
    column->addWidget(new TwoToneHeading({.lead = QStringLiteral("Monochrome"),
                                          .strong = QStringLiteral("design system."),
                                          .alignment = Qt::AlignLeading}));
    column->addWidget(demoGap(8));
    column->addWidget(new LarkSubtitle({.text = QStringLiteral("Ink on white, one accent, heavy type."),
                                        .alignment = Qt::AlignLeading}));
    column->addWidget(demoGap(16));

    auto *swatches = new QWidget;
    auto *wrap = new WrapLayout(swatches, 8, 8);
    for (const SwatchEntry &s : kSwatches)
        wrap->addWidget(new Swatch(QString::fromLatin1(s.name), s.token));
    column->addWidget(swatches);
    column->addWidget(demoGap(16));

    const QStringList titles = {QStringLiteral("Default"), QStringLiteral("Selected"), QStringLiteral("Disabled")};
    for (int i = 0; i < titles.size(); ++i) {
        // Index 1 is the recommended card and, through the starting value of m_selectedOption,
        // also the selected one; index 2 is disabled.
        auto *card = new LarkOptionCard({.title = titles[i],
                                         .subtitle = QStringLiteral("Option card"),
                                         .onTap = [this, i] {
                                             // A tap on the selected card is ignored, so a
                                             // selection cannot be cleared, only moved.
                                             if (m_selectedOption == i)
                                                 return;
                                             m_selectedOption = i;
                                             refresh();
                                         },
                                         .enabled = i != 2,
                                         .recommended = i == 1});
        m_options.append(card);
        column->addWidget(card);
        column->addWidget(demoGap(10));
    }
    column->addWidget(demoGap(6));

    m_unit = new LarkSegmentedToggle<bool>({.options = {{true, QStringLiteral("kg")}, {false, QStringLiteral("lb")}},
                                            .value = m_metric,
                                            .onChanged = [this](const bool &metric) {
                                                m_metric = metric;
                                                refresh();
                                            },
                                            .segmentWidth = 64,
                                            .height = 40});
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_unit, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(new LarkChip({.label = QStringLiteral("Upper A")}), 0, Qt::AlignVCenter);
    column->addLayout(row);
    column->addWidget(demoGap(16));

    m_stepper = new LarkNumberStepper({.value = m_days,
                                       .min = 1,
                                       .max = 7,
                                       .onChanged = [this](int days) {
                                           // Clamped here as well as limited in the stepper, so
                                           // m_days stays within 1 to 7 whatever arrives: an 8 is
                                           // stored as 7, and refresh() then corrects the stepper
                                           // if it holds another value.
                                           m_days = std::clamp(days, 1, 7);
                                           refresh();
                                       },
                                       .unit = QStringLiteral("days / week")});
    column->addWidget(m_stepper, 0, Qt::AlignHCenter);
    column->addWidget(demoGap(16));
    column->addWidget(new LarkPrimaryButton({.label = QStringLiteral("Continue"), .onTap = noop}));
    column->addWidget(new LarkSkipButton({.label = QStringLiteral("Skip this"), .onTap = noop}));

    applyTheme();
    // Needs all the controls to exist, so it comes last. It also marks the starting option, since
    // the cards are created without a selected flag.
    refresh();
}

// Defined here because the header only declares the toggle template; converting to the base class
// pointer needs the full type.
LarkSegmentedToggleView *DesignSystemDemo::unitToggle() const
{
    return m_unit;
}

// The option cards are reconfigured on each call, as a new selection affects the old card and the
// new one. The toggle and the stepper are compared first, so a change to one does not reconfigure
// the other.
void DesignSystemDemo::refresh()
{
    for (int i = 0; i < m_options.size(); ++i) {
        LarkOptionCardConfig c = m_options[i]->config();
        c.selected = m_selectedOption == i;
        m_options[i]->setConfig(c);
    }
    auto unit = m_unit->config();
    if (unit.value != m_metric) {
        unit.value = m_metric;
        m_unit->setConfig(unit);
    }
    LarkNumberStepperConfig stepper = m_stepper->config();
    if (stepper.value != m_days) {
        stepper.value = m_days;
        m_stepper->setConfig(stepper);
    }
}

void DesignSystemDemo::applyTheme()
{
    // The brightness is read from the demo, which lies outside the card, so it comes from the
    // surrounding theme and not from the one attached here.
    Scope<ThemeData>::attach(m_card, LarkTheme::of(themeOf(this).brightness));
}

void DesignSystemDemo::showEvent(QShowEvent *event)
{
    // The demo can be built without a parent and placed later, so the brightness found at
    // construction may no longer hold when it is shown.
    applyTheme();
    View::showEvent(event);
}

void DesignSystemDemo::scopeChanged(std::type_index scope)
{
    // Only a theme change calls for a new card theme, but the base class is told of every scope.
    if (Scope<ThemeData>::concerns(scope))
        applyTheme();
    View::scopeChanged(scope);
}
