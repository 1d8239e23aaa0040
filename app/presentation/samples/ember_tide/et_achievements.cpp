/*
 * Lays out and paints a record tile, an achievement badge and a profile header from plain config
 * values. Each constructor builds its child views once and then calls configUpdated itself, which
 * pushes the texts, icons and colours into them. Colours are looked up with et from the theme
 * around the view, for the most part at paint time, so a repaint is enough to follow a new
 * palette. The profile header is assembled from three local views: the avatar, the box that gives
 * it room for its shadow, and the camera dot inside the pressable. Its statistics are the one part
 * that is torn down and rebuilt when the config changes.
 */
#include "et_achievements.h"

#include "ember_tide_theme.h"
#include "et_icon_box.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_type.h"

#include "core/design/child_slot.h"
#include "toolkit/material_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

using EmberTide::LineLayout;
using EmberTide::LineSpan;

// ---- EtRecordTile

EtRecordTile::EtRecordTile(EtRecordTileConfig config, QWidget *parent)
    : PressFeedback(parent), Configurable(std::move(config)), m_icon(new EtIconBox), m_label(new EtText),
      m_value(new EtText), m_arrow(new EmberTide::Glyph(QStringLiteral("north_east_rounded"), 13, &EmberTideColors::positive)),
      m_footnote(new EtText)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(m_icon, 0, Qt::AlignLeading);
    column->addSpacing(12);
    column->addWidget(m_label);
    column->addSpacing(2);
    column->addWidget(m_value);
    column->addSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(m_arrow, 0, Qt::AlignVCenter);
    row->addWidget(m_footnote, 1, Qt::AlignVCenter);
    // The row has no parent widget until now; adding it here makes the arrow and the footnote
    // children of the tile.
    column->addLayout(row);
    // Has to follow the layout code: it may call setVisible(true) on the arrow, which would open
    // as a window of its own while still parentless.
    configUpdated({});
}

void EtRecordTile::configUpdated(const EtRecordTileConfig &)
{
    const EtRecordTileConfig &c = config();
    const EmberTideColors colors = et(this);
    // The icon box is given a resolved colour, not a palette member. A tile built before it sits
    // under a theme resolves it against the light palette here, and paintEvent corrects it later.
    m_icon->setConfig({.icon = c.icon, .size = 32, .radius = EtRadius::recordIcon, .color = c.color.of(colors), .iconSize = 18});
    m_label->setConfig(EtTextConfig{.spans = {EtTextSpan{c.label, EtType::label(), &EmberTideColors::inkMuted}}, .maxLines = 1});
    // Value and unit are two spans of one line, so "82" and "kg" read "82 kg". The space belongs
    // to the unit's span.
    m_value->setConfig(EtTextConfig{.spans = {EtTextSpan{c.value, EtType::title(), &EmberTideColors::ink},
                                              EtTextSpan{QLatin1Char(' ') + c.unit, EtType::label(), &EmberTideColors::inkMuted}},
                                    .scaleDown = true});
    // A hidden arrow takes no room in the row, nor does its 2-pixel gap, so an ordinary footnote
    // starts at the left edge.
    m_arrow->setVisible(c.isNew);
    TextStyle foot = etWeight(EtType::label().withSize(12), 600);
    m_footnote->setConfig(EtTextConfig{
        .spans = {EtTextSpan{c.footnote, foot, c.isNew ? &EmberTideColors::positive : &EmberTideColors::inkSubtle}},
        .maxLines = 1});
}

void EtRecordTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const EmberTideColors c = et(this);
    // The icon box's tint follows the palette.
    const QColor tint = config().color.of(c);
    // The comparison keeps an ordinary paint from reconfiguring the child. The current config is
    // copied so that the icon and sizes set in configUpdated survive the colour change.
    if (m_icon->config().color != tint) {
        EtIconBoxConfig box = m_icon->config();
        box.color = tint;
        m_icon->setConfig(box);
    }
    EmberTide::paintRaisedSurface(p, QRectF(rect()), 20, c);
}

// ---- EtBadge

