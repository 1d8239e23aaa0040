/*
 * Wraps a two-segment toggle and rebuilds its whole configuration from the mode, the callback and
 * the localized labels. The same apply step serves construction, new configurations, first show
 * and text changes.
 */
#include "presentation/sales_common/data_mode_toggle.h"

#include "core/l10n_context.h"
#include "toolkit/scope.h"

#include <QHBoxLayout>

DataModeToggle::DataModeToggle(DataModeToggleConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_toggle(new LarkSegmentedToggle<DataMode>)
{
    setObjectName(QStringLiteral("dataModeToggle"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_toggle);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    apply();
}

void DataModeToggle::configUpdated(const DataModeToggleConfig &) { apply(); }

void DataModeToggle::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // Only the labels depend on a scope here, so other scope changes need no rebuild.
    if (Scope<L10nContext>::concerns(scope))
        apply();
}

void DataModeToggle::apply()
{
    const AppLocalizations &t = l10n(this);
    // The lambda holds its own copy of the callback, so it does not depend on a configuration that
    // setConfig may replace during the call.
    const std::function<void(DataMode)> onChanged = config().onChanged;
    m_toggle->setConfig(LarkSegmentedToggleConfig<DataMode>{
        .options = {{DataMode::live, t.dataModeLive()}, {DataMode::test, t.dataModeTest()}},
        .value = config().mode,
        .onChanged = [onChanged](const DataMode &mode) {
            if (onChanged)
                onChanged(mode);
        },
        .segmentWidth = kSegmentWidth,
        .height = kHeight});
}
