#pragma once
// What the two compact shell layouts share: the title, the bottom bar's selection and the search field.

#include "core/design/lark_search_field.h"
#include "toolkit/view.h"

#include <QFont>
#include <QMargins>
#include <QPointer>

class AppShell;
class QBoxLayout;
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
    // The bar at the top: the title and the bell.
    QWidget *appBarView() const { return m_appBarRow; }
    ShellTabBar *tabBar() const { return m_bar; }
    QToolButton *bellButton() const { return m_bell; }
    // The search field while searching, else null.
    LarkSearchField *searchField() const { return m_field; }

    // Selected position: the Search destination while searching, else the tab's position.
    static int selectedPosition(const ShellState &state);
    // Chooses a destination the way the bottom bars do.
    void choose(int position);

protected:
    // Builds the chrome around the body; called once from the derived constructor, after m_bodyColumn is set.
    void setUp();
    // Builds the search row, puts it in place and returns it.
    virtual QWidget *makeSearchRow() = 0;
    // The search row has gone.
    virtual void searchEnded() {}
    virtual void restyle() {}
    // A theme or other scope value changed above: restyle.
    void scopeChanged(std::type_index scope) override;
    // The shell may have been placed in its window after this was built: style for the theme found there.
    void firstShown() override;

    // A bar of the title (size 20, the given weight) taking the free width, then the bell. Its
    // leading inset makes room for the window buttons (mirrored in right-to-left text).
    QWidget *makeAppBar(int top, int trailing, int bottom, QFont::Weight titleWeight);
    void changeEvent(QEvent *event) override;
    LarkSearchField *makeSearchField(QWidget *parent);
    void dropSearchField();

    QLabel *m_title = nullptr;
    // The column the body goes into.
    QBoxLayout *m_bodyColumn = nullptr;
    ShellTabBar *m_bar = nullptr;
    QToolButton *m_bell = nullptr;
    QPointer<LarkSearchField> m_field;
    QPointer<QWidget> m_searchRow;

private:
    void applyAppBarInsets();
    void placeBody(QWidget *body);
    // Search mode started or ended: show or drop the search row.
    void searchChanged(bool searching);
    void follow(const ShellState &now, const ShellState &previous);
    void refresh();

    AppShell *m_shell;
    QPointer<QWidget> m_appBarRow;
    QMargins m_appBarInsets;  // leading, top, trailing, bottom
};
