/*
 * Hosts the components page in one of two looks, classic or adaptive, over a single cubit that is
 * kept when the look changes, so the query and the group carry over. rebuildLook discards the
 * current look and builds the one for the present style; it runs at construction, on a style
 * change and when the locale has changed. The classic look is refilled by the tab itself through
 * refreshResults, while the adaptive view listens to the cubit on its own. Member pointers to the
 * widgets of the look not in use are null, and several methods rely on that.
 */
#include "presentation/catalog/components_tab.h"

#include "core/design/drag_dismiss.h"
#include "core/design/lark_card.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_icon_button.h"
#include "core/design/lark_search_field.h"
#include "core/design/lark_segmented_control.h"
#include "core/design/lark_text.h"
#include "core/design/ui_style_of.h"
#include "core/l10n_context.h"
#include "plugins/client/url_opener_client.h"
#include "presentation/catalog/balanced_columns.h"
#include "presentation/catalog/catalog_group.h"
#include "presentation/catalog/catalog_settings.h"
#include "presentation/catalog/components_adaptive_view.h"
#include "presentation/catalog/components_state.h"
#include "presentation/page/page_scroll_view.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/scope.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Empties the layout but leaves it in place for refilling. Widgets are hidden first because
// deleteLater removes them only once control is back in the event loop.
void clear(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

}  // namespace

// The watcher must exist before the body runs, since rebuildLook asks it for the style.
ComponentsTab::ComponentsTab(QWidget *parent)
    : View(parent), m_cubit(new ComponentsCubit(this)),
      m_watcher(new UiStyleWatcher(this, [this](UiStyle) { rebuildLook(); }))
{
    setObjectName(QStringLiteral("componentsTab"));
    connect(m_cubit, &ComponentsCubit::stateChanged, this, [this](const ComponentsState &state) {
        if (m_adaptive)
            return;  // the adaptive look follows the holder itself
        refreshResults(state);
    });
    rebuildLook();
}

ComponentsTab::~ComponentsTab()
{
    // The child objects, cubit and widgets alike, are destroyed after this body by the base
    // classes. Once closed, the cubit drops any state still sent to it, so no signal reaches a
    // half-destroyed tab.
    m_cubit->close();
}

PageScrollView *ComponentsTab::scrollView() const
{
    return m_adaptive ? m_adaptive->scrollView() : m_scroll;
}

// Empty in the adaptive look and also when nothing matches, as m_columns is null in both cases.
QList<CatalogGroup *> ComponentsTab::groups() const
{
    QList<CatalogGroup *> shown;
    if (m_columns)
        for (QWidget *child : m_columns->config().children)
            if (auto *group = qobject_cast<CatalogGroup *>(child))
                shown << group;
    return shown;
}

void ComponentsTab::rebuildLook()
{
    m_style = m_watcher->style();
    // Remembered so that scopeChanged can tell a real change of language from a mere notification.
    m_builtFor = l10n(this).localeName();
    m_built = true;
    // The first call has no look to remove. Later the old one is hidden at once, because it exists
    // until its deferred deletion and would otherwise share the page with its successor.
    if (m_look) {
        m_look->hide();
        m_look->deleteLater();
    }
    // Each look sets only its own pointers, so all are cleared before either is built. One left
    // over would pass the null checks in scrollView, groups or refreshResults and lead to a widget
    // due for deletion.
    m_adaptive = nullptr;
    m_scroll = nullptr;
    m_repository = nullptr;
    m_field = nullptr;
    m_segments = nullptr;
    m_results = nullptr;
    m_columns = nullptr;
    m_empty = nullptr;
    if (m_style == UiStyle::adaptive) {
        m_adaptive = new ComponentsAdaptiveView(m_cubit, this);
        m_look = m_adaptive;
    } else {
        buildClassic();
    }
    // A child added to a parent already on screen stays hidden until shown, and no resize event
    // need follow, so both size and visibility are set here.
    m_look->setGeometry(rect());
    m_look->show();
}

