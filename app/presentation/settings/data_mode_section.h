#pragma once
// The settings tab's live / test data block: its label with the info button, and one row that shows
// the current mode with the toggle that switches it. The row follows DataModeController::mode().

#include "toolkit/view.h"

class DataModeToggle;
class LarkIconButton;
class LarkListTile;
class SchemeText;

class DataModeSection : public View {
    Q_OBJECT
public:
    explicit DataModeSection(QWidget *parent = nullptr);

    SchemeText *label() const { return m_label; }
    LarkIconButton *infoButton() const { return m_info; }
    LarkListTile *row() const { return m_row; }
    DataModeToggle *toggle() const { return m_toggle; }

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    void refresh();

    SchemeText *m_label = nullptr;
    LarkIconButton *m_info = nullptr;
    LarkListTile *m_row = nullptr;
    DataModeToggle *m_toggle = nullptr;
};
