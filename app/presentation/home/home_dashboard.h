#pragma once
// The Home tab's view: the dashboard of the catalog. Until its own screen lands: its heading and a few lines in the
// tab area's page insets.

#include "presentation/shell/stand_in_page.h"

class HomeDashboard : public StandInPage {
    Q_OBJECT
public:
    explicit HomeDashboard(QWidget *parent = nullptr);
};
