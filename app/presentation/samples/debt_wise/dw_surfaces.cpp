/*
 * Implements the sample's surfaces as widgets driven by a config. A constructor builds the fixed
 * parts and then calls configUpdated, which brings contents, sizes and policies in line with the
 * config; colours are looked up in the theme while painting. DwTappable wraps a DwCard, carries
 * the card's shadows for it and keeps an ink layer above the content. DwCard also publishes its
 * variant's foreground, which texts inside it pick up when they name no colour.
 */
#include "presentation/samples/debt_wise/dw_surfaces.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"
#include "core/design/surface_clip.h"
#include "presentation/samples/debt_wise/dw_surface.h"
#include "presentation/samples/debt_wise/dw_text.h"
#include "toolkit/material_icon.h"
#include "toolkit/scope.h"

#include <QBoxLayout>
#include <QPainter>
#include <QResizeEvent>

namespace {

// Deleting a layout item leaves its widget alive as a child of the same parent, so the caller can
// add it again. Spacing items go for good, which keeps a rebuild from piling them up.
void clearSurfaceLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0))
        delete item;
}

}  // namespace

// The pair holds pointers to members, not colours, so one table serves both the light and the dark
// palette; the caller applies it to the current one with c.*tokens.background.
DwSurfaceTokens DwSurfaceTokens::of(DwCardVariant variant)
{
    switch (variant) {
    case DwCardVariant::plain:
        return {&LoanColors::surface, &LoanColors::ink};
    case DwCardVariant::tint:
        return {&LoanColors::surfaceTint, &LoanColors::onTint};
    case DwCardVariant::interest:
        return {&LoanColors::surfaceInterest, &LoanColors::interestText};
    case DwCardVariant::sunken:
        return {&LoanColors::surfaceSunken, &LoanColors::ink};
    }
    // Reached by a value outside the enumerators, which then looks like plain.
    return {&LoanColors::surface, &LoanColors::ink};
}

DwSurfaceTokens DwSurfaceTokens::of(DwTileVariant variant)
{
    switch (variant) {
    case DwTileVariant::tint:
        return {&LoanColors::surfaceTint, &LoanColors::onTint};
    case DwTileVariant::interest:
        return {&LoanColors::surfaceInterest, &LoanColors::interestText};
    case DwTileVariant::pro:
        return {&LoanColors::accent, &LoanColors::onAccent};
    case DwTileVariant::sunken:
        return {&LoanColors::surfaceSunken, &LoanColors::ink};
    }
    // Here the fallback is the tint pair, which is also DwTileConfig's default.
    return {&LoanColors::surfaceTint, &LoanColors::onTint};
}

// ---- DwCard

DwCard::DwCard(DwCardConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Grouping);
    SurfaceClip::attach(this, kRadius);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    m_headingRow = new QWidget(this);
    auto *row = new QHBoxLayout(m_headingRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_heading = new DwText({.style = LoanType::title, .overflow = DwOverflow::wrap}, m_headingRow);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Applies the config the constructor received. The empty previous config says there are no
    // earlier children to replace.
    configUpdated({});
}

void DwCard::configUpdated(const DwCardConfig &previous)
{
    const DwCardConfig &c = config();
    ChildSlot::replace(this, {previous.child, previous.trailing}, {c.child, c.trailing});
    // DwText::color reads this scope when its config has no token, so a change of variant
    // recolours such texts too.
    DwForeground::attach(this, DwSurfaceTokens::of(c.variant).foreground);

    auto *column = static_cast<QVBoxLayout *>(layout());
    // Both layouts are emptied and filled again on an update, so heading, trailing and child can
    // come and go in whatever combination the config asks for.
    clearSurfaceLayout(column);
    clearSurfaceLayout(m_headingRow->layout());
    column->setContentsMargins(c.inset);
    const bool heading = !c.heading.isEmpty();
    // Without a heading the row is hidden and stays out of the column, so it takes no space; the
    // trailing widget is laid out beside a heading alone.
    m_headingRow->setVisible(heading);
    if (heading) {
        m_heading->setText(c.heading);
        auto *row = static_cast<QHBoxLayout *>(m_headingRow->layout());
        row->addWidget(m_heading, 1);
        if (c.trailing) {
            c.trailing->setParent(m_headingRow);
            // Qt hides a widget when its parent changes, so it has to be shown again.
            c.trailing->show();
            row->addWidget(c.trailing, 0, Qt::AlignVCenter);
        }
        column->addWidget(m_headingRow);
        if (c.child)
            column->addSpacing(16);
    }
    if (c.child)
        column->addWidget(c.child);
    applyElevation();
    update();
}

