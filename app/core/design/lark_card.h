#pragma once
// A plain card: fill with a 1-point line border and corner radius 24 around the child.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QMargins>

struct LarkCardConfig {
    QWidget *child = nullptr;
    QMargins insets{20, 20, 20, 20};
};

// Takes ownership of the child.
class LarkCard : public View, public Configurable<LarkCardConfig> {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 24;

    explicit LarkCard(LarkCardConfig config = {}, QWidget *parent = nullptr);

protected:
    void configUpdated(const LarkCardConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void apply(QWidget *previousChild);
};
