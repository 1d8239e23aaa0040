#pragma once
// The settings tab's live / test data block: its label with the info button, and one row that shows
// the current mode with the toggle that switches it. The row follows DataModeController::mode(). It
// takes the settings tab's look in either UI style: its label as the tab's section headers, its row as
// a settings row in a settings group.

#include "toolkit/view.h"

class DataModeToggle;
class LarkIconButton;
class LarkText;
class StyledTile;

class DataModeSection : public View {
    Q_OBJECT
public:
    explicit DataModeSection(QWidget *parent = nullptr);

    LarkText *label() const { return m_label; }
    LarkIconButton *infoButton() const { return m_info; }
    StyledTile *row() const { return m_row; }
    DataModeToggle *toggle() const { return m_toggle; }

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    void refresh();

    LarkText *m_label = nullptr;
    LarkIconButton *m_info = nullptr;
    StyledTile *m_row = nullptr;
    DataModeToggle *m_toggle = nullptr;
};
