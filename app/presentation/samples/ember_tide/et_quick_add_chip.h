/*
 * Declares the chip as a PressFeedback whose overrides give the base class its shadow, corners and
 * raised look, while Configurable carries the label, icon and tap action.
 */
#pragma once
// A raised pill with a coral glyph and a label: one tap logs a food.

#include "et_pressable.h"

struct EtQuickAddChipConfig {
    QString label{};
    QString icon{};
    std::function<void()> onTap{};
};

class EtText;
namespace EmberTide {
class Glyph;
}

class EtQuickAddChip : public EmberTide::PressFeedback, public Configurable<EtQuickAddChipConfig> {
    Q_OBJECT
public:
    explicit EtQuickAddChip(EtQuickAddChipConfig config = {}, QWidget *parent = nullptr);

protected:
    void configUpdated(const EtQuickAddChipConfig &previous) override;
    QList<BoxShadow> shadows(const EmberTideColors &colors) const override { return colors.e1(); }
    // Half the height makes the ends full semicircles: a chip 40 high gets a radius of 20.
    qreal cornerRadius() const override { return height() / 2.0; }
    bool raisedSurface() const override { return true; }
    void paintEvent(QPaintEvent *event) override;

private:
    EmberTide::Glyph *m_icon;
    EtText *m_label;
};
