#pragma once
// The tracker's pop-up menus: a glyph button with a tooltip whose menu opens below it, in the
// tracker's popup-menu look (surface, 1-pixel line side, radius 16, 48-high entries) on the design
// system's menu.

#include "core/design/tappable.h"
#include "core/design/text_style.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace EmberTide {

// One pop-up list of text entries, for the menus and the select chip.
struct PopupListConfig {
    QStringList labels{};
    // Entries say whether they are the current one; current (-1: none) is drawn in primary.
    bool checkable = false;
    int current = -1;
    // The list is named this, its entries name + "Entry-N".
    QString name = QStringLiteral("etMenu");
    // The entries' text; the theme's popup-menu style when empty.
    std::optional<TextStyle> style{};
    int inset = 16;  // from the label to either side
    // The label sits in its line box; off: its glyph box is centred (the select chip's look).
    bool lineBox = true;
    int minimumWidth = 180;
};

// Opens the list below anchorRect (in anchor's coordinates) on the tracker's overlay host;
// completes with the chosen entry's index, or -1 when dismissed.
QCoro::Task<int> showPopupList(QWidget *anchor, QRect anchorRect, PopupListConfig config);

// The menus' list: the theme's popup-menu entries, at least 180 wide.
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
