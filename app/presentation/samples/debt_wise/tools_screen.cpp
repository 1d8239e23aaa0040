/*
 * Offers a list of calculators and implements two of them as pages pushed over it. Each calculator
 * keeps its typed text in text controllers and its other choices in plain members; an edit or a
 * pick ends in refresh, which parses the texts, computes through LoanTools and writes results and
 * errors into widgets made once by build. Text that does not parse becomes a field error and a
 * dash in place of the result. The text controllers must exist before ensureBuilt, since build
 * hands them to the fields. The borrowing page can also pass its result on to the loan controller
 * and close itself.
 */
#include "presentation/samples/debt_wise/tools_screen.h"

#include "core/design/text_editing_controller.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_controller.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "presentation/samples/debt_wise/loan_scope.h"
#include "presentation/samples/debt_wise/loan_tools.h"
#include "toolkit/material_icon.h"
#include "toolkit/navigator.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <optional>

namespace {

const QString kToolsUnreadable = QStringLiteral("Số không hợp lệ");

// A plain column with a fixed gap between children and no outer margin; cards supply their own
// inset. The children become owned by the returned widget.
QWidget *toolsColumnOf(const QList<QWidget *> &children, int spacing)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *c : children)
        l->addWidget(c);
    return w;
}

// A chevron in the theme's subtle ink, repainted with the theme.
class Chevron : public QWidget {
public:
    Chevron()
    {
        setFixedSize(24, 24);
        // Lets presses fall through to the card, so a tap on the arrow counts as a tap on the
        // tool.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        MaterialIcons::paint(p, QRectF(rect()), QStringLiteral("chevron_right_rounded"), 24, dw(this).inkSubtle);
    }
};

// What one card shows. An empty onTap makes the card inactive, and an empty badge gives it a
// chevron; the two are tested separately, so an entry without onTap should carry a badge to avoid
// showing an arrow that leads nowhere.
struct Tool {
    QString icon;
    QString title;
    QString subtitle;
    QString badge{};
    std::function<void()> onTap{};
};

// Builds one card from its description. Without onTap the icon tile is sunken, the title is muted
// and the bare card is returned; with it the same card is wrapped in a DwTappable. The caller
// therefore gets different widget types and should rely on QWidget alone.
QWidget *tool(const Tool &t)
{
    const bool tappable = bool(t.onTap);
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);
    l->addWidget(new DwTile({.icon = t.icon, .variant = tappable ? DwTileVariant::tint : DwTileVariant::sunken, .size = 40}),
                 0, Qt::AlignVCenter);
    l->addWidget(toolsColumnOf({new DwText({.text = t.title, .style = LoanType::title,
                                       .token = tappable ? &LoanColors::ink : &LoanColors::inkMuted}),
                           new DwText({.text = t.subtitle, .style = LoanType::bodySm, .token = &LoanColors::inkMuted})},
                          2),
                 1);
    if (t.badge.isEmpty())
        l->addWidget(new Chevron, 0, Qt::AlignVCenter);
    else
        l->addWidget(new DwStatusChip({.labelText = t.badge}), 0, Qt::AlignVCenter);
    auto *card = new DwCard({.child = row});
    if (!tappable)
        return card;
    return new DwTappable({.card = card, .onTap = t.onTap, .radius = 24});
}

// A field's number: empty reads as 0, anything else that does not read is nullopt.
std::optional<double> decimalOf(const TextEditingController *text)
{
    if (text->text().trimmed().isEmpty())
        return 0.0;
    return LoanFormat::parseDecimal(text->text());
}

// The money counterpart of decimalOf. Blank counts as 0 and not as an error, so the debts field
// can stay empty, as it starts, without blocking the result.
std::optional<double> moneyOf(const TextEditingController *text)
{
    if (text->text().trimmed().isEmpty())
        return 0.0;
    return LoanFormat::parseMoney(text->text());
}

// Makes one chip per term, in the order of terms, which selectChips relies on. Each chip keeps its
// own copy of onPick and its own year count. No chip is selected yet; the first refresh does that.
QList<DwChip *> yearChips(const auto &terms, std::function<void(int)> onPick)
{
    QList<DwChip *> chips;
    for (int years : terms)
        chips << new DwChip({.labelText = QStringLiteral("%1 năm").arg(years), .onTap = [onPick, years] { onPick(years); }});
    return chips;
}

