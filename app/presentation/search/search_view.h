#pragma once
// The search mode's content: suggestions for an empty text, else the catalog entries that match it,
// as a scrolling list in the page insets of the pane.

#include "toolkit/view.h"

#include <QStringList>
#include <functional>

class PageScrollView;
class QVBoxLayout;

class SearchView : public View {
    Q_OBJECT
public:
    using Fill = std::function<void(const QString &)>;

    SearchView(QString query, Fill fill, QWidget *parent = nullptr);

    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    PageScrollView *scrollView() const { return m_scroll; }

    // The texts the suggestion chips fill in.
    static QStringList suggestions();
    // Titles of the recipe and component entries matching the text (case-insensitive).
    static QStringList matches(const QString &query);

protected:
    void scopeChanged(std::type_index scope) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    QString m_query;
    Fill m_fill;
    PageScrollView *m_scroll;
    QWidget *m_content = nullptr;
    QString m_builtFor;
    bool m_built = false;
};
