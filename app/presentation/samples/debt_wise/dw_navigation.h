#pragma once
// The Debt Wise navigation: the four items, the bottom bar of compact windows and the rail of wide ones.

#include "core/design/tappable.h"
#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/animated_value.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <functional>

struct DwNavItem {
    QString icon;          // shown when not selected
    QString selectedIcon;
    QString labelText;

    bool operator==(const DwNavItem &) const = default;
};

// The sample's four tabs, in tab order: "Tính", "Đã lưu", "Công cụ", "Cài đặt".
const QList<DwNavItem> &dwNavItems();

struct NavButtonConfig {
    DwNavItem item{};
    bool selected = false;
    std::function<void()> onTap{};
};

// One item of the bar and the rail: a pill indicator over the label, announced as a button with its
// selected state.
class NavButton : public Tappable, public Configurable<NavButtonConfig> {
    Q_OBJECT
public:
    explicit NavButton(NavButtonConfig config = {}, QWidget *parent = nullptr);

    bool isSelected() const { return config().selected; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const NavButtonConfig &previous) override;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    AnimatedValue<double> m_selected;
};

struct DwNavConfig {
    QList<DwNavItem> items = dwNavItems();
    int selectedIndex = 0;  // outside the items: none selected
    std::function<void(int)> onSelect{};
};

class DwBottomNav : public View, public Configurable<DwNavConfig> {
    Q_OBJECT
public:
    explicit DwBottomNav(DwNavConfig config = {}, QWidget *parent = nullptr);

    QList<NavButton *> buttons() const { return m_buttons; }

protected:
    void configUpdated(const DwNavConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyInsets();

    QList<NavButton *> m_buttons;
};

class DwNavRail : public View, public Configurable<DwNavConfig> {
    Q_OBJECT
public:
    static constexpr int kWidth = 96;

    explicit DwNavRail(DwNavConfig config = {}, QWidget *parent = nullptr);

    QList<NavButton *> buttons() const { return m_buttons; }

protected:
    void configUpdated(const DwNavConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyInsets();

    QList<NavButton *> m_buttons;
};
