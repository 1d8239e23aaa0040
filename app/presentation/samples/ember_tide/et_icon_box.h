#pragma once
// A square glyph box: the glyph centred on a tinted, given or sunken fill.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QColor>
#include <optional>

struct EtIconBoxConfig {
    QString icon{};
    qreal size = 40;
    qreal radius = 12;
    std::optional<QColor> color{};       // glyph; ink when none
    std::optional<QColor> background{};  // fill; a tint of color, else surfaceSunken, when none
    std::optional<qreal> iconSize{};     // half the box when none
};

class EtIconBox : public View, public Configurable<EtIconBoxConfig> {
    Q_OBJECT
public:
    explicit EtIconBox(EtIconBoxConfig config = {}, QWidget *parent = nullptr);

    // As painted with the palette in scope.
    QColor fillColor() const;
    QColor glyphColor() const;
    qreal glyphSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void configUpdated(const EtIconBoxConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
};
