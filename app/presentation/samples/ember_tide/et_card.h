#pragma once
// The raised surface around a child: surface fill, the e1 shadow in light mode, the line edge in dark.

#include "et_pressable.h"

#include <QMargins>

struct EtCardConfig {
    QWidget *child = nullptr;
    QMargins inset{20, 20, 20, 20};
    qreal radius = 28;
    std::function<void()> onTap{};  // none: the card does not react to presses
    QString semanticLabel{};
};

// Takes ownership of the child.
class EtCard : public EmberTide::PressFeedback, public Configurable<EtCardConfig> {
    Q_OBJECT
public:
    explicit EtCard(EtCardConfig config = {}, QWidget *parent = nullptr);

protected:
    void configUpdated(const EtCardConfig &previous) override;
    QList<BoxShadow> shadows(const EmberTideColors &colors) const override { return colors.e1(); }
    qreal cornerRadius() const override { return config().radius; }
    bool raisedSurface() const override { return true; }
    void paintEvent(QPaintEvent *event) override;
};
