// The loan sample's control kit on its own theme, in the page's brightness (the sample has no UI styles),
// at the phone width of 393: every control in its variants and states, the result views, the bars and the
// rail.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/text_editing_controller.h"
#include "core/design/theme_data.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "toolkit/overlay_host.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

// Shared by the kit column and the window of the focused field's snapshot, so the picture comes
// out as wide as the live fields around it.
constexpr int kDebtWiseKitWidth = 393;

// Stands for a handler where only the look matters. Controls given no onTap at all show how they
// look without an action, so the two cases must not be mixed up.
void debtWiseKitNoop() {}

DwText *debtWiseKitCaption(const QString &text)
{
    return new DwText({.text = text.toUpper(), .style = LoanType::overline, .token = &LoanColors::inkSubtle});
}

// Stacks widgets without a trailing stretch, unlike debtWiseKitRow, so nested columns add no spare
// space of their own.
QWidget *debtWiseKitColumn(const QList<QWidget *> &widgets, int spacing = 12)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *c : widgets)
        l->addWidget(c);
    return w;
}

// Places widgets side by side at their natural widths, centred on a common line. The stretch at
// the end takes the rest of the width; without it the controls would be spread across the row.
QWidget *debtWiseKitRow(const QList<QWidget *> &widgets, int spacing = 8)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *c : widgets)
        l->addWidget(c, 0, Qt::AlignVCenter);
    l->addStretch(1);
    return w;
}

QWidget *debtWiseKitLabelled(const QString &title, QWidget *content)
{
    return debtWiseKitColumn({debtWiseKitCaption(title), content}, 8);
}

// One loan for both result heroes, with grace, fee and method left open so the two can be compared
// on equal terms. The fixed start date keeps their figures the same from run to run.
LoanResult result(int graceMonths, double feePct, LoanMethod method = LoanMethod::annuity)
{
    return LoanResult::of(LoanInput(1'200'000'000, 10.5, 25, method, graceMonths, feePct, 2'000'000'000,
                                    QDateTime(QDate(2026, 1, 10), QTime(9, 0))));
}

// A field with the keyboard focus, drawn once in a window of its own so the page's own focus stays where
// the gallery puts it.
QPixmap focusedFieldSnapshot(Brightness brightness)
{
    QWidget window;
    window.setFixedWidth(kDebtWiseKitWidth);
    // Has to come before the palette is filled in below, since dw(&window) reads the canvas colour
    // from the theme applied here.
    loanTheme(brightness).applyTo(&window);
    // Makes the window paint its palette colour, so the area around the field in the picture
    // matches the page's canvas.
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, dw(&window).canvas);
    window.setPalette(pal);
    auto *l = new QVBoxLayout(&window);
    l->setContentsMargins(0, 0, 0, 0);
    TextEditingController controller(QStringLiteral("1.200.000.000"));
    auto *field = new DwField({.labelText = QStringLiteral("Số tiền vay (focused)"), .controller = &controller,
                               .suffix = QStringLiteral("₫"), .helpText = QStringLiteral("Tối đa 70% giá trị tài sản"),
                               .money = true});
    l->addWidget(field);
    // The order counts: a widget receives the keyboard focus only in a visible, active window, so
    // showing and activating come before setFocus.
    window.show();
    QApplication::setActiveWindow(&window);
    field->lineEdit()->setFocus(Qt::TabFocusReason);
    // Until the 200 ms border change has run (the first frames of a run can come late).
    QElapsedTimer waited;
    waited.start();
    // Waits for both the border colour and the glow, as either may finish first. The 2000 ms limit
    // keeps the gallery from hanging if the focus never arrives; the picture is then taken as the
    // field stands.
    while ((field->borderColor() != field->targetBorderColor() || field->glow() < 1.0) && waited.elapsed() < 2000) {
        // Animations advance only while events are handled, so each pass runs a short loop of 20
        // ms, about 100 passes at most. A plain sleep would leave the border unchanged.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Taken while the window is still shown and focused; hiding it first would take the focus, and
    // the look to be captured, away. The pixmap is a copy that outlives the window.
    const QPixmap shot = window.grab();
    window.hide();
    return shot;
}