void DwCard::setElevationHost(QWidget *host)
{
    if (host == m_elevationHost)
        return;
    // The old host loses its shadows before the pointer changes. Afterwards elevationHost() names
    // the new host, and the old one would keep its shadows.
    dwSetShadows(elevationHost(), {}, kRadius);
    m_elevationHost = host;
    applyElevation();
}

QWidget *DwCard::elevationHost() const
{
    // The card carries its own shadows when no host was set, and again if the host has been
    // destroyed, as the QPointer is then null.
    return m_elevationHost ? m_elevationHost.data() : const_cast<DwCard *>(this);
}

void DwCard::applyElevation()
{
    // A variant that is not raised passes an empty list, which switches off shadows left from an
    // earlier plain variant.
    dwSetShadows(elevationHost(), isRaised() ? dw(this).shadowCard() : QList<BoxShadow>{}, kRadius);
}

void DwCard::scopeChanged(std::type_index scope)
{
    // The shadow effect holds the list it was given, so it must be handed a fresh one when the
    // scope it came from changes.
    applyElevation();
    View::scopeChanged(scope);
}

void DwCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LoanColors c = dw(this);
    const DwSurfaceTokens tokens = DwSurfaceTokens::of(config().variant);
    const QRectF box = rect();
    p.fillPath(dwRoundedPath(box, kRadius), c.*tokens.background);
    if (isRaised()) {
        if (const auto edge = c.edgeCard()) {
            // A pen straddles its path, so the path moves in by half the width: a 1 px edge is
            // inset 0.5 with a radius 0.5 smaller, and falls wholly inside the card.
            const qreal h = edge->width / 2;
            p.strokePath(dwRoundedPath(box.adjusted(h, h, -h, -h), kRadius - h), QPen(edge->color, edge->width));
        }
    }
}

// ---- DwTile

DwTile::DwTile(DwTileConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    configUpdated({});
}

void DwTile::configUpdated(const DwTileConfig &)
{
    // The tile is a square of the configured size, and paintEvent draws the icon at half of it: 40
    // gives a 20 px icon.
    setFixedSize(config().size, config().size);
    update();
}

void DwTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LoanColors c = dw(this);
    const DwSurfaceTokens tokens = DwSurfaceTokens::of(config().variant);
    p.fillPath(dwRoundedPath(rect(), LoanRadius::md), c.*tokens.background);
    MaterialIcons::paint(p, rect(), config().icon, config().size / 2.0, c.*tokens.foreground);
}

// ---- DwTappable

class DwTappable::InkLayer : public QWidget {
public:
    explicit InkLayer(DwTappable *owner) : QWidget(owner), m_owner(owner)
    {
        // The layer lies over the whole card, so without this it would take the mouse events meant
        // for the widgets beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LoanColors c = dw(this);
        const qreal r = m_owner->config().radius;
        const LoanTheme *theme = loanThemeOf(this);
        const QPainterPath shape = dwRoundedPath(rect(), r);
        // A hovered card takes a faint shade of ink: the primary tint is what marks a selected one.
        if (m_owner->isPressed())
            dwPaintInk(p, shape, theme ? theme->splash : c.ripple, false, true);
        else if (m_owner->isHovered())
            p.fillPath(shape, dwAlpha(c.ink, 0.05));
        // The ring comes last, on top of the tint, and can show without a hover or press.
        if (m_owner->showsFocusRing())
            dwPaintFocusRing(p, rect(), r, c);
    }

private:
    DwTappable *m_owner;
};

