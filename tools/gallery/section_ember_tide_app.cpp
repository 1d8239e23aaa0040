// The tracker as it runs, on Monday 28 September at 09:41: in a phone's screen (393 x 852, safe insets
// 59 and 34, the floating tab bar) Home, Workouts, Workouts searched for "press", "Full Body Burn" with
// two sets done, the programs list, the sort sheet and a snack bar; at 1280 x 800 (the rail) Home and
// Workouts. The tracker follows the page's brightness ("system"); the UI style changes nothing.
#include "gallery_section.h"

#include "presentation/samples/ember_tide/ember_tide_app.h"
#include "presentation/samples/ember_tide/ember_tide_controller.h"
#include "presentation/samples/ember_tide/et_data.h"
#include "presentation/samples/ember_tide/et_frame.h"
#include "presentation/samples/ember_tide/et_session.h"
#include "presentation/samples/ember_tide/et_shell.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_type.h"
#include "presentation/samples/ember_tide/et_workouts.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/screen_metrics.h"

#include <QBoxLayout>
#include <QPointer>
#include <QTimer>

namespace {

// Both sections fill a page with captioned EmberTideAppScreen widgets, and each of those runs its
// own EmberTideApp started at this fixed time instead of the real clock. A screen goes through
// three steps: its constructor builds the app, firstShown queues a callback, and the optional
// setUp then brings the app to the state named in the caption. The setUp functions work through
// the app's controller for tab, query and filter, and through the Shell found under the app for
// routes, sheets and snack bars. The screens share no app or controller, so a state set in one
// doesn't reach its neighbours.
const QDateTime kEmberTideAppNow(QDate(2026, 9, 28), QTime(9, 41));

// One running tracker in a screen of the given size and safe insets; setUp runs once it is shown.
class EmberTideAppScreen : public View {
public:
    // The metrics are attached before the app is created, so size and insets are in place when its
    // widgets are built. An empty setUp is allowed and leaves the app in its starting state.
    EmberTideAppScreen(QSize size, QMarginsF safe, std::function<void(EmberTideApp *)> setUp = {}) : m_setUp(std::move(setUp))
    {
        setFixedSize(size);
        ScreenMetrics::attach(this, ScreenMetrics{QSizeF(size), safe, safe, {}});
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        m_app = new EmberTideApp({}, kEmberTideAppNow);
        // The layout makes this screen the app's parent, so Qt deletes the app with the screen and
        // m_app is not an owning pointer.
        l->addWidget(m_app);
    }

protected:
    void firstShown() override
    {
        // A zero timer runs setUp on a later turn of the event loop, after the show handling has
        // returned. An empty std::function throws when called, hence the test of m_setUp.
        QTimer::singleShot(0, this, [self = QPointer<EmberTideAppScreen>(this)] {
            if (self && self->m_setUp)
                self->m_setUp(self->m_app);
        });
    }

private:
    EmberTideApp *m_app;
    std::function<void(EmberTideApp *)> m_setUp;
};

QWidget *emberTideAppLabelled(const QString &title, QWidget *content)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(new EtText(EtTextConfig{.spans = {EtTextSpan{title, EtType::caption(), &EmberTideColors::inkMuted}},
                                         .upperCase = true}));
    l->addWidget(content);
    // The stretch takes spare height, so the content stays right below its caption.
    l->addStretch(1);
    return w;
}

EmberTide::Shell *shellOf(EmberTideApp *app)
{
    // The search goes through all descendants and gives null if there is no Shell, so call this
    // once the app has built its own.
    return app->findChild<EmberTide::Shell *>();
}

void workouts(EmberTideApp *app)
{
    app->controller()->setTab(1);
}

// The snack bar stays for the picture: its 3-second dismissal may come before a slow capture.
void holdSnack(EmberTideApp *app)
{
    // Stops each QTimer that exists below the host at this moment, whatever it is for. A timer
    // started later keeps running, so the call has to come after the snack call. Without a host
    // nothing happens.
    if (OverlayHost *host = OverlayHost::of(app->root()))
        for (QTimer *t : host->findChildren<QTimer *>())
            t->stop();
}

