/*
 * Draws the classic home tab as one scrolling column and keeps it in step with the cubit. The
 * constructor builds the parts that stay for the view's life (headline, trending cards, pills) and
 * an empty slot for the sections. A tap on a pill goes to the cubit, not to the pill itself; the
 * pill changes its look when the new state comes back through refresh. refresh also empties the
 * slot and fills it again from the state. Cards and rows keep pointers to catalog items, so the
 * catalog must outlive them.
 */
#include "presentation/home/home_velmora_view.h"

#include "core/design/drag_dismiss.h"
#include "core/design/horizontal_strip.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_text.h"
#include "core/design/styled_group.h"
#include "core/design/styled_tile.h"
#include "core/design/tappable.h"
#include "core/design/theme_data.h"
#include "core/design/velmora/velmora_color.h"
#include "core/design/velmora/velmora_palette.h"
#include "core/l10n_context.h"
#include "presentation/catalog/catalog_detail_screen.h"
#include "presentation/home/home_cubit.h"
#include "presentation/page/page_scroll_view.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/state_provider.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace {

VelmoraColor kindOf(const QWidget *w)
{
    return velmoraColor(themeOf(w));
}

// A trending recipe on a classic surface card: the green icon and the title; opens the item's page.
class TrendingCard : public Tappable {
public:
    static constexpr int kWidth = 156;
    static constexpr int kHeight = 132;

    TrendingCard(const CatalogItem &item, QWidget *parent) : Tappable(parent), m_item(&item)
    {
        setObjectName(QStringLiteral("trendingCard"));
        setAccessibleName(item.title);
        // The size is fixed, so the strip built in the constructor can use kHeight as its own
        // height.
        setFixedSize(kWidth, kHeight);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 14, 14, 14);
        column->setSpacing(0);
        auto *icon = new LarkIcon(item.icon, 24, &LarkColors::ink, this);
        icon->setFixedColor(VelmoraPalette::green());
        column->addWidget(icon, 0, Qt::AlignLeading);
        // The stretch takes up the spare height, which keeps the icon at the top and the title at
        // the bottom whether it has one line or two.
        column->addStretch(1);
        LarkTextConfig title;
        title.spans = {LarkTextSpan{item.title, larkTextStyle(16, 600, {}, 1.25), &LarkColors::ink}};
        title.maxLines = 2;
        column->addWidget(new LarkText(title, this));
    }

    QSize sizeHint() const override { return QSize(kWidth, kHeight); }

protected:
    // The open call gives a task that nobody waits for here; fireAndForget takes it, with a label
    // for this call site.
    void activate() override { fireAndForget(CatalogDetailScreen::open(this, *m_item), QStringLiteral("Trending card")); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VelmoraColor kind = kindOf(this);
        QPainterPath box;
        // A pen 1 wide is centred on the path, so the half-point inset makes the border cover 0 to
        // 1 instead of being cut in half at the widget's edge.
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        p.fillPath(box, VelmoraPalette::surface(kind));
        if (isHovered() || isPressed()) {
            QColor ripple = VelmoraPalette::green();
            // Pressed wins over hovered: a card that is both gets 0.16, a card that is merely
            // hovered 0.08.
            ripple.setAlphaF(isPressed() ? 0.16 : 0.08);
            p.fillPath(box, ripple);
        }
        p.strokePath(box, QPen(VelmoraPalette::cardBorder(), 1));
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, QRectF(rect()), 16, VelmoraPalette::green());
    }

private:
    const CatalogItem *m_item;
};