class DebtWiseKitPage : public View {
public:
    // Creates the controllers and the empty label first, because build() passes them on to the
    // fields and the column. The page is their parent, so the controllers live as long as the
    // fields that use them.
    DebtWiseKitPage()
    {
        m_amount = new TextEditingController(QStringLiteral("500.000.000"), this);
        m_rate = new TextEditingController(QStringLiteral("9,5"), this);
        m_name = new TextEditingController(QStringLiteral("Nhà Đà Lạt"), this);
        // A zero amount, to go with the error text "larger than 0" on the field that uses it. That
        // text is set in build(), not worked out from this value.
        m_bad = new TextEditingController(QStringLiteral("0"), this);
        m_focused = new QLabel;
        // Reserves the height in advance, so the controls below do not move when the picture
        // arrives after the first showing.
        m_focused->setFixedHeight(DwField::kBoxHeight + 2 + 24);
        build();
    }

protected:
    // Does what needs a parent or a visible page: the theme, the overlay host and the snapshot of
    // the focused field.
    void firstShown() override
    {
        // The page's brightness decides the palette.
        const Brightness brightness = themeOf(parentWidget()).brightness;
        // Brightness was read from the parent, not from this page, because this call gives the
        // page a theme of its own.
        loanTheme(brightness).applyTo(this);
        OverlayHost::install(this);
        // Delayed until the showing is over, because the snapshot opens another window and runs
        // nested event loops. Brightness is captured by value, so the snapshot gets the same one
        // as the page.
        QTimer::singleShot(0, this, [self = QPointer<DebtWiseKitPage>(this), brightness] {
            if (!self)
                return;
            self->m_focused->setPixmap(focusedFieldSnapshot(brightness));
            // The snapshot's window took the activation: hand it back.
            QApplication::setActiveWindow(self->window());
        });
    }

    // Paints the sample's canvas colour under the controls, the same colour the snapshot's window
    // uses, so the picture blends in without an edge.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), dw(this).canvas);
    }

