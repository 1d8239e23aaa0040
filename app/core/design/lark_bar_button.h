#pragma once
// The top bar's 44 x 44 icon button, its icon in ink.

#include "core/design/lark_round_button.h"
#include "toolkit/configurable.h"

#include <functional>

struct LarkBarButtonConfig {
    QString icon{};  // icon name
    std::function<void()> onTap{};
    QString label{};  // the accessible name; the icon name in words when empty
    qreal iconSize = 24;
};

class LarkBarButton : public LarkRoundButton, public Configurable<LarkBarButtonConfig> {
    Q_OBJECT
public:
    static constexpr int kSize = 44;
    static constexpr qreal kIconSize = 24;  // the default icon size

    explicit LarkBarButton(LarkBarButtonConfig config = {}, QWidget *parent = nullptr);

    // A pushed page's back arrow (18 points): pops the page's navigator when it can.
    static LarkBarButton *back(QWidget *page);

    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void configUpdated(const LarkBarButtonConfig &previous) override;
    std::function<void()> tapAction() const override { return config().onTap; }
    Look look(const LarkColors &colors) const override { return {config().icon, config().iconSize, colors.ink, 0.1}; }

private:
    void apply();
};
