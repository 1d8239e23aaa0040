#include "presentation/samples/debt_wise/debt_wise_app.h"

#include "presentation/samples/debt_wise/calc_screen.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_scope.h"
#include "presentation/samples/debt_wise/saved_screen.h"
#include "presentation/samples/debt_wise/settings_screen.h"
#include "presentation/samples/debt_wise/tools_screen.h"
#include "core/design/tab_order.h"
#include "core/design/theme_data.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>

namespace {

constexpr qreal kRailWidth = 840;

// The home frame: the four tab screens alive in one stack, with the rail on wide screens and the bottom
// bar otherwise. The screens' metrics lose the inset that the rail or the bar already covers.
class LoanHome : public LoanScreen {
public:
    LoanHome() { setObjectName(QStringLiteral("loanHome")); }

protected:
    void build(LoanController *controller) override
    {
        m_rail = new DwNavRail({.selectedIndex = controller->tab(), .onSelect = select()});
        m_bottom = new DwBottomNav({.selectedIndex = controller->tab(), .onSelect = select()});
        m_tabs = new QWidget;
        auto *stack = new QStackedLayout(m_tabs);
        stack->setContentsMargins(0, 0, 0, 0);
        ScreenMetrics::follow(m_tabs, [self = QPointer<LoanHome>(this)](ScreenMetrics m, QSizeF own) {
            m.size = own;
            if (self && self->m_rail && !self->m_rail->isHidden()) {
                m.padding.setLeft(0);
                m.viewPadding.setLeft(0);
            }
            if (self && self->m_bottom && !self->m_bottom->isHidden()) {
                m.padding.setBottom(0);
                m.viewPadding.setBottom(0);
            }
            return m;
        });
        auto *column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(m_tabs, 1);
        column->addWidget(m_bottom);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(m_rail);
        row->addLayout(column, 1);
        // Made inside the sample, so each builds at once.
        stack->addWidget(new CalcScreen(m_tabs));
        stack->addWidget(new SavedScreen(m_tabs));
        stack->addWidget(new ToolsScreen(m_tabs));
        stack->addWidget(new SettingsScreen(m_tabs));
        LoanScope::of(this, [self = QPointer<LoanHome>(this)] {
            if (self)
                self->refresh();
        });
        refresh();
    }

    void resizeEvent(QResizeEvent *event) override
    {
        LoanScreen::resizeEvent(event);
        placeNavigation();
    }

    void scopeChanged(std::type_index scope) override
    {
        if (Scope<ScreenMetrics>::concerns(scope))
            placeNavigation();
        LoanScreen::scopeChanged(scope);
    }

private:
    std::function<void(int)> select()
    {
        return [self = QPointer<LoanHome>(this)](int tab) {
            if (self)
                LoanScope::read(self)->setTab(tab);
        };
    }

    void refresh()
    {
        const int tab = LoanScope::read(this)->tab();
        static_cast<QStackedLayout *>(m_tabs->layout())->setCurrentIndex(std::clamp(tab, 0, 3));
        // The bar after the tab's content in Tab order (the rail, at the leading edge, before it).
        QList<QWidget *> bar;
        for (NavButton *b : m_bottom->buttons())
            bar << b;
        TabOrder::putLast(this, bar);
        if (m_rail->config().selectedIndex != tab)
            m_rail->setConfig({.selectedIndex = tab, .onSelect = select()});
        if (m_bottom->config().selectedIndex != tab)
            m_bottom->setConfig({.selectedIndex = tab, .onSelect = select()});
        placeNavigation();
    }

    // The width of the available screen area decides: at least 840 gives the rail.
    void placeNavigation()
    {
        if (!m_rail)
            return;
        const bool rail = ScreenMetrics::of(this).size.width() >= kRailWidth;
        if (m_rail->isHidden() == !rail && m_bottom->isHidden() == rail)
            return;
        m_rail->setVisible(rail);
        m_bottom->setVisible(!rail);
        // The tabs' insets depend on which one shows.
        QResizeEvent again(m_tabs->size(), m_tabs->size());
        QCoreApplication::sendEvent(m_tabs, &again);
    }

    QPointer<DwNavRail> m_rail;
    QPointer<DwBottomNav> m_bottom;
    QWidget *m_tabs = nullptr;
};

// Whether the widget sits at or below the ancestor, through proxies too.
bool within(const QWidget *widget, const QWidget *ancestor)
{
    for (const QWidget *w = widget; w; w = ScopeTree::parentOf(w))
        if (w == ancestor)
            return true;
    return false;
}

}  // namespace

DebtWiseApp::DebtWiseApp(std::function<void()> onExit, QWidget *parent, LoanController::Clock clock)
    : View(parent), m_controller(new LoanController(std::move(clock), this)), m_onExit(std::move(onExit)),
      m_navigator(new Navigator), m_light(loanTheme(Brightness::light)), m_dark(loanTheme(Brightness::dark))
{
    setObjectName(QStringLiteral("debtWiseApp"));
    setLayoutDirection(Qt::LeftToRight);
    setFocusPolicy(Qt::NoFocus);
    applyTheme();
    LoanScope::attach(this, m_controller, m_onExit);
    // On the navigator, so that the sample's sheets come above its snack bars.
    OverlayHost::install(m_navigator);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_navigator);
    connect(m_controller, &LoanController::changed, this, &DebtWiseApp::applyTheme);
    m_navigator->push(Route::page([] { return new LoanHome; }, QStringLiteral("loanHome")));
    qApp->installEventFilter(this);
}

