/*
 * Joins a switch control to the app's two styles: the config supplies its value and callback, and
 * look() its shape and colours. The watcher reports a style change, which renews both the layout
 * size and the picture.
 */
#include "core/design/styled_switch.h"

#include "core/design/lark_theme_x.h"
#include "core/design/ui_style_of.h"
#include "core/design/velmora/velmora_palette.h"

StyledSwitch::StyledSwitch(StyledSwitchConfig config, QWidget *parent)
    : SwitchControl(parent), Configurable(std::move(config)), m_watcher(new UiStyleWatcher(this, [this](UiStyle) {
          updateGeometry();
          update();
      }))
{
    // Passes the first value and callback to the base, which was built from the parent alone.
    configUpdated({});
}

UiStyle StyledSwitch::uiStyle() const
{
    return m_watcher->style();
}

void StyledSwitch::configUpdated(const StyledSwitchConfig &)
{
    setSwitch(config().value, config().onChanged);
}

SwitchLook StyledSwitch::look() const
{
    const LarkColors c = lark(this);
    SwitchLook l;
    l.overlay = c.ink;
    l.overlay.setAlphaF(0.08);
    // uiStyle() reads through m_watcher, so the pointer is tested first; while it is null the
    // adaptive look applies.
    if (m_watcher && uiStyle() == UiStyle::classic) {
        l.shape = SwitchLook::Shape::material;
        l.thumbOn = VelmoraPalette::green();
        l.trackOn = VelmoraPalette::green();
        // Half see-through, so the solid thumb stands out from a track of the same green.
        l.trackOn.setAlpha(0x80);
        l.thumbOff = c.inkMuted;
        l.trackOff = c.fill;
        l.outlineOff = c.inkMuted;
        l.focusRing = VelmoraPalette::green();
        return l;
    }
    l.shape = SwitchLook::Shape::cupertino;
    l.thumbOn = QColor(0xFF, 0xFF, 0xFF);
    l.thumbOff = QColor(0xFF, 0xFF, 0xFF);
    l.trackOn = c.accent;
    l.trackOff = c.track;
    // The off track is barely darker than the card it sits on: its edge keeps it visible.
    l.outlineOff = c.inkSubtle;
    l.focusRing = c.ink;
    return l;
}
