/*
 * Builds the settings-style rows and a section that folds open. In the two config-driven rows, the
 * presence of a callback decides whether the row can be tapped, and a tap just reports through it:
 * the new value has to come back in a later config. The folding section instead keeps its open
 * state itself and passes each change to its header, which turns a chevron, and to its reveal,
 * which animates the height; both use the same duration and curve. The tappable surfaces share one
 * routine for hover, press and focus painting.
 */
#include "presentation/samples/debt_wise/dw_rows.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"
#include "core/design/surface_clip.h"
#include "presentation/samples/debt_wise/dw_surface.h"
#include "presentation/samples/debt_wise/dw_surfaces.h"
#include "presentation/samples/debt_wise/dw_text.h"
#include "toolkit/animation_controller.h"
#include "toolkit/material_icon.h"

#include <QBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace {

// Matches a 40 px tile with 12 px of padding above and below. Rows without a tile are held to the
// same height.
constexpr int kRowMinHeight = 64;

TextStyle rowWeighted(const TextStyle &style, int weight)
{
    TextStyle s = style;
    s.weight = weight;
    return s;
}

// The hover and press tint of a full-width row, clipped to the card it sits on.
void paintRowInk(QWidget *row, QPainter &p, bool hovered, bool pressed, bool focusRing)
{
    const LoanColors c = dw(row);
    const LoanTheme *theme = loanThemeOf(row);
    // The card's shape is cut down to the row's own rectangle: a row at the card's top or bottom
    // follows its rounded corners, while one in the middle gets a plain rectangle.
    QPainterPath shape = SurfaceClip::pathFor(row);
    QPainterPath own;
    own.addRect(row->rect());
    shape = shape.intersected(own);
    // Outside a loan theme there is no splash colour, so the palette's ripple stands in.
    dwPaintInk(p, shape, theme ? theme->splash : c.ripple, hovered, pressed);
    if (focusRing) {
        // The clip is undone afterwards because the section header goes on to draw its chevron
        // with the same painter.
        p.save();
        p.setClipPath(shape);
        dwPaintFocusRing(p, row->rect(), LoanRadius::md, c);
        p.restore();
    }
}

}  // namespace

// ---- DwSettingsRow

DwSettingsRow::DwSettingsRow(DwSettingsRowConfig config, QWidget *parent)
    : Tappable(parent), Configurable(std::move(config)),
      m_tile(new DwTile({.variant = DwTileVariant::sunken, .size = 40}, this)),
      m_heading(new DwText({.style = rowWeighted(LoanType::body, 600), .token = &LoanColors::ink}, this)),
      m_value(new DwText({.style = LoanType::bodySm, .token = &LoanColors::inkMuted, .overflow = DwOverflow::ellipsis},
                         this)),
      m_chevron(new MaterialIcon(QStringLiteral("chevron_right_rounded"), 24, Qt::transparent, this))
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setMinimumHeight(kRowMinHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    row->addWidget(m_tile, 0, Qt::AlignVCenter);
    // The heading takes the spare width, which pushes value and chevron to the trailing edge.
    row->addWidget(m_heading, 1, Qt::AlignVCenter);
    row->addWidget(m_value, 0, Qt::AlignVCenter);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    configUpdated({});
}

bool DwSettingsRow::showsChevron() const
{
    // Tests the explicit hidden flag, so the answer does not depend on the row being on screen.
    return !m_chevron->isHidden();
}

void DwSettingsRow::configUpdated(const DwSettingsRowConfig &)
{
    const DwSettingsRowConfig &c = config();
    m_tile->setConfig({.icon = c.icon, .variant = DwTileVariant::sunken, .size = 40});
    m_heading->setText(c.heading);
    m_value->setText(c.valueText);
    // A hidden widget drops out of the layout together with its spacing, so an empty value leaves
    // no gap before the chevron.
    m_value->setVisible(!c.valueText.isEmpty());
    // Chevron and tappability both follow from the callback, so a row without one neither looks
    // nor acts like a button.
    m_chevron->setVisible(bool(c.onTap));
    m_chevron->setColor(dw(this).inkSubtle);
    setTappable(bool(c.onTap));
    // Heading and value are joined into one name, so the row is read out as a single item.
    setAccessibleName(c.valueText.isEmpty() ? c.heading : c.heading + QStringLiteral(", ") + c.valueText);
    update();
}

void DwSettingsRow::activate()
{
    // Runs a copy, because the callback may give this row a new config, which would replace the
    // stored function while it is still running.
    const std::function<void()> onTap = config().onTap;
    if (onTap)
        onTap();
}

