#pragma once
// The scrolling body of a page: a vertical list inside the page insets of LarkLayout.scrollPadding,
// which follow the pane the page is in (its width, its safe insets and the bars the shell lays over
// it), with the thin themed scroll bar and the page's backdrop showing through.

#include <QMarginsF>
#include <QScrollArea>

class QVBoxLayout;

class PageScrollView : public QScrollArea {
    Q_OBJECT
public:
    // Tab views keep the defaults; pushed and settings pages pass hasTabBar false and 760.
    explicit PageScrollView(bool hasTabBar = true, qreal maxWidth = 1120, QWidget *parent = nullptr);

    // The column the page's children go into, top to bottom.
    QVBoxLayout *column() const { return m_column; }
    QWidget *content() const { return m_content; }
    // Pages rebuilt from each state: puts a fresh empty block named `name` in the column in place of
    // `block` (none the first time) and returns its layout. The old block leaves the tree at once, so
    // lookups and focus see only the new rows, and is deleted once the current event has returned.
    QVBoxLayout *replaceBlock(QWidget *&block, const QString &name);
    // The insets in effect now.
    QMarginsF padding() const { return m_padding; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshPadding();
    void fitContent();

    bool m_hasTabBar;
    qreal m_maxWidth;
    QWidget *m_content;
    QVBoxLayout *m_column;
    QMarginsF m_padding;
};
