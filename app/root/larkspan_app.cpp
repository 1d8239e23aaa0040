#include "root/larkspan_app.h"

#include "core/accent_controller.h"
#include "core/analytics.h"
#include "core/design/animated_theme.h"
#include "core/design/lark_theme_x.h"
#include "core/design/style_themes.h"
#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "core/screen_observer.h"
#include "core/system_color_scheme.h"
#include "core/theme_controller.h"
#include "core/ui_style_cubit.h"
#include "presentation/shell/app_shell.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/route.h"
#include "toolkit/scope.h"
#include "toolkit/state_provider.h"

#include <QEvent>
#include <QLocale>
#include <QPainter>

namespace {

// The window has no frame of its own: a one-point line in the divider colour shows its edges on a
// desktop of the same brightness. Not drawn while the window fills the screen.
class WindowOutline : public View {
public:
    explicit WindowOutline(QWidget *parent) : View(parent)
    {
        setObjectName(QStringLiteral("windowOutline"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    bool drawn() const
    {
        const QWidget *w = window();
        return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
            window()->installEventFilter(this);
        return View::event(event);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window() && event->type() == QEvent::WindowStateChange)
            update();
        return View::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!drawn())
            return;
        QPainter p(this);
        p.setPen(QPen(lark(this).line, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

}  // namespace

Brightness PlatformBrightness::of(const QWidget *widget)
{
    if (const PlatformBrightness *found = Scope<PlatformBrightness>::find(widget))
        return found->value;
    return SystemColorScheme::instance().prefersDark() ? Brightness::dark : Brightness::light;
}

LarkspanApp::LarkspanApp(UiStyleCubit *uiStyle, QWidget *parent) : View(parent), m_uiStyle(uiStyle)
{
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_NoSystemBackground);
    StateProvider::provide(this, uiStyle);

    // The first theme shows at once: no switch from a default on the first frame.
    const ThemeData first = activeTheme();
    m_theme = new AnimatedTheme(this, first);
    applyBrightness(first);
    applyLocale();
    OverlayHost::install(this);

    m_navigator = new Navigator(this);
    m_navigator->setGeometry(rect());
    m_navigator->addObserver(&Analytics::observer());
    m_navigator->push(Route::page([] { return new AppShell; }));
    m_outline = new WindowOutline(this);
    m_outline->setGeometry(rect());
    m_outline->raise();

    // Theme mode (and the desktop's preference behind "system"), accent and locale as one trigger.
    for (ChangeNotifier *source : std::initializer_list<ChangeNotifier *>{
             &ThemeController::mode(), &ThemeController::dark(), &AccentController::preset(), &LocaleController::locale()})
        connect(source, &ChangeNotifier::changed, this, &LarkspanApp::rebuild);
    if (uiStyle)
        connect(uiStyle, &UiStyleCubit::stateChanged, this, &LarkspanApp::rebuild);
    connect(&SystemColorScheme::instance(), &SystemColorScheme::changed, this, &LarkspanApp::rebuild);
}

LarkspanApp::~LarkspanApp()
{
    if (m_navigator)
        m_navigator->removeObserver(&Analytics::observer());
}

ThemeData LarkspanApp::activeTheme() const
{
    const UiStyle style = m_uiStyle ? m_uiStyle->state() : UiStyle::adaptive;
    const AccentPreset &preset = AccentController::preset().value();
    const bool dark = ThemeController::dark().value();
    return dark ? StyleThemes::of(style, Brightness::dark, preset.darkColor())
                : StyleThemes::of(style, Brightness::light, preset.lightColor());
}

void LarkspanApp::rebuild()
{
    const ThemeData theme = activeTheme();
    m_theme->setTheme(theme);
    applyBrightness(theme);
    applyLocale();
}

void LarkspanApp::applyBrightness(const ThemeData &theme)
{
    const UiStyle style = m_uiStyle ? m_uiStyle->state() : UiStyle::adaptive;
    // In the adaptive style the views below see the theme's brightness as the platform's; the
    // classic style leaves the desktop's.
    if (style == UiStyle::adaptive)
        Scope<PlatformBrightness>::attach(this, PlatformBrightness{theme.colorScheme.brightness});
    else
        Scope<PlatformBrightness>::detach(this);
}

void LarkspanApp::applyLocale()
{
    const std::optional<Locale> chosen = LocaleController::locale().value();
    const Locale resolved = chosen ? LocaleController::resolve(QList<Locale>{*chosen})
                                   : LocaleController::resolve(LocaleController::systemPreferredLocales());
    // The app's own texts first, then Qt's standard controls through the widget locale.
    L10nContext::attach(this, resolved);
    const QLocale qt(resolved.toLanguageTag());
    if (locale() != qt)
        setLocale(qt);
    setLayoutDirection(qt.textDirection());
}

bool LarkspanApp::event(QEvent *event)
{
    // The desktop's preferred languages changed: resolve again when no app locale is chosen.
    if (event->type() == QEvent::LocaleChange && !LocaleController::locale().value())
        applyLocale();
    return View::event(event);
}

void LarkspanApp::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    if (m_navigator)
        m_navigator->setGeometry(rect());
    if (m_outline) {
        m_outline->setGeometry(rect());
        m_outline->raise();
    }
}
