#pragma once
// One row of the sidebar's navigation list: icon, label, optional count; inked while selected.

#include "core/design/tappable.h"
#include "toolkit/animated_value.h"

#include <QColor>
#include <functional>
#include <optional>

struct NavItemConfig {
    QString icon;
    QString label;
    std::function<void()> onTap;
    std::optional<int> count;
    bool selected = false;
};

class NavItem : public Tappable {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    static constexpr qreal kRadius = 12;

    explicit NavItem(NavItemConfig config, QWidget *parent = nullptr);

    // Animates the background when the selection changes.
    void setConfig(NavItemConfig config);
    const NavItemConfig &config() const { return m_config; }
    bool isSelected() const { return m_config.selected; }
    // The label's colour as drawn now: it blends from ink to onInk with the fill's fade.
    QColor labelColor() const;

    QSize sizeHint() const override { return QSize(200, kHeight); }
    QSize minimumSizeHint() const override { return QSize(0, kHeight); }

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor backgroundTarget() const;

    NavItemConfig m_config;
    // How far the fill has faded towards the selected one, 0..1.
    double selectedShare() const;

    AnimatedValue<QColor> m_background;
};