void ComponentsTab::buildClassic()
{
    const AppLocalizations &t = l10n(this);
    m_scroll = new PageScrollView(true, 1120, this);
    // The scroll view is the whole classic look: rebuildLook sizes it, and deleting it later takes
    // its contents along.
    m_look = m_scroll;
    DragDismiss::install(m_scroll);
    QVBoxLayout *column = m_scroll->column();

    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new LarkIcon(QStringLiteral("hub"), 22, &LarkColors::ink), 0, Qt::AlignVCenter);
    auto *intro = new LarkText(t.componentsIntro(), larkTextStyle(14, 400, {}, 1.4), &LarkColors::inkMuted);
    intro->setObjectName(QStringLiteral("intro"));
    row->addWidget(intro, 1, Qt::AlignVCenter);
    LarkIconButtonConfig open;
    open.icon = QStringLiteral("open_in_new");
    open.tooltip = t.componentsOnGitHub();
    open.token = &LarkColors::ink;
    open.onTap = [this] { openRepository(); };
    m_repository = new LarkIconButton(open);
    m_repository->setObjectName(QStringLiteral("repositoryButton"));
    row->addWidget(m_repository, 0, Qt::AlignVCenter);
    auto *card = new LarkCard(LarkCardConfig{header, QMargins(20, 16, 12, 16)});
    card->setObjectName(QStringLiteral("headerCard"));
    column->addWidget(card);

    column->addSpacing(12);
    const ComponentsState &state = m_cubit->state();
    m_field = new LarkSearchField(LarkSearchFieldConfig{t.componentsSearchHint(), {}});
    m_field->setObjectName(QStringLiteral("componentsSearch"));
    // The text goes in while the callback is still empty, so carrying the query over from another
    // look is not mistaken for typing.
    m_field->setText(state.query);
    m_field->setSearchConfig(
        LarkSearchFieldConfig{t.componentsSearchHint(), [this](const QString &text) { m_cubit->setQuery(text); }});
    column->addWidget(m_field);

    column->addSpacing(12);
    LarkSegmentedControlConfig segments;
    // Segments are added in the order of filters(), which lets the position the control reports
    // serve as the group index unchanged.
    for (const QString &filter : ComponentsState::filters())
        segments.segments << LarkSegment{filter};
    segments.selectedIndex = state.groupIndex;
    segments.height = 44;
    segments.onChanged = [this](int index) { m_cubit->selectGroup(index); };
    m_segments = new LarkSegmentedControl(segments);
    m_segments->setObjectName(QStringLiteral("groupSegments"));
    column->addWidget(m_segments);

    m_results = new QVBoxLayout;
    m_results->setContentsMargins(0, 0, 0, 0);
    m_results->setSpacing(0);
    column->addLayout(m_results);
    // Building a look changes no state and so brings no signal; the first results must be drawn
    // from here.
    refreshResults(state);
}

void ComponentsTab::refreshResults(const ComponentsState &state)
{
    // Without a results layout the classic look is not up and there is nothing to fill.
    if (!m_results)
        return;
    if (m_segments && m_segments->config().selectedIndex != state.groupIndex) {
        LarkSegmentedControlConfig segments = m_segments->config();
        segments.selectedIndex = state.groupIndex;
        m_segments->setConfig(segments);
    }
    clear(m_results);
    // Both pointed into the content just cleared; only the branch taken below sets its own again.
    m_columns = nullptr;
    m_empty = nullptr;
    const QStringList groups = state.visibleGroups();
    if (!groups.isEmpty()) {
        BalancedColumnsConfig config;
        for (const QString &group : groups) {
            const QList<const CatalogItem *> items = state.itemsIn(group);
            config.children << new CatalogGroup(group, items);
            // Children and weights are matched by position, so each group adds one to both lists.
            // The weight is the entry count plus a fixed 2: a group of 8 weighs 10 and a group of
            // 1 weighs 3.
            config.weights << int(items.size()) + 2;
        }
        m_columns = new BalancedColumns(config);
        m_columns->setObjectName(QStringLiteral("componentColumns"));
        m_results->addWidget(m_columns);
    } else {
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

void ComponentsTab::openRepository()
{
    // The address is passed as a parameter, not captured: parameters are kept in the coroutine's
    // own frame, whereas captures would vanish with the temporary lambda while the launch is still
    // awaited.
    fireAndForget([](QUrl url) -> QCoro::Task<> {
        const plugins::UrlOpenerClient opener;
        co_await opener.launch(url);
    }(QUrl(CatalogSettings::libraryRepository())), QStringLiteral("Open component library"));
}

void ComponentsTab::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // A notification that leaves the locale as it was must not rebuild, as that would discard the
    // search field and the scroll position for nothing. Style changes come through the watcher
    // instead.
    if (Scope<L10nContext>::concerns(scope) && m_builtFor != l10n(this).localeName())
        rebuildLook();
}

void ComponentsTab::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // Null until the constructor has made its first call to rebuildLook, which sets the geometry
    // itself.
    if (m_look)
        m_look->setGeometry(rect());
}