private:
    // Fills the page once, from the constructor: a fixed-width column with all the controls, and
    // the rail beside it. The colours come later, with the theme from firstShown().
    void build()
    {
        auto *outer = new QHBoxLayout(this);
        outer->setContentsMargins(24, 24, 24, 24);
        outer->setSpacing(24);
        auto *kit = new QWidget;
        // A fixed width holds every control to the phone's width, however wide the gallery page
        // is.
        kit->setFixedWidth(kDebtWiseKitWidth);
        auto *l = new QVBoxLayout(kit);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(22);

        l->addWidget(new DwText({.text = QStringLiteral("Debt Wise kit"), .style = LoanType::headline}));
        // The second bar sets a long heading between a back button and an action, which shows how
        // it copes with less than the full 393. A spacing of 0 puts the bars edge to edge.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Top bars"),
                              debtWiseKitColumn({new DwTopBar({.heading = QStringLiteral("Tính khoản vay")}),
                                      new DwTopBar({.overlineText = QStringLiteral("Khoản vay"),
                                                    .heading = QStringLiteral("Lịch trả nợ chi tiết theo từng tháng"),
                                                    .onBack = debtWiseKitNoop,
                                                    .actions = {new DwIconButton({.icon = QStringLiteral("ios_share_rounded"),
                                                                                  .tooltip = QStringLiteral("Chia sẻ"),
                                                                                  .onPressed = debtWiseKitNoop})}})},
                                     0)));

        // The two buttons without onTap are the disabled ones, in the default and the outline
        // variant. The last one sits directly in the column, not in a row, so that expand has the
        // full width to fill.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Buttons: primary, tonal, outline, text, pro, danger, disabled, expand"),
                              debtWiseKitColumn({debtWiseKitRow({new DwButton({.labelText = QStringLiteral("Tính"), .onTap = debtWiseKitNoop}),
                                           new DwButton({.labelText = QStringLiteral("Lưu"), .onTap = debtWiseKitNoop,
                                                         .icon = QStringLiteral("bookmark_border_rounded"),
                                                         .variant = DwButtonVariant::tonal}),
                                           new DwButton({.labelText = QStringLiteral("Sửa"), .onTap = debtWiseKitNoop,
                                                         .variant = DwButtonVariant::outline})}),
                                      debtWiseKitRow({new DwButton({.labelText = QStringLiteral("Xem thêm"), .onTap = debtWiseKitNoop,
                                                         .variant = DwButtonVariant::text}),
                                           new DwButton({.labelText = QStringLiteral("Pro"), .onTap = debtWiseKitNoop,
                                                         .icon = QStringLiteral("workspace_premium_rounded"),
                                                         .variant = DwButtonVariant::pro}),
                                           new DwButton({.labelText = QStringLiteral("Xoá"), .onTap = debtWiseKitNoop,
                                                         .variant = DwButtonVariant::danger})}),
                                      debtWiseKitRow({new DwButton({.labelText = QStringLiteral("Chưa đủ dữ liệu")}),
                                           new DwButton({.labelText = QStringLiteral("Chưa đủ"), .variant = DwButtonVariant::outline})}),
                                      new DwButton({.labelText = QStringLiteral("Xem lịch trả nợ"), .onTap = debtWiseKitNoop,
                                                    .icon = QStringLiteral("calendar_month_rounded"), .expand = true})})));

        // The tappable is a wrapper around an ordinary card, so the press behaviour is added from
        // outside and the card itself stays the same.
        auto *tappable = new DwTappable({.card = new DwCard({.child = new DwNote({.message = QStringLiteral("Chạm để mở khoản vay đã lưu.")}),
                                                             .heading = QStringLiteral("Thẻ chạm được")}),
                                         .onTap = debtWiseKitNoop});
        // Headings are left off the interest and sunken cards, which shows the card with its child
        // alone; the sunken one also sets its own inset.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Cards: plain, tint, interest, sunken, tappable"),
                              debtWiseKitColumn({new DwCard({.child = new DwText({.text = QStringLiteral("Trả góp đều mỗi tháng, số tiền không đổi.")}),
                                                  .heading = QStringLiteral("Thẻ thường"),
                                                  .trailing = new DwStatusChip({.labelText = QStringLiteral("Mới")})}),
                                      new DwCard({.child = new DwText({.text = QStringLiteral("Bạn tiết kiệm 42 tr so với lãi thả nổi.")}),
                                                  .heading = QStringLiteral("Thẻ nhấn"), .variant = DwCardVariant::tint}),
                                      new DwCard({.child = new DwText({.text = QStringLiteral("Tổng lãi 1,6 tỷ")}),
                                                  .variant = DwCardVariant::interest}),
                                      new DwCard({.child = new DwText({.text = QStringLiteral("Thẻ chìm")}),
                                                  .variant = DwCardVariant::sunken, .inset = QMargins(16, 12, 16, 12)}),
                                      tappable},
                                     16)));

        // The last tile names no variant and a size of 48, so it shows the default look at another
        // size next to the four variants.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Tiles, note, section label, divider"),
                              debtWiseKitColumn({debtWiseKitRow({new DwTile({.icon = QStringLiteral("savings_rounded"), .variant = DwTileVariant::tint}),
                                           new DwTile({.icon = QStringLiteral("trending_up_rounded"), .variant = DwTileVariant::interest}),
                                           new DwTile({.icon = QStringLiteral("workspace_premium_rounded"), .variant = DwTileVariant::pro}),
                                           new DwTile({.icon = QStringLiteral("tune_rounded"), .variant = DwTileVariant::sunken}),
                                           new DwTile({.icon = QStringLiteral("calculate_rounded"), .size = 48})}),
                                      new DwNote({.message = QStringLiteral("Lãi suất thả nổi sau 24 tháng có thể thay đổi; con số chỉ là ước tính.")}),
                                      new DwSectionLabel(QStringLiteral("Khoản vay đã lưu")), new DwDivider})));

        // Collected in a list first, because the chip row takes its chips ready made.
        QList<QWidget *> chips;
        const QStringList names{QStringLiteral("10 năm"), QStringLiteral("15 năm"), QStringLiteral("20 năm"),
                                QStringLiteral("25 năm"), QStringLiteral("30 năm"), QStringLiteral("35 năm")};
        // Index 2 selects "20 năm", so the selected chip has neighbours on both sides to compare
        // it with.
        for (int i = 0; i < names.size(); ++i)
            chips << new DwChip({.labelText = names[i], .selected = i == 2, .onTap = debtWiseKitNoop});
        // The segmented control is typed by LoanMethod, so its value is the enum and not a
        // position. The middle segment is chosen, and the empty handler stores nothing when
        // another is picked.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Chips, segmented, status chips, checks"),
                              debtWiseKitColumn({new DwChipRow({.chips = chips}),
                                      new DwSegmented<LoanMethod>({.segments = {{LoanMethod::annuity, QStringLiteral("Trả góp đều")},
                                                                                {LoanMethod::equalPrincipal, QStringLiteral("Gốc đều")},
                                                                                {LoanMethod::flat, QStringLiteral("Lãi phẳng")}},
                                                                   .value = LoanMethod::equalPrincipal,
                                                                   .onChanged = [](const LoanMethod &) {}}),
                                      debtWiseKitRow({new DwStatusChip({.labelText = QStringLiteral("Ước tính")}),
                                           new DwStatusChip({.labelText = QStringLiteral("PRO"), .isPro = true}),
                                           new DwCheck(true), new DwCheck(false)})})));

        // The side insets and the spacing are 0, so rows and dividers run the full width of the
        // card and touch one another. The second settings row has no onTap and shows the row as
        // plain information; the switches show both values.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Settings rows, switch rows"),
                              new DwCard({.child = debtWiseKitColumn({new DwSettingsRow({.icon = QStringLiteral("palette_outlined"),
                                                                              .heading = QStringLiteral("Giao diện"),
                                                                              .valueText = QStringLiteral("Tối"),
                                                                              .onTap = debtWiseKitNoop}),
                                                           new DwDivider,
                                                           new DwSettingsRow({.icon = QStringLiteral("info_outline_rounded"),
                                                                              .heading = QStringLiteral("Phiên bản"),
                                                                              .valueText = QStringLiteral("1.0.0")}),
                                                           new DwDivider,
                                                           new DwSwitchRow({.heading = QStringLiteral("Nhắc trả nợ"),
                                                                            .description = QStringLiteral("Báo trước ngày đến hạn 3 ngày"),
                                                                            .value = true, .onChanged = [](bool) {}}),
                                                           new DwSwitchRow({.heading = QStringLiteral("Làm tròn số tiền"),
                                                                            .description = QStringLiteral("Đến hàng nghìn đồng"),
                                                                            .value = false, .onChanged = [](bool) {}})},
                                                          0),
                                          .inset = QMargins(0, 4, 0, 4)})));

        // The second entry is the label for the focused field's picture, blank until firstShown()
        // has taken it. A live field would have to hold the page's focus. The third field is given
        // both a help text and an error, to show which of the two appears.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Fields: money with help, focused, error, decimal, free text"),
                              debtWiseKitColumn({new DwField({.labelText = QStringLiteral("Số tiền vay"), .controller = m_amount,
                                                   .suffix = QStringLiteral("₫"),
                                                   .helpText = QStringLiteral("Tối đa 70% giá trị tài sản"), .money = true}),
                                      m_focused,
                                      new DwField({.labelText = QStringLiteral("Số tiền vay"), .controller = m_bad,
                                                   .suffix = QStringLiteral("₫"), .helpText = QStringLiteral("Không hiện khi có lỗi"),
                                                   .error = QStringLiteral("Nhập số tiền lớn hơn 0"), .money = true}),
                                      new DwField({.labelText = QStringLiteral("Lãi suất"), .controller = m_rate,
                                                   .suffix = QStringLiteral("%/năm"), .decimal = true}),
                                      new DwField({.labelText = QStringLiteral("Tên khoản vay"), .controller = m_name})})));

        // Kept in a variable because its header is needed for the key stroke below. Its two fields
        // have no controller, unlike those above.
        auto *advanced = new DwAdvancedSection(
            {.heading = QStringLiteral("Tuỳ chọn nâng cao"), .summary = QStringLiteral("Ân hạn 12 tháng · phí 1,5%"),
             .children = {new DwField({.labelText = QStringLiteral("Ân hạn gốc"), .suffix = QStringLiteral("tháng"), .decimal = true}),
                          new DwField({.labelText = QStringLiteral("Phí & bảo hiểm"), .suffix = QStringLiteral("%"), .decimal = true})}});
        // The first section gets no key stroke and so remains closed, next to the one that is
        // opened.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Advanced section: closed, open"),
                              debtWiseKitColumn({new DwAdvancedSection({.heading = QStringLiteral("Tuỳ chọn nâng cao"),
                                                             .summary = QStringLiteral("Ân hạn, phí, giá trị tài sản"),
                                                             .children = {new DwNote({.message = QStringLiteral("Ẩn")})}}),
                                      advanced},
                                     16)));
        // Opened as a user would: Space on its header.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // Delivered directly, so this works although the page is not shown yet and nothing has the
        // focus. The press goes before the release, to make one complete stroke.
        QCoreApplication::sendEvent(advanced->header(), &press);
        QCoreApplication::sendEvent(advanced->header(), &release);

        // The first hero is the bare loan, with no grace or fee. The second has 12 months of
        // grace, a 1.5% fee and equal principal payments, so the extra details have something to
        // show.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Result hero: plain; with grace and fee"),
                              debtWiseKitColumn({new DwResultHero({.result = result(0, 0)}),
                                      new DwResultHero({.result = result(12, 1.5, LoanMethod::equalPrincipal)})},
                                     20)));

        // The texts are typed in, not calculated, but agree with each other: 1.2 billion principal
        // plus 1.67 billion interest is the 2.87 billion total. Keep them in step when changing
        // one.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Stats: normal, interest, compact"),
                              debtWiseKitColumn({new DwStat({.labelText = QStringLiteral("Tổng phải trả"), .valueText = QStringLiteral("2.870.000.000 ₫")}),
                                      new DwStat({.labelText = QStringLiteral("Tổng tiền lãi"), .valueText = QStringLiteral("1.670.000.000 ₫"),
                                                  .emphasis = true}),
                                      debtWiseKitRow({new DwStat({.labelText = QStringLiteral("Gốc"), .valueText = QStringLiteral("1,2 tỷ"), .compact = true}),
                                           new DwStat({.labelText = QStringLiteral("Lãi"), .valueText = QStringLiteral("1,67 tỷ"),
                                                       .emphasis = true, .compact = true})})})));

        // The values follow the order of LoanPeriod's fields: number, date, principal, interest,
        // balance left. They are written by hand and fit together: each payment adds up to
        // 14,500,000, such as 4,030,000 + 10,470,000, and each balance falls by the principal,
        // from 1,196,000,000 to 1,191,970,000 in the second month.
        const QList<LoanPeriod> periods{{1, QDate(2026, 2, 10), 4'000'000, 10'500'000, 1'196'000'000},
                                        {2, QDate(2026, 3, 10), 4'030'000, 10'470'000, 1'191'970'000},
                                        {3, QDate(2026, 4, 10), 4'070'000, 10'430'000, 1'187'900'000}};
        // The state of each row is given outright instead of being derived here from its date, so
        // all three looks are asked for whatever day the gallery runs.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Schedule rows: paid, now, upcoming"),
                              debtWiseKitColumn({new DwScheduleRow({.period = periods[0], .state = DwRowState::paid}),
                                      new DwScheduleRow({.period = periods[1], .state = DwRowState::now}),
                                      new DwScheduleRow({.period = periods[2], .state = DwRowState::upcoming})},
                                     12)));
        // In the first bar the principal is 4 of 14.5 million, about 28%. A principal of 0 leaves
        // the second bar a single segment, and the third repeats the first amounts so that only
        // the fading differs.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Split bars: two segments, one, faded"),
                              debtWiseKitColumn({new DwSplitBar({.principalAmount = 4'000'000, .interestAmount = 10'500'000}),
                                      new DwSplitBar({.principalAmount = 0, .interestAmount = 500}),
                                      new DwSplitBar({.principalAmount = 4'000'000, .interestAmount = 10'500'000, .faded = true})})));

        // The amount is the same 14,500,000 that each schedule row above adds up to. The second
        // bar leaves out the amount and its overline and gives a secondary button instead.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Action bars: amount and button; two buttons"),
                              debtWiseKitColumn({new DwActionBar({.overlineText = QStringLiteral("Trả mỗi tháng"),
                                                       .amountText = QStringLiteral("14.500.000 ₫"),
                                                       .action = new DwButton({.labelText = QStringLiteral("Xem lịch"), .onTap = debtWiseKitNoop})}),
                                      new DwActionBar({.action = new DwButton({.labelText = QStringLiteral("Lưu"), .onTap = debtWiseKitNoop}),
                                                       .secondaryAction = new DwButton({.labelText = QStringLiteral("So sánh"), .onTap = debtWiseKitNoop,
                                                                                        .variant = DwButtonVariant::outline})})},
                                     24)));
        // The selection is fixed at 2 here and at 1 in the rail, and both handlers ignore the
        // index they receive.
        l->addWidget(debtWiseKitLabelled(QStringLiteral("Bottom navigation"), new DwBottomNav({.selectedIndex = 2, .onSelect = [](int) {}})));
        l->addStretch(1);
        outer->addWidget(kit, 0, Qt::AlignTop);

        // Given a fixed height because the top alignment below would otherwise hold the rail to
        // the height of its size hint.
        auto *rail = new DwNavRail({.selectedIndex = 1, .onSelect = [](int) {}});
        rail->setFixedHeight(560);
        outer->addWidget(debtWiseKitLabelled(QStringLiteral("Rail"), rail), 0, Qt::AlignTop);
        outer->addStretch(1);
        // Tells the layout around the page that its size hint may have changed, now that the
        // content is in place.
        updateGeometry();
    }

    // The four controllers hold the text of the live fields; the focused field in the snapshot
    // uses a separate one of its own.
    TextEditingController *m_amount;
    TextEditingController *m_rate;
    TextEditingController *m_name;
    TextEditingController *m_bad;
    // Filled by firstShown() with a still picture, so it does not react to clicks or typing as the
    // fields around it do.
    QLabel *m_focused;
};

// The lambda puts off building the page until the gallery asks for it, since widgets need a
// running application object.
const GalleryRegistration debtWiseKit(QStringLiteral("debt_wise_kit"), 95, [] { return new DebtWiseKitPage; });

}  // namespace
