#pragma once
// The search mode's content, built afresh from the shell's text: with text, what matches it in three
// groups (features, skills, components) or a no-results block; without text, suggested queries and a
// browse grid of the sections and the skills, each filling the shell's field through the fill callback.

#include "core/design/tappable.h"
#include "presentation/search/search_results.h"
#include "toolkit/view.h"

#include <QStringList>
#include <functional>
#include <optional>

class BrowseTile;
class BrowseGrid;
class CatalogGroup;
class LarkChip;
class PageScrollView;
class SkillTile;
struct SkillItem;
class QVBoxLayout;

class SearchView : public View {
    Q_OBJECT
public:
    using Fill = std::function<void(const QString &)>;
    static constexpr int kBrowseTileHeight = 76;
    static constexpr int kBrowseMaxColumnWidth = 240;
    static constexpr int kBrowseSpacing = 10;

    SearchView(QString query, Fill fill, QWidget *parent = nullptr);

    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    PageScrollView *scrollView() const { return m_scroll; }

    // The shown parts of the current build; empty where the build has none.
    QList<LarkChip *> suggestionChips() const;
    QList<BrowseTile *> browseTiles() const;
    QList<CatalogGroup *> groups() const;
    QList<SkillTile *> skillTiles() const;
    // The headers and labels as shown, top to bottom (group labels, the skills header).
    QStringList headings() const;
    // The no-results block, while shown.
    QWidget *noResults() const;

protected:
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The parts of the last build that a new one may take over as they are.
    struct Reusable {
        QList<CatalogGroup *> groups;
        QList<const SkillItem *> skills;
        QWidget *skillsHeader = nullptr;
        QWidget *skillsSection = nullptr;
    };

    void rebuild();
    void buildBrowse(QVBoxLayout *column, QWidget *parent);
    void buildResults(const SearchResults &results, Reusable &old, QVBoxLayout *column, QWidget *parent);

    QString m_query;
    Fill m_fill;
    PageScrollView *m_scroll;
    QWidget *m_content = nullptr;
    BrowseGrid *m_grid = nullptr;
    QString m_builtFor;
    bool m_built = false;
    // What the shown results list (none while browsing or showing no results).
    std::optional<SearchResults> m_shown;
    QList<const SkillItem *> m_shownSkills;
    QWidget *m_skillsHeader = nullptr;
    QWidget *m_skillsSection = nullptr;
};

// A browse tile: a section's (or the skills') label and count on a rounded fill box; a tap fills the
// search field.
class BrowseTile : public Tappable {
    Q_OBJECT
public:
    BrowseTile(QString label, int count, QString fillText, std::function<void()> onTap, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    int count() const { return m_count; }
    const QString &fillText() const { return m_fillText; }

    QSize sizeHint() const override;

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    int m_count;
    QString m_fillText;
    std::function<void()> m_onTap;
};
