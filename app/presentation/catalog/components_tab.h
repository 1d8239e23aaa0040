#pragma once
// The Components tab's view: the component catalog. Until its own screen lands: its heading and the
// component titles in the tab area's page insets.

#include "presentation/shell/stand_in_page.h"

class ComponentsTab : public StandInPage {
    Q_OBJECT
public:
    explicit ComponentsTab(QWidget *parent = nullptr);
};