// Matches chips to terms by position, so both must have the same length and order. With the terms
// 5, 10, 15, 20, 25, 30 and years 20, the chip at index 3 is selected and the others are cleared.
// A year count not in terms would leave none selected.
void selectChips(const QList<DwChip *> &chips, const auto &terms, int years)
{
    for (int i = 0; i < chips.size(); ++i) {
        DwChipConfig c = chips[i]->config();
        c.selected = terms[i] == years;
        chips[i]->setConfig(c);
    }
}

QWidget *chipRow(const QList<DwChip *> &chips)
{
    // A list of DwChip pointers does not convert to a list of QWidget pointers, so the elements
    // are copied over one by one.
    QList<QWidget *> widgets(chips.begin(), chips.end());
    return new DwChipRow({.chips = widgets});
}

// Updates a field's messages and keeps the rest of its config, including its text controller and
// callback. An empty error replaces an earlier one. Leaving out help keeps the present help text,
// while passing an empty string erases it.
void setField(DwField *field, const QString &error, std::optional<QString> help = std::nullopt)
{
    DwFieldConfig c = field->config();
    c.error = error;
    if (help)
        c.helpText = *help;
    field->setConfig(c);
}

void installPage(QWidget *screen, DwPage *page)
{
    auto *l = new QVBoxLayout(screen);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);
}

// Returns a back action for the screen. The navigator is looked up when the action runs, not when
// it is made, so build can create it before the screen has a place in a navigator. If the screen
// is gone or no navigator is found, nothing happens.
std::function<void()> popper(QWidget *screen)
{
    QPointer<QWidget> self(screen);
    return [self] {
        if (self)
            if (Navigator *nav = Navigator::of(self))
                nav->maybePop();
    };
}

}  // namespace

ToolsScreen::ToolsScreen(QWidget *parent) : LoanScreen(parent)
{
    ensureBuilt();
}

void ToolsScreen::build(LoanController *)
{
    QPointer<ToolsScreen> self(this);
    m_cards = {tool({.icon = QStringLiteral("savings_outlined"), .title = QStringLiteral("Khả năng vay"),
                     .subtitle = QStringLiteral("Từ thu nhập hàng tháng, ước tính số tiền có thể vay."),
                     .onTap = [self] {
                         if (self)
                             DebtWiseApp::push(self, [] { return new AffordScreen; });
                     }}),
               tool({.icon = QStringLiteral("percent_rounded"), .title = QStringLiteral("Quy đổi lãi suất"),
                     .subtitle = QStringLiteral("Lãi phẳng sang lãi dư nợ giảm dần, lãi năm sang lãi thực."),
                     .onTap = [self] {
                         if (self)
                             DebtWiseApp::push(self, [] { return new RateScreen; });
                     }}),
               tool({.icon = QStringLiteral("fast_forward_rounded"), .title = QStringLiteral("Trả trước hạn"),
                     .subtitle = QStringLiteral("Tiết kiệm bao nhiêu khi trả bớt gốc."), .badge = QStringLiteral("Sắp có")}),
               tool({.icon = QStringLiteral("show_chart_rounded"), .title = QStringLiteral("Lãi thả nổi"),
                     .subtitle = QStringLiteral("Số tiền trả khi hết ưu đãi lãi suất."), .badge = QStringLiteral("Sắp có")})};
    // A copy, so the note appended below appears on the page but stays out of m_cards and of what
    // toolCards returns.
    QList<QWidget *> children = m_cards;
    children << new DwNote({.message = estimateNote()});
    installPage(this, new DwPage({.topBar = new DwTopBar({.overlineText = QStringLiteral("Tính nhanh"),
                                                          .heading = QStringLiteral("Công cụ"),
                                                          .actions = DebtWiseApp::exitActions(this)}),
                                  .children = children}));
}

