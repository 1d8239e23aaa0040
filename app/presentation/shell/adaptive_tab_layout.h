#pragma once
// The compact shell layout in the adaptive style: app bar, navigation bar with the tabs and Search.

#include "presentation/shell/compact_tab_layout.h"

#include <QPushButton>
#include <QToolButton>

class QPushButton;
class QVBoxLayout;

class AdaptiveTabLayout : public CompactTabLayout {
    Q_OBJECT
public:
    explicit AdaptiveTabLayout(AppShell *shell, QWidget *parent = nullptr);
    ~AdaptiveTabLayout() override;

    QToolButton *clearButton() const { return m_clear; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The widget whose scope the tab views read (no tab bar, no app bar), and the one around the body.
    QWidget *edge() const { return m_edge; }
    QWidget *bodySlot() const { return m_slot; }

protected:
    QWidget *makeSearchRow() override;
    void searchEnded() override;
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void inkCancel();

    QWidget *m_edge = nullptr;
    QWidget *m_slot = nullptr;
    QVBoxLayout *m_edgeColumn = nullptr;
    QPointer<QToolButton> m_clear;
    QPointer<QPushButton> m_cancel;
};
