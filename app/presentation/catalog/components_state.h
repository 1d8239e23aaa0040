#pragma once
// The components tab's state: the typed query and the chosen group, with the entries and groups they
// leave, and its holder.

#include "presentation/catalog/catalog_item.h"

#include <QList>
#include <QObject>
#include <QStringList>

struct ComponentsState {
    QString query;  // as typed; matching trims it
    int groupIndex = 0;  // into filters(); 0 is every group

    bool operator==(const ComponentsState &) const = default;

    ComponentsState withQuery(QString q) const { return {std::move(q), groupIndex}; }
    ComponentsState withGroup(int index) const { return {query, index}; }

    // "All", "Display", "Feedback", "Input": the groups' own names, in every language.
    static QStringList filters();
    // The components the query matches, in list order.
    QList<const CatalogItem *> items() const;
    // The groups that have an entry among items(): all three in order, or only the chosen one.
    QStringList visibleGroups() const;
    // The entries of items() in that group, in list order.
    QList<const CatalogItem *> itemsIn(const QString &group) const;
    // Whenever no group is shown, the page says that nothing matches.
    bool showsEmptyText() const { return visibleGroups().isEmpty(); }
};

// Publishes only states that differ from the current one.
class ComponentsCubit : public QObject {
    Q_OBJECT
public:
    explicit ComponentsCubit(QObject *parent = nullptr);

    const ComponentsState &state() const { return m_state; }

    // Keeps the group.
    void setQuery(const QString &query);
    // Keeps the query; an index outside filters() is ignored.
    void selectGroup(int index);

    void close() { m_closed = true; }

signals:
    void stateChanged(const ComponentsState &state);

private:
    void emitState(ComponentsState next);

    ComponentsState m_state;
    bool m_closed = false;
};