// The starting texts are written the way a user would type them, with grouped digits and a decimal
// comma, because refresh reads them through the same parsers as typed input. The screen is the
// parent of the text controllers and so deletes them.
AffordScreen::AffordScreen(QWidget *parent)
    : LoanScreen(parent), m_income(new TextEditingController(LoanFormat::group(30'000'000), this)),
      m_debts(new TextEditingController({}, this)), m_rate(new TextEditingController(QStringLiteral("9,5"), this))
{
    ensureBuilt();
}

void AffordScreen::build(LoanController *)
{
    QPointer<AffordScreen> self(this);
    // Ignores the text it is given: refresh reads all the fields again, so one callback serves the
    // three of them.
    const auto rebuild = [self](const QString &) {
        if (self)
            self->refresh();
    };
    m_incomeField = new DwField({.labelText = QStringLiteral("Thu nhập hàng tháng"), .controller = m_income,
                                 .suffix = QStringLiteral("₫"), .money = true, .onChanged = rebuild});
    m_debtsField = new DwField({.labelText = QStringLiteral("Khoản nợ khác mỗi tháng"), .controller = m_debts,
                                .suffix = QStringLiteral("₫"), .helpText = QStringLiteral("Thẻ tín dụng, vay tiêu dùng đang trả"),
                                .money = true, .onChanged = rebuild});
    m_rateField = new DwField({.labelText = QStringLiteral("Lãi suất"), .controller = m_rate,
                               .suffix = QStringLiteral("%/năm"), .decimal = true, .onChanged = rebuild});

    // The starting m_ratio of 0.4 is the middle segment. A pick stores the new share before
    // refresh, which reads it from the member.
    DwSegmentedConfig<double> ratios{.segments = {{0.3, QStringLiteral("30%")}, {0.4, QStringLiteral("40%")}, {0.5, QStringLiteral("50%")}},
                                     .value = m_ratio,
                                     .onChanged = [self](const double &ratio) {
                                         if (self) {
                                             self->m_ratio = ratio;
                                             self->refresh();
                                         }
                                     }};
    m_ratioControl = new DwSegmented<double>(ratios);
    m_ratioText = new DwText({.style = LoanType::figure, .token = &LoanColors::inkMuted});
    auto *ratioCard = new DwCard(
        {.child = toolsColumnOf({m_ratioControl,
                            new DwText({.text = QStringLiteral("Ngân hàng thường yêu cầu tổng nợ phải trả không quá 40–50% thu nhập."),
                                        .style = LoanType::bodySm, .token = &LoanColors::inkMuted})},
                           12),
         .heading = QStringLiteral("Dành cho trả nợ"), .trailing = m_ratioText});

    // Only the year count is stored here; refresh moves the selection to the tapped chip along
    // with the new result.
    m_termChips = yearChips(kTerms, [self](int years) {
        if (self) {
            self->m_years = years;
            self->refresh();
        }
    });
    auto *termCard = new DwCard({.child = chipRow(m_termChips), .heading = QStringLiteral("Thời hạn")});

    m_amountText = new DwText({.style = LoanType::display, .token = &LoanColors::onTint, .overflow = DwOverflow::scaleDown});
    m_budgetText = new DwText({.style = LoanType::bodySm});
    auto *resultCard = new DwCard(
        {.child = toolsColumnOf({new DwText({.text = QStringLiteral("CÓ THỂ VAY KHOẢNG"), .style = LoanType::overline}), m_amountText,
                            m_budgetText},
                           4),
         .variant = DwCardVariant::tint});

    // Made without an action. Refresh attaches one whenever there is an amount to use.
    m_useButton = new DwButton({.labelText = QStringLiteral("Tính với số này"), .icon = QStringLiteral("arrow_forward_rounded")});
    m_actionBar = new DwActionBar({.action = m_useButton});

    installPage(this, new DwPage({.topBar = new DwTopBar({.heading = QStringLiteral("Khả năng vay"), .onBack = popper(this)}),
                                  .children = {new DwCard({.child = toolsColumnOf({m_incomeField, m_debtsField, m_rateField}, 16)}),
                                               ratioCard, termCard, resultCard, new DwNote({.message = estimateNote()})},
                                  .actionBar = m_actionBar}));
    // Must stay last, since refresh writes to nearly every widget created above.
    refresh();
}

