#pragma once
// The loan sample's settings tab ("Cài đặt"): the theme choice, two reminder switches that only hold their
// values, the demo plan row, the design-system page and the version. Follows the controller.

#include "presentation/samples/debt_wise/loan_screen.h"

class DwSegmentedBase;
class DwSettingsRow;
class DwSwitchRow;

class SettingsScreen : public LoanScreen {
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget *parent = nullptr);

    DwSegmentedBase *themeControl() const { return m_theme; }
    DwSwitchRow *remindersRow() const { return m_reminders; }
    DwSwitchRow *rateAlertsRow() const { return m_rateAlerts; }
    DwSettingsRow *planRow() const { return m_plan; }
    DwSettingsRow *designRow() const { return m_design; }
    DwSettingsRow *versionRow() const { return m_version; }

protected:
    void build(LoanController *controller) override;

private:
    void refresh();

    DwSegmentedBase *m_theme = nullptr;
    DwSwitchRow *m_reminders = nullptr;
    DwSwitchRow *m_rateAlerts = nullptr;
    DwSettingsRow *m_plan = nullptr;
    DwSettingsRow *m_design = nullptr;
    DwSettingsRow *m_version = nullptr;
};
