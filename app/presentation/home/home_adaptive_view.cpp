/*
 * Lays out the home page in one scrolling column and keeps its chips and catalog groups in step
 * with HomeCubit. The constructor builds everything but the groups from the cubit's current state,
 * then leaves a filter on the heading that builds them after its first paint. Tapping a section
 * chip only tells the cubit; the new state comes back through refresh(), which updates the chips
 * and replaces the groups. A pending flag joins the two routes, so whichever builds the groups
 * first turns the delayed build into a no-op.
 */
#include "presentation/home/home_adaptive_view.h"

#include "core/design/drag_dismiss.h"
#include "core/design/horizontal_strip.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/section_header.h"
#include "core/design/tab_order.h"
#include "core/design/tappable.h"
#include "core/design/theme_data.h"
#include "core/design/two_tone_heading.h"
#include "core/l10n_context.h"
#include "presentation/catalog/balanced_columns.h"
#include "presentation/catalog/catalog_detail_screen.h"
#include "presentation/catalog/catalog_group.h"
#include "presentation/home/home_cubit.h"
#include "presentation/samples/fitness/fitness_onboarding_flow.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/skills/skill_carousel.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/state_provider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The featured entry: the fitness onboarding flow on an ink card, with its button.
class FeaturedFlowCard : public View {
public:
    // Hands its button back through the reference, which lets the page keep it in m_flowButton
    // without searching the card's children.
    FeaturedFlowCard(QWidget *parent, LarkButton *&button) : View(parent)
    {
        setObjectName(QStringLiteral("featuredFlowCard"));
        const AppLocalizations &t = l10n(this);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(0);
        LarkTextConfig tag;
        // Colours are passed as pointers to LarkColors members, which name a role in the palette
        // and not a fixed colour.
        tag.spans = {LarkTextSpan{t.homeFlowTag(), larkTextStyle(12, 700, 0.8), &LarkColors::onInk, 0.55}};
        column->addWidget(new LarkText(tag, this));
        column->addSpacing(8);
        auto *title = new LarkText(t.homeFlowTitle(), larkTextStyle(26, 800, -1.2, 1.08), &LarkColors::onInk, this);
        title->setObjectName(QStringLiteral("flowTitle"));
        column->addWidget(title);
        column->addSpacing(6);
        LarkTextConfig body;
        body.spans = {LarkTextSpan{t.homeFlowBody(), larkTextStyle(15, 400, {}, 1.4), &LarkColors::onInk, 0.7}};
        column->addWidget(new LarkText(body, this));
        column->addSpacing(16);
        LarkButtonConfig cta;
        cta.label = t.homeFlowCta();
        cta.trailingIcon = QStringLiteral("arrow_forward");
        cta.variant = LarkButtonVariant::inverse;
        cta.size = LarkButtonSize::medium;
        // The tap does not wait for the flow to end. Capturing the card is sound because the
        // button is its child and is destroyed with it.
        cta.onTap = [this] { fireAndForget(FitnessOnboardingFlow::open(this), QStringLiteral("Home fitness flow")); };
        button = new LarkButton(cta, this);
        button->setObjectName(QStringLiteral("flowButton"));
        column->addWidget(button, 0, Qt::AlignLeading);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 24, 24);
        // The palette is looked up at every paint, so a repaint after a theme change picks up the
        // new ink. There is no outline, so the box can fill the whole rectangle.
        p.fillPath(box, lark(this).ink);
    }
};

// A trending recipe: icon on a track square, section, title and summary; opens the item's page.
class FeatureCard : public Tappable {
public:
    static constexpr int kWidth = 176;
    static constexpr int kHeight = 164;