// Recomputes the whole page from the three texts, m_ratio and m_years. Errors are set per field,
// but one unreadable field is enough to blank every result, because the amount depends on all
// three.
void AffordScreen::refresh()
{
    const std::optional<double> income = moneyOf(m_income);
    const std::optional<double> debts = moneyOf(m_debts);
    const std::optional<double> rate = decimalOf(m_rate);
    setField(m_incomeField, income ? QString() : kToolsUnreadable);
    setField(m_debtsField, debts ? QString() : kToolsUnreadable);
    setField(m_rateField, rate ? QString() : kToolsUnreadable);
    const bool readable = income && debts && rate;

    // The readable test also protects the dereferences, as an empty optional has no value to read.
    // With the starting input the calls are affordBudget(30000000, 0, 0.4) and then
    // affordAmount(budget, 20, 9.5).
    const double budget = readable ? LoanTools::affordBudget(*income, *debts, m_ratio) : 0;
    m_amount = readable ? LoanTools::affordAmount(budget, m_years, *rate) : 0;
    // Kept for use. It falls back to 0 when the rate does not read, and m_amount is 0 then too, so
    // the button offers no way to pass that 0 on.
    m_rateValue = rate.value_or(0);

    auto *ratio = static_cast<DwSegmented<double> *>(m_ratioControl);
    DwSegmentedConfig<double> ratios = ratio->config();
    ratios.value = m_ratio;
    ratio->setConfig(ratios);
    // The share is stored as a fraction and shown as a percentage: 0.4 is passed as 40.
    m_ratioText->setText(LoanFormat::pct(m_ratio * 100, 0));
    selectChips(m_termChips, kTerms, m_years);

    m_amountText->setText(readable ? LoanFormat::vnd(m_amount) : QStringLiteral("—"));
    // Three cases: nothing when a field is unreadable, the monthly limit and term when the budget
    // is positive, and otherwise a message that other debts leave no room.
    m_budgetText->setText(!readable ? QString()
                          : budget > 0 ? QStringLiteral("Trả tối đa ") + LoanFormat::vnd(budget) + QStringLiteral(" mỗi tháng trong ")
                                             + QString::number(m_years) + QStringLiteral(" năm.")
                                       : QStringLiteral("Thu nhập chưa đủ sau khi trừ các khoản nợ khác."));
    // A hidden widget takes no space in a Qt layout, so the card closes up when there is no
    // sentence to show.
    m_budgetText->setVisible(!m_budgetText->text().isEmpty());

    QPointer<AffordScreen> self(this);
    DwButtonConfig button = m_useButton->config();
    // An amount of 0, whether computed or caused by unreadable input, leaves the button with an
    // empty action.
    button.onTap = m_amount > 0 ? std::function<void()>([self] {
        if (self)
            self->use();
    })
                                : std::function<void()>();
    m_useButton->setConfig(button);
    // This is a fresh config and not an edited copy, so the button has to be passed again or the
    // bar's config would lose it.
    m_actionBar->setConfig({.overlineText = QStringLiteral("Có thể vay"),
                            .amountText = readable ? LoanFormat::compact(m_amount) : QStringLiteral("—"),
                            .action = m_useButton});
}

// Hands over the values stored by the last refresh without parsing the fields again. copyWith
// replaces the four values named here and carries the rest of the current input along. The pop
// comes last, after the controller has the new input and tab.
void AffordScreen::use()
{
    LoanController *controller = LoanScope::read(this);
    controller->setInput(controller->input().copyWith(
                             {.amount = m_amount, .ratePct = m_rateValue, .years = m_years, .method = LoanMethod::annuity}),
                         true);
    controller->setTab(0);
    popper(this)();
}

RateScreen::RateScreen(QWidget *parent)
    : LoanScreen(parent), m_flat(new TextEditingController(QStringLiteral("7"), this)),
      m_nominal(new TextEditingController(QStringLiteral("9,5"), this))
{
    ensureBuilt();
}

