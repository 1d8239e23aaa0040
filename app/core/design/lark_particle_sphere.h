#pragma once
// A sphere of evenly spread points, shaded by depth, turning about its vertical axis once every 12 s.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <chrono>

class AnimationController;

struct LarkParticleSphereConfig {
    int size = 200;   // side of the square it occupies
    int count = 420;  // number of points
};

// Spins from its first show; stops while hidden and carries on when shown again. It repaints only
// its own square on every frame.
class LarkParticleSphere : public View, public Configurable<LarkParticleSphereConfig> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTurn{12000};

    explicit LarkParticleSphere(LarkParticleSphereConfig config = {}, QWidget *parent = nullptr);

    // Radians, 0 to 2 pi.
    double angle() const;
    bool isSpinning() const;

    QSize sizeHint() const override;

protected:
    void configUpdated(const LarkParticleSphereConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
    void firstShown() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    AnimationController *m_spin = nullptr;
};