    // Keeps the item's address, not a copy, so the catalog entry must outlive the card. The size
    // is fixed: 14 px margins leave 148 x 136 px for the content.
    FeatureCard(const CatalogItem &item, QWidget *parent) : Tappable(parent), m_item(&item)
    {
        setObjectName(QStringLiteral("featureCard"));
        setAccessibleName(item.title);
        setAccessibleDescription(item.summary);
        setFixedSize(kWidth, kHeight);
        const AppLocalizations &t = l10n(this);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 14, 14, 14);
        column->setSpacing(0);
        auto *square = new IconTile(item.icon, this);
        column->addWidget(square, 0, Qt::AlignLeading);
        // Takes up the spare height, which keeps the icon at the top and the texts at the bottom
        // however many lines the summary needs.
        column->addStretch(1);
        LarkTextConfig section;
        section.spans = {LarkTextSpan{catalogSectionLocalized(item.section, t).toUpper(), larkTextStyle(10, 700, 0.8),
                                      &LarkColors::inkSubtle}};
        section.wrap = false;
        section.elide = true;
        column->addWidget(new LarkText(section, this));
        column->addSpacing(2);
        LarkTextConfig title;
        title.spans = {LarkTextSpan{item.title, larkTextStyle(15, 700), &LarkColors::ink}};
        title.wrap = false;
        title.elide = true;
        column->addWidget(new LarkText(title, this));
        column->addSpacing(2);
        LarkTextConfig summary;
        summary.spans = {LarkTextSpan{item.summary, larkTextStyle(12, 400, {}, 1.3), &LarkColors::inkMuted}};
        // The section and title are held to one line and the summary to two, because the card
        // cannot grow for a longer translation.
        summary.maxLines = 2;
        column->addWidget(new LarkText(summary, this));
    }

    const CatalogItem &item() const { return *m_item; }
    QSize sizeHint() const override { return QSize(kWidth, kHeight); }

protected:
    void activate() override
    {
        fireAndForget(CatalogDetailScreen::open(this, *m_item), QStringLiteral("Trending card"));
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        QPainterPath box;
        // A 1 px pen is centred on its path, so the box is drawn in by half a pixel on each side.
        // On the widget's edge, the outer half of the line would be clipped.
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        p.fillPath(box, c.fill);
        // The tint lies over the fill but under the outline. Pressed wins over hovered, so a card
        // that is both gets 0.08 and not 0.05.
        if (isHovered() || isPressed()) {
            QColor overlay = c.ink;
            overlay.setAlphaF(isPressed() ? 0.08 : 0.05);
            p.fillPath(box, overlay);
        }
        p.strokePath(box, QPen(c.line, 1));
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, QRectF(rect()), 20, c.ink);
    }

private:
    // The 40 x 40 track square with the icon in ink.
    class IconTile : public View {
    public:
        IconTile(const QString &icon, QWidget *parent) : View(parent)
        {
            setFixedSize(40, 40);
            auto *centre = new QHBoxLayout(this);
            centre->setContentsMargins(0, 0, 0, 0);
            centre->addWidget(new LarkIcon(icon, 20, &LarkColors::ink, this), 0, Qt::AlignCenter);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath box;
            box.addRoundedRect(QRectF(rect()), 12, 12);
            p.fillPath(box, lark(this).track);
        }
    };

    const CatalogItem *m_item;
};

// Builds one count card: icon, number and label stacked in an inner widget that is handed to a
// LarkCard. The count is turned into text here, once, so a later change of the number needs a new
// card or a new text.
LarkCard *statCard(QWidget *parent, const QString &icon, int count, const QString &label)
{
    auto *inner = new QWidget(parent);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new LarkIcon(icon, 18, &LarkColors::inkMuted, inner), 0, Qt::AlignLeading);
    column->addSpacing(4);
    const TextTheme &theme = themeOf(parent).textTheme;
    TextStyle big = theme.titleLarge;
    // Drops the colour that comes with the theme's text style, leaving the choice to the
    // LarkColors role passed beside it. The label below does the same.
    big.color.reset();
    auto *value = new LarkText(QString::number(count), big, &LarkColors::ink, inner);
    value->setObjectName(QStringLiteral("statValue"));
    column->addWidget(value);
    TextStyle small = theme.labelSmall;
    small.color.reset();
    LarkTextConfig name;
    name.spans = {LarkTextSpan{label, small, &LarkColors::inkMuted}};
    name.wrap = false;
    name.elide = true;
    auto *text = new LarkText(name, inner);
    text->setObjectName(QStringLiteral("statLabel"));
    column->addWidget(text);
    auto *card = new LarkCard(LarkCardConfig{inner, QMargins(16, 14, 16, 14)}, parent);
    card->setObjectName(QStringLiteral("statCard"));
    return card;
}

