/*
 * Builds a scrolling page of live samples for a design system: palette, type, spacing, elevation,
 * motion and components. EmberTideDesignSystemPage settles the brightness and applies the theme to
 * its root widget, which carries an overlay host and the gallery screen. The screen builds its
 * list when first shown, and again when the palette turns between light and dark. Sample controls
 * report to setters on the screen, which store the choice in a member and push an updated config
 * back into the widget. Since the choices live in the screen rather than in the list, they carry
 * over a rebuild.
 */
#include "ember_tide_gallery.h"

#include "ember_tide_design_prompt.h"
#include "ember_tide_theme.h"
#include "et_achievements.h"
#include "et_bars.h"
#include "et_button.h"
#include "et_capsule_chart.h"
#include "et_card.h"
#include "et_count_up.h"
#include "et_data.h"
#include "et_filter_chip.h"
#include "et_format.h"
#include "et_frame.h"
#include "et_icon_box.h"
#include "et_icon_button.h"
#include "et_labels.h"
#include "et_program_card.h"
#include "et_quick_add_chip.h"
#include "et_ring.h"
#include "et_search_field.h"
#include "et_section_header.h"
#include "et_select.h"
#include "et_settings_tile.h"
#include "et_static_card.h"
#include "et_surface.h"
#include "et_switch_tile.h"
#include "et_tab_bar.h"
#include "et_text.h"
#include "et_tiles.h"
#include "et_type.h"

#include "core/design/accessible_control.h"
#include "core/design/text_editing_controller.h"
#include "core/design/theme_data.h"
#include "toolkit/keyed_slot.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/wrap_layout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace EmberTide;

namespace EmberTide {

// Formats a colour as # and six upper-case hex digits. The mask drops the alpha byte that rgb()
// carries, and the zero padding keeps dark colours at full length: red 0, green 10, blue 255 gives
// #000AFF, where the bare number would give #AFF.
QString hex(const QColor &color)
{
    return QStringLiteral("#%1").arg(color.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// The box has a fixed height but no width of its own; the row it is placed in decides that. The
// label doubles as the accessible name, so the two cannot drift apart.
ElevationBox::ElevationBox(Kind kind, QWidget *parent) : PressFeedback(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("etElevation-%1").arg(int(kind)));
    setFixedHeight(72);
    // With the width hint ignored, boxes added at the same stretch come out equally wide whatever
    // their labels say.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(4, 0, 4, 0);
    const QString name = kind == e1 ? QStringLiteral("e1 card") : kind == e2 ? QStringLiteral("e2 float") : QStringLiteral("glow");
    // The glow box is filled with the primary colour instead of the surface, so its label
    // overrides the ink token with white; the other two kinds pass no override.
    auto *label = new EtText(EtTextConfig{.spans = {EtTextSpan{name, EtType::label(), &EmberTideColors::ink,
                                                               kind == glow ? std::optional<QColor>(Qt::white) : std::nullopt}},
                                          .alignment = Qt::AlignCenter});
    l->addWidget(label, 0, Qt::AlignVCenter);
    setAccessibleName(name);
}

// Picks the shadow recipe for this kind from the palette handed in, so a change of palette needs
// no stored state here.
QList<BoxShadow> ElevationBox::shadows(const EmberTideColors &c) const
{
    // The palettes' recipes are empty in dark mode.
    return m_kind == e1 ? c.e1() : m_kind == e2 ? c.e2() : c.glow();
}

// The counterpart of shadows(): a line border in dark mode, none in light mode, so the box has an
// edge in both.
std::optional<QColor> ElevationBox::border() const
{
    const EmberTideColors c = et(this);
    return c.isDark ? std::optional<QColor>(c.line) : std::nullopt;
}

// Paints the fill and the border with the palette looked up at paint time. The shadow is not drawn
// here; it comes from shadows().
void ElevationBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EmberTideColors c = et(this);
    paintBox(p, QRectF(rect()), 20, m_kind == glow ? c.primary : c.surface, border());
}

}  // namespace EmberTide

namespace {

// ---- small pieces

QWidget *column(QList<QWidget *> views, int spacing, Qt::Alignment alignment = {})
{
    // The widget returned has no parent yet, but it takes over the views through its layout. The
    // caller must place it or give it a parent. With the default alignment the views fill the
    // column's width; another alignment leaves them at their own size.
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *v : views)
        l->addWidget(v, 0, alignment);
    return w;
}

// Shorthand for a text whose colour is a palette token, given as a pointer to a member. The result
// has no parent until the caller places it.
EtText *text(const QString &value, const TextStyle &style, QColor EmberTideColors::*token, int maxLines = 0)
{
    return new EtText(value, style, token, maxLines);
}

// The page's card: inset 20 on every side, radius 28.
EtCard *card(QWidget *child)
{
    return new EtCard({.child = child, .inset = QMargins(20, 20, 20, 20), .radius = 28});
}

// For cards holding controls with their own press effect (Qt cannot nest graphics effects).
StaticCard *staticCard(QWidget *child, QWidget *column)
{
    return new StaticCard(child, QMargins(20, 20, 20, 20), 28, column);
}

// A filled box with an optional 1-pixel border, fixed in size.
class Box : public View {
public:
    // A width of 0 means a fixed height with the width left to the layout: QSize(0, 44) gives a
    // strip 44 high, while QSize(56, 56) fixes both sides. A valid fixed colour wins over the fill
    // token.
    Box(QSize size, qreal radius, QColor EmberTideColors::*fill, QColor fixed = {}, bool bordered = false)
        : m_radius(radius), m_fill(fill), m_fixed(fixed), m_bordered(bordered)
    {
        if (size.width() > 0)
            setFixedSize(size);
        else
            setFixedHeight(size.height());
        // The box is decoration, so mouse events pass through it to the widget around it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const EmberTideColors c = et(this);
        // The token is read from the palette in force when painting, and just when no fixed colour
        // was given. Without a valid fixed colour the token must therefore not be null.
        paintBox(p, QRectF(rect()), m_radius, m_fixed.isValid() ? m_fixed : c.*m_fill,
                 m_bordered ? std::optional<QColor>(c.line) : std::nullopt);
    }

private:
    qreal m_radius;
    QColor EmberTideColors::*m_fill;
    // An invalid colour, which is the default, means that the token decides.
    QColor m_fixed;
    bool m_bordered;
};