void DwSettingsRow::paintEvent(QPaintEvent *)
{
    // The chevron is a plain icon widget: give it the palette in scope now.
    if (m_chevron->color() != dw(this).inkSubtle)
        m_chevron->setColor(dw(this).inkSubtle);
    // A row that cannot be tapped has no ink or focus ring to draw; its children paint themselves.
    if (!isTappable())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintRowInk(this, p, isHovered(), isPressed(), showsFocusRing());
}

// ---- DwSwitch

DwSwitch::DwSwitch(QWidget *parent) : SwitchControl(parent) {}

void DwSwitch::set(bool value, std::function<void(bool)> onChanged)
{
    setSwitch(value, std::move(onChanged));
}

// Track, thumb and outline colours come from the theme's switch part, overlay and focus ring from
// the palette. With no loan theme in scope the light theme's switch colours are used.
SwitchLook DwSwitch::look() const
{
    const LoanColors c = dw(this);
    const LoanTheme *theme = loanThemeOf(this);
    const LoanSwitchTheme s = theme ? theme->switchTheme : loanTheme(Brightness::light).switchTheme;
    SwitchLook l;
    l.shape = SwitchLook::Shape::material;
    l.trackOn = s.trackOn;
    l.trackOff = s.trackOff;
    l.thumbOn = s.thumbOn;
    l.thumbOff = s.thumbOff;
    l.outlineOff = s.outlineOff;
    l.overlay = c.ripple;
    l.focusRing = c.primary;
    return l;
}

// ---- DwSwitchRow

DwSwitchRow::DwSwitchRow(DwSwitchRowConfig config, QWidget *parent)
    : Tappable(parent), Configurable(std::move(config)),
      m_heading(new DwText({.style = rowWeighted(LoanType::body, 600), .token = &LoanColors::ink})),
      m_description(new DwText({.style = LoanType::bodySm, .token = &LoanColors::inkMuted})),
      m_switch(new DwSwitch(this))
{
    AccessibleControl::setRole(this, QAccessible::CheckBox);
    setMinimumHeight(kRowMinHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The row is the one focusable, announced control; the switch only shows the value.
    m_switch->setFocusPolicy(Qt::NoFocus);
    auto *texts = new QWidget(this);
    // Lets clicks on the texts through to the row, so the whole text area acts as part of the tap
    // target.
    texts->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_heading);
    column->addWidget(m_description);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    row->addWidget(texts, 1, Qt::AlignVCenter);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    configUpdated({});
}

void DwSwitchRow::configUpdated(const DwSwitchRowConfig &)
{
    const DwSwitchRowConfig &c = config();
    m_heading->setText(c.heading);
    m_description->setText(c.description);
    m_description->setVisible(!c.description.isEmpty());
    // The switch gets the same callback as the row, so a tap on the switch itself and a tap
    // elsewhere on the row report to the same place.
    m_switch->set(c.value, c.onChanged);
    // Repeated after set() so that the switch stays out of the tab order whatever focus policy
    // that call leaves behind.
    m_switch->setFocusPolicy(Qt::NoFocus);
    setTappable(bool(c.onChanged));
    setAccessibleName(c.heading);
    setAccessibleDescription(c.description);
    AccessibleControl::setChecked(this, c.value);
    update();
}

void DwSwitchRow::activate()
{
    // The copy keeps value and callback alive if the callback sets a new config on this row. The
    // row does not flip itself: with value false it calls onChanged(true) and stays off until a
    // config with true arrives.
    const DwSwitchRowConfig c = config();
    if (c.onChanged)
        c.onChanged(!c.value);
}

void DwSwitchRow::paintEvent(QPaintEvent *)
{
    if (!isTappable())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintRowInk(this, p, isHovered(), isPressed(), showsFocusRing());
}

// ---- DwAdvancedSection

