#pragma once
// The loan sample's design-system page: every colour token, the type scale, the spacing and corner scales
// and every control of the kit on one scrolling page, with a copy action for the design prompt. Opened by
// the store tab through LoanDesignSystemPage, and pushed by the sample's settings as LoanGalleryScreen
// (under the sample's own theme and snack-bar host). Its specimens are the page's own state only.

#include "core/design/brightness.h"
#include "presentation/samples/debt_wise/loan_result.h"
#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/view.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <chrono>
#include <functional>
#include <optional>

class DwButton;
class DwChip;
class DwField;
class DwIconButton;
class DwSwitchRow;
class DwTopBar;
class DwBottomNav;
class DwSegmentedBase;
class LoanGalleryScreen;
class TextEditingController;

// Applies the sample's theme at a brightness the page can flip (at first the brightness of the theme around
// it; the flip changes neither the host's theme nor the sample's) and gives the page its own snack-bar host.
class LoanDesignSystemPage : public View {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // onClose: the page's close action (none: no close button). The clock dates the specimen loan; the
    // system clock when none is given.
    explicit LoanDesignSystemPage(std::function<void()> onClose = {}, QWidget *parent = nullptr, Clock clock = {});

    LoanGalleryScreen *screen() const { return m_screen; }
    // The brightness shown now, and the flip's override (none until flipped).
    Brightness brightness() const { return m_brightness; }
    std::optional<Brightness> brightnessOverride() const { return m_override; }
    // Sets the override to the opposite of what shows.
    void toggleTheme();

protected:
    void scopeChanged(std::type_index scope) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    std::optional<Brightness> m_override;
    Brightness m_brightness = Brightness::light;
    LoanGalleryScreen *m_screen;
};

// A group of swatches: its name and (name, colour) pairs.
struct LoanSwatchGroup {
    QString name;
    QList<std::pair<QString, QColor>> swatches;
};

// The page itself. Without onClose and under a navigator that can pop, the top bar shows a back button;
// otherwise the "Debt Wise" overline. Rebuilt by a change of the theme in scope (the theme action's icon).
class LoanGalleryScreen : public View {
    Q_OBJECT
public:
    // now: the moment the specimen loan starts from (its schedule rows count from that month); the current
    // time when invalid.
    explicit LoanGalleryScreen(std::function<void()> onClose = {}, std::function<void()> onToggleTheme = {},
                               QDateTime now = {}, QWidget *parent = nullptr);

    // The specimen loan: 500,000,000 ₫, 9.5 %, 20 years, annuity, started now.
    const LoanResult &result() const { return m_result; }
    DwTopBar *topBar() const { return m_topBar; }
    // The top bar's actions in order: copy, then theme and close when given.
    QList<DwIconButton *> actions() const { return m_actions; }
    DwField *amountField() const { return m_amountField; }
    DwField *rateField() const { return m_rateField; }
    DwButton *disabledButton() const { return m_disabledButton; }
    QList<DwChip *> termChips() const { return m_termChips; }
    DwSegmentedBase *methodControl() const { return m_methodControl; }
    DwSwitchRow *reminderRow() const { return m_reminderRow; }
    DwBottomNav *bottomNav() const { return m_bottomNav; }
    QWidget *actionBar() const { return m_actionBar; }
    QWidget *swatches() const { return m_swatches; }
    // The swatch columns shown now (5 from an inner width of 420, else 3).
    int swatchColumns() const;
    // The specimens' state.
    int termYears() const { return m_years; }
    int navIndex() const { return m_navIndex; }
    bool reminders() const { return m_reminders; }

    // Copies the design prompt and confirms in a 3-second snack bar; false, and no snack bar, when the
    // clipboard does not hold the prompt afterwards.
    bool copyPrompt();

    // The four swatch groups of a palette, in page order.
    static QList<LoanSwatchGroup> swatchGroups(const LoanColors &colors);
    // "#" and the red, green and blue as six upper-case hexadecimal digits.
    static QString hex(const QColor &color);
    // "displayXl · 44/48 · w800".
    static QString typeMeta(const QString &name, const TextStyle &style);
    // Columns of swatches for an inner width.
    static int columnsFor(qreal innerWidth) { return innerWidth >= 420 ? 5 : 3; }

protected:
    void scopeChanged(std::type_index scope) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void refreshTopBar();
    void refreshSpecimens();
    void refreshThemeAction();

    std::function<void()> m_onClose;
    std::function<void()> m_onToggleTheme;
    QDateTime m_now;
    LoanResult m_result;
    TextEditingController *m_amount;
    TextEditingController *m_rate;
    int m_method = 0;
    int m_years = 20;
    int m_navIndex = 0;
    bool m_reminders = true;
    std::optional<bool> m_backShown;

    DwTopBar *m_topBar = nullptr;
    QList<DwIconButton *> m_actions;
    DwField *m_amountField = nullptr;
    DwField *m_rateField = nullptr;
    DwButton *m_disabledButton = nullptr;
    QList<DwChip *> m_termChips;
    DwSegmentedBase *m_methodControl = nullptr;
    DwSwitchRow *m_reminderRow = nullptr;
    DwBottomNav *m_bottomNav = nullptr;
    QWidget *m_actionBar = nullptr;
    QWidget *m_swatches = nullptr;
    DwIconButton *m_themeAction = nullptr;
};
