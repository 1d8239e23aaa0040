// The tracker's Nutrition, Progress and Profile tabs on Monday 28 September at 09:41: in a phone's
// screen (393 x 852, safe insets 59 and 34) each tab, Nutrition past the daily target, the "Last 7
// days" and "Full history" sheets, the year range and the design-system page pushed from the
// Profile; at 1280 x 800 (the rail) the three tabs. The tracker follows the page's brightness.
#include "gallery_section.h"

#include "presentation/samples/ember_tide/ember_tide_app.h"
#include "presentation/samples/ember_tide/ember_tide_controller.h"
#include "presentation/samples/ember_tide/ember_tide_gallery.h"
#include "presentation/samples/ember_tide/et_data.h"
#include "presentation/samples/ember_tide/et_frame.h"
#include "presentation/samples/ember_tide/et_nutrition.h"
#include "presentation/samples/ember_tide/et_progress.h"
#include "presentation/samples/ember_tide/et_shell.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_type.h"
#include "toolkit/screen_metrics.h"

#include <QBoxLayout>
#include <QPointer>
#include <QTimer>

namespace {

// Each screen below hands its tracker this fixed moment instead of the clock's, so the dates shown
// do not hang on the day the gallery is run. No time zone is given, so Qt reads it as local time.
const QDateTime kEmberTideTabsNow(QDate(2026, 9, 28), QTime(9, 41));

// One running tracker in a screen of the given size and safe insets; setUp runs once it is shown.
class EmberTideTabsScreen : public View {
public:
    EmberTideTabsScreen(QSize size, QMarginsF safe, std::function<void(EmberTideApp *)> setUp) : m_setUp(std::move(setUp))
    {
        setFixedSize(size);
        // The metrics are attached before the app is made, so they are already in place when
        // addWidget turns the app into a child of this screen. From then on the screen owns the
        // app.
        ScreenMetrics::attach(this, ScreenMetrics{QSizeF(size), safe, safe, {}});
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        m_app = new EmberTideApp({}, kEmberTideTabsNow);
        l->addWidget(m_app);
    }

protected:
    void firstShown() override
    {
        // The set-up waits for one turn of the event loop, so the show handling has returned
        // before it touches the app. The screen is the timer's context object, so Qt drops the
        // call if the screen is deleted first. An empty setUp is skipped, because calling an empty
        // std::function throws.
        QTimer::singleShot(0, this, [self = QPointer<EmberTideTabsScreen>(this)] {
            if (self && self->m_setUp)
                self->m_setUp(self->m_app);
        });
    }

private:
    EmberTideApp *m_app;
    std::function<void(EmberTideApp *)> m_setUp;
};

QWidget *emberTideTabsLabelled(const QString &title, QWidget *content)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(new EtText(EtTextConfig{.spans = {EtTextSpan{title, EtType::caption(), &EmberTideColors::inkMuted}},
                                         .upperCase = true}));
    l->addWidget(content);
    // The stretch takes the spare height, so in a box taller than its content the caption and the
    // screen stay together at the top.
    l->addStretch(1);
    return w;
}

QWidget *tabOf(EmberTideApp *app)
{
    // findChild searches all descendants, not just direct children, and gives null when there is
    // no shell. The callbacks below call this when they run, so the view is looked up late and not
    // stored.
    auto *shell = app->findChild<EmberTide::Shell *>();
    return shell ? shell->tabView() : nullptr;
}

std::function<void(EmberTideApp *)> emberTideTabsTab(int index, std::function<void(EmberTideApp *)> then = {})
{
    // Both values are captured by copy, because the returned function runs after this call has
    // ended.
    return [index, then](EmberTideApp *app) {
        app->controller()->setTab(index);
        // The follow-up starts 300 ms after the tab switch, which leaves the event loop time to
        // handle it before a sheet or page is opened on the tab view. With app as context, the
        // call is dropped if the app is deleted in the meantime.
        if (then)
            QTimer::singleShot(300, app, [app, then] { then(app); });
    };
}

QWidget *emberTideTabsPhones()
{
    const QSize phone(393, 852);
    const QMarginsF notch(0, 59, 0, 34);
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(24);
    // Each entry pairs a caption with a function to run later; no app exists until the loop below
    // builds the screens.
    const QList<std::pair<QString, std::function<void(EmberTideApp *)>>> screens{
        {QStringLiteral("Nutrition"), emberTideTabsTab(2)},
        {QStringLiteral("Nutrition past the target"),
         emberTideTabsTab(2, [](EmberTideApp *app) {
             // Logs the same food three times. first() needs a list with at least one food in it.
             for (int i = 0; i < 3; ++i)
                 app->controller()->logFood(EtData::extraFoods().first());
         })},
        {QStringLiteral("Last 7 days (past the target)"),
         emberTideTabsTab(2, [](EmberTideApp *app) {
             // This screen has its own app, so it logs the foods again, and does so before the
             // sheet is opened.
             for (int i = 0; i < 3; ++i)
                 app->controller()->logFood(EtData::extraFoods().first());
             EmberTide::lastSevenDaysSheet(tabOf(app));
         })},
        {QStringLiteral("Log food"), emberTideTabsTab(2, [](EmberTideApp *app) { EmberTide::addFoodSheet(tabOf(app)); })},
        {QStringLiteral("Progress"), emberTideTabsTab(3)},
        {QStringLiteral("Progress: last year"), emberTideTabsTab(3, [](EmberTideApp *app) { app->controller()->setRange(EtRange::year); })},
        {QStringLiteral("Full history"), emberTideTabsTab(3, [](EmberTideApp *app) { EmberTide::fullHistorySheet(tabOf(app)); })},
        {QStringLiteral("Profile"), emberTideTabsTab(4)},
        {QStringLiteral("Design system from the Profile"),
         emberTideTabsTab(4, [](EmberTideApp *app) {
             EmberTide::push(tabOf(app), [](QWidget *parent) {
                 return new EmberTideGalleryScreen({.onToggleTheme = [] {}, .showBack = true}, parent);
             });
         })},
    };
    // Five screens to a row: Profile has index 7, so it goes to row 7 / 5 = 1, column 7 % 5 = 2.
    for (int i = 0; i < screens.size(); ++i)
        grid->addWidget(emberTideTabsLabelled(screens[i].first, new EmberTideTabsScreen(phone, notch, screens[i].second)), i / 5, i % 5, Qt::AlignTop);
    return page;
}

QWidget *emberTideTabsWidePage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);
    // The captions below spell this size out as text, so change them together.
    const QSize size(1280, 800);
    const QMarginsF insets(0, 24, 0, 20);
    column->addWidget(emberTideTabsLabelled(QStringLiteral("1280 x 800: Nutrition"), new EmberTideTabsScreen(size, insets, emberTideTabsTab(2))));
    column->addWidget(emberTideTabsLabelled(QStringLiteral("1280 x 800: Progress"), new EmberTideTabsScreen(size, insets, emberTideTabsTab(3))));
    column->addWidget(emberTideTabsLabelled(QStringLiteral("1280 x 800: Profile"), new EmberTideTabsScreen(size, insets, emberTideTabsTab(4))));
    return page;
}

// This constant is initialised before main, when no QApplication exists and no widget may be
// built. That is why it passes a lambda and not a finished page.
const GalleryRegistration emberTideTabs(QStringLiteral("ember_tide_tabs"), 94, [] { return emberTideTabsPhones(); });
const GalleryRegistration emberTideTabsWide(QStringLiteral("ember_tide_tabs_wide"), 95, [] { return emberTideTabsWidePage(); });

}  // namespace
