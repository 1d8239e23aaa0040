#pragma once
// The Components tab in the adaptive style: a search field, the group control, and per visible group its
// name over a card of rows; no header, no counts, no columns. Rebuilt from the holder's state.

#include "toolkit/view.h"

#include <QList>

class ComponentsCubit;
class LarkSearchField;
class LarkText;
class PageScrollView;
class QVBoxLayout;
class StyledGroup;
class StyledSegments;
class StyledTile;
struct ComponentsState;

class ComponentsAdaptiveView : public View {
    Q_OBJECT
public:
    // The holder is not owned and outlives the view.
    explicit ComponentsAdaptiveView(ComponentsCubit *cubit, QWidget *parent = nullptr);

    PageScrollView *scrollView() const { return m_scroll; }
    LarkSearchField *searchField() const { return m_field; }
    StyledSegments *segments() const { return m_segments; }
    // The group names as shown (upper-cased), in order.
    QStringList groupLabels() const;
    QList<StyledGroup *> groups() const { return m_groups; }
    QList<StyledTile *> tiles() const;
    LarkText *emptyText() const { return m_empty; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh(const ComponentsState &state);

    ComponentsCubit *m_cubit;
    PageScrollView *m_scroll;
    LarkSearchField *m_field;
    StyledSegments *m_segments;
    QVBoxLayout *m_results;
    QList<LarkText *> m_labels;
    QList<StyledGroup *> m_groups;
    LarkText *m_empty = nullptr;
};
