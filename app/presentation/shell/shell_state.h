#pragma once
// The shell's tab, search and sidebar state, and the holder that publishes it.

#include <QList>
#include <QObject>
#include <QString>

class ShellState {
public:
    static constexpr int kHome = 0;
    static constexpr int kComponents = 1;
    static constexpr int kStore = 2;
    static constexpr int kSettings = 3;
    static constexpr int kTabCount = 4;

    int index = kHome;
    bool searching = false;
    QString query;
    bool sidebarOpen = true;
    bool showComponents = false;

    // Visible tab indices in ascending order; Components only when shown.
    QList<int> visible() const;
    bool isVisible(int tab) const { return visible().contains(tab); }

    ShellState withIndex(int v) const { auto s = *this; s.index = v; return s; }
    ShellState withSearching(bool v) const { auto s = *this; s.searching = v; return s; }
    ShellState withQuery(QString v) const { auto s = *this; s.query = std::move(v); return s; }
    ShellState withSidebarOpen(bool v) const { auto s = *this; s.sidebarOpen = v; return s; }
    ShellState withShowComponents(bool v) const { auto s = *this; s.showComponents = v; return s; }

    bool operator==(const ShellState &) const = default;

    // Routing keys and analytics names, by tab index.
    static QString routingKey(int tab);
    static QString analyticsName(int tab);
    // -1 when the key names no tab.
    static int tabForKey(const QString &key);
};

class ShellCubit : public QObject {
    Q_OBJECT
public:
    explicit ShellCubit(bool showComponents, QObject *parent = nullptr);

    const ShellState &state() const { return m_state; }

    // Each publishes at most one new state.
    void setSidebar(bool open);
    void toggleSidebar();
    void setQuery(const QString &text);
    void startSearch();
    void stopSearch();
    void toggleSearch(bool on);
    void select(int tab);
    void setShowComponents(bool on);

signals:
    void stateChanged(const ShellState &now, const ShellState &previous);

private:
    void emitState(const ShellState &next);

    ShellState m_state;
};
