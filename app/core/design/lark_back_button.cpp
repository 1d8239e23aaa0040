/*
 * Paints a round chevron button through look(); a new config needs only a repaint, because
 * tapAction() reads onTap from the current config each time it is called.
 */
#include "core/design/lark_back_button.h"

LarkBackButton::LarkBackButton(LarkBackButtonConfig config, QWidget *parent)
    : LarkRoundButton(parent), Configurable(std::move(config))
{
    setAccessibleName(QStringLiteral("Back"));
    setFixedSize(kSize, kSize);
}

void LarkBackButton::configUpdated(const LarkBackButtonConfig &)
{
    update();
}

LarkRoundButton::Look LarkBackButton::look(const LarkColors &colors) const
{
    return {.icon = QStringLiteral("chevron_left_rounded"),
            .iconSize = 30,
            .color = colors.ink,
            .pressedTint = 0.12,
            .hoverTint = 0.06,
            .fill = colors.fill};
}