// A name and the palette member it stands for. Holding a pointer to the member rather than a
// colour lets one list of swatches serve both palettes.
struct Swatch {
    QString name;
    QColor EmberTideColors::*token = nullptr;  // none: white
};

// Swatches shown together under one overline; swatches() wraps them onto further rows when the
// width runs out.
struct SwatchGroup {
    QString name;
    QList<Swatch> swatches;
};

// 76 wide: the colour over its name and code.
QWidget *swatch(const Swatch &s, const EmberTideColors &palette)
{
    // Resolves the token against the palette passed in, for the hex code below. A swatch without a
    // token, as onPrimary in the Brand group, counts as white.
    const QColor colour = s.token ? palette.*(s.token) : QColor(Qt::white);
    auto *name = new EtText(EtTextConfig{.spans = {EtTextSpan{s.name, EtType::label().withSize(12), &EmberTideColors::ink}},
                                         .maxLines = 1});
    // With a token, the box follows the palette when it paints, while the hex code is text fixed
    // at build time; this is one reason why a change of palette needs a rebuild. Without a token,
    // the fixed white is what gets painted and the onPrimary fill merely keeps the pointer from
    // being null.
    QWidget *w = column({new Box(QSize(0, 44), 12, s.token ? s.token : &EmberTideColors::onPrimary, s.token ? QColor() : colour, true),
                         name, text(hex(colour), EtType::micro(), &EmberTideColors::inkSubtle)},
                        4);
    w->setObjectName(QStringLiteral("etSwatch-") + s.name);
    // The fixed width also settles the colour box, which was made with width 0 and so stretches to
    // 76.
    w->setFixedWidth(76);
    return w;
}

// Puts the groups into one card, 16 apart, with 8 between a group's overline and its swatches. The
// palette must be the one the page is being built in, or the codes would not match the painted
// boxes.
QWidget *swatches(const QList<SwatchGroup> &groups, const EmberTideColors &palette)
{
    QList<QWidget *> views;
    for (const SwatchGroup &g : groups) {
        auto *row = new QWidget;
        auto *wrap = new WrapLayout(row, 12, 12);
        for (const Swatch &s : g.swatches)
            wrap->addWidget(swatch(s, palette));
        views << column({new EtOverline(g.name), row}, 8);
    }
    return card(column(views, 16));
}

// A 56 x 56 corner specimen over its label.
QWidget *corner(const QString &label, qreal radius)
{
    return column({new Box(QSize(56, 56), radius, &EmberTideColors::surfaceSunken), text(label, EtType::micro(), &EmberTideColors::inkSubtle)},
                  4);
}

// Lays the views side by side in two ways. With equal set they share the width evenly and fill the
// row's height; otherwise they get no stretch and are centred vertically. Callers cast the
// widget's layout to QHBoxLayout to adjust it, so that layout type has to stay.
QWidget *hRow(QList<QWidget *> views, int spacing, bool equal)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *v : views) {
        // Ignoring the width hint is what makes the shares equal: stretch alone would still
        // respect each view's preferred and minimum hints. The vertical policy is kept as the view
        // set it.
        if (equal)
            v->setSizePolicy(QSizePolicy::Ignored, v->sizePolicy().verticalPolicy());
        l->addWidget(v, equal ? 1 : 0, equal ? Qt::Alignment() : Qt::AlignVCenter);
    }
    return w;
}

const QList<double> &sixMonthValues()
{
    // Made on the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const QList<double> v{0.82, 0.78, 0.72, 0.66, 0.6, 0.55};
    return v;
}

// Gives the chart's data for a range index: 0 is the six-month sample, and other values give the
// twelve-month one. Values and labels pair up by position, six with six and twelve with twelve, so
// an entry added to one list needs its partner in the other.
EtCapsuleChartConfig capsules(int range)
{
    if (range == 0)
        return {.values = sixMonthValues(),
                .labels = {"Apr", "May", "Jun", "Jul", "Aug", "Sep"},
                .semanticLabel = QStringLiteral("Sample capsule chart"),
                .height = 120};
    return {.values = {0.85, 0.8, 0.82, 0.77, 0.72, 0.68, 0.64, 0.61, 0.6, 0.58, 0.57, 0.55},
            .labels = {"O", "N", "D", "J", "F", "M", "A", "M", "J", "J", "A", "S"},
            .semanticLabel = QStringLiteral("Sample capsule chart"),
            .height = 120};
}

// The page's root: the canvas, the screen filling it.
class PageRoot : public View {
public:
    // Fills itself with the canvas colour and keeps its content at its own size. The page applies
    // the theme to this widget, so what lies inside it reads its palette from here.
    explicit PageRoot(QWidget *parent) : View(parent) { setObjectName(QStringLiteral("emberTideDesignRoot")); }
    // Assigned by the page after construction, because the screen needs this root as its parent
    // first. Until then it is null and a resize moves nothing.
    QWidget *content = nullptr;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (content)
            content->setGeometry(rect());
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), et(this).canvas);
    }
};

}  // namespace

// ---- EmberTideDesignSystemPage

EmberTideDesignSystemPage::EmberTideDesignSystemPage(std::function<void()> onClose, QWidget *parent) : View(parent)
{
    // The order matters: the root comes first, then the overlay host on it, then the screen as the
    // root's child, and the theme last, when there is something to apply it to.
    setObjectName(QStringLiteral("emberTideDesignSystem"));
    auto *root = new PageRoot(this);
    m_root = root;
    // Installed on the page's own root, so the message after copying the prompt appears inside
    // this page and in its theme.
    OverlayHost::install(m_root);
    // The toggle holds a bare pointer to the page; the screen is a descendant of the page and is
    // destroyed along with it. With showBack off, backMode() answers false and the header shows
    // the overline and the large title.
    m_screen = new EmberTideGalleryScreen({.onClose = std::move(onClose), .onToggleTheme = [this] { flip(); }, .showBack = false},
                                          m_root);
    root->content = m_screen;
    // Without a parent this uses whatever theme can be found now. The calls from event(),
    // firstShown() and scopeChanged() correct it later if the surroundings turn out different.
    applyTheme();
}

