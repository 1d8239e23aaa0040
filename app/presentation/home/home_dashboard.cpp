/*
 * Keeps one child view filling the tab and replaces it in rebuild when the watcher reports another
 * style or the locale name changes. The filter lives in the cubit, which rebuild leaves alone, so
 * it carries over to the new view. The cubit must be provided before rebuild runs, because
 * HomeVelmoraView looks it up while it is being constructed.
 */
#include "presentation/home/home_dashboard.h"

#include "core/design/ui_style_of.h"
#include "core/l10n_context.h"
#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/home/home_adaptive_view.h"
#include "presentation/home/home_cubit.h"
#include "presentation/home/home_velmora_view.h"
#include "presentation/page/page_scroll_view.h"
#include "toolkit/scope.h"
#include "toolkit/state_provider.h"

#include <QEvent>

HomeDashboard::HomeDashboard(QWidget *parent)
    : View(parent),
      m_cubit(new HomeCubit(int(FernkitCatalog::items().size()), RecipeCatalog::items(), kSkillCount, this)),
      m_watcher(new UiStyleWatcher(this, [this](UiStyle style) {
          if (style != m_style)
              rebuild();
      }))
{
    setObjectName(QStringLiteral("homeDashboard"));
    StateProvider::provide(this, m_cubit);
    rebuild();
}

HomeDashboard::~HomeDashboard()
{
    // Runs before the base class deletes the child objects, so a filter request made during
    // teardown no longer emits.
    m_cubit->close();
}

PageScrollView *HomeDashboard::scrollView() const
{
    if (auto *adaptive = qobject_cast<HomeAdaptiveView *>(m_view))
        return adaptive->scrollView();
    if (auto *classic = qobject_cast<HomeVelmoraView *>(m_view))
        return classic->scrollView();
    return nullptr;
}

void HomeDashboard::rebuild()
{
    m_style = m_watcher->style();
    m_builtFor = l10n(this).localeName();
    m_built = true;
    // deleteLater keeps the old view alive until control is back in the event loop, so it is
    // hidden now to keep it from showing beside the new one.
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
    }
    if (m_style == UiStyle::classic)
        m_view = new HomeVelmoraView(this);
    else
        m_view = new HomeAdaptiveView(this);
    m_view->setGeometry(rect());
    m_view->show();
}

void HomeDashboard::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // Comparing with the locale last built for leaves the view alone when the scope changes but
    // the language does not.
    if (Scope<L10nContext>::concerns(scope) && m_builtFor != l10n(this).localeName())
        rebuild();
}

void HomeDashboard::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
}
