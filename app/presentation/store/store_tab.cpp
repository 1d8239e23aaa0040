/*
 * Assembles the Store page: the sample showcases above, the product area below, and pull to
 * refresh over the whole tab. The tab owns the service and the cubit, and offers the cubit through
 * StateProvider, where ProductArea finds it. Pulling and Retry both end in the cubit's load().
 */
#include "presentation/store/store_tab.h"

#include "core/debug_logger.h"
#include "core/design/lark_theme_x.h"
#include "core/design/section_header.h"
#include "core/error_hooks.h"
#include "core/l10n_context.h"
#include "data/services/store_service.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/store/store_cubit.h"
#include "presentation/store/sample_showcase.h"
#include "presentation/store/store_products.h"
#include "toolkit/pull_to_refresh.h"
#include "toolkit/scope.h"
#include "toolkit/state_provider.h"

#include <QEvent>
#include <QVBoxLayout>

StoreTab::StoreTab(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("storeTab"));
    // A failure here must not take the page down. m_service stays null, and the cubit's load()
    // turns that into the error state.
    try {
        m_service = std::make_unique<StoreService>();
    } catch (...) {
        DebugLogger::appError(QStringLiteral("The store client could not start"),
                              ErrorHooks::describe(std::current_exception()));
    }
    m_cubit = new StoreCubit(m_service.get(), this);
    StateProvider::provide(this, m_cubit);

    m_scroll = new PageScrollView(true, 1120);
    QVBoxLayout *column = m_scroll->column();
    m_samplesHeader = new SectionHeader;
    m_samplesHeader->setObjectName(QStringLiteral("sampleAppsHeader"));
    column->addWidget(m_samplesHeader);
    m_debtWise = store::debtWiseShowcase(m_scroll->content());
    column->addWidget(m_debtWise);
    column->addSpacing(16);
    m_emberTide = store::emberTideShowcase(m_scroll->content());
    column->addWidget(m_emberTide);
    m_productsHeader = new SectionHeader;
    m_productsHeader->setObjectName(QStringLiteral("productsHeader"));
    column->addWidget(m_productsHeader);
    m_products = new store::ProductArea(m_scroll->content());
    column->addWidget(m_products);

    // Guarded, because a pull may come after the cubit is gone. The task ends when the load does,
    // failed or not.
    QPointer<StoreCubit> cubit = m_cubit;
    m_refresh = new PullToRefresh(m_scroll, [cubit]() -> QCoro::Task<void> {
        if (cubit)
            co_await cubit->load();
    }, this);
    m_refresh->setStrokeWidth(2.5);
    // Below the toolbar that lies over the page's top, where the page's own padding starts.
    m_refresh->setTopInset([scroll = m_scroll] { return std::max<qreal>(0, scroll->padding().top() - 16); });
    const auto colors = [this] {
        const LarkColors c = lark(this);
        m_refresh->setColors(c.ink, c.fill);
    };
    followTheme(this, colors);
    // Called once by hand to set the first colours; followTheme() covers later changes.
    colors();
    applyTexts();
}

StoreTab::~StoreTab()
{
    // Closed before the service is disposed, so that a load cut short publishes nothing. As a
    // child object the cubit is deleted only after m_service.
    m_cubit->close();
    if (m_service)
        m_service->dispose();
}

void StoreTab::applyTexts()
{
    const AppLocalizations &t = l10n(this);
    // Skips setConfig() when the title is unchanged, sparing the header needless work.
    if (m_samplesHeader->config().title != t.storeSampleApps())
        m_samplesHeader->setConfig(SectionHeaderConfig{t.storeSampleApps(), {}, {}});
    if (m_productsHeader->config().title != t.storeProducts())
        m_productsHeader->setConfig(SectionHeaderConfig{t.storeProducts(), {}, {}});
}

void StoreTab::scopeChanged(std::type_index scope)
{
    if (Scope<L10nContext>::concerns(scope))
        applyTexts();
    View::scopeChanged(scope);
}

void StoreTab::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // No layout here sizes the refresh widget, so it is kept at the tab's full area by hand.
    m_refresh->setGeometry(rect());
}
