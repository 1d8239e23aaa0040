/*
 * Hosts the tracker as one self-contained view: a root widget carries its theme, scopes, overlay
 * host and navigator, and the screens live inside that navigator. The theme follows the
 * controller's mode or, in system mode, the surrounding host. Back requests arrive by Escape, by
 * the mouse back button or from a host route, and each pops an inner screen while one can be
 * popped. The scopes are attached before the first page is pushed, so the shell can find them.
 */
#include "ember_tide_app.h"

#include "ember_tide_controller.h"
#include "ember_tide_scope.h"
#include "et_frame.h"
#include "et_shell.h"

#include "core/design/theme_data.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/route.h"
#include "toolkit/scope.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The tracker's root: the canvas behind everything, the navigator filling it.
class Root : public View {
public:
    explicit Root(QWidget *parent) : View(parent) { setObjectName(QStringLiteral("emberTideRoot")); }
    Navigator *navigator = nullptr;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The navigator is assigned after construction, so a resize may come before it is set.
        if (navigator)
            navigator->setGeometry(rect());
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), et(this).canvas);
    }
};

}  // namespace

EmberTideApp::EmberTideApp(std::function<void()> onExit, std::optional<QDateTime> now, QWidget *parent)
    : View(parent), m_controller(new EmberTideController(now, this)),
      m_themes{emberTideTheme(Brightness::light), emberTideTheme(Brightness::dark)}
{
    setObjectName(QStringLiteral("emberTideApp"));
    setFocusPolicy(Qt::NoFocus);
    auto *root = new Root(this);
    m_root = root;
    // The sample speaks English alone: left to right inside any host, as the loan sample keeps its own.
    // (Once the root exists: the change resizes this view.)
    setLayoutDirection(Qt::LeftToRight);
    m_navigator = new Navigator(root);
    root->navigator = m_navigator;
    EmberTideScope::attach(root, m_controller, std::move(onExit));
    Scope<EmberTide::NavigatorRef>::attach(root, EmberTide::NavigatorRef{m_navigator});
    OverlayHost::install(root);
    applyTheme();
    connect(m_controller, &EmberTideController::changed, this, &EmberTideApp::applyTheme);
    m_navigator->push(Route::page([nav = m_navigator] { return new EmberTide::Shell(nav); }));
    // Installed on the application, so it sees events for widgets outside the tracker too;
    // eventFilter has to sort those out.
    qApp->installEventFilter(this);
}

EmberTideApp::~EmberTideApp()
{
    qApp->removeEventFilter(this);
}

// Works out the brightness and applies a theme only if it changed. m_themed forces the first
// application, when m_applied does not yet describe anything. Moving from dark to system inside a
// dark host does nothing.
void EmberTideApp::applyTheme()
{
    Brightness b = Brightness::light;
    switch (m_controller->themeMode()) {
    case ThemeMode::dark:
        b = Brightness::dark;
        break;
    case ThemeMode::light:
        break;
    case ThemeMode::system:
        // The theme around the tracker: this view carries none of its own.
        b = themeOf(this).brightness;
        break;
    }
    if (m_themed && b == m_applied)
        return;
    m_themed = true;
    m_applied = b;
    // Index 0 is light and 1 is dark, as the constructor filled them. The theme goes on the child
    // root, which leaves themeOf(this) reading the host's.
    m_themes[b == Brightness::dark ? 1 : 0].apply(m_root);
}

// A host theme change has an effect in system mode alone; in the fixed modes applyTheme finds the
// same brightness and returns.
void EmberTideApp::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    if (Scope<ThemeData>::concerns(scope))
        applyTheme();
}

void EmberTideApp::firstShown()
{
    applyTheme();
    // Hosted as a page: the host's back request pops the tracker's own screens first.
    Navigator *host = parentWidget() ? Navigator::of(parentWidget()) : nullptr;
    if (!host)
        return;
    // Finds the host route whose page is this view or contains it.
    for (Route *route : host->routes()) {
        QWidget *content = route->content();
        if (content && (content == this || content->isAncestorOf(this))) {
            // With one inner screen open, the first back request pops that screen and returns
            // false to keep the host page; the next returns true and lets it go. The QPointer
            // covers a route that outlives the tracker.
            route->setWillPop([nav = QPointer<Navigator>(m_navigator)] {
                if (nav && nav->canPop()) {
                    nav->maybePop();
                    return false;
                }
                return true;
            });
        }
    }
}

// Returns whether the request was taken here, which callers use to decide if the event goes
// further.
bool EmberTideApp::handleBack()
{
    if (!m_navigator->canPop())
        return false;
    m_navigator->maybePop();
    return true;
}

void EmberTideApp::resizeEvent(QResizeEvent *)
{
    m_root->setGeometry(rect());
}

void EmberTideApp::keyPressEvent(QKeyEvent *event)
{
    // Reached when the focused view left Escape unhandled.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && handleBack()) {
        event->accept();
        return;
    }
    event->ignore();
}

// Objects that are not widgets fail the cast and count as outside. The walk uses ScopeTree's
// notion of a parent.
bool EmberTideApp::contains(const QObject *object) const
{
    for (auto *w = qobject_cast<const QWidget *>(object); w; w = ScopeTree::parentOf(w))
        if (w == this)
            return true;
    return false;
}

bool EmberTideApp::eventFilter(QObject *watched, QEvent *event)
{
    // handleBack comes last because it pops a screen; the earlier tests must all hold first.
    // Returning true then stops the press from reaching its widget.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton
        && isVisible() && contains(watched) && handleBack())
        return true;
    return View::eventFilter(watched, event);
}
