/*
 * Shows a browse page of suggestions and counted tiles for a blank query, and otherwise the
 * matching entries under headings. A changed trimmed query or locale goes through rebuild(), which
 * makes a new content widget, moves over the parts whose entries and texts are unchanged, and
 * drops the rest with the old content. Chips and tiles do not set the query themselves: they hand
 * their text to m_fill, and the page changes once setQuery() is called. Several accessors find
 * parts by object name, so those names must stay in step with the builders.
 */
#include "presentation/search/search_view.h"

#include "core/design/drag_dismiss.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_grouped_section.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/section_header.h"
#include "core/l10n_context.h"
#include "presentation/catalog/catalog_group.h"
#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/search/search_results.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/skills/skill_item.h"
#include "presentation/skills/skill_tile.h"
#include "toolkit/scope.h"
#include "toolkit/wrap_layout.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

// The browse tiles in columns of at most 240, 76 high, 10 apart both ways; as tall as its rows.
class BrowseGrid : public View {
public:
    explicit BrowseGrid(QWidget *parent) : View(parent)
    {
        setObjectName(QStringLiteral("browseGrid"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    // Tiles get their place in resizeEvent(), so they are added before the grid is laid out.
    // updateGeometry() makes the surrounding layout ask for the height again, as another tile may
    // start a new row.
    void add(BrowseTile *tile)
    {
        tile->setParent(this);
        m_tiles << tile;
        updateGeometry();
    }
    const QList<BrowseTile *> &tiles() const { return m_tiles; }

    static int columnsFor(int width)
    {
        const int step = SearchView::kBrowseMaxColumnWidth + SearchView::kBrowseSpacing;
        // With a maximum of 240 and a gap of 10 the step is 250: a width of 480 gives ceil(1.92) =
        // 2 columns and 501 gives 3. The minimum of one keeps the divisions by the column count
        // valid at width 0.
        return std::max(1, int(std::ceil(qreal(width) / step)));
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const int columns = columnsFor(width);
        // Rounds up, so a partly filled last row counts: 7 tiles in 2 columns make 4 rows, 4 * 76
        // + 3 * 10 = 334 high. Without tiles the height is 0, not a negative gap.
        const int rows = int((m_tiles.size() + columns - 1) / columns);
        return rows <= 0 ? 0 : rows * SearchView::kBrowseTileHeight + (rows - 1) * SearchView::kBrowseSpacing;
    }
    QSize sizeHint() const override { return QSize(480, heightForWidth(480)); }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        View::resizeEvent(event);
        const int columns = columnsFor(width());
        const int gap = SearchView::kBrowseSpacing;
        const qreal w = (width() - gap * (columns - 1)) / qreal(columns);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int i = 0; i < m_tiles.size(); ++i) {
            const int column = i % columns;
            const int row = i / columns;
            // Both edges are rounded from their exact position instead of rounding the width once,
            // so errors do not add up and the last column ends at the view's edge. At 501 wide
            // with 3 columns the tiles span 0 to 160, 170 to 331 and 341 to 501.
            const int x0 = int(std::round(column * (w + gap)));
            const int x1 = int(std::round(column * (w + gap) + w));
            // Mirrors the column for right-to-left: the distance of its right edge from the left
            // becomes its distance from the right, so column 0 of that example starts at 341.
            const int x = rtl ? width() - x1 : x0;
            m_tiles[i]->setGeometry(x, row * (SearchView::kBrowseTileHeight + gap), x1 - x0, SearchView::kBrowseTileHeight);
        }
    }

private:
    QList<BrowseTile *> m_tiles;
};

// ---------------------------------------------------------------------------------------- BrowseTile

BrowseTile::BrowseTile(QString label, int count, QString fillText, std::function<void()> onTap, QWidget *parent)
    : Tappable(parent), m_label(std::move(label)), m_count(count), m_fillText(std::move(fillText)),
      m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("browseTile"));
    // Label and count are painted, not child widgets, so this name is what gives them to a screen
    // reader.
    setAccessibleName(m_label + QLatin1Char(' ') + QString::number(m_count));
}

QSize BrowseTile::sizeHint() const
{
    return QSize(SearchView::kBrowseMaxColumnWidth, SearchView::kBrowseTileHeight);
}

