#pragma once
// The Settings tab's view.

#include "toolkit/view.h"

class SettingsTab : public View {
    Q_OBJECT
public:
    explicit SettingsTab(QWidget *parent = nullptr);
};