void EmberTideDesignSystemPage::applyTheme()
{
    // A brightness chosen with flip() comes first, then that of the theme around the page.
    const Brightness b = m_override ? *m_override : themeOf(this).brightness;
    // This runs from several places, so an unchanged brightness ends here and causes no second
    // build. m_themed is needed because before the first run m_applied holds no brightness that
    // was really applied.
    if (m_themed && b == m_applied)
        return;
    m_themed = true;
    m_applied = b;
    // The theme goes onto the root inside the page and not onto the page itself, so it reaches the
    // gallery without touching what surrounds it.
    emberTideTheme(b).apply(m_root);
}

// Turns away from the brightness now showing, not from the last override. In dark surroundings the
// first flip gives light and the second gives dark, but that dark is still an override, so later
// changes of the surrounding theme do not alter the page.
void EmberTideDesignSystemPage::flip()
{
    m_override = m_applied == Brightness::dark ? Brightness::light : Brightness::dark;
    applyTheme();
}

void EmberTideDesignSystemPage::firstShown()
{
    // Built before it was placed: the theme around it is known only now.
    applyTheme();
}

void EmberTideDesignSystemPage::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // Notices about other scopes are passed over. A theme change that keeps the brightness also
    // does nothing, since applyTheme() compares first.
    if (Scope<ThemeData>::concerns(scope))
        applyTheme();
}

bool EmberTideDesignSystemPage::event(QEvent *e)
{
    // Placed under a host: its brightness before the first build, so the page is built once (the
    // move notice comes later, from the event loop).
    if (e->type() == QEvent::ParentChange)
        applyTheme();
    return View::event(e);
}

void EmberTideDesignSystemPage::resizeEvent(QResizeEvent *)
{
    // There is no layout at this level: the size is handed down by hand, from the page to the
    // root, from the root to the screen and from the screen to its list.
    m_root->setGeometry(rect());
}

// ---- EmberTideGalleryScreen

EmberTideGalleryScreen::EmberTideGalleryScreen(EmberTideGalleryConfig config, QWidget *parent)
    : View(parent), m_config(std::move(config)), m_search(new TextEditingController(QString(), this))
{
    // Just the search text controller is made here; the widgets wait for firstShown(). The
    // controller is a child of the screen and not of the list, so text typed into the sample field
    // outlives a rebuild.
    setObjectName(QStringLiteral("emberTideGallery"));
}

EmberTideGalleryScreen::~EmberTideGalleryScreen() = default;

// Tells which header to build. A back button needs showBack, a navigator above the screen and a
// page to return to; if one is missing, the header has no back button. It is asked during each
// build, so the answer can differ between builds.
bool EmberTideGalleryScreen::backMode() const
{
    if (!m_config.showBack)
        return false;
    Navigator *nav = parentWidget() ? Navigator::of(this) : nullptr;
    return nav && nav->canPop();
}

void EmberTideGalleryScreen::firstShown()
{
    // Until this has run m_list is null, so palette changes that arrive earlier build nothing, and
    // the first build uses the palette in force when the screen appears.
    build();
}

void EmberTideGalleryScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // The other palette: everything is built again in it. A move that keeps the palette builds nothing.
    if (Scope<EmberTideTheme>::concerns(scope) && m_list && et(this).isDark != m_builtDark)
        build();
}

void EmberTideGalleryScreen::resizeEvent(QResizeEvent *)
{
    // Before the first build there is no list to size; build() sets the geometry itself for that
    // case.
    if (m_list)
        m_list->setGeometry(rect());
}

void EmberTideGalleryScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), et(this).canvas);
}

// Puts the design brief on the clipboard and confirms it with a message once the text has been
// read back.
void EmberTideGalleryScreen::copyPrompt()
{
    // The host first: the one of the page's own root, or the tracker's.
    QPointer<OverlayHost> host = OverlayHost::of(this);
    // The host and the screen are held weakly and tested again after the clipboard work, because
    // either may have been destroyed by then.
    QPointer<EmberTideGalleryScreen> self(this);
    const QString &prompt = emberTideDesignPrompt();
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // The text is read back and compared in full. If it differs, the method ends without a
    // message, so the confirmation appears just for a copy that arrived unchanged.
    clipboard->setText(prompt, QClipboard::Clipboard);
    // The clipboard reports no failure: what it holds now tells.
    if (clipboard->text(QClipboard::Clipboard) != prompt)
        return;
    // The copy itself is done at this point. When the screen is gone or hidden, or there is no
    // host to show it, just the message is dropped.
    if (!self || !self->isVisible() || !host)
        return;
    snack(self, QString::fromUtf8("Design-system prompt copied \u2014 paste it into your AI agent"));
}

// Keeps exactly one chip selected when the index is in range, and touches just those whose state
// changes: going from 0 to 2 updates chips 0 and 2 and leaves 1 and 3 alone. Tapping the selected
// chip again updates none.
void EmberTideGalleryScreen::setFilter(int index)
{
    // Stored first, because build() reads it to select the right chip in a new list.
    m_filterIndex = index;
    for (int i = 0; i < m_chips.size(); ++i) {
        EtFilterChipConfig cfg = m_chips[i]->config();
        if (cfg.selected != (i == index)) {
            cfg.selected = i == index;
            m_chips[i]->setConfig(cfg);
        }
    }
}

// Records the tab and shows it. The bar's config is copied, changed in one field and handed back,
// so its items and its callback stay as they were.
void EmberTideGalleryScreen::setTab(int index)
{
    m_tabIndex = index;
    if (m_tabBar) {
        EtTabBarConfig cfg = m_tabBar->config();
        cfg.index = index;
        m_tabBar->setConfig(cfg);
    }
}

// The tile's change callback ends here, and the accepted value is pushed back into the tile, so
// m_switch and the display agree.
void EmberTideGalleryScreen::setSwitch(bool on)
{
    m_switch = on;
    if (m_switchTile) {
        EtSwitchTileConfig cfg = m_switchTile->switchConfig();
        cfg.value = on;
        m_switchTile->setSwitchConfig(cfg);
    }
}

