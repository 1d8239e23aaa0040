#pragma once
// A section's title row: the title, an optional pill, an optional text action and an optional glyph
// action.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>

class EtPill;

struct EtSectionHeaderConfig {
    QString title{};
    EtPill *pill = nullptr;  // taken over
    QString actionLabel{};   // none when empty
    std::function<void()> onAction{};
    QString icon{};          // none when empty
    std::function<void()> onIcon{};
    QString iconLabel{};     // the title when empty
};

class EtSectionHeader : public View, public Configurable<EtSectionHeaderConfig> {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 44;

    explicit EtSectionHeader(EtSectionHeaderConfig config = {}, QWidget *parent = nullptr);

protected:
    void configUpdated(const EtSectionHeaderConfig &previous) override;

private:
    QList<QWidget *> m_built;
};
