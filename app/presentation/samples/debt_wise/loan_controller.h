#pragma once
// The loan sample's one state: the calculator's input, the saved loans, the tab, the theme choice, the demo
// plan flag and the two reminder switches. Held in memory only; every operation notifies exactly once.

#include "core/theme_mode.h"
#include "presentation/samples/debt_wise/loan_input.h"
#include "presentation/samples/debt_wise/saved_loan.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <chrono>
#include <functional>

class LoanController : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The clock gives "now": for the seeded loans (read once, here), fresh results, the schedule's current
    // period and the ids of saved loans; the system clock when none is given.
    explicit LoanController(Clock clock = {}, QObject *parent = nullptr);

    const LoanInput &input() const { return m_input; }
    // Counts the replacements of input from outside the calculator (reset, "Tính lại", "Tính với số này").
    int inputVersion() const { return m_inputVersion; }
    // Newest first.
    const QList<SavedLoan> &saved() const { return m_saved; }
    // 0 calculator, 1 saved loans, 2 tools, 3 settings.
    int tab() const { return m_tab; }
    ThemeMode themeMode() const { return m_themeMode; }
    bool isPro() const { return m_isPro; }
    bool reminders() const { return m_reminders; }
    bool rateAlerts() const { return m_rateAlerts; }
    // The clock's time at this call (a sample left open past midnight dates a new result from today).
    QDateTime now() const;
    // The moment the seeded loans are dated from.
    QDateTime seededAt() const { return m_now; }

    // external: a replacement from outside the calculator, which then refills its fields.
    void setInput(const LoanInput &input, bool external = false);
    void setTab(int tab);
    void setThemeMode(ThemeMode mode);
    void setPro(bool pro);
    void setReminders(bool on);
    void setRateAlerts(bool on);

    // A new loan at the top, its id the current time in microseconds (the next free number when taken).
    void save(const QString &name, const LoanInput &input);
    // Removes the loan with that id; its position, or -1 when there is none.
    int remove(const SavedLoan &loan);
    // Puts a loan back at the position, clamped to the list; a loan whose id is already there stays once.
    void restore(const SavedLoan &loan, int position);

    // The three loans every opening starts with, dated from now.
    static QList<SavedLoan> seed(const QDateTime &now);

signals:
    void changed();

private:
    void set(const std::function<void()> &change);
    qsizetype indexOf(const QString &id) const;

    Clock m_clock;
    QDateTime m_now;
    LoanInput m_input;
    int m_inputVersion = 0;
    QList<SavedLoan> m_saved;
    int m_tab = 0;
    ThemeMode m_themeMode = ThemeMode::system;
    bool m_isPro = false;
    bool m_reminders = true;
    bool m_rateAlerts = false;
};
