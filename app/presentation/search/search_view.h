#pragma once
// The search mode's content: suggestions for an empty text, else the catalog entries that match it.

#include "toolkit/view.h"

#include <QStringList>
#include <functional>

class QVBoxLayout;

class SearchView : public View {
    Q_OBJECT
public:
    using Fill = std::function<void(const QString &)>;

    SearchView(QString query, Fill fill, QWidget *parent = nullptr);

    const QString &query() const { return m_query; }
    void setQuery(const QString &query);

    // The texts the suggestion chips fill in.
    static QStringList suggestions();
    // Titles of the recipe and component entries matching the text (case-insensitive).
    static QStringList matches(const QString &query);

private:
    void rebuild();

    QString m_query;
    Fill m_fill;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
};
