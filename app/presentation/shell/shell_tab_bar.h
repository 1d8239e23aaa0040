#pragma once
// The compact layouts' bottom bar: one destination per visible tab, then Search.

#include "toolkit/view.h"

#include <QColor>
#include <QList>

class QHBoxLayout;
class QToolButton;

struct ShellTabBarLook {
    QColor background;
    QColor ink;            // icons and labels of unselected destinations
    QColor selected;       // icon and label of the selected destination
    QColor indicator;      // behind the selected destination; transparent for none
    bool outlinedUnselected = false;
    bool operator==(const ShellTabBarLook &) const = default;
};

class ShellTabBar : public View {
    Q_OBJECT
public:
    explicit ShellTabBar(QWidget *parent = nullptr);

    // The visible tabs in order; the Search destination follows them.
    void setDestinations(const QList<int> &tabs);
    void setSelectedPosition(int position);
    void setLook(const ShellTabBarLook &look);

    int selectedPosition() const { return m_selected; }
    int searchPosition() const { return int(m_tabs.size()); }
    QList<QToolButton *> destinations() const { return m_buttons; }

    QSize sizeHint() const override;

signals:
    void chosen(int position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    void rebuild();
    void restyle();

    QList<int> m_tabs;
    QList<QToolButton *> m_buttons;
    QHBoxLayout *m_row = nullptr;
    int m_selected = 0;
    ShellTabBarLook m_look;
};
