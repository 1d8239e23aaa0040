/*
 * Builds the page that shows what a loan costs, and wires its buttons. The result comes from the
 * saved loan when there is one; otherwise it is computed from the input, which first gets a start
 * date if it lacks one. That dated input is also what gets saved, so a stored loan keeps the date
 * used on screen. Button callbacks hold a guarded pointer to the screen and do nothing once it is
 * gone.
 */
#include "presentation/samples/debt_wise/loan_result_screen.h"

#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_controller.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "presentation/samples/debt_wise/loan_schedule_screen.h"
#include "presentation/samples/debt_wise/loan_scope.h"
#include "presentation/samples/debt_wise/loan_sheets.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"

#include <QBoxLayout>
#include <QPointer>

LoanResultScreen::LoanResultScreen(LoanInput input, std::optional<SavedLoan> saved, QWidget *parent)
    : LoanScreen(parent), m_input(std::move(input)), m_saved(std::move(saved))
{
    // Called here and not in the base constructor, where the override of build could not yet be
    // reached. Without a controller in reach this does nothing, and the base class tries again
    // when the screen enters the tree.
    ensureBuilt();
}

// Rebuilds the input field by field with now as its start, so a field added to LoanInput has to be
// passed on here too.
LoanInput LoanResultScreen::startedAt(const LoanInput &input, const QDateTime &now)
{
    if (input.start())
        return input;
    return LoanInput(input.amount(), input.ratePct(), input.years(), input.method(), input.graceMonths(), input.feePct(),
                     input.assetPrice(), now);
}

// A ratio of 0.69 is shown as 69%. The advice needs more than 0.7, so a loan at exactly that ratio
// goes without it.
QString LoanResultScreen::loanToValueText(const LoanInput &input)
{
    const std::optional<double> ltv = input.loanToValue();
    if (!ltv)
        return {};
    QString text = QStringLiteral("Khoản vay bằng ") + LoanFormat::pct(*ltv * 100, 0) + QStringLiteral(" giá trị tài sản.");
    if (*ltv > 0.7)
        text += QStringLiteral(" Ngân hàng thường cho vay tối đa khoảng 70%.");
    return text;
}

void LoanResultScreen::build(LoanController *controller)
{
    // A fresh input without a start is dated from the sample's clock, so its schedule and the schedule
    // screen's current year agree.
    if (!m_saved)
        m_input = startedAt(m_input, controller->now());
    m_result = m_saved ? m_saved->result() : LoanResult::of(m_input);
    const LoanResult &result = *m_result;

    QPointer<LoanResultScreen> self(this);
    QList<QWidget *> children{new DwResultHero({.result = result}), new DwGaugeCard({.result = result}),
                              // The charts bring their own titled cards.
                              new DwBalanceChart({.result = result, .height = 168, .heading = QStringLiteral("Dư nợ còn lại")}),
                              new DwPaymentBars({.result = result, .height = 140, .heading = QStringLiteral("Gốc và lãi theo năm")})};
    // The card exists only with an asset price; otherwise m_ltvCard stays null. Its variant uses
    // the same 0.7 limit as loanToValueText, so the two have to change together.
    if (const std::optional<double> ltv = m_input.loanToValue()) {
        m_ltvCard = new DwCard({.child = new DwText({.text = loanToValueText(m_input), .style = LoanType::body}),
                                .variant = *ltv > 0.7 ? DwCardVariant::interest : DwCardVariant::tint});
        children << m_ltvCard;
    }
    children << new DwNote({.message = estimateNote()});

    if (m_saved) {
        m_secondary = new DwButton({.labelText = QStringLiteral("Tính lại"),
                                    .onTap = [self] {
                                        if (self)
                                            self->recalculate();
                                    },
                                    .icon = QStringLiteral("tune_rounded"),
                                    .variant = DwButtonVariant::outline,
                                    .expand = true});
    } else {
        m_secondary = new DwButton({.labelText = QStringLiteral("Lưu"),
                                    .onTap = [self] {
                                        // The coroutine takes the input by value, so its copy can
                                        // outlast this screen.
                                        if (self)
                                            fireAndForget(save(self, self->m_input), QStringLiteral("saving a loan"));
                                    },
                                    .icon = QStringLiteral("bookmark_add_outlined"),
                                    .variant = DwButtonVariant::outline,
                                    .expand = true});
    }
    m_schedule = new DwButton({.labelText = QStringLiteral("Bảng trả nợ"),
                               .onTap = [self] {
                                   if (!self || !self->m_result)
                                       return;
                                   // The route's builder gets its own copy, so it doesn't depend
                                   // on this screen; copying shares the schedule instead of
                                   // computing it again.
                                   const LoanResult shown = *self->m_result;
                                   DebtWiseApp::push(self, [shown] { return new LoanScheduleScreen(shown); });
                               },
                               .icon = QStringLiteral("table_rows_rounded"),
                               .expand = true});

    auto *page = new DwPage({.topBar = new DwTopBar({.heading = m_saved ? m_saved->name() : QStringLiteral("Kết quả"),
                                                     .onBack = [self] {
                                                         if (Navigator *nav = self ? Navigator::of(self) : nullptr)
                                                             nav->maybePop();
                                                     }}),
                             .children = children,
                             .actionBar = new DwActionBar({.action = m_schedule, .secondaryAction = m_secondary})});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);
}

void LoanResultScreen::recalculate()
{
    LoanController *controller = LoanScope::read(this);
    // Looked up before the controller is changed, so the final pop doesn't rely on this screen
    // still being in the tree; the guarded pointer covers a navigator that has gone.
    QPointer<Navigator> nav = Navigator::of(this);
    controller->setInput(m_input.copyWith(), true);
    controller->setTab(0);
    if (nav)
        nav->popToFirst();
}