// Builds the page's pending groups in the event-loop turn after the heading first paints, so that
// the frame goes out first.
class HomeGroupsAfterPaint : public QObject {
public:
    // Being the heading's child, the filter goes away with the heading if that is destroyed before
    // it ever paints.
    HomeGroupsAfterPaint(QWidget *heading, HomeAdaptiveView *view) : QObject(heading), m_view(view) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Makes the filter fire once. deleteLater() takes effect only later, and a second
            // paint before then would otherwise queue another build.
            watched->removeEventFilter(this);
            QPointer<HomeAdaptiveView> view = m_view;
            // The filter runs before the heading has handled its paint event, so building here
            // would hold up the very frame that should go out first. The queued call runs in a
            // later turn of the event loop, and is dropped if the view is gone by then.
            QMetaObject::invokeMethod(
                m_view, [view] { if (view) view->buildPendingGroups(); }, Qt::QueuedConnection);
            deleteLater();
        }
        // Lets the event go on to the heading; returning true would swallow the paint and leave it
        // blank.
        return false;
    }

private:
    HomeAdaptiveView *m_view;
};

}  // namespace

// The order of the calls below is the order on the page, since each part is added to the end of
// the same column. Trending cards and counts are read from the state here only; later states reach
// just the chips and the groups.
HomeAdaptiveView::HomeAdaptiveView(QWidget *parent)
    : View(parent), m_cubit(StateProvider::of<HomeCubit>(parent)), m_scroll(new PageScrollView(true, 1120, this))
{
    setObjectName(QStringLiteral("homeAdaptive"));
    Q_ASSERT(m_cubit);
    DragDismiss::install(m_scroll);
    const AppLocalizations &t = l10n(this);
    const HomeState &state = m_cubit->state();
    QWidget *content = m_scroll->content();
    QVBoxLayout *column = m_scroll->column();

    TwoToneHeadingConfig headingConfig;
    headingConfig.lead = t.homeHeadingLead();
    headingConfig.strong = t.homeHeadingStrong();
    headingConfig.fontSize = 30;
    auto *heading = new TwoToneHeading(headingConfig, content);
    column->addWidget(heading);
    column->addSpacing(16);
    column->addWidget(new FeaturedFlowCard(content, m_flowButton));

    m_trendingHeader = new SectionHeader(SectionHeaderConfig{t.homeTrending(int(state.trending.size()))}, content);
    m_trendingHeader->setObjectName(QStringLiteral("trendingHeader"));
    column->addWidget(m_trendingHeader);
    HorizontalStripConfig trending;
    trending.spacing = 12;
    // The strip takes its height from the cards' fixed height, so changing kHeight changes both.
    trending.height = FeatureCard::kHeight;
    for (const CatalogItem *item : state.trending)
        trending.items << new FeatureCard(*item, content);
    m_trending = new HorizontalStrip(trending, content);
    m_trending->setObjectName(QStringLiteral("trendingRow"));
    column->addWidget(m_trending);

    column->addSpacing(16);
    auto *stats = new QHBoxLayout;
    stats->setSpacing(8);
    m_stats = {statCard(content, QStringLiteral("bolt"), state.featureCount, t.statFeatures()),
               statCard(content, QStringLiteral("widgets"), state.componentCount, t.statComponents()),
               statCard(content, QStringLiteral("auto_awesome"), state.skillCount, t.statSkills())};
    for (LarkCard *card : m_stats)
        stats->addWidget(card, 1);
    column->addLayout(stats);

    m_carousel = new SkillCarousel(content);
    column->addWidget(m_carousel);
    column->addSpacing(16);

    HorizontalStripConfig chips;
    chips.spacing = 8;
    // The first chip stands for no section: it clears the selection and starts out selected when
    // the state has none. selectChips() relies on it being at index 0.
    auto *all = new LarkChip(LarkChipConfig{t.filterAll(), !state.selected, [this] { m_cubit->selectSection(std::nullopt); }},
                             content);
    all->setObjectName(QStringLiteral("chip-all"));
    m_chips << all;
    for (CatalogSection section : catalogSections()) {
        if (section == CatalogSection::component)
            continue;
        auto *chip = new LarkChip(LarkChipConfig{catalogSectionLocalized(section, t), state.selected == section,
                                                 [this, section] { m_cubit->selectSection(section); }},
                                  content);
        // The object name is built from catalogSectionLabel(), not from the localized text on the
        // chip, so it does not depend on the localizations object.
        chip->setObjectName(QStringLiteral("chip-") + catalogSectionLabel(section).toLower());
        m_chips << chip;
    }
    for (LarkChip *chip : m_chips)
        chips.items << chip;
    m_chipRow = new HorizontalStrip(chips, content);
    m_chipRow->setObjectName(QStringLiteral("chipRow"));
    column->addWidget(m_chipRow);

    // An empty layout that holds the groups' place at the end of the column. buildGroups() swaps
    // its content without touching the rest of the page.
    m_groupSlot = new QVBoxLayout;
    m_groupSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_groupSlot);
    connect(m_cubit, &HomeCubit::stateChanged, this, &HomeAdaptiveView::refresh);
    selectChips(state);
    // The groups sit below everything above, out of a first frame's sight at the usual window
    // sizes, and cost more than the rest of the page: they are built once the page has painted.
    m_groupsPending = true;
    // Installed last, once the pending flag is set. If the heading is not painted, the groups wait
    // until columns() is called or a new state arrives.
    heading->installEventFilter(new HomeGroupsAfterPaint(heading, this));
}