class DwAdvancedSection::Header : public Tappable {
public:
    explicit Header(DwAdvancedSection *owner)
        : Tappable(owner), m_owner(owner),
          m_heading(new DwText({.style = LoanType::figure, .token = &LoanColors::ink}, this)),
          m_summary(new DwText({.style = LoanType::bodySm, .token = &LoanColors::inkMuted}, this)),
          m_turn(this, LoanMotion::state, LoanMotion::curve(), [this] { update(); })
    {
        AccessibleControl::setRole(this, QAccessible::Button);
        AccessibleControl::setExpanded(this, false);
        setMinimumHeight(kRowMinHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The heading is words rather than an amount, so the fixed-width digits of the figure
        // style are turned off.
        TextStyle heading = LoanType::figure;
        heading.tabularFigures = false;
        m_heading->setConfig({.style = heading, .token = &LoanColors::ink});
        auto *texts = new QWidget(this);
        texts->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *column = new QVBoxLayout(texts);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        m_heading->setParent(texts);
        m_summary->setParent(texts);
        column->addWidget(m_heading);
        column->addWidget(m_summary);
        // An empty widget that just reserves 24 by 24 px in the layout. The header paints the icon
        // over its place, because the icon has to be rotated.
        m_chevron = new QWidget(this);
        m_chevron->setFixedSize(24, 24);
        m_chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(12);
        row->addWidget(new DwTile({.icon = QStringLiteral("tune_rounded"), .variant = DwTileVariant::sunken, .size = 40}),
                       0, Qt::AlignVCenter);
        row->addWidget(texts, 1, Qt::AlignVCenter);
        row->addWidget(m_chevron, 0, Qt::AlignVCenter);
        // Gives the turn a starting value, so the first opening has 0 to run from.
        m_turn.jumpTo(0.0);
    }

    void setTexts(const QString &heading, const QString &summary)
    {
        m_heading->setText(heading);
        m_summary->setText(summary);
        m_summary->setVisible(!summary.isEmpty());
        setAccessibleName(heading);
        setAccessibleDescription(summary);
    }

    void setExpanded(bool expanded)
    {
        AccessibleControl::setExpanded(this, expanded);
        // Half a turn is 180 degrees, which makes the downward chevron point up while the section
        // is open.
        m_turn.setTarget(expanded ? 0.5 : 0.0);
        update();
    }

    double turns() const { return m_turn.value(); }

protected:
    // The tap goes to the owner because the reveal has to change together with the header; toggle
    // then calls back into setExpanded.
    void activate() override { m_owner->toggle(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintRowInk(this, p, isHovered(), isPressed(), showsFocusRing());
        // The chevron turns about its centre.
        const QRectF icon = QRectF(m_chevron->geometry());
        // The origin moves to the icon's centre before rotating, and the icon is drawn from -12 to
        // 12 around it, so it spins in place. A value of 0.25 gives 90 degrees. Later drawing with
        // this painter would be moved and turned too, so the chevron comes last.
        p.translate(icon.center());
        p.rotate(360.0 * m_turn.value());
        MaterialIcons::paint(p, QRectF(-12, -12, 24, 24), QStringLiteral("expand_more_rounded"), 24, dw(this).inkMuted);
    }

private:
    DwAdvancedSection *m_owner;
    DwText *m_heading;
    DwText *m_summary;
    QWidget *m_chevron = nullptr;
    AnimatedValue<double> m_turn;
};

// Shows its content top-aligned and clipped at a height that animates between closed (0) and the content's
// own height; closed, the content is hidden, so the keyboard skips it.
class DwAdvancedSection::Reveal : public QWidget {
public:
    explicit Reveal(QWidget *parent)
        : QWidget(parent), m_content(new Content(this)), m_controller(new AnimationController(LoanMotion::state, this))
    {
        // The content may wrap, so its height depends on the width. Layouts consult heightForWidth
        // only when the size policy carries this flag.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        auto *column = new QVBoxLayout(m_content);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(12);
        m_content->hide();
        // Each animation step changes the reported height, so the parent layout has to be told
        // every time for the card to grow or shrink along.
        connect(m_controller, &AnimationController::valueChanged, this, [this] { relayout(); });
        connect(m_controller, &AnimationController::statusChanged, this, [this](AnimationStatus s) {
            // Hiding waits for the end of the run, since the content must stay visible while it is
            // being folded away. The m_expanded test spares content that was opened again in the
            // meantime.
            if ((s == AnimationStatus::Completed || s == AnimationStatus::Dismissed) && !m_expanded)
                m_content->hide();
            relayout();
        });
    }

    QWidget *content() const { return m_content; }
    AnimationController *controller() const { return m_controller; }

    void setExpanded(bool expanded)
    {
        // Has to be read before m_expanded changes, since shownHeight depends on it. Reversing a
        // closing run at a height of 120 therefore starts the opening from 120 and not from 0,
        // without a jump.
        const int from = shownHeight(width());
        m_expanded = expanded;
        if (expanded)
            m_content->show();
        m_from = from;
        if (isVisible()) {
            // Restarts from 0 in both directions: the controller's value measures progress from
            // m_from to the target, not how far the section is open.
            m_controller->forward(0.0);
        } else {
            // While the widget is not visible there is nothing to animate, so it goes straight to
            // the end state, and closing hides the content here at once.
            m_controller->setValue(1.0);
            if (!expanded)
                m_content->hide();
        }
        relayout();
    }

    // The height to show for a width. At rest it is the target: 0 when closed, the content's
    // height when open. During a run it lies between m_from and the target: from 0 to 200, an
    // eased progress of 0.5 gives 100. The target is worked out anew on each call, so content that
    // changes size during the run is still met exactly at the end.
    int shownHeight(int width) const
    {
        const int target = m_expanded ? contentHeight(width) : 0;
        if (!m_controller->isAnimating())
            return target;
        const double t = LoanMotion::curve().transform(m_controller->value());
        return int(std::lround(m_from + (target - m_from) * t));
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return shownHeight(width); }
    QSize sizeHint() const override { return QSize(m_content->sizeHint().width(), shownHeight(width())); }
    // The minimum equals the shown height, so a tight layout cannot squeeze the content below what
    // the animation asks for.
    QSize minimumSizeHint() const override { return QSize(0, shownHeight(width())); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        placeContent();
    }
    bool event(QEvent *event) override
    {
        // This widget has no layout of its own, so a change in the content's size requirements
        // arrives as a LayoutRequest event and has to be passed on by hand.
        if (event->type() == QEvent::LayoutRequest)
            relayout();
        return QWidget::event(event);
    }

private:
    class Content : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            // A 1 px line along the top edge divides the content from the header; it folds away
            // with the content.
            p.fillRect(QRectF(0, 0, width(), 1), dw(this).line);
        }
    };

