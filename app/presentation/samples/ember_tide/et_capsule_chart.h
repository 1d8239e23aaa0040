#pragma once
// One capsule per period, the last one the current period: a sunken pill with a bar rising from its
// bottom, and the period's label under it. The bars grow over 900 ms when first shown and start again
// from empty whenever the owner hands it other values; equal values keep the progress.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QColor>
#include <QList>
#include <QStringList>

class AnimationController;

struct EtCapsuleChartConfig {
    QList<double> values{};  // fractions
    QStringList labels{};    // one per value; a missing one is drawn empty
    QString semanticLabel{};
    qreal height = 120;      // of the capsules
};

class EtCapsuleChart : public View, public Configurable<EtCapsuleChartConfig> {
    Q_OBJECT
public:
    static constexpr qreal kMaxCapsule = 36;
    static constexpr qreal kLabelGap = 8;

    explicit EtCapsuleChart(EtCapsuleChartConfig config = {}, QWidget *parent = nullptr);

    // The growth now (0..1); restarts number how often new values started it again.
    double progress() const;
    int restarts() const { return m_restarts; }
    // Slot width, capsule width (at most 0: no capsules) and what capsule i draws.
    qreal slotWidth() const;
    qreal capsuleWidth() const;
    QRectF capsuleRect(int index) const;
    QRectF barRect(int index) const;
    QColor barColor(int index) const;
    QColor labelColor(int index) const;
    QString labelText(int index) const;

    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const EtCapsuleChartConfig &previous) override;
    void firstShown() override;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal labelBox() const;

    AnimationController *m_controller = nullptr;
    size_t m_key = 0;
    int m_restarts = 0;
};
