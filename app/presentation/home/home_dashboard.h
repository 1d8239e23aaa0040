#pragma once
// The Home tab's view: the dashboard of the catalog.

#include "toolkit/view.h"

class HomeDashboard : public View {
    Q_OBJECT
public:
    explicit HomeDashboard(QWidget *parent = nullptr);
};
