#include "presentation/search/search_view.h"

#include "core/design/lark_chip.h"
#include "core/design/lark_text.h"
#include "core/design/section_header.h"
#include "core/l10n_context.h"
#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/shell/page_scroll_view.h"
#include "toolkit/scope.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

SearchView::SearchView(QString query, Fill fill, QWidget *parent)
    : View(parent), m_query(std::move(query)), m_fill(std::move(fill)), m_scroll(new PageScrollView(true, 1120, this))
{
    setObjectName(QStringLiteral("searchView"));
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
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const AppLocalizations &t = l10n(this);
    // The query is what the user typed: plain text only.
    auto addText = [&](const QString &text, const QString &name, qreal size, int weight, QColor LarkColors::*token) {
        auto *label = new LarkText(text, larkTextStyle(size, weight, {}, 1.35), token);
        label->setObjectName(name);
        column->addWidget(label);
    };
    if (m_query.trimmed().isEmpty()) {
        auto *heading = new SectionHeader(SectionHeaderConfig{t.searchSuggested(), QString(), {}});
        heading->setObjectName(QStringLiteral("heading"));
        column->addWidget(heading);
        auto *chips = new QHBoxLayout;
        chips->setContentsMargins(0, 0, 0, 0);
        chips->setSpacing(8);
        for (const QString &suggestion : suggestions()) {
            auto *chip = new LarkChip(LarkChipConfig{suggestion, false, [fill = m_fill, suggestion] {
                                                         if (fill)
                                                             fill(suggestion);
                                                     }});
            chip->setObjectName(QStringLiteral("suggestion"));
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        column->addLayout(chips);
    } else {
        const QStringList found = matches(m_query);
        if (found.isEmpty())
            addText(t.searchNoResults(m_query), QStringLiteral("noResults"), 15, 400, &LarkColors::inkMuted);
        for (const QString &title : found)
            addText(title, QStringLiteral("match"), 16, 600, &LarkColors::ink);
    }
    m_scroll->column()->addWidget(m_content);
    m_builtFor = l10n(this).localeName();
    m_built = true;
}

void SearchView::scopeChanged(std::type_index scope)
{
    if (scope == Scope<L10nContext>::key())
        rebuild();
    View::scopeChanged(scope);
}

bool SearchView::event(QEvent *event)
{
    // Built before it joins the window: the texts in scope are known once it is placed.
    if (event->type() == QEvent::ParentChange && m_built && m_builtFor != l10n(this).localeName())
        rebuild();
    return View::event(event);
}

void SearchView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    m_scroll->setGeometry(rect());
}