void BrowseTile::activate()
{
    // A copy, because the tap can replace the page this tile belongs to; the running callback then
    // does not depend on the tile's member.
    const std::function<void()> onTap = m_onTap;
    if (onTap)
        onTap();
}

void BrowseTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(box, c.fill);
    if (isHovered() || isPressed()) {
        QColor overlay = c.ink;
        overlay.setAlphaF(isPressed() ? 0.08 : 0.05);
        p.fillPath(box, overlay);
    }
    QFont labelFont = font();
    labelFont.setPixelSize(15);
    labelFont.setWeight(QFont::Bold);
    QFont countFont = labelFont;
    countFont.setWeight(QFont::DemiBold);
    const QString count = QString::number(m_count);
    const QFontMetricsF cfm(countFont);
    const qreal countWidth = cfm.horizontalAdvance(count);
    const QRectF inner = QRectF(rect()).adjusted(16, 0, -16, 0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The count's width and a gap of 8 are reserved first and the label is elided to the rest, so
    // the two never overlap. In a tile 240 wide with a count 18 wide the label gets 208 - 26 =
    // 182.
    QRectF labelRect = inner.adjusted(0, 0, -(countWidth + 8), 0);
    QRectF countRect(inner.right() - countWidth, inner.top(), countWidth, inner.height());
    if (rtl) {
        // Right-to-left swaps the sides and leaves both widths as they are.
        labelRect.moveRight(inner.right());
        countRect.moveLeft(inner.left());
    }
    p.setFont(labelFont);
    p.setPen(c.ink);
    const QFontMetricsF lfm(labelFont);
    p.drawText(labelRect, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
               lfm.elidedText(m_label, Qt::ElideRight, labelRect.width()));
    p.setFont(countFont);
    p.setPen(c.inkMuted);
    p.drawText(countRect, Qt::AlignCenter, count);
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, QRectF(rect()), 16, c.ink);
}

// ---------------------------------------------------------------------------------------- SearchView

SearchView::SearchView(QString query, Fill fill, QWidget *parent)
    : View(parent), m_query(std::move(query)), m_fill(std::move(fill)), m_scroll(new PageScrollView(true, 1120, this))
{
    setObjectName(QStringLiteral("searchView"));
    DragDismiss::install(m_scroll);
    // Needs m_scroll, whose content becomes the parent of everything built here.
    rebuild();
}

void SearchView::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    // The same trimmed text gives the same view.
    const bool same = query.trimmed() == m_query.trimmed();
    // Stored even when the page stays, so the next call compares against the latest raw text,
    // spaces included.
    m_query = query;
    if (!same)
        rebuild();
}

void SearchView::rebuild()
{
    const QString locale = l10n(this).localeName();
    const bool browse = m_query.trimmed().isEmpty();
    const SearchResults results = browse ? SearchResults{} : SearchResults::of(m_query);
    // Another text that finds the same entries ("a", then "A") shows the same view: keep it.
    const bool sameTexts = m_built && m_builtFor == locale;
    // Only a page with results can be kept. A page without any quotes the query in its title, so a
    // new text there needs a new build, and m_shown is unset for it as well as for the browse
    // page.
    if (sameTexts && !browse && m_shown && !results.isEmpty() && m_shown->features == results.features
        && m_shown->components == results.components && m_shown->skills == results.skills)
        return;

    // Groups that list the same entries in the same texts move over to the new build as they are.
    Reusable old;
    // Collected while m_content is still the old page, because groups() searches it. After a
    // locale change nothing is taken over, since the old widgets carry texts in the old language.
    if (sameTexts && m_shown) {
        old.groups = groups();
        old.skills = m_shownSkills;
        old.skillsHeader = m_skillsHeader;
        old.skillsSection = m_skillsSection;
    }
    // Cleared before building, so that a browse page or an empty result does not keep pointers to
    // widgets that go away with the old content.
    m_shown.reset();
    m_shownSkills.clear();
    m_skillsHeader = nullptr;
    m_skillsSection = nullptr;
    QWidget *previous = m_content;
    // Built under the page, so the parts read the texts in scope.
    m_grid = nullptr;
    m_content = new QWidget(m_scroll->content());
    m_content->setObjectName(QStringLiteral("searchContent"));
    m_content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (browse)
        buildBrowse(column, m_content);
    else
        buildResults(results, old, column, m_content);
    if (previous) {
        // The new content takes the old one's place: showing it at that size lays it out once at its
        // real width, not first at the size it was made with.
        m_content->setGeometry(previous->geometry());
        // What was taken over has left it already.
        previous->hide();
        // Deferred, because rebuild() may be running inside the tap of a chip or tile that lives
        // in this content; deleting it at once would destroy the widget whose handler is still on
        // the stack. Hiding it first keeps the two pages from showing together until then.
        previous->deleteLater();
    }
    m_scroll->column()->addWidget(m_content);
    // Under a page not shown yet it shows with the page.
    if (m_content->isHidden())
        m_content->show();
    // The locale read at the start; scopeChanged() compares against it to decide whether the texts
    // are out of date.
    m_builtFor = locale;
    m_built = true;
}

