#pragma once
// The tracker kit's design-system page: every colour token, the type scale, spacing, corners,
// elevation and motion, and the 19 components live on one scrolling page, with a copy action for the
// design prompt. EmberTideDesignSystemPage is the store tab's entry (its own theme and snack bars);
// the tracker's Profile pushes EmberTideGalleryScreen on the tracker's navigator instead.

#include "et_pressable.h"

#include "core/design/brightness.h"
#include "toolkit/view.h"

#include <QColor>
#include <QPointer>
#include <functional>
#include <optional>

class EtCapsuleChart;
class EtFilterChip;
class EtIconButton;
class EtSwitchTile;
class EtTabBar;
class EtText;
class KeyedSlot;
class TextEditingController;
template <typename T>
class EtSelect;

namespace EmberTide {
class Page;
// "#" and the red, green and blue as six upper-case hexadecimal digits; no alpha.
QString hex(const QColor &color);

// An elevation specimen, 72 high, radius 20, with its name: e1 or e2 on the surface, or the primary
// glow; in dark mode a line border and no shadow.
class ElevationBox : public PressFeedback {
    Q_OBJECT
public:
    enum Kind { e1, e2, glow };
    explicit ElevationBox(Kind kind, QWidget *parent = nullptr);

    QList<BoxShadow> shadows(const EmberTideColors &colors) const override;
    // The border drawn now, if any.
    std::optional<QColor> border() const;

protected:
    qreal cornerRadius() const override { return 20; }
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
};
}  // namespace EmberTide

class EmberTideGalleryScreen;

// Shows the page in the brightness of the theme around it until its theme button flips it; the flip
// touches neither the host's theme nor the tracker's. Snack bars float in the page's own host.
class EmberTideDesignSystemPage : public View {
    Q_OBJECT
public:
    // onClose: a close action on the page; none without.
    explicit EmberTideDesignSystemPage(std::function<void()> onClose = {}, QWidget *parent = nullptr);

    // The brightness the page shows now, and the override (none until the first flip).
    Brightness brightness() const { return m_applied; }
    std::optional<Brightness> brightnessOverride() const { return m_override; }
    EmberTideGalleryScreen *screen() const { return m_screen; }
    // Where the page's theme and overlay host live.
    QWidget *root() const { return m_root; }

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void applyTheme();
    void flip();

    std::optional<Brightness> m_override;
    Brightness m_applied = Brightness::light;
    bool m_themed = false;
    QWidget *m_root;
    EmberTideGalleryScreen *m_screen;
};

struct EmberTideGalleryConfig {
    std::function<void()> onClose{};        // a close action when set
    std::function<void()> onToggleTheme{};  // the theme action
    bool showBack = false;                  // a back button when the navigator around can pop
};

// The page itself: the canvas under a scrolling list of the page's items, at most 560 wide. The list
// is built when first shown and again when the theme changes; the specimens' own state (search text,
// chip, tab, switch, range, replay count) lives here and survives that.
class EmberTideGalleryScreen : public View {
    Q_OBJECT
public:
    explicit EmberTideGalleryScreen(EmberTideGalleryConfig config, QWidget *parent = nullptr);
    ~EmberTideGalleryScreen() override;

    const EmberTideGalleryConfig &config() const { return m_config; }
    // Back mode: showBack and a navigator around that can pop.
    bool backMode() const;

    // Null until first shown.
    EmberTide::Page *list() const { return m_list; }
    // Header parts: the back button (null outside back mode), the overline (null in back mode), the
    // title and the actions in order (copy, theme, close when given).
    EtIconButton *backButton() const { return m_back; }
    EtText *overline() const { return m_overline; }
    EtText *title() const { return m_title; }
    QList<EtIconButton *> actions() const { return m_actions; }
    EtIconButton *replayButton() const { return m_replay; }
    // The motion card's content, built afresh on each replay.
    KeyedSlot *motionSlot() const { return m_motion; }
    EtSelect<int> *rangeSelect() const { return m_rangeSelect; }
    EtCapsuleChart *capsuleChart() const { return m_chart; }
    QList<EtFilterChip *> filterChips() const { return m_chips; }
    EtTabBar *tabBar() const { return m_tabBar; }
    EtSwitchTile *switchTile() const { return m_switchTile; }
    // The three elevation boxes and the line under them.
    QList<EmberTide::ElevationBox *> elevationBoxes() const { return m_elevation; }
    EtText *elevationNote() const { return m_elevationNote; }
    // How often the list was built.
    int builds() const { return m_builds; }

    int filterIndex() const { return m_filterIndex; }
    int tabIndex() const { return m_tabIndex; }
    bool switchValue() const { return m_switch; }
    int rangeIndex() const { return m_rangeIndex; }
    int replays() const { return m_replays; }
    TextEditingController *search() const { return m_search; }

    // Copies the design prompt; confirms in a snack bar while the page is shown and only when the
    // clipboard holds the prompt afterwards.
    void copyPrompt();

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void buildHeader();
    void setFilter(int index);
    void setTab(int index);
    void setSwitch(bool on);
    void setRange(int index);
    void replay();

    EmberTideGalleryConfig m_config;
    TextEditingController *m_search;
    int m_filterIndex = 0;
    int m_tabIndex = 0;
    bool m_switch = true;
    int m_rangeIndex = 0;
    int m_replays = 0;
    int m_builds = 0;

    EmberTide::Page *m_list = nullptr;
    bool m_builtDark = false;
    EtIconButton *m_back = nullptr;
    EtText *m_overline = nullptr;
    EtText *m_title = nullptr;
    QList<EtIconButton *> m_actions;
    EtIconButton *m_replay = nullptr;
    KeyedSlot *m_motion = nullptr;
    EtSelect<int> *m_rangeSelect = nullptr;
    EtCapsuleChart *m_chart = nullptr;
    QList<EtFilterChip *> m_chips;
    EtTabBar *m_tabBar = nullptr;
    EtSwitchTile *m_switchTile = nullptr;
    QList<EmberTide::ElevationBox *> m_elevation;
    EtText *m_elevationNote = nullptr;
};
