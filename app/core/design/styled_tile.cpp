/*
 * Builds a settings row from its config and gives it one of two looks by UI style. A new config
 * goes through configUpdated, which syncs the icon, hands the parts to setRow and ends in restyle;
 * a style change enters at restyle and leaves the content alone.
 */
#include "core/design/styled_tile.h"

#include "core/design/lark_icon.h"
#include "core/design/lark_theme_x.h"
#include "core/design/ui_style_of.h"
#include "core/design/velmora/velmora_palette.h"

StyledTile::StyledTile(StyledTileConfig config, QWidget *parent)
    : TileRow(parent), Configurable(std::move(config)),
      m_watcher(new UiStyleWatcher(this, [this](UiStyle) { restyle(); }))
{
    // A virtual call from a base constructor would not reach this override, so the first config is
    // applied here; the argument is ignored.
    configUpdated({});
}

UiStyle StyledTile::uiStyle() const
{
    return m_watcher->style();
}

void StyledTile::configUpdated(const StyledTileConfig &)
{
    const StyledTileConfig &c = config();
    if (!m_icon)
        m_icon = new LarkIcon(c.icon, 24, &LarkColors::ink);
    else
        m_icon->setName(c.icon);
    setRow(c.title, c.icon.isEmpty() ? nullptr : m_icon, c.subtitle, c.trailing, c.onTap);
    // setRow has already been given null in the icon's place. Clearing the pointer at once makes
    // restyle skip the icon while its deletion is pending, and a later config builds a new one.
    if (c.icon.isEmpty() && m_icon) {
        m_icon->deleteLater();
        m_icon = nullptr;
    }
    restyle();
}

void StyledTile::restyle()
{
    if (m_icon) {
        if (uiStyle() == UiStyle::classic)
            m_icon->setFixedColor(VelmoraPalette::green());
        else
            m_icon->setFixedColor(std::nullopt);
    }
    lookChanged();
}

TileLook StyledTile::look() const
{
    const LarkColors c = lark(this);
    const bool classic = uiStyle() == UiStyle::classic;
    TileLook l;
    l.titleFont = font();
    l.titleFont.setPixelSize(16);
    l.titleFont.setWeight(QFont::Normal);
    l.titleColor = c.ink;
    l.subtitleFont = font();
    l.subtitleFont.setPixelSize(classic ? 12 : 13);
    l.subtitleFont.setWeight(QFont::Normal);
    l.subtitleColor = c.inkMuted;
    l.overlay = c.ink;
    l.overlay.setAlphaF(0.08);
    l.focusRing = classic ? VelmoraPalette::green() : c.ink;
    return l;
}
