#pragma once
// A card: the adaptive card, or the classic box (white / FF1C1C1C, radius 18, a faint green border).

#include "core/design/styled_view.h"
#include "toolkit/configurable.h"

#include <QMargins>

struct StyledCardConfig {
    QWidget *content = nullptr;
    QMargins insets{16, 16, 16, 16};
};

// Takes ownership of its content.
class StyledCard : public StyledView, public Configurable<StyledCardConfig> {
    Q_OBJECT
public:
    static constexpr qreal kAdaptiveRadius = 12;
    static constexpr qreal kClassicRadius = 18;

    explicit StyledCard(StyledCardConfig config = {}, QWidget *parent = nullptr);

    QColor surfaceColor() const;
    QColor borderColor() const;  // transparent for none

protected:
    void configUpdated(const StyledCardConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
};
