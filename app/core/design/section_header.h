#pragma once
// The upper-case label above a group of content, with an optional tappable action at the end.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>

class LarkText;
class Tappable;

struct SectionHeaderConfig {
    QString title{};
    QString actionText{};  // empty: no action
    std::function<void()> onAction{};
};

class SectionHeader : public View, public Configurable<SectionHeaderConfig> {
    Q_OBJECT
public:
    explicit SectionHeader(SectionHeaderConfig config = {}, QWidget *parent = nullptr);

    LarkText *titleText() const { return m_title; }
    // The tappable action, or none without an action text.
    QWidget *action() const;

protected:
    void configUpdated(const SectionHeaderConfig &previous) override;

private:
    void apply();

    LarkText *m_title;
    Tappable *m_action = nullptr;
};
