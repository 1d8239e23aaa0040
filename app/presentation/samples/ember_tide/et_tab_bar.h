#pragma once
// The tracker's five-tab navigation: a floating pill along the bottom, or a side rail. The selected
// glyph turns primary over 220 ms and a 4 x 4 dot slides under it over 250 ms.

#include "toolkit/animated_value.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include "core/design/shown_value.h"
#include "core/design/tappable.h"

#include <QPointF>
#include <functional>

struct EtTabItem {
    QString icon;
    QString label;

    bool operator==(const EtTabItem &) const = default;
};

struct EtTabBarConfig {
    QList<EtTabItem> items{};  // the five tabs; EtTabBar::items() at every use
    int index = 0;
    std::function<void(int)> onSelect{};
    bool rail = false;
};

namespace EmberTide {

// One tab's slot: the whole slot takes taps, the glyph blends to its colour.
class TabSlot : public Tappable {
    Q_OBJECT
public:
    TabSlot(int index, QWidget *parent);

    void setItem(const EtTabItem &item, bool selected, bool rail);
    QColor glyphColor() const { return m_color.value(); }
    QRectF glyphRect() const;

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;
    void scopeChanged(std::type_index scope) override;

private:
    void retarget();

    int m_index;
    EtTabItem m_item;
    bool m_selected = false;
    bool m_rail = false;
    ShownValue<QColor> m_color;
};

}  // namespace EmberTide

class EtTabBar : public View, public Configurable<EtTabBarConfig> {
    Q_OBJECT
public:
    static constexpr int kThickness = 64;  // height of the bar, width of the rail
    static constexpr int kInset = 8;
    static constexpr int kRailSlot = 56;

    // Home, Workouts, Nutrition, Progress, Profile.
    static const QList<EtTabItem> &items();

    explicit EtTabBar(EtTabBarConfig config = {}, QWidget *parent = nullptr);

    EmberTide::TabSlot *slot(int index) const { return m_slots.value(index); }
    // The dot as drawn now, and where it rests for the current index (bar coordinates).
    QRectF dotRect() const;
    QRectF dotTarget() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const EtTabBarConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class EmberTide::TabSlot;
    QRectF slotRect(int index) const;
    QPointF dotPosition(int index) const;
    void layoutSlots();
    void updateShadow();
    void select(int index);

    QList<EmberTide::TabSlot *> m_slots;
    ShownValue<QPointF> m_dot;
};
