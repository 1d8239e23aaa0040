/*
 * Draws a generated picture in place of a photo and builds the program card around it.
 * EtPhoto::paint() does the gradient, light and glyph for both the standalone EtPhoto and the
 * card's private Picture, which adds rounded corners and a scrim. EtProgramCard creates its
 * children in the constructor, and configUpdated() pushes the config into them, both at the end of
 * construction and on later changes. When a photo index is given, the colours are looked up while
 * painting, so they follow the palette in scope.
 */
#include "et_program_card.h"

#include "ember_tide_theme.h"
#include "et_data.h"
#include "et_pressable.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_tiles.h"
#include "et_type.h"

#include "toolkit/material_icon.h"
#include "toolkit/wrap_layout.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

using EmberTide::LineLayout;
using EmberTide::LineSpan;

namespace {

QColor white(double alpha)
{
    QColor c(Qt::white);
    c.setAlphaF(alpha);
    return c;
}

// The picture's box: photo and scrim clipped to radius 24; the badge and title sit on it as children.
class Picture : public View {
public:
    Picture()
    {
        setFixedHeight(EtProgramCard::kPictureHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setPhoto(const EtPhotoConfig &photo)
    {
        m_photo = photo;
        update();
    }
    // An index of 0 or more wins over the explicit colours; the default of -1 falls through to
    // them.
    QList<QColor> shownColors() const
    {
        if (m_photo.photo >= 0) {
            const auto pair = etPhotoColors(et(this), m_photo.photo);
            return {pair[0], pair[1]};
        }
        return m_photo.colors;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        // The clip has to be set before anything is drawn, because EtPhoto::paint() and the scrim
        // both fill the full rectangle. The scrim comes last so that it darkens the picture, from
        // clear at the top to 60% black (0x99 of 0xFF) at the bottom, behind the white title.
        QPainterPath clip;
        clip.addRoundedRect(box, EtRadius::program, EtRadius::program);
        p.setClipPath(clip);
        EtPhoto::paint(p, box, m_photo.icon, shownColors());
        QLinearGradient scrim(box.topLeft(), box.bottomLeft());
        scrim.setColorAt(0, Qt::transparent);
        scrim.setColorAt(1, QColor::fromRgba(0x99000000));
        p.fillRect(box, scrim);
    }

private:
    EtPhotoConfig m_photo;
};

}  // namespace

// ---- EtPhoto

EtPhoto::EtPhoto(EtPhotoConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EtPhoto::configUpdated(const EtPhotoConfig &)
{
    update();
}

QList<QColor> EtPhoto::shownColors() const
{
    if (config().photo >= 0) {
        const auto pair = etPhotoColors(et(this), config().photo);
        return {pair[0], pair[1]};
    }
    return config().colors;
}

void EtPhoto::paint(QPainter &p, const QRectF &box, const QString &icon, const QList<QColor> &colors)
{
    // The painter belongs to the caller, and the glyph step below moves and rotates it. Without
    // the save and restore, Picture would draw its scrim tilted.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(box.topLeft(), box.bottomRight());
    // Stops are spread evenly: three colours land at 0, 0.5 and 1. A lone colour is placed at both
    // ends, which avoids dividing by zero; an empty list makes the fill transparent.
    for (int i = 0; i < colors.size(); ++i)
        base.setColorAt(colors.size() == 1 ? 0.0 : double(i) / (colors.size() - 1), colors[i]);
    if (colors.size() == 1)
        base.setColorAt(1.0, colors[0]);
    p.fillRect(box, colors.isEmpty() ? QBrush(Qt::transparent) : QBrush(base));

    // Points in the box's -1..1 frame.
    const auto at = [&box](double x, double y) {
        return QPointF(box.center().x() + x * box.width() / 2, box.center().y() + y * box.height() / 2);
    };
    QRadialGradient light(at(-0.7, -0.8), 1.1 * std::min(box.width(), box.height()));
    light.setColorAt(0, white(0.18));
    light.setColorAt(1, white(0));
    p.fillRect(box, light);

    constexpr qreal kGlyph = 120;
    // Alignment in the same -1..1 frame, 0.95 across and -0.35 down, applied to the space left
    // beside the glyph: a 240 by 150 box puts its corner at (117, 9.75). In a box under 120 the
    // leftover is negative and the glyph overhangs.
    const QPointF topLeft(box.left() + (box.width() - kGlyph) * (1 + 0.95) / 2,
                          box.top() + (box.height() - kGlyph) * (1 - 0.35) / 2);
    const QRectF glyph(topLeft, QSizeF(kGlyph, kGlyph));
    p.translate(glyph.center());
    p.rotate(-0.35 * 180 / M_PI);
    p.translate(-glyph.center());
    MaterialIcons::paint(p, glyph, icon, kGlyph, white(0.2));
    p.restore();
}

void EtPhoto::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, QRectF(rect()), config().icon, shownColors());
}

// ---- EtLevelBadge

EtLevelBadge::EtLevelBadge(EtLevel level, QWidget *parent) : View(parent), m_level(level)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(label(level));
}

