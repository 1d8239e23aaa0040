#pragma once
// One entry of the catalog (a component, a screen recipe, a growth recipe or a fitness screen): what
// the lists show, what search finds it by, its AI prompt, its source and the builders of its demo.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class AppLocalizations;
class QWidget;

// In the order the home tab and search present them.
enum class CatalogSection { screen, ai, module, growth, payment, animation, chart, component };

QList<CatalogSection> catalogSections();
// The fixed English label ("Screens", "AI", ...): what search matches and what a tag is compared with.
QString catalogSectionLabel(CatalogSection section);
// The label in the language of the texts.
QString catalogSectionLocalized(CatalogSection section, const AppLocalizations &texts);

// The lists own their entries for the app's lifetime; views keep references to them, never copies.
struct CatalogItem {
    // The demo, built anew for the context it goes into.
    using Builder = std::function<QWidget *(QWidget *context)>;
    // A full-screen experience that the device preview shows instead of the demo; close closes it.
    using FullScreenBuilder = std::function<QWidget *(QWidget *context, std::function<void()> close)>;

    QString id;  // lower-case words joined by "-", unique across the lists
    QString title;
    QString summary;
    QString icon{};  // icon name; a styled name falls back to the regular glyph
    CatalogSection section = CatalogSection::screen;
    std::optional<QString> group{};
    QStringList tags{};  // lower-case
    QString prompt{};
    std::optional<QString> sourcePath{};  // asset key of a component's header
    std::optional<QString> sourceUrl{};   // the same file in the library's source browser
    Builder builder{};
    FullScreenBuilder fullScreenBuilder{};

    // The trimmed query, lower-cased, in the title, summary, section label, group or a tag; an empty
    // query matches every item. Ids, prompts and paths are never searched.
    bool matches(const QString &query) const;
    // The same for a query already made a needle by FoldedMatch::needle, as a search over every
    // item makes it once.
    bool matchesFolded(const QString &needle) const;
    // The item's link in the web catalog.
    QString shareUrl() const;
};
