#pragma once
// What the two compact shell layouts share: the title, the bottom bar's selection and the search field.

#include "core/design/lark_search_field.h"
#include "toolkit/view.h"

#include <QPointer>

class AppShell;
class QLabel;
class QToolButton;
class ShellState;
class ShellTabBar;

class CompactTabLayout : public View {
    Q_OBJECT
public:
    explicit CompactTabLayout(AppShell *shell, QWidget *parent = nullptr);
    ~CompactTabLayout() override;

    AppShell *shell() const { return m_shell; }
    QLabel *titleLabel() const { return m_title; }
    ShellTabBar *tabBar() const { return m_bar; }
    QToolButton *bellButton() const { return m_bell; }
    // The search field while searching, else null.
    LarkSearchField *searchField() const { return m_field; }

    // Selected position: the Search destination while searching, else the tab's position.
    static int selectedPosition(const ShellState &state);
    // Chooses a destination the way the bottom bars do.
    void choose(int position);

protected:
    // Builds the chrome around the body; called once from the derived constructor.
    void setUp();
    virtual void placeBody(QWidget *body) = 0;
    // Search mode started or ended: show or drop the search row.
    virtual void searchChanged(bool searching) = 0;
    virtual void restyle() {}

    LarkSearchField *makeSearchField(QWidget *parent);
    void dropSearchField();

    QLabel *m_title = nullptr;
    ShellTabBar *m_bar = nullptr;
    QToolButton *m_bell = nullptr;
    QPointer<LarkSearchField> m_field;

private:
    void follow(const ShellState &now, const ShellState &previous);
    void refresh();

    AppShell *m_shell;
};
