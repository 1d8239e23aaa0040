/*
 * Builds the settings widgets once, then keeps them in step with the controller instead of
 * rebuilding them. A switch or segment reports the user's choice to the controller, and the
 * callback handed to LoanScope::of runs refresh, which copies controller values back into the
 * widgets. Refresh compares before it writes, so a widget that already shows the right value is
 * left alone. It also dereferences the stored widget pointers, so it may run only after build has
 * created them.
 */
#include "presentation/samples/debt_wise/settings_screen.h"

#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_controller.h"
#include "presentation/samples/debt_wise/loan_gallery.h"
#include "presentation/samples/debt_wise/loan_scope.h"
#include "presentation/samples/debt_wise/loan_sheets.h"
#include "toolkit/fire_and_forget.h"

#include <QBoxLayout>
#include <QPointer>

namespace {

// Stacks the rows with a divider before each one but the first: three rows get two dividers, one
// row gets none, and an empty list gives an empty widget. The layout makes the rows children of
// the returned widget.
QWidget *rowsOf(const QList<QWidget *> &rows)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0)
            l->addWidget(new DwDivider);
        l->addWidget(rows[i]);
    }
    return w;
}

}  // namespace

SettingsScreen::SettingsScreen(QWidget *parent) : LoanScreen(parent)
{
    // Called from this constructor's body because a virtual call made while LoanScreen is still
    // being constructed could not reach this class's build.
    ensureBuilt();
}

void SettingsScreen::build(LoanController *controller)
{
    // The callbacks below can outlive the screen or the controller. A QPointer turns null when its
    // object is destroyed, so a late call does nothing.
    QPointer<SettingsScreen> self(this);
    QPointer<LoanController> c(controller);
    // Stored through the base pointer. Refresh casts it back to DwSegmented<ThemeMode>, so the
    // type created here and the cast there must change together.
    m_theme = new DwSegmented<ThemeMode>({.segments = {{ThemeMode::system, QStringLiteral("Hệ thống")},
                                                       {ThemeMode::light, QStringLiteral("Sáng")},
                                                       {ThemeMode::dark, QStringLiteral("Tối")}},
                                          .value = controller->themeMode(),
                                          .onChanged = [c](const ThemeMode &mode) {
                                              if (c)
                                                  c->setThemeMode(mode);
                                          }});
    m_reminders = new DwSwitchRow({.heading = QStringLiteral("Nhắc ngày trả nợ"),
                                   .description = QStringLiteral("Trước 3 ngày, lúc 9:00"),
                                   .value = controller->reminders(),
                                   .onChanged = [c](bool on) {
                                       if (c)
                                           c->setReminders(on);
                                   }});
    m_rateAlerts = new DwSwitchRow({.heading = QStringLiteral("Báo khi lãi suất đổi"),
                                    .description = QStringLiteral("Cho các khoản vay đã lưu"),
                                    .value = controller->rateAlerts(),
                                    .onChanged = [c](bool on) {
                                        if (c)
                                            c->setRateAlerts(on);
                                    }});
    m_plan = new DwSettingsRow({.icon = QStringLiteral("workspace_premium_outlined"), .heading = QStringLiteral("Gói"),
                                .onTap = [self] {
                                    if (!self)
                                        return;
                                    // Looked up at tap time, so this row does not rely on the
                                    // pointer that was passed to build.
                                    LoanController *controller = LoanScope::read(self);
                                    // Turning the demo flag off asks nothing.
                                    if (controller->isPro())
                                        controller->setPro(false);
                                    else
                                        fireAndForget(showLoanProSheet(self), QStringLiteral("opening the Pro sheet"));
                                }});
    m_design = new DwSettingsRow({.icon = QStringLiteral("palette_outlined"), .heading = QStringLiteral("Design system"),
                                  .onTap = [self] {
                                      if (!self)
                                          return;
                                      // Read at the tap and captured by value, so the page builder
                                      // needs neither this screen nor the controller when it runs.
                                      const QDateTime now = LoanScope::read(self)->now();
                                      DebtWiseApp::push(self, [now] { return new LoanGalleryScreen({}, {}, now); });
                                  }});
    m_version = new DwSettingsRow(
        {.icon = QStringLiteral("info_outline_rounded"), .heading = QStringLiteral("Phiên bản"), .valueText = QStringLiteral("1.0.0")});

    auto *page = new DwPage({.topBar = new DwTopBar({.overlineText = QStringLiteral("Debt Wise"),
                                                     .heading = QStringLiteral("Cài đặt"),
                                                     .actions = DebtWiseApp::exitActions(this)}),
                             .children = {new DwSectionLabel(QStringLiteral("Giao diện")), new DwCard({.child = m_theme}),
                                          new DwSectionLabel(QStringLiteral("Thông báo")),
                                          new DwCard({.child = rowsOf({m_reminders, m_rateAlerts}), .inset = {}}),
                                          new DwSectionLabel(QStringLiteral("Ứng dụng")),
                                          new DwCard({.child = rowsOf({m_plan, m_design, m_version}), .inset = {}}),
                                          new DwNote({.message = estimateNote()})}});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);
    // Registered after the widgets exist, because refresh uses them without null checks. The
    // direct call that follows gives the plan row its first value, which build left unset.
    LoanScope::of(this, [self] {
        if (self)
            self->refresh();
    });
    refresh();
}

void SettingsScreen::refresh()
{
    const LoanController *controller = LoanScope::read(this);
    auto *theme = static_cast<DwSegmented<ThemeMode> *>(m_theme);
    if (theme->config().value != controller->themeMode()) {
        // Starts from a copy of the current config so that the segments and the onChanged callback
        // survive; just the value changes.
        DwSegmentedConfig<ThemeMode> tc = theme->config();
        tc.value = controller->themeMode();
        theme->setConfig(tc);
    }
    // Pairs each switch with its controller value so both go through the same compare and write.
    for (auto [row, value] : {std::pair{m_reminders, controller->reminders()}, std::pair{m_rateAlerts, controller->rateAlerts()}}) {
        if (row->config().value != value) {
            DwSwitchRowConfig rc = row->config();
            rc.value = value;
            row->setConfig(rc);
        }
    }
    // The row shows text, so the flag is turned into its label first and the labels are compared.
    const QString plan = controller->isPro() ? QStringLiteral("Pro") : QStringLiteral("Miễn phí");
    if (m_plan->config().valueText != plan) {
        DwSettingsRowConfig pc = m_plan->config();
        pc.valueText = plan;
        m_plan->setConfig(pc);
    }
}