void SearchView::buildBrowse(QVBoxLayout *column, QWidget *parent)
{
    const AppLocalizations &t = l10n(this);
    column->addWidget(new SectionHeader(SectionHeaderConfig{t.searchSuggested()}, parent));
    auto *chips = new QWidget(parent);
    chips->setObjectName(QStringLiteral("suggestions"));
    auto *wrap = new WrapLayout(chips, 8, 8);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const QString &suggestion : SearchResults::suggestions()) {
        // The suggestion is captured by value, as the loop variable is gone by the time of the
        // tap. The chip stays unselected, for a tap leads to another page.
        auto *chip = new LarkChip(LarkChipConfig{suggestion, false, [this, suggestion] {
                                                     if (m_fill)
                                                         m_fill(suggestion);
                                                 }},
                                  chips);
        chip->setObjectName(QStringLiteral("suggestion"));
        wrap->addWidget(chip);
    }
    column->addWidget(chips);
    column->addWidget(new SectionHeader(SectionHeaderConfig{t.navBrowse()}, parent));
    auto *grid = new BrowseGrid(parent);
    m_grid = grid;
    // Label and text are separate because the tile may show a translated name while it fills in
    // another text to search for.
    const auto tile = [this, grid](const QString &label, int count, const QString &text) {
        grid->add(new BrowseTile(label, count, text, [this, text] {
            if (m_fill)
                m_fill(text);
        }));
    };
    for (CatalogSection section : catalogSections()) {
        int count = 0;
        // Components have a catalog of their own and count as a whole; the other sections share
        // the recipe catalog and are counted entry by entry.
        if (section == CatalogSection::component) {
            count = int(FernkitCatalog::items().size());
        } else {
            for (const CatalogItem &item : RecipeCatalog::items())
                count += item.section == section ? 1 : 0;
        }
        // Shows the localized name but fills in the label that does not depend on the locale.
        tile(catalogSectionLocalized(section, t), count, catalogSectionLabel(section));
    }
    // Skills are not a catalog section, so their tile is added by hand, with a fixed search text.
    tile(t.searchBrowseSkills(), int(SkillItem::all().size()), QStringLiteral("skill"));
    column->addWidget(grid);
}