QWidget *emberTideAppPhones()
{
    const QSize phone(393, 852);
    const QMarginsF notch(0, 59, 0, 34);
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(24);
    // Each entry pairs a caption with its setUp; the empty braces for Home make an empty function,
    // so that app is left as it starts.
    const QList<std::pair<QString, std::function<void(EmberTideApp *)>>> screens{
        {QStringLiteral("Home"), {}},
        {QStringLiteral("Workouts"), workouts},
        {QStringLiteral("Workouts: \"press\""),
         [](EmberTideApp *app) {
             // The query is already in the controller when the tab changes.
             app->controller()->setQuery(QStringLiteral("press"));
             app->controller()->setTab(1);
         }},
        {QStringLiteral("Full Body Burn, two sets done"),
         [](EmberTideApp *app) {
             workouts(app);
             EmberTide::openSession(shellOf(app), EtData::sessions().first());
             // The new route has to be current as soon as openSession returns. If its content is
             // another type, the cast gives null and the sets stay undone.
             if (auto *s = qobject_cast<EmberTide::SessionScreen *>(app->navigator()->currentRoute()->content())) {
                 s->toggle(0, 0);
                 s->toggle(0, 1);
             }
         }},
        {QStringLiteral("Curated programs"),
         [](EmberTideApp *app) {
             EmberTide::push(shellOf(app), [](QWidget *p) { return new EmberTide::ProgramsScreen(p); });
         }},
        {QStringLiteral("Sort sheet (Duration)"),
         [](EmberTideApp *app) {
             // Set before the sheet opens, so Duration is already the chosen filter when the sheet
             // is built.
             app->controller()->setFilter(EmberTideController::filterDuration);
             workouts(app);
             EmberTide::sortSheet(shellOf(app));
         }},
        {QStringLiteral("Home, Tab on the nutrition card"),
         [](EmberTideApp *app) {
             // The gallery gives this one the keyboard focus before the picture.
             if (auto *card = app->findChild<QWidget *>(QStringLiteral("etNutritionFocus")))
                 card->setObjectName(QStringLiteral("galleryFocus"));
         }},
        {QStringLiteral("Snack bar"),
         [](EmberTideApp *app) {
             workouts(app);
             EmberTide::snack(shellOf(app), QString::fromUtf8("Workout complete \u2014 4/5 this week. Nice work!"));
             holdSnack(app);
         }},
    };
    // Four screens to a row: index 5 goes to row 1, column 1, and the eight entries fill two rows.
    for (int i = 0; i < screens.size(); ++i)
        grid->addWidget(emberTideAppLabelled(screens[i].first, new EmberTideAppScreen(phone, notch, screens[i].second)), i / 4, i % 4, Qt::AlignTop);
    return page;
}

QWidget *emberTideAppWide()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);
    const QSize size(1280, 800);
    const QMarginsF insets(0, 24, 0, 20);
    column->addWidget(emberTideAppLabelled(QStringLiteral("1280 x 800: Home with the rail"), new EmberTideAppScreen(size, insets)));
    column->addWidget(emberTideAppLabelled(QStringLiteral("1280 x 800: Workouts with a snack bar"), new EmberTideAppScreen(size, insets, [](EmberTideApp *app) {
                                   workouts(app);
                                   EmberTide::snack(shellOf(app), QString::fromUtf8("The routine builder isn\u2019t part of this sample."));
                                   holdSnack(app);
                               })));
    return page;
}

// The registration is built during static initialisation, when widgets can't exist yet, so it gets
// a callback that builds the page later.
const GalleryRegistration emberTidePhone(QStringLiteral("ember_tide_app"), 92, [] { return emberTideAppPhones(); });
const GalleryRegistration emberTideWide(QStringLiteral("ember_tide_app_wide"), 93, [] { return emberTideAppWide(); });

}  // namespace
