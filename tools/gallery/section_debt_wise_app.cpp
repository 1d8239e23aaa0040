// The loan sample as it runs: its chart cards (cursor unset and at month 60, with and without a fee, a zero
// rate) and the calculator in a phone's screen with its safe insets (the default loan; an empty amount with
// a rate over the cap; an unreadable rate with 12 months of grace) and on a 1024 x 768 tablet with the rail.
// The sample follows the page's brightness ("system").
#include "gallery_section.h"

#include "core/design/theme_data.h"
#include "presentation/samples/debt_wise/calc_screen.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "toolkit/screen_metrics.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// A fixed start date gives the same payment dates and the same current year on every run that
// reads them from the loan.
const QDateTime kStart(QDate(2026, 1, 10), QTime(9, 0));

// Takes the fee before the grace months, while LoanInput takes the grace first. So
// loan(2'400'000'000, 9.5, 25, 1, 12) means a 1% fee and 12 months of grace.
LoanResult loan(double amount, double ratePct, int years, double feePct = 0, int graceMonths = 0)
{
    return LoanResult::of(LoanInput(amount, ratePct, years, LoanMethod::annuity, graceMonths, feePct, 0, kStart));
}

DwText *debtWiseAppCaption(const QString &text)
{
    return new DwText({.text = text.toUpper(), .style = LoanType::overline, .token = &LoanColors::inkSubtle});
}

// Stacks the widgets at the top, with the stretch taking up spare height. A width of 0 leaves the
// width to the parent layout.
QWidget *debtWiseAppColumn(const QList<QWidget *> &widgets, int spacing, int width = 0)
{
    auto *w = new QWidget;
    if (width > 0)
        w->setFixedWidth(width);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *c : widgets)
        l->addWidget(c);
    l->addStretch(1);
    return w;
}

QWidget *debtWiseAppLabelled(const QString &title, QWidget *content)
{
    return debtWiseAppColumn({debtWiseAppCaption(title), content}, 8);
}