// One choice drives two widgets: the select shows the new option and the chart gets that range's
// data. Both take the same index, so going from 0 to 1 replaces six capsules with twelve.
void EmberTideGalleryScreen::setRange(int index)
{
    m_rangeIndex = index;
    if (m_rangeSelect) {
        EtSelectConfig<int> cfg = m_rangeSelect->config();
        cfg.value = index;
        m_rangeSelect->setConfig(cfg);
    }
    if (m_chart)
        m_chart->setConfig(capsules(index));
}

// Gives the motion sample a key it has not had before, so the slot makes its content anew and the
// animations run from the start. The rest of the page is not rebuilt.
void EmberTideGalleryScreen::replay()
{
    ++m_replays;
    if (m_motion)
        m_motion->setKey(m_replays);
}

// Fills the top row of the current list: an optional back button, the title and the round actions.
// build() must have set m_list beforehand, since the widgets become children of that list's
// column.
void EmberTideGalleryScreen::buildHeader()
{
    QPointer<EmberTideGalleryScreen> self(this);
    const bool back = backMode();
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // After a rebuild these would still point into the old list. Clearing both first means that
    // exactly one of them is set below: the back button in back mode, the overline otherwise.
    m_back = nullptr;
    m_overline = nullptr;
    if (back) {
        m_back = new EtIconButton({.icon = QStringLiteral("arrow_back_rounded"),
                                   .onTap =
                                       [self] {
                                           // The navigator is looked up at the time of the tap and
                                           // not remembered from the build, since the screen may
                                           // have been moved in between.
                                           if (self)
                                               if (Navigator *nav = Navigator::of(self))
                                                   nav->maybePop();
                                       },
                                   .semanticLabel = QStringLiteral("Back"),
                                   .circle = true,
                                   .filled = true},
                                  m_list->column());
        m_back->setObjectName(QStringLiteral("etGalleryBack"));
        row->addWidget(m_back, 0, Qt::AlignVCenter);
    }
    QList<QWidget *> titleViews;
    if (!back) {
        m_overline = new EtOverline(QStringLiteral("Ember Tide"));
        titleViews << m_overline;
    }
    // Beside a back button the title takes the smaller section style; alone under the overline it
    // is a headline.
    m_title = text(QStringLiteral("Design system"), back ? EtType::section() : EtType::headline(), &EmberTideColors::ink);
    m_title->setObjectName(QStringLiteral("etGalleryTitle"));
    AccessibleControl::setRole(m_title, QAccessible::Heading);
    titleViews << m_title;
    QWidget *titles = column(titleViews, 6);
    // The row layout belongs to no widget yet, and a layout without one cannot give its views a
    // parent. They are therefore parented to the column by hand, here and for the other rows of
    // this page.
    titles->setParent(m_list->column());
    // The title block takes the spare width, which pushes the actions to the right edge.
    row->addWidget(titles, 1, Qt::AlignVCenter);

    const bool dark = et(this).isDark;
    // The earlier buttons go away with the old list, so their pointers must not stay in here.
    m_actions.clear();
    // Adds one round button to the end of the row, so the order of the calls is the order on
    // screen. The label also goes into the object name: in dark mode the theme button is
    // etGalleryAction-Light mode, in light mode etGalleryAction-Dark mode.
    const auto action = [&](const QString &icon, const QString &label, std::function<void()> onTap) {
        auto *b = new EtIconButton({.icon = icon, .onTap = std::move(onTap), .semanticLabel = label, .circle = true, .filled = true},
                                   m_list->column());
        b->setObjectName(QStringLiteral("etGalleryAction-") + label);
        row->addWidget(b, 0, Qt::AlignVCenter);
        m_actions << b;
    };
    action(QStringLiteral("content_copy_rounded"), QStringLiteral("Copy prompt"), [self] {
        if (self)
            self->copyPrompt();
    });
    // Icon and label name the mode a tap leads to, not the present one. They are fixed at build
    // time and come out right because a change of palette rebuilds the header.
    action(dark ? QStringLiteral("light_mode_outlined") : QStringLiteral("dark_mode_outlined"),
           dark ? QStringLiteral("Light mode") : QStringLiteral("Dark mode"), [self] {
               if (self && self->m_config.onToggleTheme) {
                   // Called through a local copy, so the function stays alive even if the call
                   // leads to the screen and its config being destroyed.
                   const auto toggle = self->m_config.onToggleTheme;
                   toggle();
               }
           });
    // Without a close handler there is no close button at all, unlike the theme button, which is
    // shown in any case and does nothing without its handler.
    if (m_config.onClose)
        action(QStringLiteral("close_rounded"), QStringLiteral("Close"), [self] {
            if (self && self->m_config.onClose) {
                // Copied for the same reason as the toggle: closing may take down the screen that
                // owns the function.
                const auto close = self->m_config.onClose;
                close();
            }
        });
    m_list->add(row);
}

