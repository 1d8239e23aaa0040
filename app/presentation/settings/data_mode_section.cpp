/*
 * Builds the label, info button, toggle and row once, then updates them in place. A tap on the
 * toggle only asks DataModeController to set the mode; the redraw comes back through the mode's
 * changed signal, so a switch made elsewhere takes the same path. The constructor, the first
 * showing, scope changes and that signal all end in refresh(), which may therefore run at any time
 * after the widgets exist.
 */
#include "presentation/settings/data_mode_section.h"

#include "core/data_mode_controller.h"
#include "core/design/lark_icon_button.h"
#include "core/design/lark_text.h"
#include "core/design/styled_group.h"
#include "core/design/styled_tile.h"
#include "core/design/theme_data.h"
#include "core/l10n_context.h"
#include "presentation/settings/data_mode_info_dialog.h"
#include "presentation/sales_common/data_mode_toggle.h"
#include "toolkit/fire_and_forget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DataModeSection::DataModeSection(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("dataModeSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(4, 12, 0, 0);
    header->setSpacing(0);
    m_label = new LarkText;
    m_label->setObjectName(QStringLiteral("dataModeSectionLabel"));
    header->addWidget(m_label, 1, Qt::AlignVCenter);
    m_info = new LarkIconButton(LarkIconButtonConfig{
        .icon = QStringLiteral("info_outline_rounded"),
        .onTap = [this] { fireAndForget(DataModeInfoDialog::show(this), QStringLiteral("Data mode dialog")); },
        .iconSize = 20,
        // Compact density: 8 less than the standard 48.
        .size = 40});
    m_info->setObjectName(QStringLiteral("dataModeInfo"));
    header->addWidget(m_info, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // The toggle joins no layout here: refresh() hands it to the row as its trailing widget, so
    // both must exist before the first refresh(). It starts with the current mode, which lets that
    // refresh skip reconfiguring it.
    m_toggle = new DataModeToggle(DataModeToggleConfig{
        .mode = DataModeController::mode().value(),
        .onChanged = [](DataMode mode) { fireAndForget(DataModeController::set(mode), QStringLiteral("Data mode")); }});
    m_row = new StyledTile;
    m_row->setObjectName(QStringLiteral("dataModeRow"));
    column->addWidget(new StyledGroup(StyledGroupConfig{.rows = {m_row}}));

    // With this section as the receiver, Qt drops the connection when the section is destroyed.
    connect(&DataModeController::mode(), &ChangeNotifier::changed, this, &DataModeSection::refresh);
    refresh();
}

// Built before it joined the tree: the texts and theme in scope are known now.
void DataModeSection::firstShown()
{
    refresh();
}

void DataModeSection::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refresh();
}

void DataModeSection::refresh()
{
    const AppLocalizations &t = l10n(this);
    TextStyle label = themeOf(this).textTheme.labelMedium;
    label.letterSpacing = 1;
    // The style carries no colour of its own; the span below names inkMuted instead. Clearing it
    // also keeps colour out of the comparison that decides whether to redraw.
    label.color.reset();
    const QList<LarkTextSpan> &shown = m_label->config().spans;
    // isEmpty() must come before first(), which is not valid on an empty list. The style is
    // compared as well as the text, so a theme change that leaves the words alone still reaches
    // the label.
    if (m_label->text() != t.dataModeSectionLabel() || shown.isEmpty() || !(shown.first().style == label))
        m_label->setConfig(
            LarkTextConfig{.spans = {LarkTextSpan{t.dataModeSectionLabel(), label, &LarkColors::inkMuted}}});
    // Starts from a copy of the current config so that the icon, tap handler and sizes survive a
    // change of tooltip.
    LarkIconButtonConfig info = m_info->config();
    if (info.tooltip != t.dataModeInfoTitle()) {
        info.tooltip = t.dataModeInfoTitle();
        m_info->setConfig(info);
    }

    const DataMode mode = DataModeController::mode().value();
    const bool test = mode == DataMode::test;
    DataModeToggleConfig toggle = m_toggle->config();
    // If the toggle still holds live when the mode is test, it is reconfigured; a change of
    // language or theme alone leaves it untouched.
    if (toggle.mode != mode) {
        toggle.mode = mode;
        m_toggle->setConfig(toggle);
    }
    StyledTileConfig row;
    row.icon = test ? QStringLiteral("science_outlined") : QStringLiteral("bolt_rounded");
    row.title = test ? t.dataModeTestMode() : t.dataModeLiveMode();
    row.subtitle = test ? t.dataModeTestSubtitle() : t.dataModeLiveSubtitle();
    // The same toggle each time: it keeps its focus and slides its thumb.
    row.trailing = m_toggle;
    m_row->setConfig(row);
}
