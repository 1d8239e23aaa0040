#pragma once
// A pill choice chip: coral when selected, an outlined surface otherwise; fill and border blend over
// 220 ms.

#include "et_pressable.h"

#include "core/design/shown_value.h"

class EtText;

struct EtFilterChipConfig {
    QString label{};
    bool selected = false;
    std::function<void()> onTap{};
};

class EtFilterChip : public EmberTide::PressFeedback, public Configurable<EtFilterChipConfig> {
    Q_OBJECT
public:
    explicit EtFilterChip(EtFilterChipConfig config = {}, QWidget *parent = nullptr);

    // As painted now.
    QColor fillColor() const;
    QColor borderColor() const;
    EtText *labelView() const { return m_label; }

protected:
    void configUpdated(const EtFilterChipConfig &previous) override;
    qreal cornerRadius() const override { return height() / 2.0; }
    void paintEvent(QPaintEvent *event) override;

private:
    EtText *m_label;
    ShownValue<double> m_selected;
};
