/*
 * Builds the loan form once and then keeps it in step with the shared LoanController. An edit goes
 * through change(), which copies the current input with the edited value and hands it back to the
 * controller. The callback registered with LoanScope runs refresh(), which recomputes the preview
 * and pushes new configs into the existing widgets. Typed text lives in the four text controllers,
 * apart from the parsed input, so the two can differ while a number is unreadable.
 */
#include "presentation/samples/debt_wise/calc_screen.h"

#include "core/design/text_editing_controller.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_controller.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "presentation/samples/debt_wise/loan_result_screen.h"
#include "presentation/samples/debt_wise/loan_scope.h"

#include <QBoxLayout>
#include <QPointer>

namespace {

const QString kCalcUnreadable = QStringLiteral("Số không hợp lệ");

// Reuses the percentage format for an editable field and drops its last character, because the
// field shows the percent sign as its own suffix.
QString withoutPercent(double value)
{
    QString s = LoanFormat::pct(value);
    s.chop(1);
    return s;
}

// The column comes back without a parent. Its layout reparents the children to it, so the caller
// only has to place the column itself.
QWidget *calcColumnOf(const QList<QWidget *> &children, int spacing)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *c : children)
        l->addWidget(c);
    return w;
}

}  // namespace

CalcScreen::CalcScreen(QWidget *parent)
    : LoanScreen(parent), m_amount(new TextEditingController({}, this)), m_rate(new TextEditingController({}, this)),
      m_fee(new TextEditingController({}, this)), m_asset(new TextEditingController({}, this))
{
    // The text controllers must exist by now, since build() hands them to the fields. The call
    // belongs in this constructor: during the base constructor, the virtual build() would not yet
    // reach this class.
    ensureBuilt();
}

QString CalcScreen::advancedSummary(const LoanInput &input)
{
    QStringList parts;
    parts << (input.graceMonths() < 1 ? QStringLiteral("Không ân hạn")
                                      : QStringLiteral("Ân hạn %1 tháng").arg(input.graceMonths()));
    parts << (input.feePct() > 0 ? QStringLiteral("phí ") + LoanFormat::pct(input.feePct()) : QStringLiteral("không phí"));
    // Added only when the input yields a ratio, so the summary has two or three parts. The ratio
    // is a fraction: 0.8 is shown as 80%.
    if (const std::optional<double> ltv = input.loanToValue())
        parts << QStringLiteral("vay ") + LoanFormat::pct(*ltv * 100, 0) + QStringLiteral(" tài sản");
    return parts.join(QStringLiteral(" · "));
}

QString CalcScreen::actionLabel(const LoanInput &input)
{
    // Grace is tested first, so an equal-principal loan with 6 months of grace gets the
    // after-grace label, not the first-payment one.
    if (input.graceMonths() >= 1)
        return QStringLiteral("Trả sau ân hạn");
    return input.method() == LoanMethod::equalPrincipal ? QStringLiteral("Kỳ đầu trả") : QStringLiteral("Trả hàng tháng");
}

// The input alone cannot show this state: when parsing fails, the handlers leave the last good
// number in it, so the raw text has to be tested.
bool CalcScreen::unreadable(const TextEditingController *text) const
{
    return !text->text().trimmed().isEmpty() && !LoanFormat::parseDecimal(text->text());
}

