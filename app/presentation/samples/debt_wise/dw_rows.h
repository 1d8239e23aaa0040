#pragma once
// The Debt Wise rows: the settings row, the switch row and the collapsible advanced section.

#include "core/design/switch_control.h"
#include "core/design/tappable.h"
#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/animated_value.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>

class DwCard;
class DwText;
class DwTile;
class MaterialIcon;

struct DwSettingsRowConfig {
    QString icon{};
    QString heading{};
    QString valueText{};          // empty: none
    std::function<void()> onTap{};  // none: no chevron, and taps do nothing
};

class DwSettingsRow : public Tappable, public Configurable<DwSettingsRowConfig> {
    Q_OBJECT
public:
    explicit DwSettingsRow(DwSettingsRowConfig config = {}, QWidget *parent = nullptr);

    bool showsChevron() const;

protected:
    void configUpdated(const DwSettingsRowConfig &previous) override;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    DwTile *m_tile;
    DwText *m_heading;
    DwText *m_value;
    MaterialIcon *m_chevron;
};

// The switch in the look of the sample's switch theme.
class DwSwitch : public SwitchControl {
    Q_OBJECT
public:
    explicit DwSwitch(QWidget *parent = nullptr);
    void set(bool value, std::function<void(bool)> onChanged);
    SwitchLook look() const override;
};

struct DwSwitchRowConfig {
    QString heading{};
    QString description{};
    bool value = false;
    std::function<void(bool)> onChanged{};
};

// One control for the keyboard and for accessibility (a check box named by the heading); a click
// anywhere on the row, switch included, calls onChanged with the negated value.
class DwSwitchRow : public Tappable, public Configurable<DwSwitchRowConfig> {
    Q_OBJECT
public:
    explicit DwSwitchRow(DwSwitchRowConfig config = {}, QWidget *parent = nullptr);

    DwSwitch *switchControl() const { return m_switch; }

protected:
    void configUpdated(const DwSwitchRowConfig &previous) override;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    DwText *m_heading;
    DwText *m_description;
    DwSwitch *m_switch;
};

struct DwAdvancedSectionConfig {
    QString heading{};
    QString summary{};
    QList<QWidget *> children{};
};

// A plain card whose header opens and closes the children below it (200 ms resize, chevron half a
// turn). Closed when first shown; the open flag is its own state and survives setConfig.
class DwAdvancedSection : public View, public Configurable<DwAdvancedSectionConfig> {
    Q_OBJECT
public:
    explicit DwAdvancedSection(DwAdvancedSectionConfig config = {}, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    QWidget *header() const;
    // The height the children's box shows now (0 closed).
    int revealHeight() const;
    // The chevron's turn from 0 (closed) to 0.5 (open), as painted now.
    double chevronTurns() const;
    AnimationController *resizeAnimation() const;

protected:
    void configUpdated(const DwAdvancedSectionConfig &previous) override;

private:
    class Header;
    class Reveal;
    void toggle();

    bool m_expanded = false;
    DwCard *m_card;
    Header *m_header;
    Reveal *m_reveal;
};