EtBadge::EtBadge(EtBadgeConfig config, QWidget *parent) : View(parent), Configurable(std::move(config)), m_label(new EtText)
{
    setFixedWidth(kWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    // The circle is painted, not laid out, so the top margin reserves its 60 pixels and a gap of
    // 8: the label starts at 68.
    column->setContentsMargins(0, int(kCircle) + 8, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_label);
    configUpdated({});
}

void EtBadge::configUpdated(const EtBadgeConfig &)
{
    const EtBadgeConfig &c = config();
    m_label->setConfig(EtTextConfig{
        .spans = {EtTextSpan{c.label, EtType::micro(), c.earned ? &EmberTideColors::inkMuted : &EmberTideColors::inkSubtle}},
        .alignment = Qt::AlignHCenter,
        .maxLines = 2,
        .upperCase = true});
    // The hint depends on how the label wraps, so a new label has to make the parent layout ask
    // again.
    updateGeometry();
    EmberTide::setSemanticLeaf(this, QAccessible::Graphic, c.earned ? c.label : c.label + QStringLiteral(", locked"));
    update();
}

QSize EtBadge::sizeHint() const
{
    // A label 28 high at width 76 gives 60 + 8 + 28 = 96.
    return QSize(kWidth, int(kCircle) + 8 + m_label->heightForWidth(kWidth));
}

QString EtBadge::shownIcon() const
{
    return config().earned ? config().icon : QStringLiteral("lock_outline_rounded");
}

QColor EtBadge::circleFill() const
{
    const EmberTideColors c = et(this);
    // A badge not yet earned ignores its configured colour here, as it does for the border and the
    // glyph.
    if (!config().earned)
        return c.surfaceSunken;
    QColor fill = config().color.of(c);
    fill.setAlphaF(c.isDark ? 0.22 : 0.16);
    return fill;
}

QColor EtBadge::circleBorder() const
{
    const EmberTideColors c = et(this);
    if (!config().earned)
        return c.line;
    QColor border = config().color.of(c);
    border.setAlphaF(0.5);
    return border;
}

QColor EtBadge::glyphColor() const
{
    return config().earned ? config().color.of(et(this)) : et(this).inkSubtle;
}

void EtBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred in the width: (76 - 60) / 2 = 8 pixels on either side.
    const QRectF circle((width() - kCircle) / 2, 0, kCircle, kCircle);
    p.setBrush(circleFill());
    p.setPen(QPen(circleBorder(), 1.5));
    // Half of the 1.5 pen lies outside the path. Insetting by 0.75 keeps the stroke's outer edge
    // on the 60-pixel circle instead of being cut off at the top of the view.
    p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    MaterialIcons::paint(p, circle, shownIcon(), 24, glyphColor());
}

// ---- EtProfileHeader

namespace {

constexpr int kShadowRoom = 20;
// The 96 square sits centred in the 108 box, (108 - 96) / 2 = 6 in from its edges. The box itself
// starts 20 from the view's left, so the square is at (26, 6).
constexpr QRect kAvatar(kShadowRoom + 6, 6, 96, 96);

// The initial on its gradient square, read out as one image.
class Avatar : public View {
public:
    Avatar()
    {
        setFixedSize(kAvatar.size());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        EmberTide::setSemanticLeaf(this, QAccessible::Graphic, QStringLiteral("Profile photo"));
    }
    void setInitial(const QString &initial)
    {
        m_initial = initial;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const EmberTideColors c = et(this);
        const QRectF box(rect());
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, c.carbs);
        g.setColorAt(0.5, c.fat);
        g.setColorAt(1, c.primary);
        QPainterPath path;
        path.addRoundedRect(box, EtRadius::xl, EtRadius::xl);
        p.fillPath(path, g);
        const QList<LineSpan> line{LineSpan{m_initial, EtType::display(), Qt::white}};
        // Measured first because centring needs the width and line height; painting takes the same
        // spans, font and layout, so the two agree.
        const LineLayout l = EmberTide::measureLine(line, font());
        EmberTide::paintLine(p, QPointF((width() - l.width) / 2, (height() - l.lineBox) / 2), line, font(), l);
    }

private:
    QString m_initial;
};

// The 108 box: the avatar with its shadow, and the camera button hanging 8 out at the bottom right.
// The view is sized to hold the button and the avatar's shadow, since a child cannot paint outside it.
class AvatarBox : public View {
public:
    AvatarBox(Avatar *avatar, EtPressable *camera) : m_avatar(avatar)
    {
        // 108 + 2 * 20 = 148 wide and 108 + 8 = 116 high.
        setFixedSize(EtProfileHeader::kBox + 2 * kShadowRoom, EtProfileHeader::kBox + EtProfileHeader::kOverhang);
        avatar->setParent(this);
        avatar->move(kAvatar.topLeft());
        // Parented after the avatar and therefore stacked above it; the two overlap at the bottom
        // right corner.
        camera->setParent(this);
        // The button is at x = 20 + 108 + 8 - 44 = 92 and y = 72, ending 8 beyond the box both
        // ways. The circle inside ends at 92 + 36 = 128, exactly the box's right edge, so the
        // overhang holds the ring and touch room.
        camera->setGeometry(kShadowRoom + EtProfileHeader::kBox + EtProfileHeader::kOverhang - 44,
                            EtProfileHeader::kBox + EtProfileHeader::kOverhang - 44, 44, 44);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn by the parent, which paints before its children, so the avatar covers the middle
        // of the shadow.
        const QList<BoxShadow> shadows = et(this).e1();
        if (!shadows.isEmpty())
            paintBoxShadows(p, QRectF(kAvatar), EtRadius::xl, shadows);
    }

private:
    Avatar *m_avatar;
};

