#pragma once
// The title header of the tracker's screens: optional overline over the title, the screen's actions,
// and a close button when the tracker was opened with an exit action.

#include "core/design/text_style.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <optional>

class EtIconButton;

namespace EmberTide {

struct HeaderConfig {
    QString title{};
    QString overline{};               // none when empty
    std::optional<TextStyle> style{};  // headline when none
    QList<QWidget *> actions{};       // taken over
};

// Reads the exit action when shown and when the tracker scope above changes, without following
// the controller.
class Header : public View, public Configurable<HeaderConfig> {
    Q_OBJECT
public:
    explicit Header(HeaderConfig config = {}, QWidget *parent = nullptr);

    // The close button, or null without an exit action.
    EtIconButton *closeButton() const { return m_close; }

protected:
    void configUpdated(const HeaderConfig &previous) override;
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    void updateClose();

    QWidget *m_column = nullptr;
    EtIconButton *m_close = nullptr;
};

}  // namespace EmberTide