void RateScreen::build(LoanController *)
{
    QPointer<RateScreen> self(this);
    const auto rebuild = [self](const QString &) {
        if (self)
            self->refresh();
    };
    m_flatField = new DwField({.labelText = QStringLiteral("Lãi phẳng"), .controller = m_flat, .suffix = QStringLiteral("%/năm"),
                               .helpText = QStringLiteral("Mức lãi các công ty tài chính hay quảng cáo"), .decimal = true,
                               .onChanged = rebuild});
    // The term matters to the flat rate conversion alone; the nominal rate below does not use it.
    m_termChips = yearChips(kTerms, [self](int years) {
        if (self) {
            self->m_years = years;
            self->refresh();
        }
    });
    m_nominalField = new DwField({.labelText = QStringLiteral("Lãi suất năm"), .controller = m_nominal,
                                  .suffix = QStringLiteral("%/năm"), .decimal = true, .onChanged = rebuild});

    // A tint card of the label in capitals, the value and its explanation.
    const auto answer = [](const QString &labelText, DwText *value, DwText *text) {
        return new DwCard({.child = toolsColumnOf({new DwText({.text = labelText.toUpper(), .style = LoanType::overline}), value, text}, 4),
                           .variant = DwCardVariant::tint});
    };
    m_reducingValue = new DwText({.style = LoanType::display, .token = &LoanColors::onTint, .overflow = DwOverflow::scaleDown});
    m_reducingExplain = new DwText({.style = LoanType::bodySm});
    m_effectiveValue = new DwText({.style = LoanType::display, .token = &LoanColors::onTint, .overflow = DwOverflow::scaleDown});

    installPage(
        this,
        new DwPage({.topBar = new DwTopBar({.heading = QStringLiteral("Quy đổi lãi suất"), .onBack = popper(this)}),
                    .children = {new DwSectionLabel(QStringLiteral("Lãi phẳng sang dư nợ giảm dần")),
                                 new DwCard({.child = toolsColumnOf({m_flatField, chipRow(m_termChips)}, 16)}),
                                 answer(QStringLiteral("Tương đương dư nợ giảm dần"), m_reducingValue, m_reducingExplain),
                                 new DwSectionLabel(QStringLiteral("Lãi năm sang lãi thực")),
                                 new DwCard({.child = m_nominalField}),
                                 answer(QStringLiteral("Lãi thực mỗi năm"), m_effectiveValue,
                                        new DwText({.text = QStringLiteral("Khi lãi được tính và ghép hàng tháng, chi phí thực cao hơn con số danh nghĩa."),
                                                    .style = LoanType::bodySm})),
                                 new DwNote({.message = estimateNote()})}}));
    refresh();
}

// The two conversions are independent: an unreadable flat rate puts a dash in its own card while
// the nominal half still shows a result, and the other way round.
void RateScreen::refresh()
{
    const std::optional<double> flat = decimalOf(m_flat);
    const std::optional<double> nominal = decimalOf(m_nominal);
    setField(m_flatField, flat ? QString() : kToolsUnreadable);
    selectChips(m_termChips, kTerms, m_years);
    // The term is part of the conversion, so picking another chip changes this figure even when
    // the rate stays at 7.
    m_reducingValue->setText(flat ? LoanFormat::pct(LoanTools::flatToReducing(m_years, *flat), 1) + QStringLiteral("/năm")
                                  : QStringLiteral("—"));
    m_reducingExplain->setText(flat ? QStringLiteral("Lãi phẳng ") + LoanFormat::pct(*flat) + QStringLiteral(" trong ")
                                          + QString::number(m_years)
                                          + QStringLiteral(" năm tốn ngang khoản vay trả góp đều với mức lãi này.")
                                    : QString());
    // Hidden together with its text, so no empty line is left under the dash.
    m_reducingExplain->setVisible(bool(flat));
    // Also passes help, unlike the flat field, whose help text is fixed. A rate of 9.5 gives 9.5 /
    // 12, about 0.792 per month; an unreadable rate erases the old monthly figure so that it
    // cannot stand beside the error.
    setField(m_nominalField, nominal ? QString() : kToolsUnreadable,
             nominal ? QStringLiteral("Tính lãi hàng tháng: ") + LoanFormat::pct(*nominal / 12, 3) + QStringLiteral(" mỗi tháng")
                     : QString());
    m_effectiveValue->setText(nominal ? LoanFormat::pct(LoanTools::effectiveRate(*nominal), 2) : QStringLiteral("—"));
}
