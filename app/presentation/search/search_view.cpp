#include "presentation/search/search_view.h"

#include "core/l10n_context.h"
#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/recipe_catalog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SearchView::SearchView(QString query, Fill fill, QWidget *parent)
    : View(parent), m_query(std::move(query)), m_fill(std::move(fill))
{
    setObjectName(QStringLiteral("searchView"));
    m_column = new QVBoxLayout(this);
    rebuild();
}

void SearchView::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    rebuild();
}

QStringList SearchView::suggestions()
{
    return {QStringLiteral("onboarding"), QStringLiteral("paywall"), QStringLiteral("charts"), QStringLiteral("stepper")};
}

QStringList SearchView::matches(const QString &query)
{
    const QString needle = query.trimmed();
    QStringList found;
    if (needle.isEmpty())
        return found;
    for (const QList<CatalogItem> *list : {&RecipeCatalog::items(), &FernkitCatalog::items()})
        for (const CatalogItem &item : *list)
            if (item.title.contains(needle, Qt::CaseInsensitive) || item.id.contains(needle, Qt::CaseInsensitive))
                found.append(item.title);
    return found;
}

void SearchView::rebuild()
{
    delete m_content;
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    const AppLocalizations &t = l10n(this);
    auto addLabel = [&](const QString &text, const QString &name) {
        auto *label = new QLabel(text, m_content);
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
    };
    if (m_query.trimmed().isEmpty()) {
        addLabel(t.searchSuggested(), QStringLiteral("heading"));
        for (const QString &suggestion : suggestions()) {
            auto *chip = new QPushButton(suggestion, m_content);
            chip->setObjectName(QStringLiteral("suggestion"));
            connect(chip, &QPushButton::clicked, this, [fill = m_fill, suggestion] {
                if (fill)
                    fill(suggestion);
            });
            column->addWidget(chip);
        }
    } else {
        const QStringList found = matches(m_query);
        if (found.isEmpty())
            addLabel(t.searchNoResults(m_query), QStringLiteral("noResults"));
        for (const QString &title : found)
            addLabel(title, QStringLiteral("match"));
    }
    column->addStretch();
    m_column->addWidget(m_content);
}
