/*
 * Holds the sheets for naming a loan and for switching on Pro, and the flow that saves a loan
 * through them. A sheet answers by popping itself from the navigator with a value, and the
 * coroutine that pushed it resumes with that value; an invalid one means nothing was chosen. Since
 * views can disappear while a sheet is open, the flow keeps guarded pointers and checks them again
 * after waiting. Both sheets adjust their margins whenever the screen metrics change.
 */
#include "presentation/samples/debt_wise/loan_sheets.h"

#include "core/design/text_editing_controller.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/dw_snack_bar.h"
#include "presentation/samples/debt_wise/loan_controller.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "presentation/samples/debt_wise/loan_scope.h"
#include "toolkit/material_icon.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace {

// The Pro sheet spells this number out in its text, so the two have to change together.
constexpr int kFreeLimit = 3;

// 20 at the sides, none at the top, 20 plus the bottom safe inset below: there is no on-screen keyboard
// here to ride above.
void insetSheet(QWidget *sheet)
{
    // The inset is rounded to whole pixels: 34 at the bottom gives a margin of 54. A sheet that
    // has no layout is left as it is.
    const int bottom = 20 + int(std::lround(ScreenMetrics::of(sheet).padding.bottom()));
    if (QLayout *l = sheet->layout())
        l->setContentsMargins(20, 0, 20, bottom);
}

// Lets mouse events through to the widgets beneath, so the icon never takes a click.
class CheckIcon : public QWidget {
public:
    CheckIcon()
    {
        setFixedSize(20, 20);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        MaterialIcons::paint(p, QRectF(rect()), QStringLiteral("check_circle_rounded"), 20, dw(this).primary);
    }
};

// One benefit of the plan: a check and the text, 12 apart.
QWidget *perk(const QString &text)
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(new CheckIcon, 0, Qt::AlignVCenter);
    l->addWidget(new DwText({.text = text, .style = LoanType::body, .token = &LoanColors::ink}), 1);
    return row;
}

QWidget *column(const QList<QWidget *> &children, int spacing)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *c : children)
        l->addWidget(c);
    return w;
}

// The default result is an invalid QVariant, which save reads as a cancelled sheet. Outside a
// navigator nothing happens.
void popSheet(QWidget *sheet, QVariant result = {})
{
    if (Navigator *nav = Navigator::of(sheet))
        nav->pop(std::move(result));
}

}  // namespace

// The text controller is seeded from m_initial, not from the parameter that was moved from, so
// m_initial must be declared before m_name. The suggestion is kept as a member because done falls
// back to it.
NameSheet::NameSheet(QString initial, QWidget *parent)
    : View(parent), m_initial(std::move(initial)), m_name(new TextEditingController(m_initial, this))
{
    setObjectName(QStringLiteral("loanNameSheet"));
    QPointer<NameSheet> self(this);
    m_field = new DwField({.labelText = QStringLiteral("Tên"), .controller = m_name});
    m_save = new DwButton({.labelText = QStringLiteral("Lưu"),
                           .onTap = [self] {
                               if (self)
                                   self->done();
                           },
                           .expand = true});
    auto *l = new QVBoxLayout(this);
    l->setSpacing(16);
    l->addWidget(new DwText({.text = QStringLiteral("Lưu khoản vay"), .style = LoanType::headline, .token = &LoanColors::ink}));
    l->addWidget(m_field);
    l->addWidget(m_save);
    // Enter in the field saves as the button does.
    connect(m_field->lineEdit(), &QLineEdit::returnPressed, this, [self] {
        if (self)
            self->done();
    });
    // Has to follow the creation of the layout, since the margins are set through it.
    applyInsets();
}

// Closes the sheet with the trimmed name. An empty field or one with only spaces returns the
// suggestion, so this path always yields a name and never looks like a cancel.
void NameSheet::done()
{
    const QString typed = m_name->text().trimmed();
    popSheet(this, typed.isEmpty() ? m_initial : typed);
}

void NameSheet::applyInsets()
{
    insetSheet(this);
}

// Follows changes of the safe area while the sheet is open; other scopes matter only to the base
// class, which is told about every change.
void NameSheet::scopeChanged(std::type_index scope)
{
    if (Scope<ScreenMetrics>::concerns(scope))
        applyInsets();
    View::scopeChanged(scope);
}