DwTappable::DwTappable(DwTappableConfig config, QWidget *parent)
    : Tappable(parent), Configurable(std::move(config)), m_ink(new InkLayer(this))
{
    AccessibleControl::setRole(this, QAccessible::Button);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    configUpdated({});
}

void DwTappable::configUpdated(const DwTappableConfig &previous)
{
    DwCard *card = config().card;
    ChildSlot::replace(this, {previous.card}, {card});
    clearSurfaceLayout(layout());
    if (card) {
        layout()->addWidget(card);
        // The column has no margins, so this widget covers the card exactly and can carry its
        // shadows, which would otherwise be cut at this widget's edges.
        card->setElevationHost(this);
    }
    // Without a callback the widget is not tappable.
    setTappable(bool(config().onTap));
    // A card added just now stacks above its older siblings, so the ink layer is brought back to
    // the top.
    m_ink->raise();
    update();
}

void DwTappable::activate()
{
    // The callback runs from a copy, so it may replace this widget's config while it is running.
    const std::function<void()> onTap = config().onTap;
    if (onTap)
        onTap();
}

QSize DwTappable::sizeHint() const
{
    // This and the two methods below pass the card's own measurements through, since the card
    // fills the widget. Without a card there is no size to report.
    return config().card ? config().card->sizeHint() : QSize();
}

bool DwTappable::hasHeightForWidth() const
{
    return config().card && config().card->hasHeightForWidth();
}

int DwTappable::heightForWidth(int width) const
{
    return config().card ? config().card->heightForWidth(width) : 0;
}

void DwTappable::resizeEvent(QResizeEvent *event)
{
    Tappable::resizeEvent(event);
    // The ink layer is not in the layout, so it has to follow the widget's size here.
    m_ink->setGeometry(rect());
    m_ink->raise();
}

// ---- DwNote

class DwNote::Icon : public View {
public:
    // The 17 px of height are the 16 px icon plus the 1 px it is moved down.
    explicit Icon(QWidget *parent) : View(parent) { setFixedSize(16, 17); }
    QString name;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Nudged 1 px down, onto the first line of the message.
        MaterialIcons::paint(p, QRectF(0, 1, 16, 16), name, 16, dw(this).inkSubtle);
    }
};

DwNote::DwNote(DwNoteConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_icon(new Icon(this)),
      m_message(new DwText({.style = LoanType::bodySm, .token = &LoanColors::inkMuted}, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_message, 1);
    configUpdated({});
}

void DwNote::configUpdated(const DwNoteConfig &)
{
    // The name is a plain field, so the icon has to be told to repaint after it changes.
    m_icon->name = config().icon;
    m_icon->update();
    m_message->setText(config().message);
}

// ---- DwSectionLabel

DwSectionLabel::DwSectionLabel(const QString &labelText, QWidget *parent)
    : View(parent), m_text(new DwText({.style = LoanType::overline, .token = &LoanColors::inkSubtle}, this))
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(4, 8, 4, 0);
    box->addWidget(m_text);
    setLabelText(labelText);
}

void DwSectionLabel::setLabelText(const QString &labelText)
{
    // The text is kept as given, so labelText() does not return the upper-cased form on display.
    m_labelText = labelText;
    m_text->setText(labelText.toUpper());
}

// ---- DwDivider

DwDivider::DwDivider(QWidget *parent) : View(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DwDivider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A divider 300 wide draws a rule of 268. Below 32 the width is held at 0 instead of turning
    // negative.
    p.fillRect(QRectF(16, 0, std::max(0, width() - 32), 1), dw(this).line);
}
