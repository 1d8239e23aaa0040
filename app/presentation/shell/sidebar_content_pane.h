#pragma once
// The right-hand side of the desktop layout: a navigator of its own whose first page is the shell page,
// and the screen metrics its pages lay out against (the pane's size, no left inset, and 52 more at the
// top while the sidebar is closed, below the window's title-bar band).

#include <QPointer>
#include <QWidget>
#include <functional>

class Navigator;

class SidebarContentPane : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kClosedTopExtra = 52;

    // shellPage builds the first page; sidebarClosed is read whenever the metrics are worked out.
    SidebarContentPane(std::function<QWidget *()> shellPage, std::function<bool()> sidebarClosed,
                       QWidget *parent = nullptr);
    ~SidebarContentPane() override;

    Navigator *navigator() const { return m_navigator; }
    // Works the metrics out again (after the sidebar opened or closed).
    void refreshMetrics();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The window's toasts are centred in this pane, less its page gutters.
    void claimSnackArea();

    Navigator *m_navigator;
    std::function<bool()> m_sidebarClosed;
};