    // Asks the layout for its total height, margins included. The width matters when a child
    // wraps; without such a child the plain size hint is enough.
    int contentHeight(int width) const
    {
        QLayout *l = m_content->layout();
        if (l->hasHeightForWidth())
            return l->totalHeightForWidth(width);
        return l->totalSizeHint().height();
    }

    void placeContent()
    {
        // Top-aligned at its own height; the part below the shown height is clipped by this widget.
        m_content->setGeometry(0, 0, width(), std::max(contentHeight(width()), 0));
    }

    // Both calls are needed: updateGeometry makes the parent read the new height, and the content
    // is placed directly because a change in its own height need not resize this widget.
    void relayout()
    {
        updateGeometry();
        placeContent();
    }

    Content *m_content;
    AnimationController *m_controller;
    // The state being headed for, which is set at the start of a run, not at its end.
    bool m_expanded = false;
    // The height at which the latest run began.
    int m_from = 0;
};

DwAdvancedSection::DwAdvancedSection(DwAdvancedSectionConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config))
{
    // Created without a parent because the card takes it as its child. Header and reveal are first
    // made under the section, which the header needs as its owner, and then moved into this body.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new Header(this);
    m_reveal = new Reveal(this);
    m_header->setParent(body);
    m_reveal->setParent(body);
    column->addWidget(m_header);
    column->addWidget(m_reveal);
    // The zero inset lets the header's ink reach the card's edges; header and content bring their
    // own padding.
    m_card = new DwCard({.child = body, .variant = DwCardVariant::plain, .inset = QMargins(0, 0, 0, 0)}, this);
    m_card->setElevationHost(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    configUpdated({});
}

QWidget *DwAdvancedSection::header() const
{
    return m_header;
}

int DwAdvancedSection::revealHeight() const
{
    return m_reveal->shownHeight(m_reveal->width());
}

double DwAdvancedSection::chevronTurns() const
{
    return m_header->turns();
}

AnimationController *DwAdvancedSection::resizeAnimation() const
{
    return m_reveal->controller();
}

void DwAdvancedSection::configUpdated(const DwAdvancedSectionConfig &previous)
{
    m_header->setTexts(config().heading, config().summary);
    QWidget *content = m_reveal->content();
    // Unlike the other overrides in these rows, this one needs the previous config, to tell the
    // old children from the new. The constructor passes an empty one, so the first children count
    // as new.
    ChildSlot::replace(content, previous.children, config().children);
    QLayout *column = content->layout();
    // Deletes the layout items but not their widgets, since a child may be in both the old and the
    // new list. Adding them again below puts the column in the order of the config.
    while (QLayoutItem *item = column->takeAt(0))
        delete item;
    for (QWidget *child : config().children)
        if (child)
            column->addWidget(child);
    // The new children may need a different height, so the reveal's size is asked for again.
    m_reveal->updateGeometry();
}

void DwAdvancedSection::toggle()
{
    // The open state lives here and not in the config, so setting a new config leaves the section
    // open or closed as it was. Header and reveal receive the same value and cannot drift apart.
    m_expanded = !m_expanded;
    m_header->setExpanded(m_expanded);
    m_reveal->setExpanded(m_expanded);
}