// A section pill: green with white text when selected, else the surface with black (light) or white
// (dark) text; its label in weight 600.
class Pill : public Tappable {
public:
    // The selected flag is just the starting look; activate runs onTap and leaves the flag to
    // setSelected.
    Pill(QString label, bool selected, std::function<void()> onTap, QWidget *parent)
        : Tappable(parent), m_label(std::move(label)), m_selected(selected), m_onTap(std::move(onTap))
    {
        setAccessibleName(m_label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected)
    {
        // refresh calls this on every pill for each state, so an unchanged pill returns here
        // without a repaint.
        if (selected == m_selected)
            return;
        m_selected = selected;
        update();
    }
    QString label() const { return m_label; }

    QSize sizeHint() const override
    {
        const QFontMetricsF fm(labelFont());
        // The advance is rounded up so the last glyph is not cut, then 16 is added on each side: a
        // label 40.3 wide gives 41 + 32 = 73.
        return QSize(int(std::ceil(fm.horizontalAdvance(m_label))) + 32, 36);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void activate() override
    {
        if (m_onTap)
            m_onTap();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VelmoraColor kind = kindOf(this);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath box;
        // Half the height as radius makes the ends full semicircles: at 36 high the inset box is
        // 34 high, so the radius is 17.
        box.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(box, m_selected ? VelmoraPalette::green() : VelmoraPalette::surface(kind));
        if (!m_selected)
            p.strokePath(box, QPen(VelmoraPalette::cardBorder(), 1));
        // A selected pill is already green, so the hover tint is kept for the others.
        if (isHovered() && !m_selected) {
            QColor tint = VelmoraPalette::green();
            tint.setAlphaF(0.08);
            p.fillPath(box, tint);
        }
        p.setFont(labelFont());
        p.setPen(m_selected ? VelmoraPalette::white() : VelmoraPalette::onSurface(kind));
        p.drawText(rect(), Qt::AlignCenter, m_label);
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, QRectF(rect()), height() / 2.0, VelmoraPalette::green());
    }

private:
    // Shared by sizeHint and paintEvent. The text must be measured in the font it is drawn with,
    // or the label would not fit its pill.
    QFont labelFont() const
    {
        QFont f = font();
        f.setPixelSize(14);
        f.setWeight(QFont::DemiBold);
        return f;
    }

    QString m_label;
    bool m_selected;
    std::function<void()> m_onTap;
};

// A section's header: "Screens · 18", 12 points, in green.
class GreenLabel : public View {
public:
    GreenLabel(QString text, QWidget *parent) : View(parent), m_text(std::move(text))
    {
        setObjectName(QStringLiteral("sectionHeader"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QString text() const { return m_text; }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(labelFont());
        // The 4 extra points of height are split above and below the text, as it is drawn
        // vertically centred.
        return QSize(int(std::ceil(fm.horizontalAdvance(m_text))), int(std::ceil(fm.height())) + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(labelFont());
        p.setPen(VelmoraPalette::green());
        p.drawText(rect(), Qt::AlignLeading | Qt::AlignVCenter, m_text);
    }

private:
    // Used for both measuring and drawing, so a change here keeps the two in agreement.
    QFont labelFont() const
    {
        QFont f = font();
        f.setPixelSize(12);
        f.setWeight(QFont::Normal);
        return f;
    }
    QString m_text;
};

}  // namespace

// The cubit is looked up from the parent, and the assert below stops a debug build when none is
// provided there.
HomeVelmoraView::HomeVelmoraView(QWidget *parent)
    : View(parent), m_cubit(StateProvider::of<HomeCubit>(parent)), m_scroll(new PageScrollView(true, 1120, this))
{
    setObjectName(QStringLiteral("homeVelmora"));
    Q_ASSERT(m_cubit);
    DragDismiss::install(m_scroll);
    const AppLocalizations &t = l10n(this);
    const HomeState &state = m_cubit->state();
    QWidget *content = m_scroll->content();
    QVBoxLayout *column = m_scroll->column();

    auto *headline = new LarkText(t.homeHeadingLead() + QLatin1Char(' ') + t.homeHeadingStrong(),
                                  larkTextStyle(20, 700, {}, 1.5), &LarkColors::ink, content);
    headline->setObjectName(QStringLiteral("headline"));
    column->addWidget(headline);
    column->addSpacing(16);

    HorizontalStripConfig trending;
    trending.spacing = 12;
    trending.height = TrendingCard::kHeight;
    for (const CatalogItem *item : state.trending)
        trending.items << new TrendingCard(*item, content);
    m_trending = new HorizontalStrip(trending, content);
    m_trending->setObjectName(QStringLiteral("trendingRow"));
    column->addWidget(m_trending);
    column->addSpacing(16);

    HorizontalStripConfig pills;
    pills.spacing = 8;
    // The pill for no filter must go in first, because refresh treats index 0 as that pill.
    auto *all = new Pill(t.filterAll(), !state.selected, [this] { m_cubit->selectSection(std::nullopt); }, content);
    all->setObjectName(QStringLiteral("section-chip-all"));
    m_pills << all;
    // Counts the sections that get a pill, not their place in catalogSections(), so the object
    // names run from 1 without a gap where component is skipped.
    int position = 0;
    for (CatalogSection section : catalogSections()) {
        if (section == CatalogSection::component)
            continue;
        ++position;
        // The section is captured by value because the loop variable is gone by the time the pill
        // is tapped.
        auto *pill = new Pill(catalogSectionLocalized(section, t), state.selected == section,
                              [this, section] { m_cubit->selectSection(section); }, content);
        pill->setObjectName(QStringLiteral("section-chip-") + QString::number(position));
        m_pills << pill;
    }
    for (Tappable *pill : m_pills)
        pills.items << pill;
    m_pillRow = new HorizontalStrip(pills, content);
    m_pillRow->setObjectName(QStringLiteral("pillRow"));
    column->addWidget(m_pillRow);

    // A nested layout of its own lets refresh clear the sections without touching the headline,
    // cards and pills above it.
    m_sectionSlot = new QVBoxLayout;
    m_sectionSlot->setContentsMargins(0, 0, 0, 0);
    m_sectionSlot->setSpacing(0);
    column->addLayout(m_sectionSlot);
    // The cubit emits on changes, not on connection, so the first content needs the direct call to
    // refresh below.
    connect(m_cubit, &HomeCubit::stateChanged, this, &HomeVelmoraView::refresh);
    refresh(state);
}

QStringList HomeVelmoraView::sectionHeaders() const
{
    return m_headers;
}

// Takes the full state and redraws from it without looking at the previous one, so it can be
// called at any time after the constructor has made the pills, the pill row and the slot.
void HomeVelmoraView::refresh(const HomeState &state)
{
    for (int i = 0; i < m_pills.size(); ++i) {
        // Pill 0 is selected when there is no filter. Pill i is compared with the section at i -
        // 1, so pill 3 is matched with index 2. As component has no pill, this pairing needs it to
        // come after every section that has one.
        const bool selected = i == 0 ? !state.selected : state.selected && *state.selected == catalogSections().at(i - 1);
        // The cast holds because the constructor puts nothing but Pill objects into m_pills.
        static_cast<Pill *>(m_pills[i])->setSelected(selected);
        if (selected)
            m_pillRow->reveal(m_pills[i]);
    }
    // takeAt hands the layout item over to the caller, so it is deleted here. Spacers have no
    // widget and skip the inner block; widgets are hidden at once, since deleteLater removes them
    // later and they would overlap the new rows until then.
    while (QLayoutItem *item = m_sectionSlot->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // Rebuilt along with the widgets, so sectionHeaders() matches what is shown.
    m_headers.clear();
    const AppLocalizations &t = l10n(this);
    QWidget *content = m_scroll->content();
    for (const auto &[section, items] : state.sections) {
        // The count is the number of items in the section, so a section without items still gets a
        // header, ending in 0.
        const QString header = catalogSectionLocalized(section, t) + QStringLiteral(" · ") + QString::number(items.size());
        m_headers << header;
        m_sectionSlot->addSpacing(20);
        m_sectionSlot->addWidget(new GreenLabel(header, content));
        m_sectionSlot->addSpacing(8);
        StyledGroupConfig rows;
        for (const CatalogItem *item : items) {
            StyledTileConfig tile;
            tile.icon = item->icon;
            tile.title = item->title;
            tile.subtitle = item->summary;
            // The page is opened from the view, not from the row, because a later refresh deletes
            // the row while the view stays. The closure holds the pointer to the item, not a copy.
            tile.onTap = [this, item] {
                fireAndForget(CatalogDetailScreen::open(this, *item), QStringLiteral("Home row"));
            };
            auto *row = new StyledTile(tile, content);
            row->setSubtitleMaxLines(2);
            rows.rows << row;
        }
        auto *block = new StyledGroup(rows, content);
        block->setObjectName(QStringLiteral("sectionBlock"));
        m_sectionSlot->addWidget(block);
    }
}

void HomeVelmoraView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The scroll view is in no layout, so its size has to be set by hand here.
    m_scroll->setGeometry(rect());
}