void EtLevelBadge::setLevel(EtLevel level)
{
    if (level == m_level)
        return;
    m_level = level;
    setAccessibleName(label(level));
    // The label's length sets the badge's width, so a new level needs a fresh layout as well as a
    // repaint.
    updateGeometry();
    update();
}

QString EtLevelBadge::text() const
{
    return label(m_level).toUpper();
}

QColor EtLevelBadge::fillColor() const
{
    const EmberTideColors c = et(this);
    switch (m_level) {
    case EtLevel::beginner:
        return c.protein;
    case EtLevel::intermediate:
        return c.carbs;
    case EtLevel::advanced:
        break;
    }
    return c.primary;
}

QColor EtLevelBadge::textColor() const
{
    // The yellow fill keeps dark text in both palettes.
    return m_level == EtLevel::intermediate ? QColor::fromRgba(0xFF1B1816) : QColor(Qt::white);
}

QSize EtLevelBadge::sizeHint() const
{
    const LineLayout l = EmberTide::measureLine({LineSpan{text(), EtType::micro(), {}}}, font());
    return QSize(int(std::ceil(l.width)) + 16, int(std::ceil(l.lineBox)) + 8);
}

void EtLevelBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    EmberTide::paintBox(p, QRectF(rect()), EtRadius::xs, fillColor());
    const QList<LineSpan> line{LineSpan{text(), EtType::micro(), textColor()}};
    const LineLayout l = EmberTide::measureLine(line, font());
    EmberTide::paintLine(p, QPointF((width() - l.width) / 2, (height() - l.lineBox) / 2), line, font(), l);
}

// ---- EtProgramCard

EtProgramCard::EtProgramCard(EtProgramCardConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_badge(new EtLevelBadge), m_title(new EtText),
      m_weeks(new EmberTide::Meta), m_days(new EmberTide::Meta)
{
    auto *picture = new Picture;
    m_photo = picture;
    // The scrim, and the badge over the title, 14 from the left, right and bottom.
    auto *overlay = new QVBoxLayout(picture);
    overlay->setContentsMargins(14, 14, 14, 14);
    overlay->setSpacing(0);
    overlay->addStretch(1);
    overlay->addWidget(m_badge, 0, Qt::AlignLeading);
    overlay->addSpacing(6);
    overlay->addWidget(m_title);
    m_picture = new EtPressable({picture, {}, {}});

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_picture);
    column->addSpacing(10);
    auto *metas = new WrapLayout(nullptr, 12, 4);
    metas->addWidget(m_weeks);
    metas->addWidget(m_days);
    column->addLayout(metas);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    configUpdated({});
}

void EtProgramCard::configUpdated(const EtProgramCardConfig &previous)
{
    const EtProgramCardConfig &c = config();
    // m_photo is a plain QWidget pointer because Picture is private to the source file; the cast
    // holds since the constructor stores nothing else there.
    static_cast<Picture *>(m_photo)->setPhoto({c.icon, c.colors, c.photo});
    m_badge->setLevel(c.level);
    // A default config has a null title, so the constructor's call sets the text config even when
    // the title matches what the new EtText reports.
    if (m_title->text() != c.title || previous.title.isNull())
        m_title->setConfig(EtTextConfig{.spans = {EtTextSpan{c.title, EtType::button(), &EmberTideColors::ink, QColor(Qt::white)}},
                                        .maxLines = 2});
    m_weeks->setConfig({QStringLiteral("calendar_today_outlined"), QStringLiteral("%1 Weeks").arg(c.weeks), EtType::label(),
                        &EmberTideColors::inkMuted});
    m_days->setConfig({QStringLiteral("bolt_outlined"), QStringLiteral("%1 days/wk").arg(c.daysPerWeek), EtType::label(),
                       &EmberTideColors::inkMuted});
    // The config is replaced as a whole, so the current child is passed back in along with the new
    // tap action and spoken name.
    m_picture->setConfig({m_picture->config().child, c.onTap, label(c.level) + QStringLiteral(" program: ") + c.title});
    if (c.width > 0) {
        setFixedWidth(int(std::round(c.width)));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    } else {
        // setFixedWidth() pins both the minimum and the maximum, so going back to a flexible width
        // has to release both.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

QList<QColor> EtProgramCard::photoColors() const
{
    return static_cast<Picture *>(m_photo)->shownColors();
}
