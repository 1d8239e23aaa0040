#pragma once
// The tracker's pop-up menus: a glyph button with a tooltip whose menu opens below it, in the
// tracker's popup-menu look (surface, 1-pixel line side, radius 16, 48-high entries).

#include "core/design/tappable.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <qcoro/qcorotask.h>

namespace EmberTide {

// Opens the menu below anchorRect (in anchor's coordinates) on the tracker's overlay host;
// completes with the chosen entry's index, or -1 when dismissed.
QCoro::Task<int> showMenu(QWidget *anchor, QRect anchorRect, QStringList labels);

struct MenuButtonConfig {
    QString icon{};
    QString tooltip{};
    QStringList entries{};
    std::function<void(int)> onSelected{};
    qreal size = 40;
};

class MenuButton : public Tappable {
    Q_OBJECT
public:
    explicit MenuButton(MenuButtonConfig config, QWidget *parent = nullptr);

    const MenuButtonConfig &config() const { return m_config; }
    // The menu while it is open, else null.
    QWidget *menu() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> open();

    MenuButtonConfig m_config;
    bool m_open = false;
};

}  // namespace EmberTide
