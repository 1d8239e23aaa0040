#pragma once
// The desktop sidebar: the drag strip with the hide button, the brand, the search field and the
// navigation list of tabs, library and workspace entries.

#include "toolkit/view.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

class Brand;
class NavItem;
class QScrollArea;
class QVBoxLayout;
class SearchController;
class SidebarSearch;
class ToolbarButton;
class WindowDragArea;

struct SidebarConfig {
    int selected = 0;  // -1: none (while searching)
    bool showComponents = false;
    bool searching = false;
    int recipeCount = 0;
    int componentCount = 0;
    SearchController *controller = nullptr;
    std::function<void(int)> select;
    std::function<void()> startSearch;
    std::function<void()> leaveSearch;
    std::function<void()> toggleSidebar;
    std::function<void()> openSkills;
    std::function<void()> openFitnessFlow;
    std::function<void()> openListingChecks;
    std::function<void()> openSalesAlerts;
    std::function<void()> openTerminal;
};

class Sidebar : public View {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 52;
    // The fixed number of skills in the skills catalog.
    static constexpr int kSkillCount = 11;

    explicit Sidebar(SidebarConfig config, QWidget *parent = nullptr);

    // A new selection marks the rows in place (focus stays on the row that was activated); the list is
    // rebuilt only when its entries change. The terminal entry follows whether child processes may
    // run, read each time.
    void setConfig(SidebarConfig config);
    const SidebarConfig &config() const { return m_config; }

    SidebarSearch *search() const { return m_search; }
    ToolbarButton *hideButton() const { return m_hide; }
    WindowDragArea *dragArea() const { return m_drag; }
    QList<NavItem *> items() const;
    // The row whose label is the text, or null.
    NavItem *item(const QString &label) const;
    QStringList sectionLabels() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void scopeChanged(std::type_index scope) override;
    bool event(QEvent *event) override;

private:
    // Rebuilds the rows when what they list (texts, entries, counts) differs from the list shown.
    void rebuildList();
    void applySelection();
    QString listSignature() const;
    void applyInsets();
    void applyTexts();

    SidebarConfig m_config;
    QVBoxLayout *m_column;
    WindowDragArea *m_drag;
    ToolbarButton *m_hide;
    Brand *m_brand;
    SidebarSearch *m_search;
    QScrollArea *m_scroll;
    QPointer<QWidget> m_list;
    QString m_listed;
    // The rows of the four tabs (a hidden tab has none).
    QList<QPointer<NavItem>> m_tabRows;
};
