/*
 * Lays out a glyph and a one-line label in a row and paints the raised pill behind them. The
 * constructor creates the children first, then runs configUpdated() to fill them; later config
 * changes take the same path.
 */
#include "et_quick_add_chip.h"

#include "ember_tide_theme.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_type.h"

#include <QHBoxLayout>
#include <QPainter>

EtQuickAddChip::EtQuickAddChip(EtQuickAddChipConfig config, QWidget *parent)
    : PressFeedback(parent), Configurable(std::move(config)),
      m_icon(new EmberTide::Glyph({}, 18, &EmberTideColors::primary)), m_label(new EtText)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The 18 px glyph and the two 11 px margins add up to the same 40.
    setMinimumHeight(40);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 11, 16, 11);
    row->setSpacing(8);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    configUpdated({});
}

void EtQuickAddChip::configUpdated(const EtQuickAddChipConfig &)
{
    m_icon->setIcon(config().icon);
    m_label->setConfig(EtTextConfig{.spans = {EtTextSpan{config().label, EtType::label(), &EmberTideColors::ink}},
                                    .maxLines = 1});
    setTap(config().onTap, config().label);
    update();
}

void EtQuickAddChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    EmberTide::paintRaisedSurface(p, QRectF(rect()), EtRadius::pill, et(this));
}
