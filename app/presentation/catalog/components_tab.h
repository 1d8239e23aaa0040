#pragma once
// The Components tab: the library's components, searchable and filtered by group, each opening its
// detail page. The classic style shows the Lark look (header card, counts, two columns on wide panes);
// the adaptive style shows ComponentsAdaptiveView. Rebuilt from its holder's state; the look follows the
// UI style and the texts the language, keeping the query and the group.

#include "core/ui_style.h"
#include "toolkit/view.h"

#include <QPointer>

class BalancedColumns;
class CatalogGroup;
class ComponentsAdaptiveView;
class ComponentsCubit;
class LarkIconButton;
class LarkSearchField;
class LarkSegmentedControl;
class LarkText;
class PageScrollView;
class QVBoxLayout;
class UiStyleWatcher;
struct ComponentsState;

class ComponentsTab : public View {
    Q_OBJECT
public:
    explicit ComponentsTab(QWidget *parent = nullptr);
    ~ComponentsTab() override;

    ComponentsCubit *cubit() const { return m_cubit; }
    UiStyle shownStyle() const { return m_style; }
    // The current look's list.
    PageScrollView *scrollView() const;

    // The classic look's parts; null in the adaptive look.
    LarkIconButton *repositoryButton() const { return m_repository; }
    LarkSearchField *searchField() const { return m_field; }
    LarkSegmentedControl *segments() const { return m_segments; }
    BalancedColumns *columns() const { return m_columns; }
    QList<CatalogGroup *> groups() const;
    // "No components match your search.", while shown.
    LarkText *emptyText() const { return m_empty; }

    // The adaptive look, or null.
    ComponentsAdaptiveView *adaptiveView() const { return m_adaptive; }

protected:
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildLook();
    void buildClassic();
    void refreshResults(const ComponentsState &state);
    void openRepository();

    ComponentsCubit *m_cubit;
    UiStyleWatcher *m_watcher;
    UiStyle m_style = UiStyle::adaptive;
    QString m_builtFor;
    bool m_built = false;
    QPointer<QWidget> m_look;
    ComponentsAdaptiveView *m_adaptive = nullptr;
    PageScrollView *m_scroll = nullptr;
    LarkIconButton *m_repository = nullptr;
    LarkSearchField *m_field = nullptr;
    LarkSegmentedControl *m_segments = nullptr;
    QVBoxLayout *m_results = nullptr;
    BalancedColumns *m_columns = nullptr;
    LarkText *m_empty = nullptr;
};
