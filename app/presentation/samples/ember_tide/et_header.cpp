/*
 * Builds a header row from a config: a stretching column with overline and title, then the action
 * views, then a close button while the scope above offers an exit action. A new config rebuilds
 * the row, but the close button outlives the rebuild and is added back last. The button is made
 * and dropped only in updateClose, which runs after a rebuild, on first show and when the tracker
 * scope changes.
 */
#include "et_header.h"

#include "ember_tide_scope.h"
#include "et_icon_button.h"
#include "et_labels.h"
#include "et_text.h"
#include "et_type.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"
#include "toolkit/scope.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace EmberTide {

Header::Header(HeaderConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The row must exist by now, because configUpdated casts layout() to it. The empty previous
    // config means there are no old actions to replace.
    configUpdated({});
}

void Header::configUpdated(const HeaderConfig &previous)
{
    const HeaderConfig &cfg = config();
    auto *row = static_cast<QHBoxLayout *>(layout());
    ChildSlot::replace(this, previous.actions, cfg.actions);
    if (m_column) {
        m_column->hide();
        m_column->deleteLater();
    }
    // Deleting a layout item leaves its widget alive, so the actions and the close button can be
    // added again below, in order.
    while (row->count() > 0)
        delete row->takeAt(0);

    m_column = new QWidget(this);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (!cfg.overline.isEmpty())
        column->addWidget(new EtOverline(cfg.overline));
    auto *title = new EtText(EtTextConfig{
        .spans = {EtTextSpan{cfg.title, cfg.style ? *cfg.style : EtType::headline(), &EmberTideColors::ink}}});
    title->setObjectName(QStringLiteral("etHeaderTitle"));
    AccessibleControl::setRole(title, QAccessible::Heading);
    column->addWidget(title);
    m_column->show();
    row->addWidget(m_column, 1, Qt::AlignVCenter);
    for (QWidget *a : cfg.actions)
        row->addWidget(a, 0, Qt::AlignVCenter);
    if (m_close)
        row->addWidget(m_close, 0, Qt::AlignVCenter);
    updateClose();
}

void Header::updateClose()
{
    const bool wanted = bool(EmberTideScope::exitOf(this));
    if (wanted == bool(m_close))
        return;
    if (!wanted) {
        // Deferred deletion lets this button's tap handler finish if its own exit action led here.
        // Clearing the pointer at once keeps a rebuild from adding the dying button back.
        m_close->hide();
        m_close->deleteLater();
        m_close = nullptr;
        return;
    }
    // The action is looked up again at the tap: the scope may have been replaced since.
    m_close = new EtIconButton(EtIconButtonConfig{.icon = QStringLiteral("close_rounded"),
                                                  .onTap =
                                                      [this] {
                                                          if (const auto onExit = EmberTideScope::exitOf(this))
                                                              onExit();
                                                      },
                                                  .semanticLabel = QStringLiteral("Close Ember Tide"),
                                                  .circle = true,
                                                  .filled = true},
                               this);
    m_close->setObjectName(QStringLiteral("etHeaderClose"));
    layout()->addWidget(m_close);
    static_cast<QHBoxLayout *>(layout())->setAlignment(m_close, Qt::AlignVCenter);
    m_close->show();
}

void Header::firstShown()
{
    // A header built without a parent finds no scope in its constructor, so the exit action is
    // looked up again here.
    updateClose();
}

void Header::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    if (Scope<EmberTideScope::Value>::concerns(scope))
        updateClose();
}

}  // namespace EmberTide
