#pragma once
// The live / test switch of the sales views and the settings tab.

#include "core/data_mode.h"
#include "core/design/lark_segmented_toggle.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>

struct DataModeToggleConfig {
    DataMode mode = DataMode::live;
    std::function<void(DataMode)> onChanged{};
};

// Rebuilt by setConfig; follows the texts in scope.
class DataModeToggle : public View, public Configurable<DataModeToggleConfig> {
    Q_OBJECT
public:
    static constexpr qreal kSegmentWidth = 54;
    static constexpr qreal kHeight = 36;

    explicit DataModeToggle(DataModeToggleConfig config = {}, QWidget *parent = nullptr);

    LarkSegmentedToggle<DataMode> *toggle() const { return m_toggle; }

protected:
    void configUpdated(const DataModeToggleConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void firstShown() override { apply(); }

private:
    void apply();

    LarkSegmentedToggle<DataMode> *m_toggle;
};