void SearchView::buildResults(const SearchResults &results, Reusable &old, QVBoxLayout *column, QWidget *parent)
{
    const AppLocalizations &t = l10n(this);
    if (results.isEmpty()) {
        auto *block = new QWidget(parent);
        block->setObjectName(QStringLiteral("noResults"));
        auto *inner = new QVBoxLayout(block);
        inner->setContentsMargins(0, 48, 0, 48);
        inner->setSpacing(0);
        inner->addWidget(new LarkIcon(QStringLiteral("search_off"), 48, &LarkColors::inkSubtle, block), 0, Qt::AlignHCenter);
        inner->addSpacing(12);
        // The query is what the user typed: plain text only.
        LarkTextConfig title;
        title.spans = {LarkTextSpan{t.searchNoResults(results.query), larkTextStyle(18, 700, -0.3), &LarkColors::ink}};
        title.alignment = Qt::AlignHCenter;
        auto *heading = new LarkText(title, block);
        heading->setObjectName(QStringLiteral("noResultsTitle"));
        inner->addWidget(heading);
        inner->addSpacing(4);
        LarkTextConfig hint;
        hint.spans = {LarkTextSpan{t.searchTryHint(), larkTextStyle(14, 400, {}, 1.4), &LarkColors::inkMuted}};
        hint.alignment = Qt::AlignHCenter;
        inner->addWidget(new LarkText(hint, block));
        column->addWidget(block);
        return;
    }
    // Set only past the empty case: an unset m_shown tells the next rebuild() that there is
    // nothing to keep or take over.
    m_shown = results;
    // Takes over an old group only if both its heading and its entries, order included, are the
    // same. Adding it to the new column moves it out of the old content, which saves it from being
    // deleted there, and removing it from the list keeps it from being placed twice.
    const auto group = [&](const QString &name, const QList<const CatalogItem *> &items) {
        for (CatalogGroup *g : std::as_const(old.groups)) {
            if (g->name() == name && g->items() == items) {
                old.groups.removeOne(g);
                column->addWidget(g);
                return;
            }
        }
        column->addWidget(new CatalogGroup(name, items, parent));
    };
    if (!results.features.isEmpty())
        group(t.statFeatures(), results.features);
    if (!results.skills.isEmpty()) {
        // Header and section are taken over as a pair. The header's text contains the number of
        // skills, so it is right only for the same list.
        if (old.skillsHeader && old.skillsSection && old.skills == results.skills) {
            m_skillsHeader = old.skillsHeader;
            m_skillsSection = old.skillsSection;
        } else {
            auto *header = new SectionHeader(
                SectionHeaderConfig{t.navAiSkills() + QStringLiteral(" · ") + QString::number(results.skills.size())},
                parent);
            header->setObjectName(QStringLiteral("skillsHeader"));
            QList<QWidget *> rows;
            for (const SkillItem *skill : results.skills)
                rows << new SkillTile(*skill, parent);
            m_skillsHeader = header;
            m_skillsSection = new LarkGroupedSection(LarkGroupedSectionConfig{rows, {}}, parent);
        }
        // Recorded for the reused and the new pair alike, as the next rebuild() compares its
        // results with this list.
        m_shownSkills = results.skills;
        column->addWidget(m_skillsHeader);
        column->addWidget(m_skillsSection);
    }
    // Components come last, after features and skills; headings() reports the groups in this same
    // order.
    if (!results.components.isEmpty())
        group(t.sectionComponents(), results.components);
}

QList<LarkChip *> SearchView::suggestionChips() const
{
    return m_content ? m_content->findChildren<LarkChip *>(QStringLiteral("suggestion")) : QList<LarkChip *>{};
}

QList<BrowseTile *> SearchView::browseTiles() const
{
    return m_grid ? m_grid->tiles() : QList<BrowseTile *>{};
}

QList<CatalogGroup *> SearchView::groups() const
{
    // Groups are added straight to the content's column, so searching the direct children is
    // enough and leaves out anything nested deeper.
    return m_content ? m_content->findChildren<CatalogGroup *>(QString(), Qt::FindDirectChildrenOnly)
                     : QList<CatalogGroup *>{};
}

QList<SkillTile *> SearchView::skillTiles() const
{
    return m_content ? m_content->findChildren<SkillTile *>() : QList<SkillTile *>{};
}

QStringList SearchView::headings() const
{
    QStringList shown;
    if (!m_content)
        return shown;
    // The cast holds because rebuild() gives each content widget a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(m_content->layout());
    for (int i = 0; i < column->count(); ++i) {
        QWidget *w = column->itemAt(i)->widget();
        // Walks the column from top to bottom, so the headings come in the order shown. Widgets
        // that are neither a group nor a section header, such as the chips, the grid or the block
        // for no results, add nothing.
        if (auto *group = qobject_cast<CatalogGroup *>(w))
            shown << group->label()->text();
        else if (auto *header = qobject_cast<SectionHeader *>(w))
            shown << header->titleText()->text();
    }
    return shown;
}

QWidget *SearchView::noResults() const
{
    return m_content ? m_content->findChild<QWidget *>(QStringLiteral("noResults")) : nullptr;
}

void SearchView::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // The locale check skips the rebuild when the scope changed but the language did not, for
    // example when the view moves to a parent with the same texts.
    if (Scope<L10nContext>::concerns(scope) && m_builtFor != l10n(this).localeName())
        rebuild();
}

void SearchView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The scroll view is in no layout, so it has to be sized by hand to fill the view.
    m_scroll->setGeometry(rect());
}
