#pragma once
// A small label on a faint tint of its tone: success when ok, danger otherwise.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

struct StatusPillConfig {
    QString text{};
    bool ok = true;
};

class StatusPill : public View, public Configurable<StatusPillConfig> {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 6;
    static constexpr int kHorizontalInset = 8;
    static constexpr int kVerticalInset = 3;

    explicit StatusPill(StatusPillConfig config = {}, QWidget *parent = nullptr);

    // The tone colour as painted now.
    QColor toneColor() const;
    QFont textFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void configUpdated(const StatusPillConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
};
