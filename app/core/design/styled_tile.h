#pragma once
// A settings row: the adaptive list tile, or the classic one with a green icon and the classic text sizes.

#include "core/design/lark_list_tile.h"
#include "core/ui_style.h"

class LarkIcon;
class UiStyleWatcher;

struct StyledTileConfig {
    QString icon{};  // icon name
    QString title{};
    QString subtitle{};  // empty for none
    QWidget *trailing = nullptr;
    std::function<void()> onTap{};
};

// Takes ownership of its trailing view; changes form when the UI style above it changes.
class StyledTile : public TileRow, public Configurable<StyledTileConfig> {
    Q_OBJECT
public:
    explicit StyledTile(StyledTileConfig config = {}, QWidget *parent = nullptr);

    UiStyle uiStyle() const;
    LarkIcon *leadingIcon() const { return m_icon; }

protected:
    TileLook look() const override;
    void configUpdated(const StyledTileConfig &previous) override;

private:
    void restyle();

    UiStyleWatcher *m_watcher;
    LarkIcon *m_icon = nullptr;
};
