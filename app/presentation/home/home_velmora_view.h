#pragma once
// The home tab in the classic style, in the Velmora colours: the headline on one line, the trending
// cards, the section pills ("section-chip-all", "section-chip-1" to "-7") and every section in one column.
// Reads the nearest HomeCubit; a new state re-selects the pills and rebuilds the sections.

#include "toolkit/view.h"

#include <QList>

class HomeCubit;
class HorizontalStrip;
class PageScrollView;
class QVBoxLayout;
class Tappable;
struct HomeState;

class HomeVelmoraView : public View {
    Q_OBJECT
public:
    // Built under the parent, which must have a HomeCubit at or above it.
    explicit HomeVelmoraView(QWidget *parent);

    PageScrollView *scrollView() const { return m_scroll; }
    HorizontalStrip *trendingRow() const { return m_trending; }
    HorizontalStrip *pillRow() const { return m_pillRow; }
    QList<Tappable *> pills() const { return m_pills; }
    // The section headers as shown ("Screens · 18"), in order.
    QStringList sectionHeaders() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh(const HomeState &state);

    HomeCubit *m_cubit;
    PageScrollView *m_scroll;
    HorizontalStrip *m_trending = nullptr;
    HorizontalStrip *m_pillRow = nullptr;
    QList<Tappable *> m_pills;
    QVBoxLayout *m_sectionSlot = nullptr;
    QStringList m_headers;
};
