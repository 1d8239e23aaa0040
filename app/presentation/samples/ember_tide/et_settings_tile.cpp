/*
 * Builds a settings row as a horizontal layout that is torn down and refilled on each
 * configuration change. The constructor makes the empty layout and runs configUpdated once. That
 * method clears the previous children, then adds icon box, title, caption, dot and trailing view
 * in that order. The row tracks what it made itself apart from the trailing view handed in, since
 * the two are cleared by different rules.
 */
#include "et_settings_tile.h"

#include "ember_tide_theme.h"
#include "et_icon_box.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_type.h"

#include "core/design/child_slot.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
class UnreadDot : public View {
public:
    UnreadDot()
    {
        setFixedSize(6, 6);
        setAccessibleName(QStringLiteral("Unread"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(et(this).primary);
        p.drawEllipse(QRectF(rect()));
    }
};
}  // namespace

EtSettingsTile::EtSettingsTile(EtSettingsTileConfig config, QWidget *parent) : PressFeedback(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumHeight(kMinHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    configUpdated({});
}

// A trailing view that stays the same across configurations survives the rebuild. It is never put
// in m_built, so only a changed pointer gets it hidden and deleted.
void EtSettingsTile::configUpdated(const EtSettingsTileConfig &previous)
{
    const EtSettingsTileConfig &cfg = config();
    ChildSlot::replace(this, m_built, {});
    if (previous.trailing && previous.trailing != cfg.trailing) {
        previous.trailing->hide();
        previous.trailing->deleteLater();
    }
    m_built.clear();
    m_dot = nullptr;
    // The cast relies on the constructor having installed a QHBoxLayout. Deleting the taken items
    // frees only the layout's wrappers, not the widgets in them.
    auto *row = static_cast<QHBoxLayout *>(layout());
    while (row->count() > 0)
        delete row->takeAt(0);

    auto *box = new EtIconBox(EtIconBoxConfig{.icon = cfg.icon, .size = 40, .radius = 12, .iconSize = 20});
    row->addWidget(box, 0, Qt::AlignVCenter);
    m_built << box;
    auto *title = new EtText(EtTextConfig{
        .spans = {EtTextSpan{cfg.title, etWeight(EtType::body(), 500), &EmberTideColors::ink}}, .maxLines = 2});
    title->setObjectName(QStringLiteral("etTileTitle"));
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Stretch 1 gives the title the spare width, which pushes the caption, dot and trailing view
    // to the far end.
    row->addWidget(title, 1, Qt::AlignVCenter);
    m_built << title;
    if (!cfg.caption.isEmpty()) {
        auto *caption = new EtText(EtTextConfig{
            .spans = {EtTextSpan{cfg.caption, EtType::label().withSize(12), &EmberTideColors::inkSubtle}},
            .alignment = Qt::AlignTrailing,
            .maxLines = 1});
        caption->setObjectName(QStringLiteral("etTileCaption"));
        row->addWidget(caption, 0, Qt::AlignVCenter);
        m_built << caption;
    }
    if (cfg.unread) {
        m_dot = new UnreadDot;
        row->addWidget(m_dot, 0, Qt::AlignVCenter);
        m_built << m_dot;
    }
    if (cfg.trailing) {
        cfg.trailing->setParent(this);
        row->addWidget(cfg.trailing, 0, Qt::AlignVCenter);
        cfg.trailing->show();
    } else {
        auto *chevron = new EmberTide::Glyph(QStringLiteral("chevron_right_rounded"), 20, &EmberTideColors::inkSubtle);
        row->addWidget(chevron, 0, Qt::AlignVCenter);
        m_built << chevron;
    }
    // Children added to a parent that is already visible stay hidden until shown, so a rebuild on
    // screen needs this.
    for (QWidget *w : m_built)
        w->show();
    setTap(cfg.onTap, cfg.title);
    update();
}

void EtSettingsTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The radius of 20 has to match cornerRadius().
    EmberTide::paintRaisedSurface(p, QRectF(rect()), 20, et(this));
}
