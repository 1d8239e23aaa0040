/*
 * Draws the gallery's captions and lays widgets out in rows and columns. Captions measure and
 * paint with the same font, and the row and column builders share one helper that hands the
 * widgets to a new parent.
 */
#include "gallery_widgets.h"

#include "core/design/lark_theme_x.h"

#include <QFontMetrics>
#include <QPainter>

GalleryCaption::GalleryCaption(QString text, bool heading, QWidget *parent)
    : View(parent), m_text(std::move(text)), m_heading(heading)
{
    // Fixed vertically, so spare height in a column goes to its stretch and not to the caption.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont GalleryCaption::captionFont() const
{
    QFont f = font();
    f.setPixelSize(m_heading ? 13 : 12);
    f.setWeight(QFont::Bold);
    if (m_heading)
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return f;
}

QSize GalleryCaption::sizeHint() const
{
    const QFontMetrics fm(captionFont());
    return QSize(fm.horizontalAdvance(m_text) + 2, fm.height() + (m_heading ? 8 : 2));
}

void GalleryCaption::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Read at each paint, so the caption follows the theme of the page it is on.
    const LarkColors c = lark(this);
    p.setFont(captionFont());
    p.setPen(c.inkMuted);
    // Bottom alignment puts the extra height from sizeHint above the text, which sets a heading
    // off from what precedes it.
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignBottom, m_heading ? m_text.toUpper() : m_text);
}

namespace {
QWidget *galleryWidgetsBox(QBoxLayout *layout, const QList<QWidget *> &widgets, int spacing)
{
    auto *w = new QWidget;
    w->setLayout(layout);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *child : widgets)
        layout->addWidget(child);
    return w;
}
}  // namespace

QWidget *galleryRow(const QList<QWidget *> &widgets, int spacing)
{
    auto *layout = new QHBoxLayout;
    QWidget *w = galleryWidgetsBox(layout, widgets, spacing);
    // Added after the widgets, so it takes the spare width and keeps them packed to the left.
    layout->addStretch(1);
    return w;
}

QWidget *galleryColumn(const QList<QWidget *> &widgets, int spacing)
{
    // A trailing stretch, not a top alignment: an aligned layout keeps its one-line size hint and
    // squeezes text that wraps.
    auto *layout = new QVBoxLayout;
    QWidget *w = galleryWidgetsBox(layout, widgets, spacing);
    layout->addStretch(1);
    return w;
}
