// The loan sample's other screens in a phone's screen with its safe insets, on a pinned date (10 March
// 2026): tools, affordability and rate conversion; settings and the Pro sheet; the result, fresh and for the
// home loan; the schedule as a table and as charts; the saved list, compare mode with two picks and the
// undo snack bar. And the design-system page in full, at the phone's width and at 1024 (five swatch
// columns). The sample follows the page's brightness ("system").
#include "gallery_section.h"

#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/dw_snack_bar.h"
#include "presentation/samples/debt_wise/loan_controller.h"
#include "presentation/samples/debt_wise/loan_gallery.h"
#include "presentation/samples/debt_wise/loan_result_screen.h"
#include "presentation/samples/debt_wise/loan_schedule_screen.h"
#include "presentation/samples/debt_wise/loan_sheets.h"
#include "presentation/samples/debt_wise/saved_screen.h"
#include "presentation/samples/debt_wise/settings_screen.h"
#include "presentation/samples/debt_wise/tools_screen.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/screen_metrics.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// A QDateTime built without a zone is local time, so this is 10:00 on 10 March wherever the
// gallery runs: the epoch value differs between machines, while the local date stays the same.
const QDateTime kDebtWiseScreensNow(QDate(2026, 3, 10), QTime(10, 0));
const QSize kPhone(393, 852);
// QMarginsF takes left, top, right, bottom: 59 is kept free at the top, 34 at the bottom and
// nothing at the sides.
const QMarginsF kNotch(0, 59, 0, 34);

LoanController::Clock debtWiseScreensPinned()
{
    // Each call gives the same instant, so time stands still for the sample and its date texts
    // don't change from run to run. The lambda captures nothing because it reads a namespace
    // constant.
    return [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(kDebtWiseScreensNow.toMSecsSinceEpoch())); };
}

DwText *debtWiseScreensCaption(const QString &text)
{
    // Captions are upper-cased here, so callers write their titles in sentence case.
    return new DwText({.text = text.toUpper(), .style = LoanType::overline, .token = &LoanColors::inkSubtle});
}

QWidget *debtWiseScreensLabelled(const QString &title, QWidget *content)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(debtWiseScreensCaption(title));
    l->addWidget(content);
    // Spare height goes below the content, not between the caption and the content.
    l->addStretch(1);
    return w;
}

// One running sample on the pinned date; setUp runs once it is laid out.
class Phone : public View {
public:
    // setUp may be empty, in which case the app stays in its starting state. It is kept as a
    // member because it runs later than the constructor.
    Phone(std::function<void(DebtWiseApp *)> setUp) : m_setUp(std::move(setUp))
    {
        setFixedSize(kPhone);
        // The metrics are attached before the app is added below, so the app never sits in the
        // phone without its size and insets.
        ScreenMetrics::attach(this, ScreenMetrics{QSizeF(kPhone), kNotch, kNotch, {}});
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        m_app = new DebtWiseApp({}, nullptr, debtWiseScreensPinned());
        l->addWidget(m_app);
    }

protected:
    void firstShown() override
    {
        // A zero timer puts setUp off to the next turn of the event loop, after the show in
        // progress has been handled. With the phone as its context, the timer is dropped if the
        // phone is destroyed first.
        QTimer::singleShot(0, this, [self = QPointer<Phone>(this)] {
            if (self && self->m_setUp)
                self->m_setUp(self->m_app);
        });
    }

private:
    // Owned by the phone through the layout, which makes it a child widget. It is set in the
    // constructor, so it is valid whenever setUp runs.
    DebtWiseApp *m_app;
    std::function<void(DebtWiseApp *)> m_setUp;
};

// Finds a saved loan by id. The result is a reference to the loan, not a copy, so callers that
// need it in a route's builder or a later step copy it into a local value first.
const SavedLoan &loanOf(LoanController *c, const QString &id)
{
    for (const SavedLoan &loan : c->saved())
        if (loan.id() == id)
            return loan;
    // An unknown id falls back to the first saved loan, so the list must not be empty here.
    return c->saved().first();
}