// Builds the whole list from scratch, on first show and after a change of palette. The chosen
// filter, tab, switch, range, replay count and search text are read from members, and the scroll
// position is carried over from the old list.
void EmberTideGalleryScreen::build()
{
    const int scrolled = m_list ? m_list->verticalScrollBar()->value() : 0;
    if (m_list) {
        // Later: the flip may come from a button inside the old list.
        m_list->hide();
        // Hidden but still alive until the event loop runs again. Meanwhile the members are
        // pointed at the new widgets one after another below.
        m_list->deleteLater();
    }
    ++m_builds;
    // The palette this list is made for. scopeChanged() compares against it, so a notice that
    // changes nothing does not start another build.
    m_builtDark = et(this).isDark;
    // The callbacks below hold the screen weakly and test it before use.
    QPointer<EmberTideGalleryScreen> self(this);
    auto *page = new Page(false, this);
    // Set before anything is added, because buildHeader() works through m_list.
    m_list = page;
    page->setObjectName(QStringLiteral("etGalleryList"));
    page->columnLayout()->setBottomRoom(40);
    QWidget *col = page->column();
    // A copy taken once for the whole build. Hex codes and the colours passed as plain values come
    // from it and stay fixed until the next build.
    const EmberTideColors palette = et(this);
    const bool dark = palette.isDark;

    // Starts a section: a gap of 28, a heading row with an optional button at its right end, then
    // a gap of 12. Sections therefore add no closing gap of their own. It captures by reference
    // and is meant for use within build() alone.
    const auto section = [&](const QString &title, EtIconButton *trailing = nullptr) {
        page->addGap(28);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto *t = new EtText(title, EtType::section(), &EmberTideColors::ink, 0, col);
        t->setObjectName(QStringLiteral("etGallerySection"));
        AccessibleControl::setRole(t, QAccessible::Heading);
        // The heading stretches across the row, so a trailing button sits at the right edge.
        t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->addWidget(t, 1, Qt::AlignVCenter);
        if (trailing) {
            trailing->setParent(col);
            row->addWidget(trailing, 0, Qt::AlignVCenter);
        }
        page->add(row);
        page->addGap(12);
    };
    // Gives a parentless widget to the column before the page lays it out.
    const auto add = [&](QWidget *w) {
        w->setParent(col);
        page->add(w);
    };

    // 1-3: header and intro.
    buildHeader();
    page->addGap(12);
    add(text(QStringLiteral("Soft greige canvas, white cards that float on it, one coral accent and warm macro colours for data. "
                            "Inter with tabular figures; pill-shaped everything."),
             EtType::body(), &EmberTideColors::inkMuted));

    // 4-5: colour.
    section(QStringLiteral("Colour"));
    // The names are plain text next to the tokens. A token renamed or added in the palette has to
    // be changed here as well. onPrimary carries a null token, which swatch() shows as white.
    add(swatches({{QStringLiteral("Surfaces"),
                   {{"canvas", &EmberTideColors::canvas},
                    {"surface", &EmberTideColors::surface},
                    {"sunken", &EmberTideColors::surfaceSunken},
                    {"line", &EmberTideColors::line}}},
                  {QStringLiteral("Ink"),
                   {{"ink", &EmberTideColors::ink}, {"inkMuted", &EmberTideColors::inkMuted}, {"inkSubtle", &EmberTideColors::inkSubtle}}},
                  {QStringLiteral("Brand"),
                   {{"primary", &EmberTideColors::primary}, {"onPrimary", nullptr}, {"primarySoft", &EmberTideColors::primarySoft}}},
                  {QStringLiteral("Data"),
                   {{"protein", &EmberTideColors::protein},
                    {"carbs", &EmberTideColors::carbs},
                    {"fat", &EmberTideColors::fat},
                    {"positive", &EmberTideColors::positive}}}},
                 palette));

    // 6-7: typography.
    section(QStringLiteral("Typography"));
    {
        // One type style with its sample. The metrics are written out as text and not read from
        // the style, so a change to a style needs the same change here.
        struct Specimen {
            const char *name;
            TextStyle style;
            const char *metrics;
            const char *sample;
        };
        const QList<Specimen> specimens{
            {"display", EtType::display(), "44/48 \u00B7 600", "1,480"},
            {"headline", EtType::headline(), "28/34 \u00B7 600", "Nutrition"},
            {"title", EtType::title(), "22/28 \u00B7 600", "Upper Body Hypertrophy"},
            {"stat", EtType::stat(), "24/28 \u00B7 600", "78.2"},
            {"section", EtType::section(), "17/22 \u00B7 600", "Curated Programs"},
            {"body", EtType::body(), "15/22 \u00B7 400", "Build your own plan."},
            {"bodyStrong", EtType::bodyStrong(), "15/22 \u00B7 600", "Chicken Salad"},
            {"label", EtType::label(), "13/18 \u00B7 500", "Lunch \u2022 450 kcal"},
            {"caption", EtType::caption(), "11/14 \u00B7 600", "TODAY'S PLAN"},
            {"micro", EtType::micro(), "10/12 \u00B7 600", "KCAL LEFT"},
        };
        QList<QWidget *> views;
        for (const Specimen &s : specimens)
            views << column({text(QString::fromUtf8(s.name) + QString::fromUtf8(" \u00B7 ") + QString::fromUtf8(s.metrics),
                                  EtType::micro(), &EmberTideColors::inkSubtle),
                             text(QString::fromUtf8(s.sample), s.style, &EmberTideColors::ink)},
                            2);
        add(card(column(views, 16)));
    }

    // 8-9: spacing and radii.
    section(QStringLiteral("Spacing & radii"));
    {
        // A column 8 apart whose items include the two gaps of 12 around the line of text.
        auto *spacing = new QWidget;
        auto *inner = new QVBoxLayout(spacing);
        inner->setContentsMargins(0, 0, 0, 0);
        // The layout adds no spacing of its own, because the gaps differ; each one is inserted by
        // hand.
        inner->setSpacing(0);
        for (int v : {4, 8, 12, 16, 20, 24, 32, 40}) {
            auto *number = text(QString::number(v), EtType::label(), &EmberTideColors::inkMuted);
            number->setFixedWidth(36);
            // The bar is drawn at three times the value so that small steps can be told apart: 4
            // becomes 12 pixels and 40 becomes 120. The number in front has a fixed width, so the
            // bars start on one line.
            QWidget *row = hRow({number, new Box(QSize(3 * v, 8), EtRadius::pill, &EmberTideColors::primarySoft)}, 0, false);
            // Takes up the rest of the row, so number and bar stay together on the left. The cast
            // relies on hRow() installing a QHBoxLayout.
            static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
            // The gap goes ahead of each row except the first, whose value is 4. A change to the
            // first value needs a change here too.
            if (v != 4)
                inner->addSpacing(8);
            inner->addWidget(row);
        }
        // The 12 is an item of its own in a column 8 apart, so it has 8 on both sides, 28 in all.
        inner->addSpacing(8 + 12 + 8);
        inner->addWidget(text(QString::fromUtf8("Gutter 20 \u00B7 card padding 20 \u00B7 card gap 16 \u00B7 section gap 28"),
                              EtType::label(), &EmberTideColors::inkMuted));
        inner->addSpacing(8 + 12 + 8);
        auto *corners = new QWidget;
        auto *wrap = new WrapLayout(corners, 12, 12);
        for (const auto &[label, radius] : QList<std::pair<QString, qreal>>{{"xs 8", 8}, {"sm 12", 12}, {"md 16", 16}, {"lg 20", 20},
                                                                              {"xl 28", 28}, {"pill", 999}})
            wrap->addWidget(corner(label, radius));
        inner->addWidget(corners, 0, Qt::AlignLeft);
        add(card(spacing));
    }

    // 10-13: elevation.
    section(QStringLiteral("Elevation"));
    {
        // Replaces the boxes of an earlier build, which are deleted with their list.
        m_elevation = {new ElevationBox(ElevationBox::e1), new ElevationBox(ElevationBox::e2), new ElevationBox(ElevationBox::glow)};
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        for (ElevationBox *b : m_elevation) {
            b->setParent(col);
            // Equal stretch and the ignored width hints of the boxes give three columns of the
            // same width.
            row->addWidget(b, 1);
        }
        page->add(row);
        page->addGap(8);
        // Chosen by the same dark flag that decides the borders in ElevationBox, so the note
        // describes the boxes above it.
        m_elevationNote = text(dark ? QStringLiteral("Dark mode: 1px line borders instead of shadows.")
                                    : QStringLiteral("Light mode: soft warm shadows, no borders."),
                               EtType::label(), &EmberTideColors::inkMuted);
        m_elevationNote->setObjectName(QStringLiteral("etElevationNote"));
        add(m_elevationNote);
    }

    // 14-15: motion.
    m_replay = new EtIconButton({.icon = QStringLiteral("replay_rounded"),
                                 .onTap =
                                     [self] {
                                         if (self)
                                             self->replay();
                                     },
                                 .semanticLabel = QStringLiteral("Replay animations"),
                                 .circle = false,
                                 .filled = true});
    m_replay->setObjectName(QStringLiteral("etReplay"));
    // The button has to exist before the heading, because the heading row takes it in and gives it
    // a parent.
    section(QStringLiteral("Motion"), m_replay);
    // The content is given as a function and not as a widget, so that replay() can have it made
    // again. The function captures nothing and so does not depend on the screen. The key starts at
    // the current count, and the next replay differs from it by one.
    m_motion = new KeyedSlot(
        [] {
            auto *bars = column({new EtCountUp({.value = 2550, .style = EtType::stat(), .format = etThousands, .token = &EmberTideColors::ink}),
                                 new EtProgressBar({.value = 0.7, .color = &EmberTideColors::protein, .height = 6}),
                                 new EtProgressBar({.value = 0.45, .color = &EmberTideColors::carbs, .height = 6})},
                                8);
            auto *row = new QWidget;
            auto *r = new QHBoxLayout(row);
            r->setContentsMargins(0, 0, 0, 0);
            r->setSpacing(20);
            r->addWidget(new EtMiniRing({1480, 0.58, QStringLiteral("LEFT")}), 0, Qt::AlignVCenter);
            r->addWidget(bars, 1, Qt::AlignVCenter);
            // The durations are a line of text and do not set the animations; a change of timing
            // elsewhere has to be repeated here.
            return column({text(QString::fromUtf8("Standard 220ms \u00B7 reveal 900ms \u00B7 press 120ms \u2192 0.97 \u00B7 tab dot 250ms "
                                                  "\u00B7 easeOutCubic"),
                                EtType::label(), &EmberTideColors::inkMuted),
                           row},
                          16);
        },
        m_replays);
    m_motion->setObjectName(QStringLiteral("etMotion"));
    add(card(m_motion));

    // 16-17: card.
    section(QString::fromUtf8("1 \u00B7 Card"));
    add(card(text(QStringLiteral("Surface, radius 28, padding 20, e1 shadow (a line border in dark mode)."), EtType::body(),
                  &EmberTideColors::ink)));

    // 18-23: buttons.
    section(QString::fromUtf8("2 \u00B7 Buttons"));
    // The empty handler makes the button respond without doing anything. The last sample of this
    // section has no handler at all, and that is what shows it as disabled.
    add(new EtButton({.secondary = false, .label = QStringLiteral("Start Workout"), .onPressed = [] {}}));
    page->addGap(12);
    add(new EtButton({.secondary = true, .label = QStringLiteral("Preview exercises"), .onPressed = [] {},
                      .icon = QStringLiteral("visibility_outlined")}));
    page->addGap(12);
    add(new EtButton({.secondary = false, .label = QStringLiteral("Disabled")}));

    // 24-25: filter chips.
    section(QString::fromUtf8("3 \u00B7 Filter chips"));
    {
        // setFilter() goes through this list, so chips of the old list must be out of it before
        // new ones come in.
        m_chips.clear();
        auto *chips = new QWidget;
        auto *wrap = new WrapLayout(chips, 8, 8);
        const QStringList labels{"All", "Muscle Group", "Duration", "Difficulty"};
        for (int i = 0; i < labels.size(); ++i) {
            // The captured index is both the chip's place in m_chips and the value stored as the
            // filter, so chips must be appended in label order. The selection comes from
            // m_filterIndex and survives a rebuild.
            auto *chip = new EtFilterChip({labels[i], i == m_filterIndex, [self, i] {
                                               if (self)
                                                   self->setFilter(i);
                                           }});
            m_chips << chip;
            wrap->addWidget(chip);
        }
        add(chips);
    }

    // 26-27: quick-add chips.
    section(QString::fromUtf8("4 \u00B7 Quick-add chips"));
    {
        auto *chips = new QWidget;
        auto *wrap = new WrapLayout(chips, 8, 8);
        wrap->addWidget(new EtQuickAddChip({QStringLiteral("Add Coffee"), QStringLiteral("coffee_outlined"), [] {}}));
        wrap->addWidget(new EtQuickAddChip({QStringLiteral("Water (250ml)"), QStringLiteral("water_drop_outlined"), [] {}}));
        add(chips);
    }

    // 28-29: search field.
    section(QString::fromUtf8("5 \u00B7 Search field"));
    // The controller belongs to the screen, so the new field shows the text typed into the old
    // one.
    add(new EtSearchField({QString::fromUtf8("Search exercises or programs\u2026"), m_search, {}}));

    // 30-31: rings.
    section(QString::fromUtf8("6 \u00B7 Kcal ring \u00B7 7 \u00B7 Mini ring"));
    {
        auto *rings = new QWidget;
        auto *wrap = new WrapLayout(rings, 20, 20);
        // Spreads the free width around the rings; when they do not fit side by side, they wrap
        // onto two lines.
        wrap->setRunAlignment(WrapLayout::RunAlignment::spaceAround);
        // Lines the rings up by their centres, where they would otherwise share an edge.
        wrap->setCrossCentred(true);
        wrap->addWidget(new EtKcalRing({1480, 0.58, 180}));
        wrap->addWidget(new EtMiniRing({1480, 0.58, QStringLiteral("LEFT")}));
        add(card(rings));
    }

    // 32-33: macro bars and legend.
    section(QString::fromUtf8("8 \u00B7 Macro bars \u00B7 9 \u00B7 Macro legend"));
    {
        // Spacing is 0 and the gaps are inserted by hand, because the one before the legend is
        // larger than those between the bars.
        auto *macros = new QWidget;
        auto *l = new QVBoxLayout(macros);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(new EtMacroBar({QStringLiteral("Protein"), 112, 160, &EmberTideColors::protein, QStringLiteral("g")}));
        l->addSpacing(12);
        l->addWidget(new EtMacroBar({QStringLiteral("Carbs"), 142, 250, &EmberTideColors::carbs, QStringLiteral("g")}));
        l->addSpacing(12);
        l->addWidget(new EtMacroBar({QStringLiteral("Fat"), 48, 60, &EmberTideColors::fat, QStringLiteral("g")}));
        // The gap of 8 is an item of the 12-apart column.
        l->addSpacing(12 + 8 + 12);
        // The legend repeats the bars' amounts as text, 112, 142 and 48 grams. They are not
        // linked, so both places need changing together.
        l->addWidget(new EtMacroLegend({{{QStringLiteral("Protein"), QStringLiteral("112g"), &EmberTideColors::protein},
                                         {QStringLiteral("Carbs"), QStringLiteral("142g"), &EmberTideColors::carbs},
                                         {QStringLiteral("Fat"), QStringLiteral("48g"), &EmberTideColors::fat}}}));
        add(card(macros));
    }

    // 34-35: capsule chart.
    section(QString::fromUtf8("10 \u00B7 Capsule chart"));
    {
        // The option values 0 and 1 are the range indices that capsules() understands. A further
        // option would need a case there, or it would show the twelve-month data.
        m_rangeSelect = new EtSelect<int>({.value = m_rangeIndex,
                                           .options = {{0, QStringLiteral("Last 6 Months")}, {1, QStringLiteral("Last Year")}},
                                           .onSelected = [self](int i) {
                                               if (self)
                                                   self->setRange(i);
                                           }});
        m_rangeSelect->setObjectName(QStringLiteral("etGalleryRange"));
        auto *top = hRow({text(QStringLiteral("Body Weight"), EtType::bodyStrong(), &EmberTideColors::ink), m_rangeSelect}, 8, false);
        // Gives the spare width to the title, item 0, which moves the select to the right end.
        static_cast<QHBoxLayout *>(top->layout())->setStretch(0, 1);
        // Uses the same stored index as the select above, so the two agree from the first paint
        // on.
        m_chart = new EtCapsuleChart(capsules(m_rangeIndex));
        // The select is a control inside the card, so this is the static card and not the one with
        // its own press effect.
        add(staticCard(column({top, m_chart}, 16), col));
    }

    // 36-37: stat blocks.
    section(QString::fromUtf8("11 \u00B7 Stat blocks"));
    // With equal set and no spacing, each block gets a third of the card's width, however long its
    // figures are.
    add(card(hRow({new EtStatBlock({.value = 78.2, .caption = QStringLiteral("Weight"), .decimals = 1, .unit = QStringLiteral("kg")}),
                   new EtStatBlock({.value = 3, .caption = QStringLiteral("This week"), .decimals = 0, .suffix = QStringLiteral("/5")}),
                   new EtStatBlock({.value = 12,
                                    .caption = QStringLiteral("Streak"),
                                    .decimals = 0,
                                    .unit = QStringLiteral("days"),
                                    .color = &EmberTideColors::primary})},
                  0, true)));

    // 38-39: record tiles.
    section(QString::fromUtf8("12 \u00B7 Record tiles"));
    {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        for (auto *tile : {new EtRecordTile({.icon = QStringLiteral("fitness_center_outlined"),
                                             .color = &EmberTideColors::inkMuted,
                                             .label = QStringLiteral("Bench Press"),
                                             .value = QStringLiteral("105"),
                                             .unit = QStringLiteral("kg"),
                                             .footnote = QStringLiteral("New PR! (Oct 12)"),
                                             .isNew = true}),
                           new EtRecordTile({.icon = QStringLiteral("trending_up_rounded"),
                                             .color = &EmberTideColors::carbs,
                                             .label = QStringLiteral("Deadlift"),
                                             .value = QStringLiteral("140"),
                                             .unit = QStringLiteral("kg"),
                                             .footnote = QStringLiteral("Last set: Aug 24"),
                                             .isNew = false})}) {
            tile->setParent(col);
            // Ignoring the width hint makes the two tiles equally wide although their texts differ
            // in length.
            tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(tile, 1);
        }
        page->add(row);
    }

    // 40-43: program cards and level badges.
    section(QString::fromUtf8("13 \u00B7 Program cards"));
    {
        auto *elite = new EtProgramCard({.level = EtLevel::advanced,
                                         .title = QStringLiteral("Elite Strength Phase 1"),
                                         .weeks = 8,
                                         .daysPerWeek = 5,
                                         .icon = QStringLiteral("fitness_center_outlined"),
                                         .width = 240,
                                         .photo = 0});
        auto *lean = new EtProgramCard({.level = EtLevel::intermediate,
                                        .title = QStringLiteral("Lean Muscle Build"),
                                        .weeks = 6,
                                        .daysPerWeek = 4,
                                        .icon = QStringLiteral("sports_gymnastics_outlined"),
                                        .width = 240,
                                        .photo = 1});
        const QList<QWidget *> cards{elite, lean};
        // The function holds pointers to the two finished cards, not instructions for making them,
        // so it passes the same widgets on whenever it runs. The margins come from the page, which
        // lets the carousel run past the column while its cards still start at the gutter.
        page->addBleed(new Bleed([cards](QMargins sides) { return carousel(sides, cards, 16); }));
        page->addGap(12);
        auto *levels = new QWidget;
        auto *wrap = new WrapLayout(levels, 8, 8);
        // Goes through the list of levels, so a level added to that list gets its badge here
        // without a change.
        for (EtLevel level : etLevelValues)
            wrap->addWidget(new EtLevelBadge(level));
        add(levels);
    }

    // 44-45: meal row.
    section(QString::fromUtf8("14 \u00B7 Meal row"));
    add(new EtMealRow({.title = QStringLiteral("Oatmeal with Blueberries"),
                       .subtitle = QString::fromUtf8("Breakfast \u2022 320 kcal"),
                       .icon = QStringLiteral("breakfast_dining_outlined"),
                       .color = &EmberTideColors::carbs,
                       .onTap = [] {}}));

    // 46-47: settings tiles.
    section(QString::fromUtf8("15 \u00B7 Settings tiles"));
    {
        // Starts from the stored value and reports to setSwitch(). The sample is separate from the
        // page's theme in spite of its dark mode icon.
        m_switchTile = new EtSwitchTile({.icon = QStringLiteral("dark_mode_outlined"),
                                         .title = QStringLiteral("Switch tile"),
                                         .value = m_switch,
                                         .onChanged = [self](bool on) {
                                             if (self)
                                                 self->setSwitch(on);
                                         }});
        auto *tiles = new QVBoxLayout;
        tiles->setContentsMargins(0, 0, 0, 0);
        tiles->setSpacing(12);
        // The tiles have different types, so the list is spelled as QWidget pointers; a bare
        // braced list could not deduce one type.
        for (QWidget *t : QList<QWidget *>{new EtSettingsTile({.icon = QStringLiteral("notifications_none_rounded"),
                                                               .title = QStringLiteral("Notifications"),
                                                               .unread = true,
                                                               .onTap = [] {}}),
                                           new EtSettingsTile({.icon = QStringLiteral("link_rounded"),
                                                               .title = QStringLiteral("Connected Apps"),
                                                               .caption = QStringLiteral("Apple Health"),
                                                               .onTap = [] {}}),
                                           m_switchTile}) {
            t->setParent(col);
            tiles->addWidget(t);
        }
        page->add(tiles);
    }

    // 48-51: section headers.
    section(QString::fromUtf8("16 \u00B7 Section header"));
    add(new EtSectionHeader({.title = QStringLiteral("Curated Programs"), .actionLabel = QStringLiteral("View All"), .onAction = [] {}}));
    add(new EtSectionHeader({.title = QStringLiteral("Individual Sessions"),
                             .icon = QStringLiteral("tune_rounded"),
                             .onIcon = [] {},
                             .iconLabel = QStringLiteral("Sort")}));
    add(new EtSectionHeader({.title = QStringLiteral("Achievements"), .pill = new EtPill(QStringLiteral("3 new"))}));

    // 52-53: tab bar.
    section(QString::fromUtf8("17 \u00B7 Floating tab bar"));
    m_tabBar = new EtTabBar({EtTabBar::items(), m_tabIndex, [self](int i) {
                                 if (self)
                                     self->setTab(i);
                             },
                             false});
    // The bar is made to float over a page; inside the list it needs a fixed height to take its
    // place among the other items.
    m_tabBar->setFixedHeight(EtTabBar::kThickness);
    add(m_tabBar);

    // 54-55: profile header.
    section(QString::fromUtf8("18 \u00B7 Profile header"));
    // The header has a control of its own for changing the photo, hence the static card again.
    add(staticCard(new EtProfileHeader({.initial = QStringLiteral("A"),
                                        .name = QStringLiteral("Darevuruv"),
                                        .subtitle = QString::fromUtf8("Fitness Enthusiast \u2022 Level 12"),
                                        .stats = {{QStringLiteral("124"), QStringLiteral("Workouts")},
                                                  {QStringLiteral("12k"), QStringLiteral("Kcal burned")},
                                                  {QStringLiteral("32"), QStringLiteral("Badges")}},
                                        .onChangePhoto = [] {}}),
                   col));

    // 56-57: overline.
    section(QString::fromUtf8("19 \u00B7 Overline"));
    add(column({new EtOverline(QStringLiteral("Monday, Sep 28")),
                text(QStringLiteral("Good morning, Duzi."), EtType::title(), &EmberTideColors::ink)},
               6));

    // 58-59: extras.
    section(QStringLiteral("Extras"));
    {
        auto *extras = new QWidget;
        auto *wrap = new WrapLayout(extras, 8, 8);
        wrap->setCrossCentred(true);
        wrap->addWidget(new EtBadge({QStringLiteral("local_fire_department_outlined"), QStringLiteral("12-day streak"),
                                     &EmberTideColors::primary, true}));
        wrap->addWidget(new EtBadge({QStringLiteral("military_tech_outlined"), QStringLiteral("Locked"), &EmberTideColors::fat, false}));
        wrap->addWidget(new EtPill(QStringLiteral("3 new")));
        wrap->addWidget(new EtThumb({QStringLiteral("rice_bowl_outlined"), &EmberTideColors::protein, 48}));
        // This box takes finished colours and not tokens, so it keeps the palette of this build
        // until the next one.
        wrap->addWidget(new EtIconBox({.icon = QStringLiteral("add_rounded"),
                                       .size = 40,
                                       .radius = 12,
                                       .color = palette.primary,
                                       .background = palette.primarySoft}));
        add(extras);
    }

    // The screen may have had its final size long before this list existed, so no resize event can
    // be counted on to size it.
    page->setGeometry(rect());
    // A child added to a parent that is already visible stays hidden until it is shown, which is
    // the case on a rebuild.
    page->show();
    if (scrolled > 0) {
        // The scroll bar clamps a value to its range. Without sizing the column first, the range
        // could still be 0, and a saved position of 600 would end up at the top.
        page->column()->adjustSize();
        page->verticalScrollBar()->setValue(scrolled);
    }
}