void CalcScreen::build(LoanController *)
{
    // Becomes null when the screen is destroyed, which turns the callbacks below into no-ops
    // instead of calls on a dead object.
    QPointer<CalcScreen> self(this);
    // Handlers run from the fields' own signals, which may outlive a rebuild of this screen.
    const auto guarded = [self](auto fn) {
        // Adapts a handler that takes the screen and the text to the signature of onChanged, so
        // the null check is written once for the four fields.
        return [self, fn](const QString &text) {
            if (self)
                fn(self.data(), text);
        };
    };

    m_amountField = new DwField({.labelText = QStringLiteral("Số tiền vay"), .controller = m_amount,
                                 .suffix = QStringLiteral("₫"), .money = true,
                                 .onChanged = guarded([](CalcScreen *s, const QString &text) {
                                     // Only digits get in; no digits at all is an empty field, 0.
                                     s->change({.amount = LoanFormat::parseMoney(text).value_or(0)});
                                 })});
    m_rateField = new DwField({.labelText = QStringLiteral("Lãi suất"), .controller = m_rate,
                               .suffix = QStringLiteral("%/năm"), .helpText = QStringLiteral("Lãi suất danh nghĩa theo năm"),
                               .decimal = true, .onChanged = guarded([](CalcScreen *s, const QString &text) {
                                   // Blank text sets 0 and a readable number is stored. Anything
                                   // else leaves the stored rate as it was, so the controller gets
                                   // no new input and refresh() must be called directly to show
                                   // the error and drop the preview.
                                   if (text.trimmed().isEmpty())
                                       s->change({.ratePct = 0});
                                   else if (const std::optional<double> rate = LoanFormat::parseDecimal(text))
                                       s->change({.ratePct = *rate});
                                   else
                                       s->refresh();
                               })});
    m_feeField = new DwField({.labelText = QStringLiteral("Phí & bảo hiểm"), .controller = m_fee,
                              .suffix = QStringLiteral("%"), .helpText = QStringLiteral("Tính một lần trên số tiền vay"),
                              .decimal = true, .onChanged = guarded([](CalcScreen *s, const QString &text) {
                                  // As with the rate, unreadable text keeps the last parsed fee in
                                  // the input, and refresh() withholds the preview.
                                  if (text.trimmed().isEmpty())
                                      s->change({.feePct = 0});
                                  else if (const std::optional<double> fee = LoanFormat::parseDecimal(text))
                                      s->change({.feePct = *fee});
                                  else
                                      s->refresh();
                              })});
    m_assetField = new DwField({.labelText = QStringLiteral("Giá trị tài sản"), .controller = m_asset,
                                .suffix = QStringLiteral("₫"), .money = true,
                                .onChanged = guarded([](CalcScreen *s, const QString &text) {
                                    // 0 stands for no asset price; fill() turns it back into an
                                    // empty field.
                                    s->change({.assetPrice = LoanFormat::parseMoney(text).value_or(0)});
                                })});

    m_resetButton = new DwIconButton({.icon = QStringLiteral("restart_alt_rounded"), .tooltip = QStringLiteral("Đặt lại"),
                                      .onPressed = [self] {
                                          if (self)
                                              self->reset();
                                      }});
    QList<QWidget *> actions{m_resetButton};
    // Adds a close button only if an exit handler was given to the sample; otherwise the list is
    // empty.
    actions << DebtWiseApp::exitActions(this);
    auto *topBar = new DwTopBar({.overlineText = QStringLiteral("Máy tính khoản vay"),
                                 .heading = QStringLiteral("Tính khoản vay"), .actions = actions});

    QList<QWidget *> terms;
    for (int years : kTerms) {
        auto *chip = new DwChip({.labelText = QStringLiteral("%1 năm").arg(years), .onTap = [self, years] {
                                     if (self)
                                         self->change({.years = years});
                                 }});
        // Appended in kTerms order, because refresh() pairs chip i with kTerms[i]. The grace chips
        // depend on kGraces in the same way.
        m_termChips << chip;
        terms << chip;
    }
    m_termText = new DwText({.style = LoanType::figure, .token = &LoanColors::inkMuted, .overflow = DwOverflow::ellipsis});
    auto *termCard = new DwCard({.child = new DwChipRow({.chips = terms}), .heading = QStringLiteral("Thời hạn"),
                                 .trailing = m_termText});

    DwSegmentedConfig<LoanMethod> methods;
    for (LoanMethod m : loanMethodValues)
        methods.segments.append({m, label(m)});
    methods.onChanged = [self](const LoanMethod &m) {
        if (self)
            self->change({.method = m});
    };
    m_method = new DwSegmented<LoanMethod>(methods);
    m_methodText = new DwText({.style = LoanType::bodySm, .token = &LoanColors::inkMuted});
    auto *methodCard = new DwCard({.child = calcColumnOf({m_method, m_methodText}, 12), .heading = QStringLiteral("Cách trả")});

    QList<QWidget *> graces;
    for (int months : kGraces) {
        auto *chip = new DwChip({.labelText = months == 0 ? QStringLiteral("Không") : QStringLiteral("%1 tháng").arg(months),
                                 .onTap = [self, months] {
                                     if (self)
                                         self->change({.graceMonths = months});
                                 }});
        m_graceChips << chip;
        graces << chip;
    }
    m_advanced = new DwAdvancedSection(
        {.heading = QStringLiteral("Tuỳ chọn nâng cao"),
         .children = {new DwText({.text = QStringLiteral("Ân hạn gốc"), .style = LoanType::label, .token = &LoanColors::ink}),
                      new DwChipRow({.chips = graces}), m_feeField, m_assetField}});

    // Made without a tap handler; the refresh() that ends build() supplies one if there is a
    // preview.
    m_resultButton = new DwButton({.labelText = QStringLiteral("Xem kết quả"), .icon = QStringLiteral("arrow_forward_rounded")});
    m_actionBar = new DwActionBar({.action = m_resultButton});

    auto *page = new DwPage({.topBar = topBar,
                             .children = {new DwCard({.child = calcColumnOf({m_amountField, m_rateField}, 16)}), termCard,
                                          methodCard, m_advanced, new DwNote({.message = estimateNote()})},
                             .actionBar = m_actionBar});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);

    // Registered once the widgets exist, because refresh() uses them without null checks. The
    // direct call after it sets the first state.
    LoanScope::of(this, [self] {
        if (self)
            self->refresh();
    });
    refresh();
}

