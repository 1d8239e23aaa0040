#pragma once
// A round icon button: the icon in a colour token, a hover tint, a tooltip and the keyboard ring.

#include "core/design/lark_colors.h"
#include "core/design/lark_round_button.h"
#include "toolkit/configurable.h"

#include <functional>

struct LarkIconButtonConfig {
    QString icon{};  // icon name
    std::function<void()> onTap{};  // none disables the button
    QString tooltip{};  // also the accessible name
    qreal iconSize = 18;
    QColor LarkColors::*token = &LarkColors::inkMuted;
    int size = 36;  // the round target's diameter
};

class LarkIconButton : public LarkRoundButton, public Configurable<LarkIconButtonConfig> {
    Q_OBJECT
public:
    explicit LarkIconButton(LarkIconButtonConfig config = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(config().size, config().size); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void configUpdated(const LarkIconButtonConfig &previous) override;
    std::function<void()> tapAction() const override { return config().onTap; }
    Look look(const LarkColors &colors) const override;

private:
    void apply();
};
