#pragma once
// The Settings tab's view. Until its own screen lands: its heading and a few lines in the
// tab area's page insets.

#include "presentation/shell/stand_in_page.h"

class SettingsTab : public StandInPage {
    Q_OBJECT
public:
    explicit SettingsTab(QWidget *parent = nullptr);
};