// Both buttons close the sheet without a result. Whether Pro was switched on can be read only from
// the controller, which the first button updates.
LoanProSheet::LoanProSheet(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("loanProSheet"));
    QPointer<LoanProSheet> self(this);
    m_try = new DwButton({.labelText = QStringLiteral("Dùng thử Pro (bản demo)"),
                          .onTap =
                              [self] {
                                  if (!self)
                                      return;
                                  // The sheet's host is the one of the view that opened it: the sample's own.
                                  LoanScope::read(self)->setPro(true);
                                  // Comes before the pop, while the sheet is still in place to
                                  // lead to the controller and the snack bar's host.
                                  dwShowSnack(self, QStringLiteral("Đã bật Pro cho bản demo"), std::chrono::milliseconds(4000));
                                  popSheet(self);
                              },
                          .variant = DwButtonVariant::pro,
                          .expand = true});
    m_later = new DwButton({.labelText = QStringLiteral("Để sau"),
                            .onTap =
                                [self] {
                                    if (self)
                                        popSheet(self);
                                },
                            .variant = DwButtonVariant::text,
                            .expand = true});

    auto *header = new QWidget;
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(16);
    hl->addWidget(new DwTile({.icon = QStringLiteral("workspace_premium_rounded"), .variant = DwTileVariant::pro, .size = 48}),
                  0, Qt::AlignVCenter);
    hl->addWidget(column({new DwText({.text = QStringLiteral("Debt Wise Pro"), .style = LoanType::headline, .token = &LoanColors::ink}),
                          new DwText({.text = QStringLiteral("Bản miễn phí lưu tối đa 3 khoản vay."), .style = LoanType::bodySm,
                                      .token = &LoanColors::inkMuted})},
                         2),
                  1);

    auto *l = new QVBoxLayout(this);
    l->setSpacing(0);
    l->addWidget(header);
    l->addSpacing(20);
    l->addWidget(column({perk(QStringLiteral("Lưu không giới hạn khoản vay")), perk(QStringLiteral("So sánh nhiều phương án cùng lúc")),
                         perk(QStringLiteral("Nhắc lịch trả nợ cho từng khoản"))},
                        12));
    l->addSpacing(24);
    l->addWidget(m_try);
    l->addSpacing(8);
    l->addWidget(m_later);
    applyInsets();
}

// Runs once at the end of the constructor and again from scopeChanged, replacing the margins each
// time rather than adding to them.
void LoanProSheet::applyInsets()
{
    insetSheet(this);
}

void LoanProSheet::scopeChanged(std::type_index scope)
{
    if (Scope<ScreenMetrics>::concerns(scope))
        applyInsets();
    View::scopeChanged(scope);
}

// Finishes when the sheet has been closed, and drops its result. Without a navigator or the
// sample's controller it returns at once, so the sheet's own unchecked read of the controller has
// one to find.
QCoro::Task<> showLoanProSheet(QWidget *context)
{
    Navigator *nav = context ? Navigator::of(context) : nullptr;
    if (!nav || !LoanScope::find(context))
        co_return;
    std::unique_ptr<Route> route = Route::bottomSheet([] { return new LoanProSheet; }, DebtWiseApp::sheetOptions(context));
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_await std::move(pushing);
}

// The input is taken by value because the coroutine goes on after its caller has returned; a
// reference could be dangling by the time the name is chosen.
QCoro::Task<> save(QWidget *context, LoanInput input)
{
    QPointer<QWidget> ctx(context);
    QPointer<LoanController> controller = context ? LoanScope::find(context) : nullptr;
    QPointer<Navigator> nav = context ? Navigator::of(context) : nullptr;
    if (!controller || !nav)
        co_return;
    // With 3 loans saved and no Pro, the fourth attempt opens the Pro sheet instead. The flow ends
    // there even if Pro was just switched on, so the loan is stored only by a new call.
    if (!controller->isPro() && controller->saved().size() >= kFreeLimit) {
        QCoro::Task<> upgrading = showLoanProSheet(context);
        co_await std::move(upgrading);
        co_return;
    }
    const QString suggestion = QStringLiteral("Khoản vay ") + LoanFormat::compact(input.amount());
    // The builder holds its own copy of the suggestion and so doesn't depend on this function's
    // locals.
    std::unique_ptr<Route> route =
        Route::bottomSheet([suggestion] { return new NameSheet(suggestion); }, DebtWiseApp::sheetOptions(context));
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    const QVariant chosen = co_await std::move(pushing);
    // The view or the controller may have gone while the sheet was open, and a dismissed sheet
    // gives an invalid value. In each case nothing is stored. The navigator isn't tested here
    // because only the snack's action uses it.
    if (!ctx || !controller || !chosen.isValid())
        co_return;
    const QString name = chosen.toString();
    controller->save(name, input);
    // The action can be tapped long after this coroutine has ended, so it captures guarded
    // pointers and checks each one on its own.
    dwShowSnack(ctx, QStringLiteral("Đã lưu “") + name + QStringLiteral("”"), std::chrono::milliseconds::zero(),
                DwSnackAction{QStringLiteral("Xem"), [controller, nav] {
                                  if (controller)
                                      controller->setTab(1);
                                  if (nav)
                                      nav->popToFirst();
                              }});
}
