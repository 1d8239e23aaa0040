#pragma once
// The compact shell layout in the classic (Velmora) style: the body under a plain app bar and a tab bar.

#include "presentation/shell/compact_tab_layout.h"

#include <QColor>

class ClassicTabLayout : public CompactTabLayout {
    Q_OBJECT
public:
    explicit ClassicTabLayout(AppShell *shell, QWidget *parent = nullptr);
    ~ClassicTabLayout() override;

    // White on the light Velmora kind, FF1C1C1C on the dark one.
    QColor surface() const;
    QWidget *appBar() const { return m_appBar; }

protected:
    QWidget *makeSearchRow() override;
    void searchEnded() override;
    void restyle() override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void scopeChanged(std::type_index scope) override;

private:
    void relayout();
    qreal topInset() const;

    QWidget *m_appBar = nullptr;
    QWidget *m_bodyHost = nullptr;
};
