/*
 * Lays out a section's title row and rebuilds it from scratch on each new config. The title, text
 * action and icon button are made here and tracked in m_built, so the next config can retire them.
 * The pill belongs to the caller's config instead: it survives a rebuild when the same pointer
 * comes again and is deleted when it does not.
 */
#include "et_section_header.h"

#include "et_icon_button.h"
#include "et_labels.h"
#include "et_pressable.h"
#include "et_text.h"
#include "et_type.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"

#include <QHBoxLayout>

namespace {
// The text action: right-aligned in a box of at least 44 x 44.
class ActionLabel : public EtText {
public:
    explicit ActionLabel(const QString &text)
        : EtText(EtTextConfig{.spans = {EtTextSpan{text, etWeight(EtType::label(), 600), &EmberTideColors::primary}},
                              .alignment = Qt::AlignTrailing | Qt::AlignVCenter,
                              .maxLines = 1})
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Grows a short label to the minimum tap size: 30 x 16 becomes 44 x 44, while 70 x 16 becomes
    // 70 x 44.
    QSize sizeHint() const override { return EtText::sizeHint().expandedTo(QSize(44, 44)); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};
}  // namespace

EtSectionHeader::EtSectionHeader(EtSectionHeaderConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    setMinimumHeight(kMinHeight);
    configUpdated({});
}

void EtSectionHeader::configUpdated(const EtSectionHeaderConfig &previous)
{
    const EtSectionHeaderConfig &cfg = config();
    ChildSlot::replace(this, m_built, {});
    // Pointer comparison matters here: deleting a pill that the new config still carries would
    // leave the row with a dead widget. deleteLater keeps it valid until control returns to the
    // event loop.
    if (previous.pill && previous.pill != cfg.pill) {
        previous.pill->hide();
        previous.pill->deleteLater();
    }
    m_built.clear();
    auto *row = static_cast<QHBoxLayout *>(layout());
    // takeAt hands over the layout item alone, so this frees the items and leaves a kept pill
    // alive to be added again below.
    while (row->count() > 0)
        delete row->takeAt(0);

    auto *title = new EtText(EtTextConfig{.spans = {EtTextSpan{cfg.title, EtType::section(), &EmberTideColors::ink}},
                                          .maxLines = 1});
    AccessibleControl::setRole(title, QAccessible::Heading);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The stretch of 1 gives the title all spare width, which pushes the pill and the actions to
    // the trailing edge.
    row->addWidget(title, 1, Qt::AlignVCenter);
    m_built << title;
    if (cfg.pill) {
        cfg.pill->setParent(this);
        cfg.pill->show();
        row->addWidget(cfg.pill, 0, Qt::AlignVCenter);
    }
    if (!cfg.actionLabel.isEmpty()) {
        auto *action = new EtPressable(EtPressableConfig{new ActionLabel(cfg.actionLabel), cfg.onAction, cfg.actionLabel});
        action->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(action, 0, Qt::AlignVCenter);
        m_built << action;
    }
    if (!cfg.icon.isEmpty()) {
        auto *button = new EtIconButton(EtIconButtonConfig{.icon = cfg.icon,
                                                           .onTap = cfg.onIcon,
                                                           .semanticLabel = cfg.iconLabel.isEmpty() ? cfg.title : cfg.iconLabel,
                                                           .token = &EmberTideColors::inkMuted});
        button->setObjectName(QStringLiteral("etSectionIcon"));
        m_built << button;
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    for (QWidget *w : m_built)
        w->show();
}
