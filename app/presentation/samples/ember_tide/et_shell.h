#pragma once
// The tracker's frame: the selected tab's page with the tab bar over it (floating along the bottom,
// or a rail at the left from 840 on). A tab change cross-fades over 220 ms and builds the new tab
// afresh; the selected tab lives in the controller.

#include "toolkit/view.h"

#include <QPixmap>
#include <QPointer>

class AnimationController;
class EtTabBar;

namespace EmberTide {

class Shell : public View {
    Q_OBJECT
public:
    explicit Shell(QWidget *parent = nullptr);

    // The tab page shown now, and its index (-1 before the first show).
    QWidget *tabView() const { return m_tab; }
    int shownTab() const { return m_index; }
    EtTabBar *tabBar() const { return m_bar; }
    bool isFading() const;

    // The page of tab index, built with parent as its parent.
    static QWidget *buildTab(int index, QWidget *parent);

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void showTab(int index);
    void layoutChildren();

    QWidget *m_body;
    QWidget *m_fader;
    QPointer<QWidget> m_tab;
    EtTabBar *m_bar;
    AnimationController *m_fade;
    int m_index = -1;
};

}  // namespace EmberTide