// Callers get a built widget at any time, but should not keep the pointer across a state change,
// because buildGroups() replaces the object.
BalancedColumns *HomeAdaptiveView::columns()
{
    buildPendingGroups();
    return m_columns;
}

void HomeAdaptiveView::buildPendingGroups()
{
    // Reads the cubit's state at the time of the call, so a delayed build shows the current
    // selection and not the one the page was constructed with.
    if (m_groupsPending)
        buildGroups(m_cubit->state());
}

// Runs on each state change. If that happens before the first paint, the groups are built here and
// the queued build later finds nothing to do.
void HomeAdaptiveView::refresh(const HomeState &state)
{
    selectChips(state);
    buildGroups(state);
}

// Brings the existing chips in line with the state instead of making new ones, so m_chips and the
// pointers handed out by chips() stay valid.
void HomeAdaptiveView::selectChips(const HomeState &state)
{
    int index = 0;
    for (LarkChip *chip : std::as_const(m_chips)) {
        const bool selected = index == 0 ? !state.selected
                                         : state.selected && *state.selected == catalogSections().at(index - 1);
        // Only chips whose selection changed get a new config. Moving from one chip to another
        // touches two and leaves the others alone.
        if (chip->config().selected != selected) {
            LarkChipConfig c = chip->config();
            c.selected = selected;
            chip->setConfig(c);
        }
        // Runs for the selected chip even when its config did not change, so each new state brings
        // it into view in the strip.
        if (selected)
            m_chipRow->reveal(chip);
        ++index;
    }
}

// Replaces the whole set of groups with one made from the given state. Clearing the flag first
// means that a delayed build still in the queue does not repeat the work.
void HomeAdaptiveView::buildGroups(const HomeState &state)
{
    m_groupsPending = false;
    if (m_columns) {
        // deleteLater() keeps the old columns alive until control is back in the event loop, so
        // they are taken out of the layout and hidden at once. Otherwise they could still show
        // beside the new ones.
        m_groupSlot->removeWidget(m_columns);
        m_columns->hide();
        m_columns->deleteLater();
    }
    const AppLocalizations &t = l10n(this);
    BalancedColumnsConfig config;
    for (const auto &[section, items] : state.sections) {
        config.children << new CatalogGroup(catalogSectionLocalized(section, t), items, m_scroll->content());
        // A group weighs its item count plus a fixed 2, so it counts for more than its items
        // alone: 5 items weigh 7 and 1 item weighs 3.
        config.weights << int(items.size()) + 2;
    }
    m_columns = new BalancedColumns(config, m_scroll->content());
    m_columns->setObjectName(QStringLiteral("homeColumns"));
    m_groupSlot->addWidget(m_columns);
    // Qt appends new widgets to the end of the window's focus chain, past the sidebar and the toolbar
    // built after the page: Tab goes from the last chip into the groups, as they stand on the page.
    TabOrder::follow(m_chips.isEmpty() ? nullptr : m_chips.last(), m_columns);
}

// No layout manages the scroll view, so it has to be resized by hand here to go on filling the
// page.
void HomeAdaptiveView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    m_scroll->setGeometry(rect());
}
