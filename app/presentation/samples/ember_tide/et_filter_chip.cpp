/*
 * Paints a pill whose fill and border follow one animated value, 0 for unselected and 1 for
 * selected. A config change retargets that value, and its ticks call update(), so painting mixes
 * the colours afresh from the current theme.
 */
#include "et_filter_chip.h"

#include "ember_tide_theme.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_type.h"

#include "core/design/accessible_control.h"
#include "toolkit/tween.h"

#include <QHBoxLayout>
#include <QPainter>

EtFilterChip::EtFilterChip(EtFilterChipConfig config, QWidget *parent)
    : PressFeedback(parent), Configurable(std::move(config)), m_label(new EtText),
      m_selected(this, EtMotion::standard, EtMotion::curve(), [this] { update(); })
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumHeight(36);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->addWidget(m_label, 0, Qt::AlignCenter);
    // Jumping first means a chip created as selected appears so at once. configUpdated() then sets
    // the same target and has nothing to animate.
    m_selected.jumpTo(this->config().selected ? 1.0 : 0.0);
    configUpdated({});
}

void EtFilterChip::configUpdated(const EtFilterChipConfig &)
{
    const EtFilterChipConfig &cfg = config();
    m_selected.setTarget(cfg.selected ? 1.0 : 0.0);
    // The colour is passed as a pointer to a palette member, not a fixed colour, and switches
    // without blending.
    m_label->setConfig(EtTextConfig{
        .spans = {EtTextSpan{cfg.label, EtType::label(), cfg.selected ? &EmberTideColors::onPrimary : &EmberTideColors::ink}},
        .maxLines = 1});
    setTap(cfg.onTap, cfg.label);
    AccessibleControl::setSelected(this, cfg.selected);
    update();
}

QColor EtFilterChip::fillColor() const
{
    const EmberTideColors c = et(this);
    return lerpColor(c.surface, c.primary, m_selected.value());
}

QColor EtFilterChip::borderColor() const
{
    const EmberTideColors c = et(this);
    return lerpColor(c.line, c.primary, m_selected.value());
}

void EtFilterChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    EmberTide::paintBox(p, QRectF(rect()), EtRadius::pill, fillColor(), borderColor());
}
