#pragma once
// A block of settings rows: the adaptive card, or the classic white / FF1C1C1C surface of radius 18.

#include "core/design/styled_view.h"
#include "toolkit/configurable.h"

#include <QList>

class QVBoxLayout;
class SurfaceColors;

struct StyledGroupConfig {
    QList<QWidget *> rows{};
};

// Takes ownership of its rows, which clip their painting to the group's rounded shape.
class StyledGroup : public StyledView, public Configurable<StyledGroupConfig> {
    Q_OBJECT
public:
    static constexpr qreal kAdaptiveRadius = 12;
    static constexpr qreal kClassicRadius = 18;

    explicit StyledGroup(StyledGroupConfig config = {}, QWidget *parent = nullptr);

    QColor surfaceColor() const;
    qreal radius() const;

protected:
    void configUpdated(const StyledGroupConfig &previous) override;
    void styleChanged(UiStyle style) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
    SurfaceColors *m_colors;
};