// The 28-pixel primary circle with its 2-pixel surface ring and the camera glyph.
class CameraDot : public View {
public:
    CameraDot() { setFixedSize(44, 44); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const EmberTideColors c = et(this);
        // The margin of 8 centres the 28 circle in the 44 touch area.
        const QRectF dot(8, 8, 28, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(c.surface);
        // The ring is a 32-pixel disc whose middle the primary circle then covers, so this one
        // must be drawn first.
        p.drawEllipse(dot.adjusted(-2, -2, 2, 2));
        p.setBrush(c.primary);
        p.drawEllipse(dot);
        MaterialIcons::paint(p, dot, QStringLiteral("photo_camera_outlined"), 14, Qt::white);
    }
};

}  // namespace

EtProfileHeader::EtProfileHeader(EtProfileHeaderConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_camera(new EtPressable({new CameraDot, {}, QStringLiteral("Change photo")})),
      m_name(new EtText), m_subtitle(new EtText), m_stats(new QWidget)
{
    // Created here and not in the initialiser list: m_avatar is declared before m_camera, so there
    // it would read the camera pointer before it is set.
    m_avatar = new AvatarBox(new Avatar, m_camera);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);
    // The avatar view already reaches 8 below the 108 box, so 4 more pixels leave 12 between box
    // and name.
    column->addSpacing(12 - kOverhang);
    column->addWidget(m_name);
    column->addSpacing(4);
    column->addWidget(m_subtitle);
    column->addSpacing(20);
    column->addWidget(m_stats);
    auto *row = new QHBoxLayout(m_stats);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Needs the row above, since the statistics are put into m_stats' layout.
    configUpdated({});
}

QRect EtProfileHeader::avatarRect() const
{
    // Follows the layout's placing of the avatar box, so the result is meaningful only once the
    // header has been laid out.
    return QRect(m_avatar->mapTo(this, kAvatar.topLeft()), kAvatar.size());
}

void EtProfileHeader::configUpdated(const EtProfileHeaderConfig &previous)
{
    const EtProfileHeaderConfig &c = config();
    // Avatar is local to this file and has no Q_OBJECT, so it is found by dynamic_cast among the
    // box's children; the camera button fails the cast and is skipped.
    for (QObject *o : m_avatar->children())
        if (auto *a = dynamic_cast<Avatar *>(o))
            a->setInitial(c.initial);
    m_camera->setConfig({m_camera->config().child, c.onChangePhoto, QStringLiteral("Change photo")});
    m_name->setConfig(EtTextConfig{.spans = {EtTextSpan{c.name, EtType::title(), &EmberTideColors::ink}},
                                   .alignment = Qt::AlignHCenter});
    m_subtitle->setConfig(EtTextConfig{.spans = {EtTextSpan{c.subtitle, EtType::label(), &EmberTideColors::inkMuted}},
                                       .alignment = Qt::AlignHCenter});
    // Unchanged statistics keep their views, so a new name or photo action does not rebuild them.
    // The constructor passes an empty previous config, so statistics given at the start differ
    // from it and are built.
    if (previous.stats == c.stats && !m_stats->children().isEmpty() && m_stats->layout()->count() == c.stats.size())
        return;
    auto *row = static_cast<QHBoxLayout *>(m_stats->layout());
    // takeAt hands over the item, and deleting an item does not delete its widget, so both are
    // freed. The old columns are gone at once, along with their texts.
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const EtProfileStat &s : c.stats) {
        auto *col = new QWidget;
        auto *v = new QVBoxLayout(col);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        v->addWidget(new EtText(EtTextConfig{.spans = {EtTextSpan{s.value, EtType::profileStat(), &EmberTideColors::ink}},
                                             .alignment = Qt::AlignHCenter}));
        v->addWidget(new EtText(EtTextConfig{.spans = {EtTextSpan{s.label, EtType::micro(), &EmberTideColors::inkSubtle}},
                                             .alignment = Qt::AlignHCenter,
                                             .upperCase = true}));
        // Equal stretch shares the width: three statistics in 300 pixels get 100 each if their
        // texts fit.
        row->addWidget(col, 1);
    }
}
