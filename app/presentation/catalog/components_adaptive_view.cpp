/*
 * Draws the component search in the adaptive style from the state the cubit holds. Typing and
 * choosing a group only tell the cubit; its stateChanged signal then leads to refresh, which
 * replaces the results. The search field and the group control are built once in the constructor
 * and live on through each refresh, while labels, cards and the empty text belong to the latest
 * refresh alone.
 */
#include "presentation/catalog/components_adaptive_view.h"

#include "core/design/drag_dismiss.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_search_field.h"
#include "core/design/lark_text.h"
#include "core/design/styled_group.h"
#include "core/design/styled_segments.h"
#include "core/design/styled_tile.h"
#include "core/design/theme_data.h"
#include "core/l10n_context.h"
#include "presentation/catalog/catalog_detail_screen.h"
#include "presentation/catalog/components_state.h"
#include "presentation/page/page_scroll_view.h"
#include "toolkit/fire_and_forget.h"

#include <QVBoxLayout>

ComponentsAdaptiveView::ComponentsAdaptiveView(ComponentsCubit *cubit, QWidget *parent)
    : View(parent), m_cubit(cubit), m_scroll(new PageScrollView(true, 1120, this))
{
    setObjectName(QStringLiteral("componentsAdaptive"));
    DragDismiss::install(m_scroll);
    const AppLocalizations &t = l10n(this);
    const ComponentsState &state = cubit->state();
    QVBoxLayout *column = m_scroll->column();

    m_field = new LarkSearchField(LarkSearchFieldConfig{t.componentsSearchHint(), {}});
    m_field->setObjectName(QStringLiteral("componentsSearch"));
    // The stored query is put in before the field has its callback, so restoring it cannot come
    // back to the cubit as typed text.
    m_field->setText(state.query);
    m_field->setSearchConfig(
        LarkSearchFieldConfig{t.componentsSearchHint(), [this](const QString &text) { m_cubit->setQuery(text); }});
    column->addWidget(m_field);

    column->addSpacing(12);
    StyledSegmentsConfig segments;
    segments.labels = ComponentsState::filters();
    segments.selected = state.groupIndex;
    segments.onChanged = [this](int index) { m_cubit->selectGroup(index); };
    m_segments = new StyledSegments(segments);
    m_segments->setObjectName(QStringLiteral("groupSegments"));
    column->addWidget(m_segments);

    // The results have a layout of their own, which lets refresh empty it without touching the
    // field the user is typing in.
    m_results = new QVBoxLayout;
    m_results->setContentsMargins(0, 0, 0, 0);
    m_results->setSpacing(0);
    column->addLayout(m_results);
    // With this view as its context the connection ends when the view is destroyed, which matters
    // because the cubit lives longer. The signal reports only changes, so the present state is
    // drawn by the direct call that follows.
    connect(cubit, &ComponentsCubit::stateChanged, this, &ComponentsAdaptiveView::refresh);
    refresh(state);
}

QStringList ComponentsAdaptiveView::groupLabels() const
{
    QStringList labels;
    for (LarkText *label : m_labels)
        labels << label->text();
    return labels;
}

// Reads the rows back from the cards' configs, so there is no second list to keep in step; the
// order is that on the page.
QList<StyledTile *> ComponentsAdaptiveView::tiles() const
{
    QList<StyledTile *> all;
    for (StyledGroup *group : m_groups)
        for (QWidget *row : group->config().rows)
            if (auto *tile = qobject_cast<StyledTile *>(row))
                all << tile;
    return all;
}

void ComponentsAdaptiveView::refresh(const ComponentsState &state)
{
    // A new query leaves the chosen group alone, so the control is given a new config only when
    // the index really differs.
    if (m_segments->config().selected != state.groupIndex) {
        StyledSegmentsConfig segments = m_segments->config();
        segments.selected = state.groupIndex;
        m_segments->setConfig(segments);
    }
    // takeAt hands over the layout item, which must be deleted here, but the widget in it remains
    // a child of the page. Its deletion waits for the event loop, so it is hidden at once;
    // otherwise old rows would show among the new ones. Spacers have no widget.
    while (QLayoutItem *item = m_results->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // These still point at widgets now due for deletion and must be reset before an accessor hands
    // them out.
    m_labels.clear();
    m_groups.clear();
    m_empty = nullptr;
    TextStyle labelStyle = themeOf(this).textTheme.labelMedium;
    labelStyle.color.reset();
    for (const QString &group : state.visibleGroups()) {
        m_results->addSpacing(20);
        auto *label = new LarkText(group.toUpper(), labelStyle, &LarkColors::inkMuted);
        label->setObjectName(QStringLiteral("groupLabel"));
        m_results->addWidget(label);
        m_results->addSpacing(8);
        m_labels << label;
        StyledGroupConfig rows;
        // No card comes out empty, since visibleGroups lists only groups with at least one match.
        for (const CatalogItem *item : state.itemsIn(group)) {
            StyledTileConfig tile;
            tile.icon = item->icon;
            tile.title = item->title;
            tile.subtitle = item->summary;
            tile.trailing = new LarkIcon(QStringLiteral("chevron_right"), 20, &LarkColors::inkSubtle);
            // The captured pointer leads to the catalog entry itself, not into the temporary list
            // being looped over, so it holds after refresh returns.
            tile.onTap = [this, item] {
                fireAndForget(CatalogDetailScreen::open(this, *item), QStringLiteral("Component tile"));
            };
            auto *row = new StyledTile(tile);
            row->setSubtitleMaxLines(2);
            rows.rows << row;
        }
        auto *card = new StyledGroup(rows);
        m_results->addWidget(card);
        m_groups << card;
    }
    if (state.showsEmptyText()) {
        auto *box = new QWidget;
        auto *margin = new QVBoxLayout(box);
        margin->setContentsMargins(32, 32, 32, 32);
        LarkTextConfig text;
        text.spans = {LarkTextSpan{l10n(this).componentsNoMatch(), larkTextStyle(15, 400, {}, 1.4), &LarkColors::inkMuted}};
        text.alignment = Qt::AlignHCenter;
        m_empty = new LarkText(text);
        m_empty->setObjectName(QStringLiteral("emptyText"));
        margin->addWidget(m_empty);
        m_results->addWidget(box);
    }
}

void ComponentsAdaptiveView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // No layout manages the scroll view, so it is fitted to the page by hand.
    m_scroll->setGeometry(rect());
}