// The builder is moved into the route and can outlive the caller's locals, which is why the
// callers capture their loans and inputs by value.
void push(DebtWiseApp *app, Route::Builder screen)
{
    app->navigator()->push(Route::page(std::move(screen)));
}

// Switches the tab, then searches the app's whole widget tree for the first T. The order matters:
// findChild gives null when there is no such widget, so the tab's screen must exist once setTab
// returns. The callers use 1 for the saved list, 2 for the tools and 3 for the settings.
template <typename T>
T *onTab(DebtWiseApp *app, int tab)
{
    app->controller()->setTab(tab);
    return app->findChild<T *>();
}

// Fills the grid row by row and makes the page the parent of the widgets. perRow must be above
// zero, as it divides: with 3 per row, index 4 lands in row 1, column 1.
QWidget *debtWiseScreensGrid(const QList<QWidget *> &phones, int perRow)
{
    auto *page = new QWidget;
    auto *g = new QGridLayout(page);
    g->setContentsMargins(24, 24, 24, 24);
    g->setSpacing(24);
    for (int i = 0; i < phones.size(); ++i)
        g->addWidget(phones[i], i / perRow, i % perRow, Qt::AlignTop | Qt::AlignLeft);
    return page;
}

QWidget *toolsAndSettings()
{
    return debtWiseScreensGrid({debtWiseScreensLabelled(QStringLiteral("Tools"), new Phone([](DebtWiseApp *app) { onTab<ToolsScreen>(app, 2); })),
                 debtWiseScreensLabelled(QStringLiteral("Affordability: defaults"), new Phone([](DebtWiseApp *app) {
                              // The tab is chosen before the push, so the new page lies over the
                              // Tools tab as it would after a tap there.
                              onTab<ToolsScreen>(app, 2);
                              push(app, [] { return new AffordScreen; });
                          })),
                 debtWiseScreensLabelled(QStringLiteral("Rate conversion: defaults"), new Phone([](DebtWiseApp *app) {
                              onTab<ToolsScreen>(app, 2);
                              push(app, [] { return new RateScreen; });
                          })),
                 debtWiseScreensLabelled(QStringLiteral("Settings"), new Phone([](DebtWiseApp *app) { onTab<SettingsScreen>(app, 3); })),
                 debtWiseScreensLabelled(QStringLiteral("The Pro sheet"), new Phone([](DebtWiseApp *app) {
                              auto *settings = onTab<SettingsScreen>(app, 3);
                              // The sheet stays open, so setUp starts it and returns without
                              // waiting for its outcome.
                              fireAndForget(showLoanProSheet(settings), QStringLiteral("gallery Pro sheet"));
                          })),
                 debtWiseScreensLabelled(QStringLiteral("Settings with Pro on, dark chosen"), new Phone([](DebtWiseApp *app) {
                              onTab<SettingsScreen>(app, 3);
                              app->controller()->setPro(true);
                              app->controller()->setThemeMode(ThemeMode::dark);
                          }))},
                3);
}