void CalcScreen::change(const LoanInput::Changes &changes)
{
    LoanController *controller = LoanScope::read(this);
    // Starts from the controller's current input, so values not named in the changes are kept:
    // picking 20 years leaves amount and rate alone.
    controller->setInput(controller->input().copyWith(changes));
}

void CalcScreen::reset()
{
    // The extra argument sets a replacement apart from the edits in change(). The text fields show
    // the defaults only if inputVersion moves with it.
    LoanScope::read(this)->setInput(LoanInput(), true);
}

void CalcScreen::fill(const LoanInput &input)
{
    // Zero amount, fee and asset price become empty fields, while the rate is written even at 0,
    // where it is a real value for a loan.
    m_amount->setText(input.amount() > 0 ? LoanFormat::group(input.amount()) : QString());
    m_rate->setText(withoutPercent(input.ratePct()));
    m_fee->setText(input.feePct() > 0 ? withoutPercent(input.feePct()) : QString());
    m_asset->setText(input.assetPrice() > 0 ? LoanFormat::group(input.assetPrice()) : QString());
}

void CalcScreen::refresh()
{
    LoanController *controller = LoanScope::read(this);
    // m_version starts empty, so the first refresh fills the fields. Later ones skip this while
    // the version stands still, which leaves the user's text alone. The version is stored before
    // fill(), so a nested refresh would not fill again.
    if (!m_version || *m_version != controller->inputVersion()) {
        m_version = controller->inputVersion();
        fill(controller->input());
    }
    const LoanInput in = controller->input();
    // Must come after fill(); otherwise a reset would be judged by the text it has just replaced.
    const bool rateUnreadable = unreadable(m_rate);
    const bool feeUnreadable = unreadable(m_fee);
    // What does not read as a number is never computed as 0: "9,,5" is no 0 % loan.
    m_preview = in.isValid() && !rateUnreadable && !feeUnreadable ? std::optional(LoanResult::of(in)) : std::nullopt;
    const std::optional<double> ltv = in.loanToValue();

    // Each config is copied, altered and set back, so the label, controller and handler given in
    // build() are kept.
    DwFieldConfig amount = m_amountField->config();
    amount.helpText = in.amount() > 0 ? LoanFormat::compact(in.amount()) : QString();
    amount.error = in.amount() > 0 ? QString() : QStringLiteral("Nhập số tiền muốn vay");
    m_amountField->setConfig(amount);

    DwFieldConfig rate = m_rateField->config();
    // The unreadable case goes first because ratePct() then still holds the previous number, and a
    // range message would describe a value no longer on screen.
    rate.error = rateUnreadable ? kCalcUnreadable : in.ratePct() > 50 ? QStringLiteral("Lãi suất tối đa 50%/năm") : QString();
    m_rateField->setConfig(rate);

    DwFieldConfig fee = m_feeField->config();
    fee.error = feeUnreadable ? kCalcUnreadable : QString();
    m_feeField->setConfig(fee);

    DwFieldConfig asset = m_assetField->config();
    asset.helpText = ltv ? QStringLiteral("Vay ") + LoanFormat::pct(*ltv * 100, 0) + QStringLiteral(" giá trị tài sản")
                         : QStringLiteral("Nhà hoặc xe mua bằng khoản vay");
    // Without an asset price there may be no ratio, hence the test before the comparison. A ratio
    // of 1.25 means the loan exceeds the asset by a quarter and shows the error.
    asset.error = ltv && *ltv > 1 ? QStringLiteral("Số tiền vay lớn hơn giá trị tài sản") : QString();
    m_assetField->setConfig(asset);

    m_termText->setText(QStringLiteral("%1 năm").arg(in.years()));
    for (int i = 0; i < m_termChips.size(); ++i) {
        DwChipConfig c = m_termChips[i]->config();
        // 15 years selects index 2. A term outside kTerms selects no chip, but the text above
        // still shows it.
        c.selected = kTerms[i] == in.years();
        m_termChips[i]->setConfig(c);
    }

    // The member has the base type; the downcast holds because build() assigns it a
    // DwSegmented<LoanMethod>.
    auto *method = static_cast<DwSegmented<LoanMethod> *>(m_method);
    DwSegmentedConfig<LoanMethod> methods = method->config();
    methods.value = in.method();
    method->setConfig(methods);
    m_methodText->setText(description(in.method()));

    DwAdvancedSectionConfig advanced = m_advanced->config();
    advanced.summary = advancedSummary(in);
    m_advanced->setConfig(advanced);
    for (int i = 0; i < m_graceChips.size(); ++i) {
        DwChipConfig c = m_graceChips[i]->config();
        // Pairs by index as the terms do: 12 months selects index 2, and 0 selects the no-grace
        // chip.
        c.selected = kGraces[i] == in.graceMonths();
        m_graceChips[i]->setConfig(c);
    }

    QPointer<CalcScreen> self(this);
    DwButtonConfig button = m_resultButton->config();
    // Without a preview the handler is empty, so a tap cannot open a result. Otherwise it captures
    // the input by value, and the result screen gets the numbers of this refresh even if the
    // controller's input changes later.
    button.onTap = m_preview ? std::function<void()>([self, in] {
        if (self)
            DebtWiseApp::push(self, [in] { return new LoanResultScreen(in); });
    })
                             : std::function<void()>();
    m_resultButton->setConfig(button);
    // Unlike the configs above, this one is built anew, so the button has to be passed in again.
    m_actionBar->setConfig({.overlineText = actionLabel(in),
                            .amountText = m_preview ? LoanFormat::vnd(m_preview->monthly()) : QStringLiteral("—"),
                            .action = m_resultButton});
}
