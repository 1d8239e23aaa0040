#pragma once
// Stands where the cloud CLI cannot run: copy the commands, or open Cloud Shell.

#include "core/design/lark_card.h"

class LarkButton;
class LarkText;

class GcloudManualNote : public LarkCard {
    Q_OBJECT
public:
    explicit GcloudManualNote(QWidget *parent = nullptr);

    LarkText *text() const { return text_; }
    LarkButton *cloudShellButton() const { return button_; }

protected:
    void scopeChanged(std::type_index scope) override;

private:
    void refresh();

    // Read once: the app's sandbox does not change while it runs.
    bool sandboxed_ = false;
    LarkText *text_ = nullptr;
    LarkButton *button_ = nullptr;
};