QWidget *resultAndSchedule()
{
    return debtWiseScreensGrid({debtWiseScreensLabelled(QStringLiteral("Result: fresh default loan"),
                          new Phone([](DebtWiseApp *app) { push(app, [] { return new LoanResultScreen(LoanInput()); }); })),
                 debtWiseScreensLabelled(QStringLiteral("Result: home loan, scrolled down"), new Phone([](DebtWiseApp *app) {
                              // A copy, because the builder below captures the loan and must not
                              // depend on the controller's list staying as it is.
                              const SavedLoan home = loanOf(app->controller(), QStringLiteral("home"));
                              push(app, [home] { return new LoanResultScreen(home.input(), home); });
                              // The scroll bar's maximum is known only after the pushed page has
                              // been laid out. Without the wait it could still be 0, and the page
                              // would stay at the top.
                              QTimer::singleShot(400, app, [app] {
                                  if (auto *page = app->navigator()->currentRoute()->content()->findChild<DwPage *>()) {
                                      QScrollBar *bar = page->scrollArea()->verticalScrollBar();
                                      bar->setValue(bar->maximum());
                                  }
                              });
                          })),
                 debtWiseScreensLabelled(QStringLiteral("Result: loan at 80% of the asset, saving"), new Phone([](DebtWiseApp *app) {
                              app->controller()->setPro(true);
                              // The first amount is the loan and the last the asset: 800 million
                              // of 1,000 million gives the 80% in the caption.
                              const LoanInput input(800'000'000, 10.5, 15, LoanMethod::annuity, 0, 0, 1'000'000'000);
                              push(app, [input] { return new LoanResultScreen(input); });
                              QTimer::singleShot(350, app, [app] {
                                  // The cast gives null if another screen is on top by the time
                                  // the timer fires, and then no sheet is opened.
                                  auto *screen = qobject_cast<LoanResultScreen *>(app->navigator()->currentRoute()->content());
                                  if (screen)
                                      fireAndForget(save(screen, screen->input()), QStringLiteral("gallery name sheet"));
                              });
                          })),
                 debtWiseScreensLabelled(QStringLiteral("Schedule: car loan, table at year 1"), new Phone([](DebtWiseApp *app) {
                              const SavedLoan car = loanOf(app->controller(), QStringLiteral("car"));
                              push(app, [car] { return new LoanScheduleScreen(car.result()); });
                          })),
                 debtWiseScreensLabelled(QStringLiteral("Schedule: home loan, charts"), new Phone([](DebtWiseApp *app) {
                              const SavedLoan home = loanOf(app->controller(), QStringLiteral("home"));
                              push(app, [home] {
                                  auto *s = new LoanScheduleScreen(home.result());
                                  // Set before the screen is handed to the route, so the charts
                                  // are there from its first frame and no timer is needed.
                                  s->setCharts(true);
                                  return s;
                              });
                          })),
                 debtWiseScreensLabelled(QStringLiteral("Schedule: home loan, year 25 (partial)"), new Phone([](DebtWiseApp *app) {
                              const SavedLoan home = loanOf(app->controller(), QStringLiteral("home"));
                              push(app, [home] { return new LoanScheduleScreen(home.result()); });
                              // Here the year is changed on the screen already pushed, after 300
                              // ms. If the current route holds something else, the cast fails and
                              // nothing is changed.
                              QTimer::singleShot(300, app, [app] {
                                  if (auto *s = qobject_cast<LoanScheduleScreen *>(app->navigator()->currentRoute()->content()))
                                      s->setYear(25);
                              });
                          }))},
                3);
}

QWidget *savedLoans()
{
    return debtWiseScreensGrid({debtWiseScreensLabelled(QStringLiteral("Saved: the seeded three"), new Phone([](DebtWiseApp *app) { onTab<SavedScreen>(app, 1); })),
                 debtWiseScreensLabelled(QStringLiteral("Compare: home and repair picked"), new Phone([](DebtWiseApp *app) {
                              auto *saved = onTab<SavedScreen>(app, 1);
                              // Compare mode is switched on before the two loans are picked. Both
                              // ids must exist: loanOf would answer each missing one with the
                              // first loan, so the picks could fall on the same loan.
                              saved->setComparing(true);
                              saved->toggle(loanOf(app->controller(), QStringLiteral("home")));
                              saved->toggle(loanOf(app->controller(), QStringLiteral("repair")));
                          })),
                 debtWiseScreensLabelled(QStringLiteral("Two deleted: the undo snack bar"), new Phone([](DebtWiseApp *app) {
                              auto *saved = onTab<SavedScreen>(app, 1);
                              // Once the tab is laid out, so the snack bar floats above the bottom bar.
                              QTimer::singleShot(300, saved, [saved, app] {
                                  saved->delete_(app->controller(), loanOf(app->controller(), QStringLiteral("car")));
                                  // loanOf searches the list again here, so this lookup doesn't
                                  // rely on positions from before the first deletion.
                                  saved->delete_(app->controller(), loanOf(app->controller(), QStringLiteral("home")));
                              });
                          })),
                 debtWiseScreensLabelled(QStringLiteral("Mid-swipe"), new Phone([](DebtWiseApp *app) {
                              auto *saved = onTab<SavedScreen>(app, 1);
                              // The delay gives the cards their size, which the starting point of
                              // the drag is worked out from. The list needs at least two items, as
                              // the second one is dragged.
                              QTimer::singleShot(300, saved, [saved] {
                                  // A drag held part of the way: pressed and moved, not released.
                                  QWidget *card = saved->items().at(1)->child()->findChild<DwTappable *>();
                                  // The drag starts four fifths across the card at half its
                                  // height: on a card 350 wide, at x = 280. It is held in global
                                  // coordinates, which stay put when the card moves.
                                  const QPointF from = card->mapToGlobal(QPointF(card->width() * 0.8, card->height() / 2.0));
                                  for (int i = 0; i <= 6; ++i) {
                                      // Steps of 20 to the left: i = 0 is the press at the start,
                                      // and i = 6 ends 120 away from it.
                                      const QPointF at = from - QPointF(i * 20, 0);
                                      // The local position is mapped anew for each event, since
                                      // the card may have shifted under the pointer after the one
                                      // before.
                                      QMouseEvent e(i == 0 ? QEvent::MouseButtonPress : QEvent::MouseMove, card->mapFromGlobal(at), at,
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                                      // sendEvent returns only after the card has handled the
                                      // event, so the event can live on the stack and the next
                                      // step sees the card's new position.
                                      QCoreApplication::sendEvent(card, &e);
                                  }
                              });
                          })),
                 debtWiseScreensLabelled(QStringLiteral("Empty, Pro on"), new Phone([](DebtWiseApp *app) {
                              onTab<SavedScreen>(app, 1);
                              app->controller()->setPro(true);
                              // The list is read again on each round instead of being iterated,
                              // because removing a loan changes it. The loop ends when the last
                              // loan is gone.
                              while (!app->controller()->saved().isEmpty())
                                  app->controller()->remove(app->controller()->saved().first());
                          }))},
                3);
}

// The design-system page, tall enough to show all of it.
class DesignPage : public View {
public:
    // The metrics get the same size as the widget, so the page lays itself out for the given width
    // and takes the height as its screen.
    DesignPage(int width, int height)
    {
        setFixedSize(width, height);
        ScreenMetrics::attach(this, ScreenMetrics{QSizeF(width, height), kNotch, kNotch, {}});
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new LoanDesignSystemPage([] {}, nullptr, debtWiseScreensPinned()));
    }
};

QWidget *designSystem()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(24);
    // The narrow page needs far more height than the wide one, 7300 against 1400, as its content
    // has less room side by side. The third page has only a phone's height, so it shows what fits
    // on one screen.
    row->addWidget(debtWiseScreensLabelled(QStringLiteral("Design system, 393 wide"), new DesignPage(393, 7300)), 0, Qt::AlignTop);
    row->addWidget(debtWiseScreensLabelled(QStringLiteral("Design system, 1024 wide"), new DesignPage(1024, 1400)), 0, Qt::AlignTop);
    row->addWidget(debtWiseScreensLabelled(QStringLiteral("Design system, phone screen"), new DesignPage(393, 852)), 0, Qt::AlignTop);
    row->addStretch(1);
    return page;
}

// These objects are constructed during static initialisation, before a QApplication exists, and
// widgets can't be created that early. So each passes a lambda, and its page is built only when
// that is called.
const GalleryRegistration debtWiseTools(QStringLiteral("debt_wise_tools"), 98, [] { return toolsAndSettings(); });
const GalleryRegistration debtWiseResult(QStringLiteral("debt_wise_result"), 99, [] { return resultAndSchedule(); });
const GalleryRegistration debtWiseSaved(QStringLiteral("debt_wise_saved"), 100, [] { return savedLoans(); });
const GalleryRegistration debtWiseDesign(QStringLiteral("debt_wise_design"), 101, [] { return designSystem(); });

}  // namespace