// Sends a full key stroke straight to the widget, whether or not it has the focus. sendEvent
// returns after the event is handled and does not take ownership, so both events can live on the
// stack.
void pressSpace(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// The chart cards on the sample's theme in the page's brightness, at the phone's content width.
class DebtWiseChartsPage : public View {
public:
    // Builds the cards before any theme or size is known; firstShown() supplies the theme and then
    // moves the cursor of m_atSixty.
    DebtWiseChartsPage()
    {
        // Twenty years are 240 monthly payments, the number firstShown() divides by. Changing the
        // term here means changing it there too.
        const LoanResult plain = loan(500'000'000, 9.5, 20);
        m_atSixty = new DwBalanceChart({.result = plain});
        auto *outer = new QHBoxLayout(this);
        outer->setContentsMargins(24, 24, 24, 24);
        outer->setSpacing(24);
        outer->addWidget(debtWiseAppColumn({new DwText({.text = QStringLiteral("Debt Wise charts"), .style = LoanType::headline}),
                                 debtWiseAppLabelled(QStringLiteral("Gauge card: no fee"), new DwGaugeCard({.result = plain})),
                                 debtWiseAppLabelled(QStringLiteral("Gauge card: 1% fee, grace"),
                                          new DwGaugeCard({.result = loan(2'400'000'000, 9.5, 25, 1, 12)})),
                                 debtWiseAppLabelled(QStringLiteral("Gauge card: zero rate"), new DwGaugeCard({.result = loan(120'000'000, 0, 1)}))},
                                20, 361),
                         0, Qt::AlignTop);
        outer->addWidget(debtWiseAppColumn({debtWiseAppLabelled(QStringLiteral("Balance chart: cursor unset"), new DwBalanceChart({.result = plain})),
                                 debtWiseAppLabelled(QStringLiteral("Balance chart: month 60"), m_atSixty),
                                 debtWiseAppLabelled(QStringLiteral("Payment bars: 20 years (year 6)"), new DwPaymentBars({.result = plain})),
                                 debtWiseAppLabelled(QStringLiteral("Payment bars: zero rate, 3 years"),
                                          new DwPaymentBars({.result = loan(120'000'000, 0, 3)}))},
                                20, 361),
                         0, Qt::AlignTop);
        outer->addStretch(1);
    }

protected:
    // Waits for the first showing because the brightness comes from the parent, which the
    // constructor does not have.
    void firstShown() override
    {
        loanTheme(themeOf(parentWidget()).brightness).applyTo(this);
        // Put off to the next turn of the event loop, so that the layout can give the plot its
        // width. The guarded pointer covers a page destroyed in the meantime.
        QTimer::singleShot(0, this, [self = QPointer<DebtWiseChartsPage>(this)] {
            if (self && self->m_atSixty->plot()->width() > 0)
                self->m_atSixty->seekTo(60.0 / 240 * self->m_atSixty->plot()->width());
        });
    }

    // Fills the page with the canvas colour of the sample's own theme, so the cards do not stand
    // on the gallery's background.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), dw(this).canvas);
    }

private:
    // Kept from the constructor for firstShown(); the layout makes it a child, so it goes with the
    // page.
    DwBalanceChart *m_atSixty;
};

// One running sample in a screen of the given size and safe insets; setUp runs once it is laid out.
class DebtWiseAppScreen : public View {
public:
    // Frames one sample as if it filled a device screen. The optional setUp is stored and runs
    // later, from firstShown().
    DebtWiseAppScreen(QSize size, QMarginsF safe, std::function<void(DebtWiseApp *)> setUp = {}) : m_setUp(std::move(setUp))
    {
        setFixedSize(size);
        // Attached before the app is created and added, so the size and insets are in place when
        // the app joins this widget.
        ScreenMetrics::attach(this, ScreenMetrics{QSizeF(size), safe, safe, {}});
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        m_app = new DebtWiseApp;
        l->addWidget(m_app);
    }

protected:
    void firstShown() override
    {
        // Runs setUp one event loop turn after the first showing, when the app's screens exist to
        // be searched. The test for an empty function is needed, as calling one throws.
        QTimer::singleShot(0, this, [self = QPointer<DebtWiseAppScreen>(this)] {
            if (self && self->m_setUp)
                self->m_setUp(self->m_app);
        });
    }

private:
    DebtWiseApp *m_app;
    std::function<void(DebtWiseApp *)> m_setUp;
};

// Replaces the whole text through the field's line edit, so an empty string clears the field.
void debtWiseAppType(DwField *field, const QString &text)
{
    field->lineEdit()->setText(text);
}

// Lays out four phones in a row and the tablet beneath. Each screen holds its own DebtWiseApp, and
// the setup callbacks bring each one to its state by working its controls.
QWidget *calculators()
{
    const QSize phone(393, 852);
    // Margins run left, top, right, bottom: 59 at the top and 34 at the bottom leave 759 of the
    // 852 clear.
    const QMarginsF notch(0, 59, 0, 34);
    auto *page = new QWidget;
    auto *grid = new QVBoxLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(24);
    auto *phones = new QHBoxLayout;
    phones->setSpacing(24);
    phones->addWidget(debtWiseAppLabelled(QStringLiteral("Calculator: default loan"), new DebtWiseAppScreen(phone, notch)));
    phones->addWidget(debtWiseAppLabelled(QStringLiteral("Errors: empty amount, rate 50,5"), new DebtWiseAppScreen(phone, notch, [](DebtWiseApp *app) {
                                   // The calculator is looked up inside the app, so it must
                                   // already be there when the callback runs; the same holds for
                                   // the two callbacks below.
                                   auto *calc = app->findChild<CalcScreen *>();
                                   debtWiseAppType(calc->amountField(), QString());
                                   debtWiseAppType(calc->rateField(), QStringLiteral("50,5"));
                               })));
    phones->addWidget(debtWiseAppLabelled(QStringLiteral("Rate \"9,,5\", 12 months of grace, options open"),
                               new DebtWiseAppScreen(phone, notch, [](DebtWiseApp *app) {
                                   auto *calc = app->findChild<CalcScreen *>();
                                   debtWiseAppType(calc->rateField(), QStringLiteral("9,,5"));
                                   // Calls the third chip's tap handler directly, without a mouse
                                   // event. The order of the chips therefore matters: index 2 has
                                   // to be the 12 month choice that the caption names.
                                   calc->graceChips()[2]->config().onTap();
                                   debtWiseAppType(calc->assetField(), QStringLiteral("400.000.000"));
                                   // Opens the options through the key handling of the header, as
                                   // a keyboard user would.
                                   pressSpace(calc->advancedSection()->header());
                                   // Once the section has opened, down to it.
                                   QTimer::singleShot(400, calc, [calc] {
                                       // The maximum is read only now, because it grows with the
                                       // opened section; read before the delay, it would stop
                                       // short of the end. Passing calc as the timer's context
                                       // drops the call if the calculator is destroyed first.
                                       QScrollBar *bar = calc->findChild<DwPage *>()->scrollArea()->verticalScrollBar();
                                       bar->setValue(bar->maximum());
                                   });
                               })));
    phones->addWidget(debtWiseAppLabelled(QStringLiteral("Grace 12, valid: the payment after grace"),
                               new DebtWiseAppScreen(phone, notch, [](DebtWiseApp *app) {
                                   auto *calc = app->findChild<CalcScreen *>();
                                   calc->graceChips()[2]->config().onTap();
                               })));
    phones->addStretch(1);
    grid->addLayout(phones);
    // Aligned left so the fixed-size screen stays at the page's edge instead of being centred in
    // the wider row.
    grid->addWidget(debtWiseAppLabelled(QStringLiteral("Tablet 1024 x 768: the rail"), new DebtWiseAppScreen(QSize(1024, 768), QMarginsF(0, 24, 0, 20))),
                    0, Qt::AlignLeft);
    return page;
}

// The page is created when the gallery calls the lambda, not at registration, which happens during
// static initialisation before any widget may exist.
const GalleryRegistration debtWiseCharts(QStringLiteral("debt_wise_charts"), 96, [] { return new DebtWiseChartsPage; });
const GalleryRegistration debtWiseCalculator(QStringLiteral("debt_wise_calculator"), 97, [] { return calculators(); });

}  // namespace