DebtWiseApp::~DebtWiseApp()
{
    if (m_hostRoute)
        m_hostRoute->setWillPop({});
}

QCoro::Task<QVariant> DebtWiseApp::push(QWidget *context, Route::Builder screen)
{
    Navigator *nav = context ? Navigator::of(context) : nullptr;
    if (!nav)
        return []() -> QCoro::Task<QVariant> { co_return QVariant(); }();
    return nav->push(Route::page(std::move(screen)));
}

QList<QWidget *> DebtWiseApp::exitActions(QWidget *context)
{
    const std::function<void()> onExit = LoanScope::exitOf(context);
    if (!onExit)
        return {};
    return {new DwIconButton({.icon = QStringLiteral("close_rounded"), .tooltip = QStringLiteral("Thoát"), .onPressed = onExit})};
}

SheetOptions DebtWiseApp::sheetOptions(const QWidget *context)
{
    const LoanTheme *theme = loanThemeOf(context);
    const LoanTheme fallback = loanTheme(Brightness::light);
    const LoanTheme &t = theme ? *theme : fallback;
    SheetOptions o;
    o.barrierColor = t.sheetBarrier;
    o.background = t.colors.surface;
    o.topRadius = LoanRadius::xl;
    o.dragHandle = t.sheetShowsDragHandle;
    o.handleColor = t.sheetDragHandle;
    // The sample's theme can switch under an open sheet (its own setting, the preview's brightness).
    o.restyle = [](const QWidget *sheet) { return sheetOptions(sheet); };
    return o;
}

bool DebtWiseApp::popOwn()
{
    if (!m_navigator->canPop())
        return false;
    m_navigator->maybePop();
    return true;
}

bool DebtWiseApp::contains(const QObject *object) const
{
    return within(qobject_cast<const QWidget *>(object), this);
}

void DebtWiseApp::applyTheme()
{
    Brightness b = Brightness::light;
    switch (m_controller->themeMode()) {
    case ThemeMode::light:
        b = Brightness::light;
        break;
    case ThemeMode::dark:
        b = Brightness::dark;
        break;
    case ThemeMode::system:
        // The theme around the sample: the device frame's, or the host's.
        if (const QWidget *around = ScopeTree::parentOf(this))
            b = themeOf(around).brightness;
        break;
    }
    m_brightness = b;
    // Equal themes send nothing down the tree.
    (b == Brightness::dark ? m_dark : m_light).applyTo(this);
}

void DebtWiseApp::hookHostRoute()
{
    Navigator *host = ScopeTree::parentOf(this) ? Navigator::of(ScopeTree::parentOf(this)) : nullptr;
    if (!host)
        return;
    for (Route *route : host->routes()) {
        if (route == m_hostRoute || !route->content() || !within(this, route->content()))
            continue;
        // A host's maybePop of the route the sample runs in pops the sample's own routes first.
        route->setWillPop([self = QPointer<DebtWiseApp>(this)] { return !(self && self->popOwn()); });
        m_hostRoute = route;
    }
}

bool DebtWiseApp::event(QEvent *event)
{
    if (dwEntersTree(event)) {
        applyTheme();
        hookHostRoute();
        // A host navigator adopts its page before it lists the page's route: look again once it has.
        if (!m_hookPending) {
            m_hookPending = true;
            QTimer::singleShot(0, this, [this] {
                m_hookPending = false;
                hookHostRoute();
            });
        }
    }
    return View::event(event);
}

void DebtWiseApp::scopeChanged(std::type_index scope)
{
    if (Scope<ThemeData>::concerns(scope))
        applyTheme();
    View::scopeChanged(scope);
}

void DebtWiseApp::keyPressEvent(QKeyEvent *event)
{
    // Reached when the focused view inside left Escape alone: a persistent snack bar goes first (unless a
    // sheet covers it), then the sample's own routes; on the home frame the key goes on to the host.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OverlayHost *overlay = OverlayHost::of(m_navigator);
        const Route *top = m_navigator->currentRoute();
        if (overlay && overlay->root() == m_navigator && overlay->currentSnack() && !(top && top->isModal())) {
            overlay->hideSnack();
            event->accept();
            return;
        }
        if (popOwn()) {
            event->accept();
            return;
        }
    }
    event->ignore();
}

bool DebtWiseApp::eventFilter(QObject *watched, QEvent *event)
{
    // The mouse's back button inside the sample pops its own routes before any host sees the press.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton
        && isVisible() && contains(watched) && popOwn())
        return true;
    return View::eventFilter(watched, event);
}

void DebtWiseApp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), dw(this).canvas);
}
