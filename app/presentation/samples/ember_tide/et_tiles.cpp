/*
 * Builds the tracker's content rows from small views: a tinted thumbnail, a line of glyph and
 * text, and a raised row that combines a thumbnail, two texts and a trailing view. The composite
 * views create their children once and fill them in configUpdated, which their constructors call
 * after the layout is in place. Later config changes update the same children; only the view at
 * the end of the meal row is swapped.
 */
#include "et_tiles.h"

#include "ember_tide_theme.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_type.h"

#include "core/design/child_slot.h"
#include "toolkit/material_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

EtThumb::EtThumb(EtThumbConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Presses pass through to the row around the thumbnail, so a tap on it counts as a tap on the
    // row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EtThumb::configUpdated(const EtThumbConfig &previous)
{
    if (previous.size != config().size)
        updateGeometry();
    update();
}

QColor EtThumb::glyphColor() const
{
    return config().color.of(et(this));
}

QColor EtThumb::fillColor() const
{
    QColor c = glyphColor();
    // The tint multiplies the colour's own alpha: a colour at 0.5 is filled at 0.1 in the dark
    // theme.
    c.setAlphaF(c.alphaF() * (et(this).isDark ? 0.2 : 0.14));
    return c;
}

QSize EtThumb::sizeHint() const
{
    // Rounded up so that a fractional size is not clipped; the box is still painted at the exact
    // size.
    const int s = int(std::ceil(config().size));
    return QSize(s, s);
}

void EtThumb::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, config().size, config().size);
    EmberTide::paintBox(p, box, EtRadius::thumb, fillColor());
    MaterialIcons::paint(p, box, config().icon, glyphSize(), glyphColor());
}

namespace EmberTide {

Meta::Meta(MetaConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_glyph(new Glyph({}, 15, &EmberTideColors::inkSubtle)),
      m_text(new EtText)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // The children were made without a parent; adding them to the installed layout gives them to
    // this view, which then deletes them.
    row->addWidget(m_glyph, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    configUpdated({});
}

void Meta::configUpdated(const MetaConfig &)
{
    m_glyph->setIcon(config().icon);
    // One line at most, so a text too long for its space ends in an ellipsis instead of wrapping.
    m_text->setConfig(EtTextConfig{.spans = {EtTextSpan{config().text, config().style, config().token}}, .maxLines = 1});
    setAccessibleName(config().text);
}

}  // namespace EmberTide

EtMeta::EtMeta(const QString &icon, const QString &text, QWidget *parent)
    : Meta({icon, text, EtType::label(), &EmberTideColors::inkMuted}, parent)
{
}

EtMealRow::EtMealRow(EtMealRowConfig config, QWidget *parent)
    : PressFeedback(parent), Configurable(std::move(config)), m_thumb(new EtThumb), m_title(new EtText),
      m_subtitle(new EtText)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // With the 48 thumbnail these margins make the row at least 72 high.
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(14);
    row->addWidget(m_thumb, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    row->addLayout(column, 1);
    configUpdated({});
}

void EtMealRow::configUpdated(const EtMealRowConfig &previous)
{
    const EtMealRowConfig &c = config();
    m_thumb->setConfig({c.icon, c.color, 48});
    // The styles here are fixed, so equal text means an equal config, and skipping it keeps the
    // measured layout of the text view.
    if (m_title->text() != c.title)
        m_title->setConfig(EtTextConfig{.spans = {EtTextSpan{c.title, EtType::bodyStrong(), &EmberTideColors::ink}},
                                        .maxLines = 1});
    if (m_subtitle->text() != c.subtitle)
        m_subtitle->setConfig(EtTextConfig{.spans = {EtTextSpan{c.subtitle, EtType::label(), &EmberTideColors::inkMuted}},
                                           .maxLines = 1});
    // Holds because the constructor installs a QHBoxLayout before its first call to configUpdated.
    auto *row = static_cast<QHBoxLayout *>(layout());
    // The second test is for a row that starts without a trailing view: both pointers are null and
    // so equal, but the chevron has yet to be made.
    if (previous.trailing != c.trailing || (!c.trailing && !m_chevron)) {
        ChildSlot::replace(this, {previous.trailing}, {c.trailing});
        if (c.trailing) {
            // Deleting the widget also takes it out of the layout. The pointer must be cleared,
            // since chevron() hands it out and the test above relies on it.
            delete m_chevron;
            m_chevron = nullptr;
            row->addWidget(c.trailing, 0, Qt::AlignVCenter);
            // A child added to a parent that is already visible is not shown at once by itself, so
            // it is shown here; the same goes for the chevron.
            c.trailing->show();
        } else if (!m_chevron) {
            m_chevron = new EmberTide::Glyph(QStringLiteral("chevron_right_rounded"), 20, &EmberTideColors::inkSubtle, this);
            row->addWidget(m_chevron, 0, Qt::AlignVCenter);
            m_chevron->show();
        }
    }
    // Passed on at every update, since two std::function values cannot be compared for a change.
    setTap(c.onTap, c.title);
    update();
}

void EtMealRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The radius has to match cornerRadius(), which describes the same shape to the base class.
    EmberTide::paintRaisedSurface(p, QRectF(rect()), 20, et(this));
}
