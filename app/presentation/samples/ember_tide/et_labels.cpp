/*
 * Turns plain strings into single-span text configs with a fixed style and palette token.
 * Construction and later text changes use the same builders, so a new text keeps its style and
 * upper-casing. The pill leaves the text to a child view and paints only the background.
 */
#include "et_labels.h"

#include "ember_tide_theme.h"
#include "et_surface.h"
#include "et_type.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
EtTextConfig overline(const QString &text)
{
    return EtTextConfig{.spans = {EtTextSpan{text, EtType::caption(), &EmberTideColors::inkSubtle}},
                        .upperCase = true};
}
EtTextConfig pillLabel(const QString &text)
{
    return EtTextConfig{
        .spans = {EtTextSpan{text, EtType::micro(), &EmberTideColors::ink}}, .upperCase = true};
}
}  // namespace

EtOverline::EtOverline(const QString &text, QWidget *parent) : EtText(overline(text), parent) {}

void EtOverline::setText(const QString &text)
{
    setConfig(overline(text));
}

EtPill::EtPill(const QString &label, QWidget *parent) : View(parent), m_label(new EtText(pillLabel(label)))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 5, 10, 5);
    // The label was created without a parent; adding it to this widget's layout makes the pill its
    // owner.
    row->addWidget(m_label);
}

void EtPill::setLabel(const QString &label)
{
    m_label->setConfig(pillLabel(label));
}

void EtPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    EmberTide::paintBox(p, QRectF(rect()), EtRadius::pill, et(this).primarySoft);
}
