#pragma once
// A command or prompt to copy: its optional label and selectable text on a rounded fill box, and a copy
// button that copies the text and says so in a toast ("Copied" unless the block has its own message).

#include "toolkit/view.h"

#include <optional>

class LarkIconButton;
class LarkSelectableText;
class LarkText;

struct CommandBlockConfig {
    QString text;
    std::optional<QString> label{};
    bool monospace = false;
    std::optional<QString> message{};
};

class CommandBlock : public View {
    Q_OBJECT
public:
    explicit CommandBlock(CommandBlockConfig config, QWidget *parent = nullptr);

    const CommandBlockConfig &config() const { return m_config; }
    LarkText *label() const { return m_label; }
    LarkSelectableText *text() const { return m_text; }
    LarkIconButton *copyButton() const { return m_copy; }
    // Copies the text, as the button does.
    void copyText();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CommandBlockConfig m_config;
    LarkText *m_label = nullptr;
    LarkSelectableText *m_text;
    LarkIconButton *m_copy;
};
