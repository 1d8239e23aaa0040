#pragma once
// The Store tab's view: the asset store.

#include "toolkit/view.h"

class StoreTab : public View {
    Q_OBJECT
public:
    explicit StoreTab(QWidget *parent = nullptr);
};
