#pragma once
// The Components tab's view: the component catalog.

#include "toolkit/view.h"

class ComponentsTab : public View {
    Q_OBJECT
public:
    explicit ComponentsTab(QWidget *parent = nullptr);
};
