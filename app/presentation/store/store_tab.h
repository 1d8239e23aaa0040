#pragma once
// The Store tab's view: the asset store. Until its own screen lands: its heading and a few lines in the
// tab area's page insets.

#include "presentation/shell/stand_in_page.h"

class StoreTab : public StandInPage {
    Q_OBJECT
public:
    explicit StoreTab(QWidget *parent = nullptr);
};
