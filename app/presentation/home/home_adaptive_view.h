#pragma once
// The home tab in the adaptive style: the headline, the featured fitness flow, the trending recipes, the
// counts, the skills carousel, the section chips and the catalog's groups in balanced columns. Reads the
// nearest HomeCubit; a new state re-selects the chips and rebuilds the groups. The groups of the first
// state follow the page's first paint.

#include "toolkit/view.h"

#include <QList>

class BalancedColumns;
class HomeCubit;
class HorizontalStrip;
class LarkButton;
class LarkCard;
class LarkChip;
class PageScrollView;
class SectionHeader;
class SkillCarousel;
class QVBoxLayout;
struct HomeState;

class HomeAdaptiveView : public View {
    Q_OBJECT
public:
    // Built under the parent, which must have a HomeCubit at or above it.
    explicit HomeAdaptiveView(QWidget *parent);

    PageScrollView *scrollView() const { return m_scroll; }
    LarkButton *flowButton() const { return m_flowButton; }
    SectionHeader *trendingHeader() const { return m_trendingHeader; }
    HorizontalStrip *trendingRow() const { return m_trending; }
    QList<LarkCard *> stats() const { return m_stats; }
    SkillCarousel *carousel() const { return m_carousel; }
    HorizontalStrip *chipRow() const { return m_chipRow; }
    QList<LarkChip *> chips() const { return m_chips; }
    // The catalog's groups; built now if they still wait for the page's first paint.
    BalancedColumns *columns();
    // Builds the groups if the page has not yet painted; a no-op once they stand.
    void buildPendingGroups();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh(const HomeState &state);
    void selectChips(const HomeState &state);
    void buildGroups(const HomeState &state);

    HomeCubit *m_cubit;
    PageScrollView *m_scroll;
    LarkButton *m_flowButton = nullptr;
    SectionHeader *m_trendingHeader = nullptr;
    HorizontalStrip *m_trending = nullptr;
    QList<LarkCard *> m_stats;
    SkillCarousel *m_carousel = nullptr;
    HorizontalStrip *m_chipRow = nullptr;
    QList<LarkChip *> m_chips;
    QVBoxLayout *m_groupSlot = nullptr;
    BalancedColumns *m_columns = nullptr;
    bool m_groupsPending = false;
};
